// Selection characters of the display buttons to host key codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "OrbiterAPI.h"
#include "mfd_module/mfd/KeyTranslation.h"

namespace {

// Pins down CharToKey from two sides: a parameterised table gives exact codes, with 0 for
// characters that have none, and a sweep over the alphabet checks that letters other than W have
// distinct codes shared by both cases.
struct KeyRow {
    char c;
    DWORD key;
};

class CharToKeyTest : public ::testing::TestWithParam<KeyRow> {};

TEST_P(CharToKeyTest, GivesTheUsScanCode) {
    const KeyRow row = GetParam();
    // The cast prints the character as a number, so a failure on '\r' or '\0' stays readable.
    EXPECT_EQ(CharToKey(row.c), row.key) << "character " << static_cast<int>(row.c);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CharToKeyTest,
    ::testing::Values(
        KeyRow{'\r', OAPI_KEY_RETURN}, KeyRow{',', OAPI_KEY_COMMA}, KeyRow{'-', OAPI_KEY_MINUS},
        KeyRow{'.', OAPI_KEY_PERIOD}, KeyRow{'=', OAPI_KEY_EQUALS}, KeyRow{'[', OAPI_KEY_LBRACKET},
        KeyRow{']', OAPI_KEY_RBRACKET}, KeyRow{'0', 11}, KeyRow{'1', 2}, KeyRow{'6', 7},
        KeyRow{'9', 10}, KeyRow{'A', 30}, KeyRow{'a', 30}, KeyRow{'B', 48}, KeyRow{'H', 35},
        KeyRow{'I', 23}, KeyRow{'L', 38}, KeyRow{'M', 50}, KeyRow{'N', 49}, KeyRow{'S', 31},
        KeyRow{'U', 22}, KeyRow{'V', 47}, KeyRow{'v', 47}, KeyRow{'Q', OAPI_KEY_Q},
        KeyRow{'Z', OAPI_KEY_Z}, KeyRow{'z', OAPI_KEY_Z},
        // 'W' has never had a code, in either case; nor anything not on the list.
        KeyRow{'W', 0}, KeyRow{'w', 0}, KeyRow{'\n', 0}, KeyRow{' ', 0}, KeyRow{'/', 0},
        KeyRow{';', 0}, KeyRow{'\0', 0}, KeyRow{static_cast<char>(0xC4), 0}),
    [](const ::testing::TestParamInfo<KeyRow>& info) {
        char name[8];
        // Test names may hold only letters, digits and underscores, so the name uses the
        // character's hex value: 'A' becomes x41. The unsigned cast keeps 0xC4 at two digits where
        // char is signed.
        std::snprintf(name, sizeof(name), "x%02X", static_cast<unsigned char>(info.param.c));
        return std::string(name);
    });

TEST(CharToKey, EveryLetterButWHasAKeyOfItsOwn) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (c == 'W') {
            continue;
        }
        EXPECT_NE(CharToKey(c), 0u) << c;
        EXPECT_EQ(CharToKey(c), CharToKey(static_cast<char>(c - 'A' + 'a'))) << c;
        // Comparing only with earlier letters covers every pair once.
        for (char d = 'A'; d < c; ++d) {
            if (d != 'W') {
                EXPECT_NE(CharToKey(c), CharToKey(d)) << c << d;
            }
        }
    }
}

}  // namespace
