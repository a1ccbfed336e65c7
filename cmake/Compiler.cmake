# Language level, warnings, the compiler cache, and the options of the release and checked builds.
set(CMAKE_C_STANDARD 99)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

add_compile_definitions(UNICODE _UNICODE NOMINMAX STRICT STRSAFE_NO_DEPRECATE)
# GCC 12 reports overlaps that cannot happen inside std::string (-Wrestrict).
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict -Wa,-mbig-obj)
add_link_options(-static)

if(ZKANN_CHECKED)
  add_compile_definitions(ZKANN_CHECKED _GLIBCXX_ASSERTIONS)
  # Line tables are all that a crash report needs, and they keep the links quick.
  add_compile_options(-g1)
  set(ZKANN_CODE_OPTIONS -Og -fsanitize=undefined,float-cast-overflow -fno-sanitize=vptr
                         -fsanitize-undefined-trap-on-error)
else()
  # Optimising, GCC 12 reports overruns that cannot happen inside the standard strings and containers.
  set(ZKANN_CODE_OPTIONS -O2 -DNDEBUG -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# With paths made relative, checkouts in different folders share their results.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

# Only headers from outside the project: an edit never rebuilds the precompiled header.
set(ZKANN_PRECOMPILED_HEADERS
    windows.h algorithm array cmath cstdint cstring functional map memory numbers optional ranges
    source_location span string string_view unordered_map utility variant vector)
list(TRANSFORM ZKANN_PRECOMPILED_HEADERS REPLACE "(.+)" "<\\1>")

set(ZKANN_SYSTEM_LIBRARIES
    gdi32 user32 comctl32 comdlg32 msimg32 ole32 oleaut32 uuid windowscodecs winmm vfw32 strmiids shlwapi
    shell32 advapi32 bcrypt winspool version msacm32)
