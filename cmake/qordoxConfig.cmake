# find_package(qordox CONFIG) for a project that makes readers of its own: gives it
# qordox_add_reader (QordoxReader.cmake) with the qordox-make of this installation.
get_filename_component(_qordox_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
find_program(QORDOX_MAKE_EXECUTABLE qordox-make HINTS "${_qordox_prefix}/bin" NO_DEFAULT_PATH)
unset(_qordox_prefix)
include("${CMAKE_CURRENT_LIST_DIR}/QordoxReader.cmake")
