# qordox_add_gtest(name SOURCES file... [LIBRARIES target...] [LABELS label...]
#                  [TEST_PREFIX prefix] [PROPERTIES property value...])
#
# A GoogleTest program: its sources linked with LIBRARIES and gtest_main, and each of its tests
# listed for ctest (named TEST_PREFIX followed by the test's own name), with LABELS and the
# other test PROPERTIES given.
function(qordox_add_gtest name)
    cmake_parse_arguments(ARG "" "TEST_PREFIX" "SOURCES;LIBRARIES;LABELS;PROPERTIES" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "qordox_add_gtest(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} pc_code_pages GTest::gtest_main)
    set(discover_arguments)
    if(ARG_TEST_PREFIX)
        list(APPEND discover_arguments TEST_PREFIX "${ARG_TEST_PREFIX}")
    endif()
    set(properties ${ARG_PROPERTIES})
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    if(properties)
        list(APPEND discover_arguments PROPERTIES ${properties})
    endif()
    if(QX_GTEST_DISCOVERY_TIMEOUT)  # seconds to list a program's tests (under Wine, say)
        list(APPEND discover_arguments DISCOVERY_TIMEOUT ${QX_GTEST_DISCOVERY_TIMEOUT})
    endif()
    gtest_discover_tests(${name} ${discover_arguments})
endfunction()
