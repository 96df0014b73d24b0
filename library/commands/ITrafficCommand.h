// The base of everything that goes on the air: identity, menu texts and the message template.
#pragma once

#include "OrbiterAPI.h"
#include "library/commands/ICommand.h"

namespace Corvex::Interfaces {
class IController;
}

namespace Corvex::Commands {

// Size of the template and message buffers, terminator included.
constexpr int kMessageSize = 100;

// A command's identity on the radio and its message template (macros %TO%, %FM%, %BS%, %VS%,
// %PD%, %PN%, %RW%). Commands are data: their fields are public and set by whoever sends them.
class ITrafficCommand : public ICommand {
public:
    // The template is cut to kMessageSize - 1 characters; null leaves it empty.
    explicit ITrafficCommand(const char* messageTemplate);

    // Expands the template into `message` and returns it.
    virtual const char* GetMessage();      // slot 2
    virtual const char* GetTemplate();     // slot 3
    virtual ITrafficCommand* Clone() = 0;  // slot 4

    Corvex::Interfaces::IController* sender = nullptr;     // %FM%
    Corvex::Interfaces::IController* recipient = nullptr;  // %TO%
    bool needsPad = false;
    bool needsBase = false;
    bool needsRunway = false;
    bool needsVessel = false;
    bool needsPort = false;
    OBJHANDLE base = nullptr;    // %BS%
    OBJHANDLE vessel = nullptr;  // %VS%
    int padNumber = -1;          // 0-based; %PD% shows it 1-based
    int parameter = -1;          // 0-based; %PN% shows it 1-based
    char messageTemplate[kMessageSize] = {};
    char message[kMessageSize] = {};
};

}  // namespace Corvex::Commands
