// A text heard on the radio in the single-module build: the mediator's copy of a transmission's
// text for its addressee and its sender. The text is shown as it was sent, without the macro
// expansion of the shared message commands.
#pragma once

#include "library/commands/IMessageCommand.h"

class CSingleMessage : public Corvex::Commands::IMessageCommand {
public:
    explicit CSingleMessage(const char* text) : IMessageCommand(text) {}

    const char* GetMessage() override { return messageTemplate; }
    ITrafficCommand* Clone() override { return new CSingleMessage(messageTemplate); }
};
