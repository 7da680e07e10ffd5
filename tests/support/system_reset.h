// Puts the machine and the system's module-level state back to program start, so that each
// test begins as a fresh run would.
#pragma once

#include <gtest/gtest.h>

#include "platform/scripted/scripted_host.h"

namespace test {

void reset_system_state();

// A fixture whose every test starts on a fresh machine.
class SystemTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_system_state(); }
    pc::scripted::ScriptedHost& machine() { return pc::scripted::scripted(); }
};

}  // namespace test
