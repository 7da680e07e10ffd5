# The installed trees that the install tests run: the Debian package made from the build and
# extracted with dpkg-deb into DIR/root, and a prefix install into DIR/prefix.
#   cmake -DBUILD_DIR=... -DDIR=... -P make_trees.cmake
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "failed: ${ARGN}")
    endif()
endfunction()

file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
run(cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${DIR})
file(GLOB package ${DIR}/*.deb)
run(dpkg-deb -x ${package} ${DIR}/root)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${DIR}/prefix)
