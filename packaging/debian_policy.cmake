# Run by CPack in the staging tree before the package is made: manual pages and the changelog
# compressed as Debian policy says (gzip -9n: best, and no name or time stamp, so the same
# tree gives the same bytes), the changelog under Debian's name.
find_program(QX_GZIP gzip REQUIRED)
set(qx_usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

function(gzip_in_place file)
    execute_process(COMMAND ${QX_GZIP} -9nf ${file} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${file} failed")
    endif()
endfunction()

set(qx_doc "${qx_usr}/share/doc/${CPACK_PACKAGE_NAME}")
file(RENAME "${qx_doc}/changelog" "${qx_doc}/changelog.Debian")
gzip_in_place("${qx_doc}/changelog.Debian")

foreach(page qordox.1 qordox-make.1)
    if(EXISTS "${qx_usr}/share/man/man1/${page}")
        gzip_in_place("${qx_usr}/share/man/man1/${page}")
    endif()
endforeach()
