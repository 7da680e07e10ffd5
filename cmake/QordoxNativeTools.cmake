# For a cross build (the browser's, the Windows one): the build-time tools from
# QORDOX_NATIVE_TOOLS, a native build of this project, under the names that the build's custom
# commands use (QordoxContentBlock.cmake, QordoxPackedScreen.cmake, src/platform/web).
if(NOT QORDOX_NATIVE_TOOLS)
    message(FATAL_ERROR "a cross build needs QORDOX_NATIVE_TOOLS, a native build with the tools")
endif()
foreach(tool docimage screenpack contentblock font_atlas)
    find_program(QX_NATIVE_${tool} ${tool}
                 PATHS "${QORDOX_NATIVE_TOOLS}" "${QORDOX_NATIVE_TOOLS}/tools/${tool}"
                 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QX_NATIVE_${tool})
        message(FATAL_ERROR "${tool} is not built in ${QORDOX_NATIVE_TOOLS}")
    endif()
    add_executable(${tool} IMPORTED)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${QX_NATIVE_${tool}}")
endforeach()
