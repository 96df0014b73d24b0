// A text a traffic controller of the single-module build sends on the radio (its replies). It
// reads as it was written, without the macro expansion of the shared message commands; what the
// pilot hears of it is the mediator's copy, a shared message command.
#pragma once

#include "library/commands/IMessageCommand.h"

class CSingleMessage : public Corvex::Commands::IMessageCommand {
public:
    explicit CSingleMessage(const char* text) : IMessageCommand(text) {}

    const char* GetMessage() override { return messageTemplate; }
    ITrafficCommand* Clone() override { return new CSingleMessage(messageTemplate); }
};
