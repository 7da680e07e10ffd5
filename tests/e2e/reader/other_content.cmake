# An initial cache (cmake -C) that builds qordox with the second reader's content as its
# built-in content: `make test-other-content` runs every test but the built-in content's own
# figures on it, so that no test comes to depend on the built-in text.
set(fixtures "${CMAKE_CURRENT_LIST_DIR}/fixtures")
file(STRINGS "${fixtures}/farewell.txt" farewell LIMIT_COUNT 1)
set(QORDOX_BUILT_IN_TEXT "${fixtures}/almanac.txt" CACHE FILEPATH "")
set(QORDOX_BUILT_IN_MENU "${fixtures}/menu.ans" CACHE FILEPATH "")
set(QORDOX_BUILT_IN_EXIT "${fixtures}/exit.ans" CACHE FILEPATH "")
set(QORDOX_BUILT_IN_FAREWELL "${farewell}" CACHE STRING "")
