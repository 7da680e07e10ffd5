// Printing a document of the test's own (fixtures/tide_tables.txt: 120 lines, code page 437
// bytes above 127 among them) through the terminal host's CUPS printer to a scheduler of the
// test's own, whose queue writes each job's bytes to a file that the test reads back.
// The scripted host provides keys and screen; its printer 0 is the terminal host's printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/document_image.h"
#include "data/viewer_state.h"
#include "platform/cups/private_cups.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/terminal/printer_port.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"
#include "viewer/printing.h"

namespace {

using namespace qordox;

constexpr const char* QUEUE = "capture";

// 13, the first `lines` lines of the document each followed by 10 and 13, then 12.
std::string stream_of(std::int16_t lines) {
    std::string bytes = "\r";
    for (std::int16_t i = 0; i < lines; ++i) {
        bytes += line_address(i);
        bytes += "\n\r";
    }
    return bytes + "\f";
}

// The CUPS printer as printer 0, with a private directory for a scheduler (not started).
class CupsFixture : public test::SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        prepare_document();
        machine().attach_printer(printer_.get());
        machine().on_sleep([this] { message_rows_.push_back(test::row_text(12)); });
    }

    void print() {
        const auto result = pc::scripted::run([] { print_document(); });
        ASSERT_TRUE(result.returned);
    }

    // The bytes the queue wrote for its one completed job.
    std::string printed_job() {
        EXPECT_TRUE(cups_.wait_until_jobs_done(QUEUE)) << cups_.error();
        int completed = 0;
        EXPECT_EQ(cups_.jobs_of(QUEUE, &completed), 1);
        EXPECT_EQ(completed, 1);
        return cups_.output_of(QUEUE);
    }

    void expect_not_ready_message() {
        ASSERT_EQ(message_rows_.size(), 1u);
        EXPECT_NE(message_rows_[0].find("  Printer not ready!  "), std::string::npos)
            << message_rows_[0];
        EXPECT_EQ(machine().sleeps(), std::vector<unsigned>{1500});
    }

    test::PrivateCups cups_;  // before the printer, so that the printer goes first
    // The terminal host's own printer, with libcups loaded by its soname.
    std::unique_ptr<pc::PrinterDevice> printer_ = pc::terminal::make_printer();
    std::vector<std::string> message_rows_;
};

// A running scheduler with the capture queue, not yet anyone's default destination.
class CupsPrinting : public CupsFixture {
  protected:
    void SetUp() override {
        if (!test::PrivateCups::cupsd_installed()) {
            GTEST_SKIP() << test::PrivateCups::NOT_INSTALLED;
        }
        CupsFixture::SetUp();
        ASSERT_TRUE(cups_.start()) << cups_.error();
        ASSERT_TRUE(cups_.add_passthrough_queue(QUEUE)) << cups_.error();
    }
};

TEST_F(CupsPrinting, ACompleteJobReachesTheQueueByteForByte) {
    ASSERT_TRUE(cups_.make_default(QUEUE)) << cups_.error();
    ASSERT_EQ(printer_->status(), pc::PRINTER_SELECTED | pc::PRINTER_NOT_BUSY);
    print();
    const std::string expected = stream_of(viewer_state.line_count);
    EXPECT_EQ(expected.size(), 7756u);  // 13, 7,514 bytes of text, 120 times 10 13, 12
    EXPECT_EQ(machine().printed(), expected);
    EXPECT_EQ(printed_job(), expected);
    EXPECT_TRUE(message_rows_.empty());
}

TEST_F(CupsPrinting, AnAbortedJobEndsWithTheLineAfterWhichCtrlXWasRead) {
    setenv("LPDEST", QUEUE, 1);  // the user's choice of destination, here with no default
    pc::push_key_bytes("ab\x18");
    print();
    EXPECT_EQ(printed_job(), stream_of(3));
    EXPECT_TRUE(message_rows_.empty());
}

struct QueueState {
    const char* name;
    const char* tool;  // makes the queue refuse work
};

void PrintTo(const QueueState& q, std::ostream* out) {
    *out << q.name;
}

class CupsQueueNotReady : public CupsPrinting, public ::testing::WithParamInterface<QueueState> {};

