/*
 * Translates between characters, key names and host key codes using two tables, one for letters
 * and one for named keys. KeyForName hands single characters to KeyForChar and searches the names
 * for the rest. KeyName goes the other way, and what it returns for a known code reads back
 * through KeyForName to the same code.
 */
#include "sim/host/Keyboard.h"

#include <cctype>
#include <string>

namespace zsim {

namespace {

struct NamedKey {
    const char* name;
    DWORD key;
};

// Order matters where two names share a code: KeyName returns the first match, so "Return" must
// precede "Enter" and "Back" must precede "Backspace".
constexpr NamedKey kNames[] = {
    {"Return", OAPI_KEY_RETURN},
    {"Enter", OAPI_KEY_RETURN},
    {"Escape", OAPI_KEY_ESCAPE},
    {"Space", OAPI_KEY_SPACE},
    {"Back", OAPI_KEY_BACK},
    {"Backspace", OAPI_KEY_BACK},
    {"Tab", OAPI_KEY_TAB},
    {"Minus", OAPI_KEY_MINUS},
    {"Equals", OAPI_KEY_EQUALS},
    {"Comma", OAPI_KEY_COMMA},
    {"Period", OAPI_KEY_PERIOD},
    {"Slash", OAPI_KEY_SLASH},
    {"LBracket", OAPI_KEY_LBRACKET},
    {"RBracket", OAPI_KEY_RBRACKET},
    {"Semicolon", OAPI_KEY_SEMICOLON},
    {"Apostrophe", OAPI_KEY_APOSTROPHE},
    {"Grave", OAPI_KEY_GRAVE},
    {"Backslash", OAPI_KEY_BACKSLASH},
};

// Letters in keyboard order of their codes: the rows Q..P, A..L, Z..M.
constexpr DWORD kLetters[26] = {
    OAPI_KEY_A, OAPI_KEY_B, OAPI_KEY_C, OAPI_KEY_D, OAPI_KEY_E, OAPI_KEY_F, OAPI_KEY_G,
    OAPI_KEY_H, OAPI_KEY_I, OAPI_KEY_J, OAPI_KEY_K, OAPI_KEY_L, OAPI_KEY_M, OAPI_KEY_N,
    OAPI_KEY_O, OAPI_KEY_P, OAPI_KEY_Q, OAPI_KEY_R, OAPI_KEY_S, OAPI_KEY_T, OAPI_KEY_U,
    OAPI_KEY_V, OAPI_KEY_W, OAPI_KEY_X, OAPI_KEY_Y, OAPI_KEY_Z,
};

bool EqualNoCase(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        // tolower is undefined for negative values, which a plain char above 127 may have, hence
        // the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    // Both must end together: "Esc" runs out while "Escape" still has letters, so they differ.
    return i == a.size() && b[i] == '\0';
}

}  // namespace

DWORD KeyForChar(char c) {
    if (c >= 'a' && c <= 'z') {
        // The table is indexed alphabetically, so 'c' picks entry 2. Upper case gives the same
        // code, and the need for Shift is lost.
        return kLetters[c - 'a'];
    }
    if (c >= 'A' && c <= 'Z') {
        return kLetters[c - 'A'];
    }
    if (c >= '1' && c <= '9') {
        // Relies on the codes for 1 to 9 being consecutive: '5' gives OAPI_KEY_1 + 4. Zero is
        // handled apart, in the switch.
        return OAPI_KEY_1 + static_cast<DWORD>(c - '1');
    }
    switch (c) {
        case '0':
            return OAPI_KEY_0;
        case '-':
            return OAPI_KEY_MINUS;
        case '=':
            return OAPI_KEY_EQUALS;
        case '[':
            return OAPI_KEY_LBRACKET;
        case ']':
            return OAPI_KEY_RBRACKET;
        case ';':
            return OAPI_KEY_SEMICOLON;
        case '\'':
            return OAPI_KEY_APOSTROPHE;
        case '`':
            return OAPI_KEY_GRAVE;
        case '\\':
            return OAPI_KEY_BACKSLASH;
        case ',':
            return OAPI_KEY_COMMA;
        case '.':
            return OAPI_KEY_PERIOD;
        case '/':
            return OAPI_KEY_SLASH;
        case ' ':
            return OAPI_KEY_SPACE;
        case '\t':
            return OAPI_KEY_TAB;
        case '\r':
        case '\n':
            return OAPI_KEY_RETURN;
        default:
            // Shifted symbols such as '!' also end here.
            return 0;
    }
}

DWORD KeyForName(std::string_view name) {
    if (name.size() == 1) {
        return KeyForChar(name[0]);
    }
    for (const NamedKey& named : kNames) {
        if (EqualNoCase(name, named.name)) {
            return named.key;
        }
    }
    // An empty name reaches this point too, since it equals no entry.
    return 0;
}

const char* KeyName(DWORD key) {
    static const char* const kLetterNames[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                 "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                 "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const kDigitNames[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < 26; ++i) {
        if (kLetters[i] == key) {
            return kLetterNames[i];
        }
    }
    if (key >= OAPI_KEY_1 && key <= OAPI_KEY_9) {
        // The names start at "0", so OAPI_KEY_5 gives 4 + 1 and selects "5".
        return kDigitNames[key - OAPI_KEY_1 + 1];
    }
    if (key == OAPI_KEY_0) {
        return kDigitNames[0];
    }
    for (const NamedKey& named : kNames) {
        if (named.key == key) {
            return named.name;
        }
    }
    return "?";
}

}  // namespace zsim
