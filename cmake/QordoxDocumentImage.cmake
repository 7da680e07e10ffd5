# qordox_document_image(TARGET name SOURCE file.txt)
#
# A content block of the document in a UTF-8 text file with the built-in screens and farewell:
# `name` is an OBJECT library defining the built-in block, as qordox_content_block
# (QordoxContentBlock.cmake) makes it. Link it into the executable itself, next to
# qx_data: each program or test binary links exactly one block.
function(qordox_document_image)
    cmake_parse_arguments(ARG "" "TARGET;SOURCE" "" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_SOURCE)
        message(FATAL_ERROR "qordox_document_image needs TARGET and SOURCE")
    endif()
    qordox_content_block(TARGET ${ARG_TARGET} TEXT "${ARG_SOURCE}")
endfunction()
