// The controller command base: construction from a template, and Clone.
#include "library/commands/IControllerCommand.h"

#include <cstring>

namespace Corvex::Commands {

IControllerCommand::IControllerCommand(const char* messageTemplate)
    : ITrafficCommand(messageTemplate) {}

ITrafficCommand* IControllerCommand::Clone() {
    // The copy's label, labelSuffix and code stay null here; commands with menu text override
    // Clone so their own constructor fills them in.
    auto* copy = new IControllerCommand(nullptr);
    CopyIdentityTo(copy);
    return copy;
}

void IControllerCommand::CopyIdentityTo(IControllerCommand* copy) const {
    std::memcpy(copy->messageTemplate, messageTemplate, sizeof copy->messageTemplate);
    // Keeps the copied text terminated even if the source fills its whole buffer.
    copy->messageTemplate[kMessageSize - 1] = '\0';
    copy->sender = sender;
    copy->recipient = recipient;
    // Until SetHandler replaces it, executing the clone reaches the original's controller.
    copy->handler = handler;
}

}  // namespace Corvex::Commands
