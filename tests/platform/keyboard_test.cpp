/*
 * Drives the PC's key and mouse input calls and checks what a program would read back. Input comes
 * either from direct pushes into the PC's state or from events queued on the scripted host, which
 * are delivered when a read finds nothing waiting.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/mouse_driver.h"
#include "platform/scan_codes.h"
#include "support/system_reset.h"

namespace {

class KeyboardTest : public test::SystemTest {};

TEST_F(KeyboardTest, KeyWaitingDoesNotConsume) {
    pc::push_extended_key(pc::scan::UP);
    EXPECT_TRUE(pc::key_waiting());
    EXPECT_TRUE(pc::key_waiting());
    // An extended key is two bytes, 0 and then its scan code, so one push takes two reads to
    // empty.
    EXPECT_EQ(pc::read_key_byte(), 0);
    EXPECT_EQ(pc::read_key_byte(), 72);
    EXPECT_FALSE(pc::key_waiting());
}

TEST_F(KeyboardTest, ReadWaitsForTheNextScriptedEventAndTheEndOfTheScriptEndsTheRun) {
    machine().type("ab");
    std::string read;
    // The loop has no exit of its own: the third read finds the script empty, and that ends run().
    const auto result = pc::scripted::run([&] {
        for (;;) {
            read.push_back(static_cast<char>(pc::read_key_byte()));
        }
    });
    EXPECT_EQ(read, "ab");
    EXPECT_TRUE(result.script_exhausted);
}

TEST_F(KeyboardTest, MouseDriverKinds) {
    struct Case {
        pc::MouseDriver driver;
        bool has_vector;
        std::uint8_t first_byte;
        bool resets;
    };
    for (const Case c : {Case{pc::MouseDriver::none, false, 0, false},
                         Case{pc::MouseDriver::bare_return, true, 0xCF, false},
                         Case{pc::MouseDriver::reset_fails, true, 0x50, false},
                         Case{pc::MouseDriver::present, true, 0x50, true}}) {
        pc::install_mouse_driver(c.driver);
        const pc::FarPointer vector = pc::get_interrupt_vector(0x33);
        EXPECT_EQ(vector.segment != 0 || vector.offset != 0, c.has_vector);
        if (c.has_vector) {
            // 0xCF is the x86 IRET instruction: the vector is set, yet mouse_reset() must still
            // report no mouse.
            EXPECT_EQ(pc::read_far_byte(vector), c.first_byte);
        }
        EXPECT_EQ(pc::mouse_reset() != 0, c.resets);
    }
}

TEST_F(KeyboardTest, MotionCountersAreClearedOnRead) {
    pc::install_mouse_driver(pc::MouseDriver::present);
    pc::add_mouse_motion(3, -40);
    pc::add_mouse_motion(1, -2);
    std::int16_t h = 0, v = 0;
    pc::mouse_read_motion(h, v);
    // Motion adds up between reads: 3 + 1 = 4 and -40 - 2 = -42.
    EXPECT_EQ(h, 4);
    EXPECT_EQ(v, -42);
    machine().motion(0, 7);
    pc::mouse_read_motion(h, v);  // nothing pending: the host's idle wait delivers the next event
    EXPECT_EQ(v, 7);
}

}  // namespace
