# Unity builds: the units of a library or test program are compiled in batches, one file per
# batch that includes KRM_UNITY_BATCH_SIZE of them, so that the headers they share (Qt, the
# library's own) are read and compiled once per batch instead of once per unit.
#
# The batch files are written here rather than by CMake's UNITY_BUILD: CMake names each unit
# in its batch by its absolute path, so the batch's text and its debug information would
# differ in every clone and the compiler cache (cmake/Ccache.cmake) would miss them all. Here
# a batch names its units relative to the source root, which every target has on its include
# path, and is rewritten only when its list changes.
#
# A unit stays out of the batches, compiled alone, when it is marked
# SKIP_UNITY_BUILD_INCLUSION (with the reason beside it) or has compile settings of its own
# (include directories, definitions, options), which a batch could not give it alone.
option(KRM_UNITY_BUILD "Compile the units of each target in batches" ON)
set(KRM_UNITY_BATCH_SIZE 8 CACHE STRING "Units per batch of a unity build")

# krm_unity(<target>): compiles the target's units in batches. The batches are made when the
# folder's CMakeLists.txt has been read, so that properties set on its units after the target
# was defined are seen.
function(krm_unity target)
  if(NOT KRM_UNITY_BUILD OR KRM_UNITY_BATCH_SIZE LESS 2)
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY KRM_UNITY_TARGETS ${target})
  get_property(deferred DIRECTORY PROPERTY KRM_UNITY_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY KRM_UNITY_DEFERRED ON)
    cmake_language(DEFER CALL krm_unity_directory)
  endif()
endfunction()

function(krm_unity_directory)
  get_property(targets DIRECTORY PROPERTY KRM_UNITY_TARGETS)
  foreach(target ${targets})
    krm_unity_batches(${target})
  endforeach()
endfunction()

function(krm_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  set(units)
  foreach(src ${sources})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    foreach(property SKIP_UNITY_BUILD_INCLUSION INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
        COMPILE_OPTIONS COMPILE_FLAGS)
      get_source_file_property(value ${src} ${property})
      if(value)
        break()
      endif()
    endforeach()
    if(NOT value)
      list(APPEND units ${src})
    endif()
  endforeach()
  list(LENGTH units count)
  if(count LESS 2)
    return()
  endif()

  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(batch 0)
  set(included 0)
  set(text "")
  set(batched)
  set(batches)
  foreach(src ${units})
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
    string(APPEND text "#include \"${path}\"\n")
    list(APPEND batched ${src})
    math(EXPR included "${included} + 1")
    math(EXPR count "${count} - 1")
    if(included EQUAL KRM_UNITY_BATCH_SIZE OR count EQUAL 0)
      if(included EQUAL 1)
        # A last unit alone is compiled as it is.
        list(POP_BACK batched)
      else()
        file(CONFIGURE OUTPUT ${folder}/batch_${batch}.cpp CONTENT "${text}" @ONLY)
        target_sources(${target} PRIVATE ${folder}/batch_${batch}.cpp)
        list(APPEND batches ${folder}/batch_${batch}.cpp)
        math(EXPR batch "${batch} + 1")
      endif()
      set(included 0)
      set(text "")
    endif()
  endforeach()
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
  # GCC warns of every class with a base or member in an anonymous namespace (test fixtures
  # among them) when its unit is not the file compiled, which is every unit of a batch.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND batches)
    set_source_files_properties(${batches} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
endfunction()
