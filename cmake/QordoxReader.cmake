# qordox_add_reader(NAME TEXT file [MENU file.ans] [EXIT file.ans] [FAREWELL markup]
#                   [TITLE text] [MENU_FROM row] [EXIT_FROM row] [WRAP | CUT] [STRICT]
#                   [ENCODING utf-8|cpN] [CODE_PAGE N] [MARKDOWN | NO_MARKDOWN]
#                   [TARGET target | TARGET all] [TEMPLATE reader] [WEB])
#
# Makes a reader of your own at build time: qordox-make writes your document, art, farewell and
# title into a copy of a built qordox (or of TEMPLATE, another reader). The reader is the file
# ${CMAKE_CURRENT_BINARY_DIR}/readers/NAME (a file cannot share the target's name), built by the
# target NAME (part of `all`); its path is also the target's property QORDOX_READER.
# MENU, EXIT, FAREWELL and TITLE left out keep the template's own (a MENU brings its art's
# SAUCE title unless TITLE is given); where the template is the built-in reader, plain screens
# are drawn from the title instead. The other keywords are qordox-make's options of the same
# names (MENU_FROM is --menu-from, CODE_PAGE --code-page, NO_MARKDOWN --no-markdown): see
# qordox-make(1).
#
# TARGET makes the reader for another machine from its template (linux-x86_64, linux-arm64,
# windows-x86_64, web): a Windows reader is readers/NAME.exe, a web reader readers/NAME.html.
# TARGET all makes one for each into readers/: NAME-linux-x86_64, NAME-linux-arm64,
# NAME-windows-x86_64.exe and NAME.html (QORDOX_READER is then the list of them).
# WEB is TARGET web: one HTML file, made with qordox-make --web; it needs the browser build
# installed beside qordox-make (share/qordox/web/).
#
# Two more targets, not part of `all`: NAME_check checks the sources as qordox-make --check
# does, and NAME_preview writes what the reader would show to readers/NAME.preview/ (.ans, and
# .png where ansilove is installed); that folder is NAME's property QORDOX_PREVIEW.
#
# Inside the qordox build the built qordox-make and qordox are used. Another project includes
# this file from an installed qordox (find_package(qordox 1.1)) and gets qordox-make from the
# PATH (or from the cache variable QORDOX_MAKE_EXECUTABLE) and the qordox beside it as the
# template (or QORDOX_TEMPLATE).

# The machines of TARGET all, in qordox-make's order, and the name each one's reader ends in.
set(QORDOX_READER_TARGETS linux-x86_64 linux-arm64 windows-x86_64)

# The options that qordox_add_reader's keywords stand for, and the sources they name, into
# `inputs_var` and `sources_var`.
function(_qordox_reader_inputs inputs_var sources_var)
    set(inputs "")
    set(sources "")
    foreach(input TEXT MENU EXIT)
        if(ARG_${input})
            get_filename_component(path "${ARG_${input}}" ABSOLUTE)
            string(TOLOWER "${input}" option)
            list(APPEND inputs "--${option}" "${path}")
            list(APPEND sources "${path}")
        endif()
    endforeach()
    foreach(input FAREWELL TITLE MENU_FROM EXIT_FROM ENCODING CODE_PAGE)
        if(DEFINED ARG_${input})
            string(TOLOWER "${input}" option)
            string(REPLACE "_" "-" option "${option}")
            list(APPEND inputs "--${option}" "${ARG_${input}}")
        endif()
    endforeach()
    foreach(flag WRAP CUT STRICT MARKDOWN NO_MARKDOWN)
        if(ARG_${flag})
            string(TOLOWER "${flag}" option)
            string(REPLACE "_" "-" option "${option}")
            list(APPEND inputs "--${option}")
        endif()
    endforeach()
    set(${inputs_var} "${inputs}" PARENT_SCOPE)
    set(${sources_var} "${sources}" PARENT_SCOPE)
endfunction()

function(qordox_add_reader NAME)
    cmake_parse_arguments(ARG "WEB;WRAP;CUT;STRICT;MARKDOWN;NO_MARKDOWN"
        "TEXT;MENU;EXIT;FAREWELL;TITLE;TEMPLATE;MENU_FROM;EXIT_FROM;ENCODING;CODE_PAGE;TARGET" ""
        ${ARGN})
    if(NOT ARG_TEXT)
        message(FATAL_ERROR "qordox_add_reader(${NAME}) needs TEXT")
    endif()
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "qordox_add_reader(${NAME}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(ARG_WEB)
        if(ARG_TARGET AND NOT ARG_TARGET STREQUAL "web")
            message(FATAL_ERROR "qordox_add_reader(${NAME}): WEB and TARGET ${ARG_TARGET}")
        endif()
        set(ARG_TARGET web)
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
    # A reader for a machine named by TARGET comes from that machine's template, which
    # qordox-make finds beside itself, unless TEMPLATE names one (TARGET all takes none).
    set(template_options --template "${template}")
    if(ARG_TARGET AND NOT ARG_TEMPLATE)
        set(template_options "")
    endif()

    # The sources as qordox-make's options, the same for making, checking and previewing.
    _qordox_reader_inputs(inputs sources)

    set(readers "${CMAKE_CURRENT_BINARY_DIR}/readers")
    set(target_options "")
    if(ARG_TARGET)
        set(target_options --target "${ARG_TARGET}")
    endif()
    if(ARG_TARGET STREQUAL "all")
        set(reader "")
        foreach(machine ${QORDOX_READER_TARGETS})
            set(suffix "")
            if(machine MATCHES "^windows")
                set(suffix ".exe")
            endif()
            list(APPEND reader "${readers}/${NAME}-${machine}${suffix}")
        endforeach()
        list(APPEND reader "${readers}/${NAME}.html")
        set(output_options --name "${NAME}" -o "${readers}")
    else()
        if(ARG_TARGET STREQUAL "web")
            set(reader "${readers}/${NAME}.html")
        elseif(ARG_TARGET MATCHES "^windows")
            set(reader "${readers}/${NAME}.exe")
        else()
            set(reader "${readers}/${NAME}")
        endif()
        set(output_options -o "${reader}")
    endif()
    add_custom_command(
        OUTPUT ${reader}
        COMMAND ${CMAKE_COMMAND} -E make_directory "${readers}"
        COMMAND "${tool}" ${target_options} ${inputs} ${template_options} ${output_options}
        DEPENDS ${tool_targets} ${sources}
        COMMENT "Making the reader ${NAME}"
        VERBATIM)
    add_custom_target(${NAME} ALL DEPENDS ${reader})

    add_custom_target(${NAME}_check
        COMMAND "${tool}" --check ${inputs}
        DEPENDS ${tool_targets} ${sources}
        COMMENT "Checking the sources of the reader ${NAME}"
        VERBATIM)
    set(preview "${readers}/${NAME}.preview")
    set(preview_template --template "${template}")
    if(ARG_TARGET AND NOT ARG_TEMPLATE)
        set(preview_template "")  # this machine's template shows the same screens
    endif()
    add_custom_target(${NAME}_preview
        COMMAND "${tool}" --preview "${preview}" ${inputs} ${preview_template}
        DEPENDS ${tool_targets} ${sources}
        COMMENT "Previewing the reader ${NAME} in ${preview}"
        VERBATIM)
    set_target_properties(${NAME} PROPERTIES QORDOX_READER "${reader}" QORDOX_PREVIEW "${preview}")
endfunction()
