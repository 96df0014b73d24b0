#include "mfd_module/mfd/KeyTranslation.h"

#include "OrbiterAPI.h"

namespace {

// Scan codes of the letter keys 'A' to 'Z'. 'W' stays untranslated (0), as the display has always
// had it; no page binds 'W', so a button carrying it selects nothing.
constexpr int kLetterKeys[26] = {
    OAPI_KEY_A, OAPI_KEY_B, OAPI_KEY_C, OAPI_KEY_D, OAPI_KEY_E, OAPI_KEY_F, OAPI_KEY_G,
    OAPI_KEY_H, OAPI_KEY_I, OAPI_KEY_J, OAPI_KEY_K, OAPI_KEY_L, OAPI_KEY_M, OAPI_KEY_N,
    OAPI_KEY_O, OAPI_KEY_P, OAPI_KEY_Q, OAPI_KEY_R, OAPI_KEY_S, OAPI_KEY_T, OAPI_KEY_U,
    OAPI_KEY_V, 0,          OAPI_KEY_X, OAPI_KEY_Y, OAPI_KEY_Z,
};

}  // namespace

int CharToKey(char c) {
    switch (c) {
        case '\r':
            return OAPI_KEY_RETURN;
        case ',':
            return OAPI_KEY_COMMA;
        case '-':
            return OAPI_KEY_MINUS;
        case '.':
            return OAPI_KEY_PERIOD;
        case '=':
            return OAPI_KEY_EQUALS;
        case '[':
            return OAPI_KEY_LBRACKET;
        case ']':
            return OAPI_KEY_RBRACKET;
        case '0':
            return OAPI_KEY_0;
        default:
            break;
    }
    if (c >= '1' && c <= '9') {
        return OAPI_KEY_1 + (c - '1');
    }
    if (c >= 'A' && c <= 'Z') {
        return kLetterKeys[c - 'A'];
    }
    if (c >= 'a' && c <= 'z') {
        return kLetterKeys[c - 'a'];
    }
    return 0;
}
