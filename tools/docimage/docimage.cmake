# qordox_document_image(TARGET name SOURCE file.txt)
#
# Builds the DocumentImage of a UTF-8 text file with docimage and makes `name`, an OBJECT
# library that defines the reserved document area (qordox::document_area). Link it into the
# executable itself (not into a static library), next to qx_data: each program or test binary
# links exactly one image. The raw image is also left at ${CMAKE_CURRENT_BINARY_DIR}/name.bin.
function(qordox_document_image)
    cmake_parse_arguments(ARG "" "TARGET;SOURCE" "" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_SOURCE)
        message(FATAL_ERROR "qordox_document_image needs TARGET and SOURCE")
    endif()
    get_filename_component(source "${ARG_SOURCE}" ABSOLUTE)
    set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.cpp")
    set(bin "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}.bin")
    add_custom_command(
        OUTPUT "${cpp}" "${bin}"
        COMMAND docimage --cpp "${cpp}" --binary "${bin}" "${source}"
        DEPENDS docimage "${source}"
        COMMENT "Building document image ${ARG_TARGET} from ${ARG_SOURCE}"
        VERBATIM)
    add_library(${ARG_TARGET} OBJECT "${cpp}")
endfunction()
