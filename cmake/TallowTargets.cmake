# Shared build helpers: every target gets the same warnings, and every test
# executable is registered with CTest under a label.

set(TALLOW_WARNINGS -Wall -Wextra -Wshadow)
if(TALLOW_WERROR)
  list(APPEND TALLOW_WARNINGS -Werror)
endif()

# tallow_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# One static library made of every .cpp in the calling folder (not its sub-folders).
# DEPS are the layers below, whose headers this one's headers use; PRIVATE_DEPS
# are used by its .cpp files only (system libraries), so their include paths
# stay out of the layers above.
function(tallow_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A layer with nothing built yet still takes part in the dependency chain.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TALLOW_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# tallow_test(<name> LABEL <label> SOURCES <files>... [DEPS <targets>...])
# A GoogleTest executable; each test case becomes its own CTest test.
function(tallow_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TALLOW_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
