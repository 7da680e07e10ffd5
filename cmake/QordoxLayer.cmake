# qordox_layer_headers(target FOLDER folder [HEADERS header...])
#
# Every #include of the program is written from src/ ("platform/console.h", "data/...",
# "platform/vt/frame_writer.h"), yet no target sees src/ as a whole. Instead each library has an
# include root of its own in the build tree, ${qordox_BINARY_DIR}/include/<target>/, where
# <root>/<folder> is a symbolic link to src/<folder> (or a folder of links to the HEADERS named
# alone, relative to it), given PUBLIC (INTERFACE for an interface library) to `target`. A file
# thus finds the headers of its own target and of the targets it links, and no other of ours:
# a wrong-way include (src/data including "viewer/viewer.h", the system including a host's
# header) fails to compile. The root is also the target's property QORDOX_INCLUDE_ROOT, for a
# command that compiles outside the build's targets (with another compiler, say).
#
# Adding a layer or a host: a library target for its folder under src/ that calls
#     qordox_layer_headers(target FOLDER its/folder)
# and links the targets beneath it, PUBLIC where its headers include theirs. A host links
# pc_host_seam (src/platform), a program (a new tool, a test) the layers it uses. HEADERS is for
# a folder that holds more than the target's own headers, as src/platform holds the hosts'
# folders beside the PC's.
function(qordox_layer_headers target)
    cmake_parse_arguments(ARG "" "FOLDER" "HEADERS" ${ARGN})
    if(NOT ARG_FOLDER OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "usage: qordox_layer_headers(${target} FOLDER folder [HEADERS ...])")
    endif()
    set(source "${qordox_SOURCE_DIR}/src/${ARG_FOLDER}")
    set(root "${qordox_BINARY_DIR}/include/${target}")
    # Made afresh, so that a header dropped from the list is no longer found.
    file(REMOVE_RECURSE "${root}")
    if(ARG_HEADERS)
        file(MAKE_DIRECTORY "${root}/${ARG_FOLDER}")
        foreach(header ${ARG_HEADERS})
            if(NOT EXISTS "${source}/${header}")
                message(FATAL_ERROR "qordox_layer_headers(${target}): no ${source}/${header}")
            endif()
            file(CREATE_LINK "${source}/${header}" "${root}/${ARG_FOLDER}/${header}" SYMBOLIC)
        endforeach()
    else()
        get_filename_component(parent "${root}/${ARG_FOLDER}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${source}" "${root}/${ARG_FOLDER}" SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
    set_property(TARGET ${target} PROPERTY QORDOX_INCLUDE_ROOT "${root}")
endfunction()
