# qordox_packed_screen(NAME name SOURCE art.ans OUTPUT var)
#
# Packs ANSI art with screenpack at build time into ${CMAKE_CURRENT_BINARY_DIR}/name.bin (the
# PackedScreen's bytes) and sets `var` to that file's path, for rules that depend on it.
function(qordox_packed_screen)
    cmake_parse_arguments(ARG "" "NAME;SOURCE;OUTPUT" "" ${ARGN})
    if(NOT ARG_NAME OR NOT ARG_SOURCE OR NOT ARG_OUTPUT)
        message(FATAL_ERROR "qordox_packed_screen needs NAME, SOURCE and OUTPUT")
    endif()
    get_filename_component(source "${ARG_SOURCE}" ABSOLUTE)
    set(bin "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.bin")
    add_custom_command(
        OUTPUT "${bin}"
        COMMAND screenpack --name ${ARG_NAME} --binary "${bin}" "${source}"
        DEPENDS screenpack "${source}"
        COMMENT "Packing screen ${ARG_NAME} from ${ARG_SOURCE}"
        VERBATIM)
    set(${ARG_OUTPUT} "${bin}" PARENT_SCOPE)
endfunction()
