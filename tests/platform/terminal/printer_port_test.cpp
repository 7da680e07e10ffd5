// The terminal host's printer when libcups cannot be used: a printer that is not there, a job
// that is not taken, and the loader's reason kept for --version. With the system's libcups,
// printing is tested against a private scheduler (tests/platform/cups, tests/e2e/faults).
#include <gtest/gtest.h>

#include <string>

#include "platform/printer.h"
#include "platform/terminal/cups_library.h"
#include "platform/terminal/printer_port.h"

namespace {

constexpr std::uint8_t ABSENT = pc::PRINTER_TIMEOUT | pc::PRINTER_IO_ERROR;

struct UnusableCups {
    const char* soname;
    const char* reason;  // part of the loader's message
};

// A library that is not there, and one that loads but is not libcups.
const UnusableCups UNUSABLE[] = {
    {"libqordox-no-such-cups.so.2", "libqordox-no-such-cups.so.2: cannot open shared object file"},
    {"libz.so.1", "undefined symbol: cupsCancelDestJob"},
};

class PrinterWithoutCups : public ::testing::TestWithParam<UnusableCups> {};

TEST_P(PrinterWithoutCups, IsNotThere) {
    const auto printer = pc::terminal::make_printer(GetParam().soname);
    EXPECT_EQ(printer->status(), ABSENT);
    EXPECT_EQ(printer->initialise(), ABSENT);
}

TEST_P(PrinterWithoutCups, TakesNoJobButAnEmptyOne) {
    const auto printer = pc::terminal::make_printer(GetParam().soname);
    EXPECT_TRUE(printer->end_job());
    printer->write("a line\n\r");
    EXPECT_FALSE(printer->end_job());
    EXPECT_TRUE(printer->end_job());
    printer->write("dropped by initialise");
    printer->initialise();
    EXPECT_TRUE(printer->end_job());
}

TEST_P(PrinterWithoutCups, KeepsTheLoadersReason) {
    const pc::terminal::CupsLoad& load = pc::terminal::load_cups(GetParam().soname);
    EXPECT_EQ(load.functions, nullptr);
    EXPECT_NE(load.error.find(GetParam().reason), std::string::npos) << load.error;
    EXPECT_EQ(&pc::terminal::load_cups(GetParam().soname), &load) << "loaded once";
}

INSTANTIATE_TEST_SUITE_P(Libraries, PrinterWithoutCups, ::testing::ValuesIn(UNUSABLE));

TEST(SystemCups, LoadsEveryFunction) {
    const pc::terminal::CupsLoad& load = pc::terminal::load_cups();
    ASSERT_NE(load.functions, nullptr) << load.error;
    EXPECT_TRUE(load.error.empty());
    EXPECT_NE(load.functions->ipp_port(), 0);
}

}  // namespace
