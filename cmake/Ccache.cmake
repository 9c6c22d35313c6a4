# The compiler cache, set up by the build itself so that every build directory, every clone
# and CI share their results without any set-up by the user:
# - paths under the source root are hashed relative to it (CCACHE_BASEDIR), and debug
#   information names them relative to the build folder, so that a clone in another folder,
#   or another build folder at the same depth, hits the same entries;
# - precompiled headers are cacheable: their defines and the time macros are not compared,
#   and the file times of a fresh checkout do not keep headers out of the cache;
# - with GCC the preprocessed text keeps a reference to the precompiled header instead of
#   its expansion, so that the preprocessor mode hashes the header that is really used.
# The cache directory stays ccache's own (CCACHE_DIR or its configuration), so that CI can
# keep it between runs.
find_program(KRM_CCACHE ccache)
if(NOT KRM_CCACHE)
  return()
endif()
find_program(KRM_ENV env REQUIRED)

set(krm_ccache_sloppiness pch_defines,time_macros,include_file_mtime,include_file_ctime)
set(krm_ccache_launcher ${KRM_ENV}
  "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
  "CCACHE_SLOPPINESS=${krm_ccache_sloppiness}"
  ${KRM_CCACHE})
set(CMAKE_C_COMPILER_LAUNCHER ${krm_ccache_launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${krm_ccache_launcher})

add_compile_options(
  "-fdebug-prefix-map=${CMAKE_BINARY_DIR}=."
  "$<$<COMPILE_LANG_AND_ID:CXX,GNU>:-fpch-preprocess>"
  "$<$<COMPILE_LANG_AND_ID:C,GNU>:-fpch-preprocess>")
# Clang writes the header's time into a precompiled header unless told not to.
add_compile_options(
  "$<$<COMPILE_LANG_AND_ID:CXX,Clang>:SHELL:-Xclang -fno-pch-timestamp>"
  "$<$<COMPILE_LANG_AND_ID:C,Clang>:SHELL:-Xclang -fno-pch-timestamp>")
