// The translation unit that carries the test programs' precompiled header
// (cmake/TestPrograms.cmake).
#include <gtest/gtest.h>
