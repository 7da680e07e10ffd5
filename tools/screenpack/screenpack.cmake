# qordox_packed_screen(NAME name SOURCE art.ans OUTPUT var)
#
# Packs ANSI art with screenpack at build time into a C++ source defining qordox::name and
# qordox::name_length, and sets `var` to that source for a library's source list. The image's
# bytes are also left at ${CMAKE_CURRENT_BINARY_DIR}/name.bin.
function(qordox_packed_screen)
    cmake_parse_arguments(ARG "" "NAME;SOURCE;OUTPUT" "" ${ARGN})
    if(NOT ARG_NAME OR NOT ARG_SOURCE OR NOT ARG_OUTPUT)
        message(FATAL_ERROR "qordox_packed_screen needs NAME, SOURCE and OUTPUT")
    endif()
    get_filename_component(source "${ARG_SOURCE}" ABSOLUTE)
    set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.cpp")
    set(bin "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.bin")
    add_custom_command(
        OUTPUT "${cpp}" "${bin}"
        COMMAND screenpack --name ${ARG_NAME} --cpp "${cpp}" --binary "${bin}" "${source}"
        DEPENDS screenpack "${source}"
        COMMENT "Packing screen ${ARG_NAME} from ${ARG_SOURCE}"
        VERBATIM)
    set(${ARG_OUTPUT} "${cpp}" PARENT_SCOPE)
endfunction()
