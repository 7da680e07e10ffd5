# qordox_add_reader(NAME TEXT file [MENU file.ans] [EXIT file.ans] [FAREWELL markup]
#                   [TITLE text] [TEMPLATE reader] [WEB])
#
# Makes a reader of your own at build time: qordox-make writes your document, art, farewell and
# title into a copy of a built qordox (or of TEMPLATE, another reader). The reader is the file
# ${CMAKE_CURRENT_BINARY_DIR}/readers/NAME (a file cannot share the target's name), built by the
# target NAME (part of `all`); its path is also the target's property QORDOX_READER.
# MENU, EXIT, FAREWELL and TITLE left out keep the template's own (a MENU brings its art's
# SAUCE title unless TITLE is given).
#
# WEB makes the reader as one HTML file instead, readers/NAME.html, with qordox-make --web: it
# needs the browser build installed beside qordox-make (share/qordox/web/).
#
# Two more targets, not part of `all`: NAME_check checks the sources as qordox-make --check
# does, and NAME_preview writes what the reader would show to readers/NAME.preview/ (.ans, and
# .png where ansilove is installed); that folder is NAME's property QORDOX_PREVIEW.
#
# Inside the qordox build the built qordox-make and qordox are used. Another project includes
# this file from an installed qordox and gets qordox-make from the PATH (or from the cache
# variable QORDOX_MAKE_EXECUTABLE) and the qordox beside it as the template (or
# QORDOX_TEMPLATE).
function(qordox_add_reader NAME)
    cmake_parse_arguments(ARG "WEB" "TEXT;MENU;EXIT;FAREWELL;TITLE;TEMPLATE" "" ${ARGN})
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
    if(ARG_TEMPLATE)
        get_filename_component(template "${ARG_TEMPLATE}" ABSOLUTE)
        list(APPEND tool_targets "${template}")
    endif()

    # The sources as qordox-make's options, the same for making, checking and previewing.
    set(sources "")
    set(inputs "")
    foreach(input TEXT MENU EXIT)
        if(ARG_${input})
            get_filename_component(path "${ARG_${input}}" ABSOLUTE)
            string(TOLOWER "${input}" option)
            list(APPEND inputs "--${option}" "${path}")
            list(APPEND sources "${path}")
        endif()
    endforeach()
    foreach(input FAREWELL TITLE)
        if(DEFINED ARG_${input})
            string(TOLOWER "${input}" option)
            list(APPEND inputs "--${option}" "${ARG_${input}}")
        endif()
    endforeach()

    set(readers "${CMAKE_CURRENT_BINARY_DIR}/readers")
    if(ARG_WEB)
        set(reader "${readers}/${NAME}.html")
        set(web --web)
    else()
        set(reader "${readers}/${NAME}")
        set(web "")
    endif()
    add_custom_command(
        OUTPUT "${reader}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${readers}"
        COMMAND "${tool}" ${web} ${inputs} --template "${template}" -o "${reader}"
        DEPENDS ${tool_targets} ${sources}
        COMMENT "Making the reader ${NAME}"
        VERBATIM)
    add_custom_target(${NAME} ALL DEPENDS "${reader}")

    add_custom_target(${NAME}_check
        COMMAND "${tool}" --check ${inputs}
        DEPENDS ${tool_targets} ${sources}
        COMMENT "Checking the sources of the reader ${NAME}"
        VERBATIM)
    set(preview "${readers}/${NAME}.preview")
    add_custom_target(${NAME}_preview
        COMMAND "${tool}" --preview "${preview}" ${inputs} --template "${template}"
        DEPENDS ${tool_targets} ${sources}
        COMMENT "Previewing the reader ${NAME} in ${preview}"
        VERBATIM)
    set_target_properties(${NAME} PROPERTIES QORDOX_READER "${reader}" QORDOX_PREVIEW "${preview}")
endfunction()
