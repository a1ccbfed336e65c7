# Writes the module-definition file OUTPUT from the ZKANN_API declarations of the headers in INCLUDE/zkann.
# COMPILER supplies the stdcall decorations, which a 32-bit import library needs.
file(GLOB headers ${INCLUDE}/zkann/*.h)
set(includes "")
set(references "")
foreach(header IN LISTS headers)
  string(APPEND includes "#include \"${header}\"\n")
  file(READ ${header} text)
  string(REGEX MATCHALL "\nZKANN_API[^;(]*ZKANN_CALL[ \n]+K_[A-Za-z0-9_]+" declarations "${text}")
  foreach(declaration IN LISTS declarations)
    string(REGEX MATCH "K_[A-Za-z0-9_]+$" name "${declaration}")
    string(APPEND references "  (void*)${name},\n")
  endforeach()
endforeach()

file(WRITE ${OUTPUT}.c "${includes}void* exports[] = {\n${references}};\n")
execute_process(COMMAND ${COMPILER} -DZKANN_INTERNAL -DUNICODE -I${INCLUDE} -S -o - ${OUTPUT}.c
                OUTPUT_VARIABLE assembly COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "K_[A-Za-z0-9_]+(@[0-9]+)?" symbols "${assembly}")
list(REMOVE_DUPLICATES symbols)
list(SORT symbols)
list(JOIN symbols "\n  " symbols)

# Written only when it changes, so that editing a comment relinks no host.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "LIBRARY zkann.dll\nEXPORTS\n  \${symbols}\n")