TEST_P(CupsQueueNotReady, IsToldAndGetsNoJob) {
    ASSERT_TRUE(cups_.make_default(QUEUE)) << cups_.error();
    ASSERT_TRUE(cups_.run_tool({GetParam().tool, QUEUE})) << cups_.error();
    EXPECT_EQ(printer_->status(), pc::PRINTER_IO_ERROR);
    print();
    expect_not_ready_message();
    EXPECT_EQ(machine().printed(), "");
    EXPECT_EQ(cups_.jobs_of(QUEUE), 0);
    EXPECT_FALSE(std::filesystem::exists(cups_.output_path(QUEUE)));
}

INSTANTIATE_TEST_SUITE_P(Cases, CupsQueueNotReady,
                         ::testing::Values(QueueState{"RejectingJobs", "cupsreject"},
                                           QueueState{"Stopped", "cupsdisable"}),
                         [](const ::testing::TestParamInfo<QueueState>& info) {
                             return info.param.name;
                         });

TEST_F(CupsPrinting, NoDefaultDestinationIsNotReady) {
    EXPECT_EQ(printer_->status(), pc::PRINTER_TIMEOUT | pc::PRINTER_IO_ERROR);
    print();
    expect_not_ready_message();
    EXPECT_EQ(cups_.jobs_of(QUEUE), 0);
}

TEST_F(CupsFixture, NoSchedulerIsNotReady) {
    // The private directory's socket has no scheduler behind it.
    EXPECT_EQ(printer_->status(), pc::PRINTER_TIMEOUT | pc::PRINTER_IO_ERROR);
    print();
    expect_not_ready_message();
    EXPECT_EQ(machine().printed(), "");
    EXPECT_EQ(machine().printer_initialise_calls(), 0);
}

// Row 12 as the terminal was last shown it, at each status request.
class StatusWatcher : public pc::PrinterDevice {
  public:
    explicit StatusWatcher(pc::PrinterDevice& printer) : printer_(printer) {}
    std::uint8_t status() override {
        shown_rows.push_back(test::presented_row_text(12));
        return printer_.status();
    }
    std::uint8_t initialise() override { return printer_.initialise(); }
    void write(std::string_view bytes) override { printer_.write(bytes); }
    bool end_job() override { return printer_.end_job(); }
    std::vector<std::string> shown_rows;

  private:
    pc::PrinterDevice& printer_;
};

// A scheduler that takes the request and never answers: not ready once the wait gives up,
// and no printing notice (with its abort) offered meanwhile.
TEST_F(CupsPrinting, ASchedulerThatDoesNotAnswerIsNotReadyWithNoNoticeMeanwhile) {
    ASSERT_TRUE(cups_.make_default(QUEUE)) << cups_.error();
    cups_.freeze();
    StatusWatcher device(*printer_);
    machine().attach_printer(&device);
    print();
    expect_not_ready_message();
    ASSERT_EQ(device.shown_rows.size(), 1u);
    EXPECT_EQ(device.shown_rows[0].find("Now Printing"), std::string::npos) << device.shown_rows[0];
    EXPECT_EQ(machine().printed(), "");
}

// Lets the queue start rejecting jobs between the status request and the first byte.
class RejectAtFirstByte : public pc::PrinterDevice {
  public:
    RejectAtFirstByte(pc::PrinterDevice& printer, test::PrivateCups& cups)
        : printer_(printer), cups_(cups) {}
    std::uint8_t status() override { return printer_.status(); }
    std::uint8_t initialise() override { return printer_.initialise(); }
    void write(std::string_view bytes) override {
        if (!rejected_) {
            rejected_ = cups_.run_tool({"cupsreject", QUEUE});
        }
        printer_.write(bytes);
    }
    bool end_job() override { return printer_.end_job(); }

  private:
    pc::PrinterDevice& printer_;
    test::PrivateCups& cups_;
    bool rejected_ = false;
};

TEST_F(CupsPrinting, AJobTheSpoolerRefusesIsToldAfterTheNotice) {
    ASSERT_TRUE(cups_.make_default(QUEUE)) << cups_.error();
    RejectAtFirstByte device(*printer_, cups_);
    machine().attach_printer(&device);
    print();
    expect_not_ready_message();
    EXPECT_EQ(message_rows_[0].find("Now Printing"), std::string::npos);
    EXPECT_EQ(machine().printed(), stream_of(viewer_state.line_count));
    EXPECT_TRUE(cups_.wait_until_jobs_done(QUEUE)) << cups_.error();
    EXPECT_FALSE(std::filesystem::exists(cups_.output_path(QUEUE)));
}

}  // namespace
