/*
 * Returns the template unformatted, with an empty string standing in for null.
 */
#include "single_module/CActionCommand.h"

const char* CActionCommand::GetMessage() {
    return messageTemplate != nullptr ? messageTemplate : "";
}
