// The base of every command a controller executes: requests, lists and frequency changes.
#pragma once

#include "library/commands/ITrafficCommand.h"

namespace Corvex::Commands {

// A command a controller executes: it carries its menu text and code for the pilot, and the
// controller that executes it (set by the receiving controller right before Execute).
class IControllerCommand : public ITrafficCommand {
public:
    explicit IControllerCommand(const char* messageTemplate);

    void Execute() override {}
    ITrafficCommand* Clone() override;

    void SetHandler(Corvex::Interfaces::IController* controller) { handler = controller; }

    const char* label = nullptr;        // first part of the menu text
    const char* labelSuffix = nullptr;  // second part of the menu text
    const char* code = nullptr;         // short code shown on the button
    Corvex::Interfaces::IController* handler = nullptr;

protected:
    // What every Clone carries over: the template and who sends, receives and handles it. The
    // flags, base, vessel, pad and parameter keep their initial values in the copy.
    void CopyIdentityTo(IControllerCommand* copy) const;
};

}  // namespace Corvex::Commands
