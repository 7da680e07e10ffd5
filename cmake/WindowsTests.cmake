# The Windows build's tests: GoogleTest built from Debian's source package (googletest, in
# /usr/src/googletest) with the cross compiler, and every test program run under Wine in a
# prefix of the build's own (tests/platform/windows/wine_run.sh), when ctest starts for the
# discovery of its tests and then to run them (make test-windows keeps one Wine server for the
# run: wine_session.sh).
set(QX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS "${QX_GOOGLETEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "GoogleTest's sources are not in ${QX_GOOGLETEST_SOURCE} (googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory("${QX_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()

set(QX_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/tests/platform/windows/wine_run.sh;${QX_WINE_PREFIX}")
# Test programs are linked as qordox.exe is: one file, no DLL of the compiler's beside it.
add_link_options(-static)
