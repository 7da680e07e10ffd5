# qordox_content_block(TARGET name TEXT file.txt [MENU file.ans] [EXIT file.ans]
#                      [FAREWELL "markup"])
#
# Makes the content block of a document (a UTF-8 text file), the menu and exit screens (ANSI
# art) and the farewell line with contentblock, and `name`, an OBJECT library that defines the
# built-in block (qordox::built_in_content). MENU, EXIT and FAREWELL default to the built-in
# ones. Link it into the executable itself (not into a static library), next to qx_data: each
# program or test binary links exactly one block. The block's used bytes are also left at
# ${CMAKE_CURRENT_BINARY_DIR}/name.bin.
#
# The built-in content: what qordox shows, and the defaults above. Another content given here
# builds qordox with it (`make test-other-content` builds and tests with another one).
set(QORDOX_BUILT_IN_TEXT "${CMAKE_SOURCE_DIR}/src/data/content/qordox.txt"
    CACHE FILEPATH "The built-in document (UTF-8 text)")
set(QORDOX_BUILT_IN_MENU "${CMAKE_SOURCE_DIR}/src/data/content/menu_screen.ans"
    CACHE FILEPATH "The built-in menu screen (ANSI art)")
set(QORDOX_BUILT_IN_EXIT "${CMAKE_SOURCE_DIR}/src/data/content/exit_screen.ans"
    CACHE FILEPATH "The built-in exit screen (ANSI art)")
set(QORDOX_BUILT_IN_FAREWELL "|14Thanks for choosing |12Q|15O|09R|07/|11Moonwater!"
    CACHE STRING "The built-in farewell (markup)")

function(qordox_content_block)
    cmake_parse_arguments(ARG "" "TARGET;TEXT;MENU;EXIT;FAREWELL" "" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_TEXT)
        message(FATAL_ERROR "qordox_content_block needs TARGET and TEXT")
    endif()
    if(NOT ARG_MENU)
        set(ARG_MENU "${QORDOX_BUILT_IN_MENU}")
    endif()
    if(NOT ARG_EXIT)
        set(ARG_EXIT "${QORDOX_BUILT_IN_EXIT}")
    endif()
    if(NOT DEFINED ARG_FAREWELL)
        set(ARG_FAREWELL "${QORDOX_BUILT_IN_FAREWELL}")
    endif()
    get_filename_component(text "${ARG_TEXT}" ABSOLUTE)
    get_filename_component(menu "${ARG_MENU}" ABSOLUTE)
    get_filename_component(exit "${ARG_EXIT}" ABSOLUTE)
    set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.cpp")
    set(bin "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.bin")
    add_custom_command(
        OUTPUT "${cpp}" "${bin}"
        COMMAND contentblock --text "${text}" --menu "${menu}" --exit "${exit}"
                --farewell "${ARG_FAREWELL}" --cpp "${cpp}" --binary "${bin}"
        DEPENDS contentblock "${text}" "${menu}" "${exit}"
        COMMENT "Building content block ${ARG_TARGET} from ${ARG_TEXT}"
        VERBATIM)
    add_library(${ARG_TARGET} OBJECT "${cpp}")
    target_link_libraries(${ARG_TARGET} PRIVATE qx_data)
endfunction()
