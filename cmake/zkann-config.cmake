# For find_package(zkann): defines the target zkann::zkann.
if(NOT TARGET zkann::zkann)
  get_filename_component(_zkann_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  add_library(zkann::zkann SHARED IMPORTED)
  set_target_properties(zkann::zkann PROPERTIES
    IMPORTED_LOCATION "${_zkann_prefix}/bin/zkann.dll"
    IMPORTED_IMPLIB "${_zkann_prefix}/lib/libzkann.dll.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_zkann_prefix}/include")
  unset(_zkann_prefix)
endif()
