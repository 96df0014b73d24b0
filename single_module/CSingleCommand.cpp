#include "single_module/CSingleCommand.h"

#include "library/interfaces/IController.h"
#include "single_module/CActionCommand.h"
#include "single_module/CTrafficCommand.h"
#include "single_module/CTrafficController.h"

CSingleCommand::CSingleCommand(CActionCommand* action, bool ownsAction)
    : IControllerCommand(nullptr), action(action), ownsAction(ownsAction) {
    if (action != nullptr) {
        sender = action->sender;
        recipient = action->recipient;
    }
    if (auto* request = dynamic_cast<CTrafficCommand*>(action)) {
        request->GetMenuText(&label, &labelSuffix, &code);
        needsBase = request->needsBase;
        base = request->base;
    }
}

CSingleCommand* CSingleCommand::Offer(CTrafficCommand* command) {
    auto* entry = new CSingleCommand(command, false);
    if (command != nullptr) {
        entry->sender = command->controller;
    }
    return entry;
}

CSingleCommand* CSingleCommand::Carry(CActionCommand* command) {
    return new CSingleCommand(command, true);
}

CSingleCommand::~CSingleCommand() {
    if (ownsAction) {
        delete action;
    }
}

bool CSingleCommand::IsRequest() const {
    return dynamic_cast<CTrafficCommand*>(action) != nullptr;
}

void CSingleCommand::Forward() {
    if (action == nullptr || !ownsAction) {
        return;  // an offered entry's command stays as its owner filled it
    }
    action->sender = sender;
    action->recipient = recipient;
    if (auto* request = dynamic_cast<CTrafficCommand*>(action)) {
        request->base = base;
    }
}

const char* CSingleCommand::GetMessage() {
    if (action == nullptr) {
        return "";
    }
    Forward();
    return action->GetMessage();
}

void CSingleCommand::Execute() {
    Forward();
    if (auto* request = dynamic_cast<CTrafficCommand*>(action); request != nullptr && ownsAction) {
        // A request is answered by the controller executing it, the one it was sent to. The
        // display sends every copy back to the controller that offered it, so the two are the
        // same there; a copy that reaches another controller must not make the offering one
        // answer (and open a record for) a vessel that never called it, and a request that
        // reaches a vessel is nobody's to answer.
        request->controller = dynamic_cast<CTrafficController*>(handler);
    }
    if (action != nullptr) {
        action->Execute();
    }
    if (handler != nullptr) {
        handler->ReceiveCommand(this);
    }
}

Corvex::Commands::ITrafficCommand* CSingleCommand::Clone() {
    auto* request = dynamic_cast<CTrafficCommand*>(action);
    if (request == nullptr) {
        return nullptr;
    }
    CSingleCommand* copy = Carry(request->Clone());
    // Addressed like the offered entry: the page turns the offering controller into the recipient.
    copy->sender = request->controller;
    return copy;
}
