# How the test programs compile: what makes up most of a test file's compile time is the test
# framework and the optimiser, not the code under test, and there are well over a hundred test
# files in each of the plain, sanitizer and Windows builds, so on a small CI machine this is the
# difference of many minutes.
#
# - One precompiled copy of GoogleTest's headers (parsing gtest and gmock is about two seconds of
#   every test file), compiled once in zentrel_test_pch and reused by every test executable below
#   the given folders. GCC takes a precompiled header only from a compile with the same code
#   generation flags; the global flags are the same for every target, and the header is compiled
#   as an executable's object so that it gets -fPIE as the test programs do (a library's gets
#   -fPIC).
# - The test programs' own code at a light optimisation level (below).
function(zentrel_test_pch_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zentrel_test_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zentrel_test_programs)
  find_package(GTest REQUIRED)
  add_executable(zentrel_test_pch ${PROJECT_SOURCE_DIR}/tests/support/TestPch.cpp)
  target_link_libraries(zentrel_test_pch PRIVATE GTest::gmock GTest::gtest_main)
  target_precompile_headers(zentrel_test_pch PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>)
  # GCC 12 loses the system-header mark of code it inlines from a precompiled header, so its
  # known false bounds reports on std::string concatenation inside libstdc++ (reported against
  # char_traits.h, silenced there without the header) reach the test files. Only those two
  # checks, only for the test programs, and only on that compiler; the sanitizer build checks the
  # same bounds at run time.
  set(options "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set(options -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  # The test programs' own code needs no more than light optimisation: -O1 where the build
  # optimises (a quarter less compile time than -O2: 7.6 against 10.5 s for one test file), and
  # under the sanitizers -O0, still instrumented (15 against 27 s at the sanitizer build's -O1).
  # The libraries and modules the tests exercise keep the build's own level. The precompiled
  # header is compiled the same way, since GCC takes it only where __OPTIMIZE__ agrees.
  if(ZENTREL_SANITIZE)
    set(level -O0)
  elseif(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    set(level -O1)
  endif()
  if(level)
    list(APPEND options ${level})
    target_compile_options(zentrel_test_pch PRIVATE ${level})
  endif()
  foreach(dir ${ARGN})
    zentrel_test_pch_targets(${dir} targets)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if(type STREQUAL "EXECUTABLE" AND NOT target STREQUAL "zentrel_test_pch"
         AND libraries MATCHES "GTest::")
        target_precompile_headers(${target} REUSE_FROM zentrel_test_pch)
        target_compile_options(${target} PRIVATE ${options})
      endif()
    endforeach()
  endforeach()
endfunction()
