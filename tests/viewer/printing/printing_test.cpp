// Printing over the image of fixtures/five_lines.txt, on the scripted host's printer.
#include "viewer/printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/document_image.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "screen/window.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace {

using namespace qordox;

// The fixture's lines as the printer must receive them (code page 437).
const std::vector<std::string> DOCUMENT_LINES = {
    "First line of the print test", "", "\xDA\xC4\xC4\xBF a box corner and rule", "Fourth line",
    "The fifth and last line",
};

// 13, the first `lines` lines each followed by 10 and 13, then 12.
std::string stream_of(std::size_t lines) {
    std::string bytes = "\r";
    for (std::size_t i = 0; i < lines; ++i) {
        bytes += DOCUMENT_LINES[i] + "\n\r";
    }
    return bytes + "\f";
}

class Printing : public test::SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        prepare_document();
        // Something recognisable under the boxes, to see it come back.
        for (std::int16_t row = 1; row <= 25; ++row) {
            const std::string text(80, static_cast<char>('A' + row));
            screen_window.put_text(text.c_str(), 1, row);
        }
        screen_before_ = test::whole_screen();
    }

    void expect_screen_restored() { EXPECT_EQ(test::whole_screen(), screen_before_); }

    // Row 12 as the message box shows it, taken while the box waits.
    std::vector<std::string> message_rows_seen() {
        std::vector<std::string> rows;
        machine().on_sleep([&rows] { rows.push_back(test::row_text(12)); });
        pc::scripted::run([] { print_document(); });
        return rows;
    }

    std::string screen_before_;
};

TEST_F(Printing, ACompleteJobIsTheWholeDocumentBetweenACarriageReturnAndAFormFeed) {
    const auto result = pc::scripted::run([] { print_document(); });
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(machine().printed(), stream_of(DOCUMENT_LINES.size()));
    // 1 + the line lengths (28 + 0 + 26 + 11 + 23) + 2 per line + 1.
    EXPECT_EQ(machine().printed().size(), 1u + 88u + 10u + 1u);
    EXPECT_EQ(machine().printer_jobs_ended(), 1);
    EXPECT_TRUE(machine().sleeps().empty());
    expect_screen_restored();
}

// Shows the notice's row at each printer write.
class NoticeWatcher : public pc::PrinterDevice {
  public:
    std::uint8_t status() override { return 0x90; }
    std::uint8_t initialise() override { return 0x90; }
    void write(std::string_view) override {
        rows.push_back(test::row_text(11, 20, 60) + "|" + test::row_text(12, 20, 60) + "|" +
                       test::row_text(13, 20, 60));
        attrs.push_back(test::row_attrs(12, 21, 59));
    }
    bool end_job() override { return true; }
    std::vector<std::string> rows;
    std::vector<std::string> attrs;
};

TEST_F(Printing, EveryPrinterCallFindsTheScreenShownAsItStands) {
    pc::scripted::run([] { print_document(); });
    EXPECT_EQ(machine().printed(), stream_of(DOCUMENT_LINES.size()));
    EXPECT_EQ(machine().calls_with_unshown_screen(), 0);
}

TEST_F(Printing, TheNoticeStandsOverTheScreenWhileTheBytesGoOut) {
    NoticeWatcher watcher;
    machine().attach_printer(&watcher);
    pc::scripted::run([] { print_document(); });
    ASSERT_EQ(watcher.rows.size(), 1u + DOCUMENT_LINES.size() + 1u);
    // Rows 11..13, columns 20..60: the frame edges over and under the interior (21..59).
    const std::string expected = "L" + test::repeat("▀", 39) + "L|" +
                                 "M  Now Printing... Press [^X] to Abort  M|" + "N" +
                                 test::repeat("▄", 39) + "N";
    for (const std::string& rows : watcher.rows) {
        EXPECT_EQ(rows, expected);
    }
    EXPECT_EQ(watcher.attrs.front(), test::attrs_of(0x70, 39));
    expect_screen_restored();
}

// A printer that is slow to answer: records the screen as last shown while it is asked, and
// has `typed` arrive meanwhile.
class SlowToAnswer : public pc::PrinterDevice {
  public:
    SlowToAnswer(std::uint8_t status, std::string typed)
        : status_(status), typed_(std::move(typed)) {}
    std::uint8_t status() override { return asked(); }
    std::uint8_t initialise() override { return asked(); }
    void write(std::string_view bytes) override { printed += bytes; }
    bool end_job() override { return true; }
    std::vector<std::string> rows_shown;
    std::string printed;

  private:
    std::uint8_t asked() {
        rows_shown.push_back(test::presented_row_text(12));
        pc::push_key_bytes(typed_);
        typed_.clear();
        return status_;
    }
    std::uint8_t status_;
    std::string typed_;
};

TEST_F(Printing, TheNoticeComesOnlyOnceThePrinterIsKnownReady) {
    for (const std::uint8_t status : {std::uint8_t{0x90}, pc::PRINTER_TIMEOUT}) {
        SCOPED_TRACE(status);
        SlowToAnswer printer(status, "");
        machine().attach_printer(&printer);
        pc::scripted::run([] { print_document(); });
        ASSERT_FALSE(printer.rows_shown.empty());
        for (const std::string& row : printer.rows_shown) {
            EXPECT_EQ(row.find("Now Printing"), std::string::npos) << row;
        }
        expect_screen_restored();
    }
}

