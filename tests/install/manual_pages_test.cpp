// The manual pages as built: groff finds nothing to warn about, and man renders each with the
// sections a reader looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "install/program_output.h"

namespace test::install {
namespace {

// The sections must all be present in the rendered page. Their order is not checked, and further
// sections do no harm.
struct ManualPage {
    const char* name;
    std::vector<std::string> sections;
};

void PrintTo(const ManualPage& page, std::ostream* os) {
    *os << page.name;
}

std::string page_path(const ManualPage& page) {
    return std::string(QX_MANUAL_PAGE_DIR) + "/" + page.name;
}

const ManualPage PAGES[] = {
    {"qordox.1",
     {"NAME", "SYNOPSIS", "OPTIONS", "KEYS", "PRINTING", "EXPORT", "TERMINAL", "EXIT STATUS",
      "FILES"}},
    {"qordox-make.1",
     {"NAME", "SYNOPSIS", "OPTIONS", "LIMITS", "DIAGNOSTICS", "EXIT STATUS", "EXAMPLES"}},
};

class ManualPages : public ::testing::TestWithParam<ManualPage> {};

TEST_P(ManualPages, GroffWarnsOfNothing) {
    // -ww turns on all warnings and -z drops the formatted page. A warning need not change groff's
    // exit status, so the empty standard error is the check that matters.
    const ProgramOutput run =
        run_program({"/usr/bin/groff", "-man", "-ww", "-z", page_path(GetParam())});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST_P(ManualPages, ManRendersEverySection) {
    // A fixed MANWIDTH keeps the layout the same whatever the environment of the test run says.
    const ProgramOutput run =
        run_program({"/usr/bin/man", "-l", page_path(GetParam())}, {{"MANWIDTH", "80"}});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& section : GetParam().sections) {
        // With a line break on both sides, the word "OPTIONS" inside a sentence does not count as
        // the heading.
        EXPECT_NE(run.out.find("\n" + section + "\n"), std::string::npos) << section;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualPages, ::testing::ValuesIn(PAGES), [](const auto& info) {
    // Test names may not hold dots or dashes, so "qordox-make.1" becomes "qordox_make". Two pages
    // that differ only in their section number would clash.
    std::string name = info.param.name;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
}  // namespace test::install
