// A signal as a test parameter: its short name ("TERM"), which also names the test, and its
// number.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace test {

struct SignalCase {
    const char* name;  // without "SIG"
    int sig;
};

inline void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

// The name gtest gives a case: the signal's short name.
inline std::string signal_case_name(const ::testing::TestParamInfo<SignalCase>& info) {
    return info.param.name;
}

}  // namespace test