TEST_F(Printing, CtrlXTypedWhileThePrinterIsAskedAbortsAfterTheFirstLine) {
    SlowToAnswer printer(0x90, "\x18");
    machine().attach_printer(&printer);
    pc::scripted::run([] { print_document(); });
    EXPECT_EQ(printer.printed, stream_of(1));
    EXPECT_TRUE(pc::keyboard_empty());
}

struct KeyCase {
    const char* name;
    std::string waiting;  // key bytes already typed when printing starts
    std::size_t lines_sent;
    std::size_t bytes_left;  // key bytes still waiting afterwards
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintingKeys : public Printing, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PrintingKeys, KeyBytesAreReadOneAfterEachLine) {
    const KeyCase& c = GetParam();
    pc::push_key_bytes(c.waiting);
    pc::scripted::run([] { print_document(); });
    EXPECT_EQ(machine().printed(), stream_of(c.lines_sent));
    std::size_t left = 0;
    for (; !pc::keyboard_empty(); ++left) {
        pc::read_key_byte();
    }
    EXPECT_EQ(left, c.bytes_left);
    EXPECT_EQ(machine().printer_jobs_ended(), 1);
    expect_screen_restored();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintingKeys,
    ::testing::Values(
        // Ctrl-X typed before the first line: the first line still goes out.
        KeyCase{"CtrlXBeforeTheFirstLine", "\x18", 1, 0},
        // A key waiting at the start is read after the first line, and changes nothing.
        KeyCase{"AKeyWaitingAtTheStartIsSwallowed", "a", 5, 0},
        KeyCase{"TwoKeysCostTwoLinesBeforeCtrlX", "ab\x18", 3, 0},
        // F1 is the two bytes 0 and 59.
        KeyCase{"AnExtendedKeyCostsTwoLines", std::string("\0;\x18", 3), 3, 0},
        KeyCase{"KeysBeyondTheLastLineStayWaiting", "abcdefg", 5, 2},
        KeyCase{"BytesAfterCtrlXStayWaiting", "\x18xy", 1, 2}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

struct ReadinessCase {
    const char* name;
    std::uint8_t status;
    std::uint8_t status_after_initialise;
    std::uint8_t ready;
    int initialise_calls;
};

void PrintTo(const ReadinessCase& c, std::ostream* out) {
    *out << c.name;
}

class PrinterReadiness : public Printing, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(PrinterReadiness, StatusBitsDecide) {
    const ReadinessCase& c = GetParam();
    machine().set_printer(c.status, c.status_after_initialise);
    std::uint8_t ready = 99;
    pc::scripted::run([&] { ready = printer_ready(); });
    EXPECT_EQ(ready, c.ready);
    EXPECT_EQ(machine().printer_status_calls(), 1);
    EXPECT_EQ(machine().printer_initialise_calls(), c.initialise_calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterReadiness,
    ::testing::Values(ReadinessCase{"Ready", 0x90, 0x90, 1, 1},
                      ReadinessCase{"TimeOut", 0x91, 0x90, 0, 0},
                      ReadinessCase{"IoError", 0x98, 0x90, 0, 0},
                      ReadinessCase{"OutOfPaperIsNotInitialised", 0xB0, 0x90, 0, 0},
                      ReadinessCase{"AllThreeBits", 0x29, 0x90, 0, 0},
                      // Busy, acknowledge, selected and the unused bits are not looked at.
                      ReadinessCase{"BitsOutsideTheMaskAreIgnored", 0xD6, 0x90, 1, 1},
                      ReadinessCase{"InitialiseReportsIoError", 0x90, 0x98, 0, 1},
                      ReadinessCase{"InitialiseLooksOnlyAtIoError", 0x90, 0x21, 1, 1}),
    [](const ::testing::TestParamInfo<ReadinessCase>& info) { return info.param.name; });

TEST_F(Printing, APrinterThatIsNotReadyGetsTheMessageAndNoBytes) {
    machine().set_printer(pc::PRINTER_OUT_OF_PAPER, 0x90);
    const std::vector<std::string> rows = message_rows_seen();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("  Printer not ready!  "), std::string::npos) << rows[0];
    EXPECT_EQ(machine().sleeps(), std::vector<unsigned>{1500});
    EXPECT_EQ(machine().bells(), 1);
    EXPECT_EQ(machine().printer_initialise_calls(), 0);
    EXPECT_EQ(machine().printed(), "");
    EXPECT_EQ(machine().printer_jobs_ended(), 0);
    expect_screen_restored();
}

TEST_F(Printing, AJobTheSpoolerRefusesIsToldAfterTheNoticeCloses) {
    machine().set_printer_job_result(false);
    const std::vector<std::string> rows = message_rows_seen();
    EXPECT_EQ(machine().printed(), stream_of(DOCUMENT_LINES.size()));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("  Printer not ready!  "), std::string::npos) << rows[0];
    EXPECT_EQ(rows[0].find("Now Printing"), std::string::npos) << rows[0];
    EXPECT_EQ(machine().bells(), 1);
    expect_screen_restored();
}

}  // namespace
