include(${CMAKE_CURRENT_LIST_DIR}/Precompiled.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Unity.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake)

# The libraries of a Debug build (the tests' build) compile with -Og: the test programs spend
# most of their processor time in them, which -Og cuts by about a quarter for a few per cent
# more compile time, and it keeps them debuggable. The test programs' own units stay at -O0.
# The fuzz build keeps its flags as they are.
set(KRM_LIBRARY_OPTIONS)
if(NOT KRM_BUILD_FUZZ)
  set(KRM_LIBRARY_OPTIONS $<$<CONFIG:Debug>:-Og>)
endif()

# krm_library(<name> [DEPS ...]): the static library of one source folder, made of every
# .cpp/.h in it, with the Qt headers precompiled (the widget headers too when it uses widgets).
function(krm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    list(FILTER ARG_SOURCES EXCLUDE REGEX "/main\\.cpp$")
  endif()
  list(FILTER ARG_SOURCES INCLUDE REGEX "\\.cpp$|\\.h$|\\.ui$")
  set(has_cpp ${ARG_SOURCES})
  list(FILTER has_cpp INCLUDE REGEX "\\.cpp$")
  if(NOT has_cpp)
    # A folder without sources yet still gives its name to the folders above it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${KRM_LIBRARY_OPTIONS})
  if(Qt6::Widgets IN_LIST ARG_DEPS)
    krm_precompile(${name} "${has_cpp}" KIND library_widgets DEPS Qt6::Widgets
      OPTIONS ${KRM_LIBRARY_OPTIONS} HEADERS ${KRM_PCH_QT} ${KRM_PCH_WIDGETS})
  else()
    krm_precompile(${name} "${has_cpp}" KIND library DEPS Qt6::Core OPTIONS ${KRM_LIBRARY_OPTIONS}
      HEADERS ${KRM_PCH_QT})
  endif()
  krm_unity(${name})
endfunction()

# Tests run without flushing files to disk: every case makes and drops its databases in a
# temporary folder, and waiting for the disk at each of SQLite's syncs was most of their time
# on a busy machine. libeatmydata turns fsync and its relatives into no-ops for the test
# programs and what they start; without it the tests run as they are, only slower.
find_library(KRM_TEST_NO_SYNC NAMES eatmydata)
mark_as_advanced(KRM_TEST_NO_SYNC)

# krm_test(<name> [DEPS ...] [ALONE <suite>...]): one GoogleTest executable made of every .cpp
# of the test folder, registered with CTest suite by suite (TestSuites.cmake), the suites
# named ALONE case by case. It links the libraries it names, GoogleTest with the tests' own
# main (tests/main), and GoogleMock only when one of its files includes it; shared libraries
# it does not call are left out of the executable.
function(krm_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ALONE" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  set(has_cpp ${ARG_SOURCES})
  list(FILTER has_cpp INCLUDE REGEX "\\.cpp$")
  if(NOT has_cpp)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set(gtest GTest::gtest krm_test_main)
  foreach(src ${ARG_SOURCES})
    file(STRINGS ${src} uses_gmock REGEX "#include [<\"]gmock/" LIMIT_COUNT 1)
    if(uses_gmock)
      list(APPEND gtest GTest::gmock)
      break()
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${gtest})
  target_link_options(${name} PRIVATE LINKER:--as-needed)
  krm_links_widgets(widgets ${ARG_DEPS})
  if(widgets)
    krm_precompile(${name} "${has_cpp}" KIND test_widgets DEPS Qt6::Widgets GTest::gtest
      HEADERS <gtest/gtest.h> <QString> ${KRM_PCH_WIDGETS})
  else()
    krm_precompile(${name} "${has_cpp}" KIND test DEPS Qt6::Core GTest::gtest
      HEADERS <gtest/gtest.h> <QString>)
  endif()
  krm_unity(${name})
  # Tests run from the build root and find the source tree (the schema, the looks, the form
  # files) through KRM_SOURCE_DIR, never through the paths the compiler recorded: those the
  # compiler cache writes relative to the build folder, so that every build folder shares it.
  set(environment "KRM_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}")
  if(KRM_TEST_NO_SYNC)
    list(APPEND environment "LD_PRELOAD=path_list_prepend:${KRM_TEST_NO_SYNC}")
  endif()
  krm_test_suites(${name} ALONE ${ARG_ALONE} ENVIRONMENT_MODIFICATION ${environment}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
