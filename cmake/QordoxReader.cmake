# qordox_add_reader(NAME TEXT file [MENU file.ans] [EXIT file.ans] [FAREWELL markup])
#
# Makes a reader of your own at build time: qordox-make writes your document, art and farewell
# into a copy of a built qordox. The reader is the file ${CMAKE_CURRENT_BINARY_DIR}/readers/NAME
# (a file cannot share the target's name), built by the target NAME (part of `all`); its path
# is also the target's property QORDOX_READER.
# MENU, EXIT and FAREWELL left out keep the template's own.
#
# Inside the qordox build the built qordox-make and qordox are used. Another project includes
# this file from an installed qordox and gets qordox-make from the PATH (or from the cache
# variable QORDOX_MAKE_EXECUTABLE) and the qordox beside it as the template (or
# QORDOX_TEMPLATE).
function(qordox_add_reader NAME)
    cmake_parse_arguments(ARG "" "TEXT;MENU;EXIT;FAREWELL" "" ${ARGN})
    if(NOT ARG_TEXT)
        message(FATAL_ERROR "qordox_add_reader(${NAME}) needs TEXT")
    endif()
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "qordox_add_reader(${NAME}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(TARGET qordox-make AND TARGET qordox)
        set(tool "$<TARGET_FILE:qordox-make>")
        set(template "$<TARGET_FILE:qordox>")
        set(tool_targets qordox-make qordox)
    else()
        find_program(QORDOX_MAKE_EXECUTABLE qordox-make REQUIRED)
        set(tool "${QORDOX_MAKE_EXECUTABLE}")
        if(QORDOX_TEMPLATE)
            set(template "${QORDOX_TEMPLATE}")
        else()
            get_filename_component(tool_dir "${tool}" DIRECTORY)
            set(template "${tool_dir}/qordox")
        endif()
        set(tool_targets "${tool}" "${template}")
    endif()

    set(sources "")
    set(arguments "")
    foreach(input TEXT MENU EXIT)
        if(ARG_${input})
            get_filename_component(path "${ARG_${input}}" ABSOLUTE)
            string(TOLOWER "${input}" option)
            list(APPEND arguments "--${option}" "${path}")
            list(APPEND sources "${path}")
        endif()
    endforeach()
    if(DEFINED ARG_FAREWELL)
        list(APPEND arguments --farewell "${ARG_FAREWELL}")
    endif()

    set(reader "${CMAKE_CURRENT_BINARY_DIR}/readers/${NAME}")
    add_custom_command(
        OUTPUT "${reader}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/readers"
        COMMAND "${tool}" ${arguments} --template "${template}" -o "${reader}"
        DEPENDS ${tool_targets} ${sources}
        COMMENT "Making the reader ${NAME}"
        VERBATIM)
    add_custom_target(${NAME} ALL DEPENDS "${reader}")
    set_target_properties(${NAME} PROPERTIES QORDOX_READER "${reader}")
endfunction()
