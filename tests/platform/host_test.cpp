// The PC's one host, handed over by the program's entry: a program that hands none, or a second
// one, ends at once with a message saying so.
#include "platform/host.h"

#include <gtest/gtest.h>

#include "platform/scripted/scripted_host.h"

namespace {

class HostHandedOver : public testing::Test {
  protected:
    // Each case in a fresh process: the PC of this one may have its host already.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(HostHandedOver, NoHostEndsTheProgramWithAMessage) {
    EXPECT_DEATH(pc::host(), "qordox: no host was handed to the PC");
}

TEST_F(HostHandedOver, ASecondHostEndsTheProgramWithAMessage) {
    EXPECT_DEATH(
        {
            pc::use_host(pc::scripted::scripted());
            pc::scripted::ScriptedHost other;
            pc::use_host(other);
        },
        "qordox: a second host was handed to the PC");
}

TEST_F(HostHandedOver, TheSameHostAgainIsTheHost) {
    pc::use_host(pc::scripted::scripted());
    pc::use_host(pc::scripted::scripted());
    EXPECT_EQ(&pc::host(), &pc::scripted::scripted());
}

}  // namespace
