// The terminal host's printer when its CUPS module cannot be loaded (this test binary has no
// qordox_cups.so beside it): a printer that is not there, and a job that is not taken. With
// the module, printing is tested end to end on the real program (tests/e2e_faults).
#include <gtest/gtest.h>

#include "platform/printer.h"
#include "platform/terminal/printer_port.h"

namespace {

constexpr std::uint8_t ABSENT = pc::PRINTER_TIMEOUT | pc::PRINTER_IO_ERROR;

TEST(PrinterWithoutModule, IsNotThere) {
    const auto printer = pc::terminal::make_printer();
    EXPECT_EQ(printer->status(), ABSENT);
    EXPECT_EQ(printer->initialise(), ABSENT);
}

TEST(PrinterWithoutModule, TakesNoJobButAnEmptyOne) {
    const auto printer = pc::terminal::make_printer();
    EXPECT_TRUE(printer->end_job());
    printer->write("a line\n\r");
    EXPECT_FALSE(printer->end_job());
    EXPECT_TRUE(printer->end_job());
    printer->write("dropped by initialise");
    printer->initialise();
    EXPECT_TRUE(printer->end_job());
}

}  // namespace
