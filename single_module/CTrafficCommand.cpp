/*
 * Holds what the concrete requests share: the menu texts and the field-by-field copy behind their
 * Clone methods.
 */
#include "single_module/CTrafficCommand.h"

CTrafficCommand::CTrafficCommand(const char* messageTemplate, const char* label,
                                 const char* labelSuffix, const char* code)
    : CActionCommand(messageTemplate), label(label), labelSuffix(labelSuffix), code(code) {}

// Callers pass null for a text they do not need.
void CTrafficCommand::GetMenuText(const char** outLabel, const char** outSuffix,
                                  const char** outCode) {
    if (outLabel != nullptr) {
        *outLabel = label;
    }
    if (outSuffix != nullptr) {
        *outSuffix = labelSuffix;
    }
    if (outCode != nullptr) {
        *outCode = code;
    }
}

// Text pointers are shared, not duplicated, so the strings must outlive the copies; a field added
// to the class stays at its default in clones unless it is copied here.
CTrafficCommand* CTrafficCommand::CopyTo(CTrafficCommand* copy) const {
    copy->messageTemplate = messageTemplate;
    copy->label = label;
    copy->labelSuffix = labelSuffix;
    copy->code = code;
    copy->needsFirst = needsFirst;
    copy->needsBase = needsBase;
    copy->needsThird = needsThird;
    copy->controller = controller;
    return copy;
}
