# One precompiled copy of GoogleTest's headers for every test program. Parsing gtest and gmock is
# about two seconds of every test file's compile, and there are well over a hundred test files in
# each build (plain, sanitizer, Windows), so on a small CI machine this is minutes.
#
# The header is compiled once, in zentrel_test_pch, and every test executable below the given
# folders reuses it. GCC takes a precompiled header only from a compile with the same code
# generation flags; the global flags are the same for every target, and the header is compiled as
# an executable's object so that it gets -fPIE as the test programs do (a library's would get
# -fPIC).
function(zentrel_test_pch_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zentrel_test_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zentrel_precompile_test_headers)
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
  set(quiet "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set(quiet -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  foreach(dir ${ARGN})
    zentrel_test_pch_targets(${dir} targets)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if(type STREQUAL "EXECUTABLE" AND NOT target STREQUAL "zentrel_test_pch"
         AND libraries MATCHES "GTest::")
        target_precompile_headers(${target} REUSE_FROM zentrel_test_pch)
        target_compile_options(${target} PRIVATE ${quiet})
      endif()
    endforeach()
  endforeach()
endfunction()
