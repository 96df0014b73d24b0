/*
 * Builds the clearance text from the base's name, or a refusal when no name can be read.
 */
#include "single_module/CMFDCmdDepClearanceOK.h"

#include <cstdio>

#include "single_module/CommandText.h"

namespace {
// Counts the terminator, so at most 18 characters of the name reach the text.
constexpr int kBaseNameSize = 19;
}

const char* CMFDCmdDepClearanceOK::GetMessage() {
    char name[kBaseNameSize];
    if (ReadSurfaceBaseName(base, name, kBaseNameSize)) {
        std::snprintf(text, sizeof text, messageTemplate, name);
    } else {
        std::snprintf(text, sizeof text, "Not a valid base. Clearance denied.");
    }
    return text;
}
