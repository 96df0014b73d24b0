// The translation unit that carries the test programs' precompiled header (cmake/TestPch.cmake).
#include <gtest/gtest.h>
