# Compiles resource scripts. CMake's own rule notices neither the headers nor the pictures that they use.

# Adds every .rc file under `folder` to `target`. Further arguments are more folders to search.
function(zkann_add_resources target folder)
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${folder}/*.rc)
  file(GLOB_RECURSE contents CONFIGURE_DEPENDS ${folder}/*)
  list(FILTER contents EXCLUDE REGEX "\\.(c|cpp|h|rc|md)$")
  foreach(script IN LISTS scripts)
    cmake_path(GET script PARENT_PATH home)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${script})
    set(object ${PROJECT_BINARY_DIR}/rc/${name}.obj)
    cmake_path(GET object PARENT_PATH objectFolder)
    file(MAKE_DIRECTORY ${objectFolder})
    set(options ${home} ${folder} ${PROJECT_SOURCE_DIR}/include ${ARGN})
    list(REMOVE_DUPLICATES options)
    list(TRANSFORM options PREPEND -I)
    foreach(part MAJOR MINOR PATCH)
      list(APPEND options -DZKANN_VERSION_${part}=${PROJECT_VERSION_${part}})
    endforeach()
    add_custom_command(
      OUTPUT ${object}
      COMMAND ${CMAKE_C_COMPILER} -xc -DRC_INVOKED ${options} -MM -MT ${object} -MF ${object}.d ${script}
      COMMAND ${CMAKE_RC_COMPILER} --codepage=65001 -O coff ${options} ${script} ${object}
      DEPENDS ${script} ${contents}
      DEPFILE ${object}.d
      COMMENT "Compiling ${name}"
      VERBATIM)
    target_sources(${target} PRIVATE ${object})
  endforeach()
endfunction()
