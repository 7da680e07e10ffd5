# Writes OUTPUT: the file SHELL with its PLACEHOLDER replaced by the contents of INSERT.
#   cmake -DSHELL=IN -DPLACEHOLDER=TEXT -DINSERT=FILE -DOUTPUT=OUT -P insert_file.cmake
file(READ "${SHELL}" shell)
file(READ "${INSERT}" insert)
string(FIND "${shell}" "${PLACEHOLDER}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${SHELL} has no ${PLACEHOLDER}")
endif()
string(REPLACE "${PLACEHOLDER}" "${insert}" shell "${shell}")
file(WRITE "${OUTPUT}" "${shell}")
