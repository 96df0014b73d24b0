// Keys as people name them in scenarios and at the terminal, and the host key codes (scan codes
// of a US layout) that the displays receive for them.
#pragma once

#include <cctype>
#include <string>

#include "OrbiterAPI.h"

namespace zsim {

// The scan code of the key that types `c` without shift (letters in either case), 0 for none.
// An int, as the SDK keeps its key codes and a display takes them.
inline int KeyCodeForChar(char c) {
    static constexpr const char* kRowKeys[] = {
        // characters in the order of their scan codes, starting at the code after each entry's base
        "1234567890-=",  // 0x02..0x0D
        "qwertyuiop[]",  // 0x10..0x1B
        "asdfghjkl;'`",  // 0x1E..0x29
        "\\zxcvbnm,./",  // 0x2B..0x35
    };
    static constexpr int kRowStart[] = {OAPI_KEY_1, OAPI_KEY_Q, OAPI_KEY_A, OAPI_KEY_BACKSLASH};
    if (c == ' ')
        return OAPI_KEY_SPACE;
    if (c == '\r' || c == '\n')
        return OAPI_KEY_RETURN;
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; kRowKeys[row][i] != '\0'; ++i) {
            if (kRowKeys[row][i] == lower)
                return kRowStart[row] + i;
        }
    }
    return 0;
}

// "Return" or a single character; 0 when the name is no key.
inline int KeyCodeForName(const std::string& name) {
    if (name == "Return")
        return OAPI_KEY_RETURN;
    if (name.size() == 1)
        return KeyCodeForChar(name[0]);
    return 0;
}

}  // namespace zsim
