// A request a traffic controller offers a vessel: its menu text for the main page, the
// controller that offered it (and executes it when it comes back), and the base it may name.
#pragma once

#include "OrbiterAPI.h"
#include "single_module/CActionCommand.h"

class CTrafficController;

class CTrafficCommand : public CActionCommand {
public:
    CTrafficCommand(const char* messageTemplate, const char* label, const char* labelSuffix,
                    const char* code);

    // A copy to send: template, menu texts, flags and the offering controller; sender, recipient
    // and base stay unset.
    virtual CTrafficCommand* Clone() = 0;
    virtual void GetMenuText(const char** label, const char** labelSuffix, const char** code);
    ~CTrafficCommand() override = default;

    // Argument flags. Only the second (the command names a base) is used by this command set.
    bool needsFirst = false;
    bool needsBase = false;
    bool needsThird = false;
    OBJHANDLE base = nullptr;
    const char* label;
    const char* labelSuffix;
    const char* code;
    CTrafficController* controller = nullptr;
    char text[kActionTextSize] = {};

protected:
    // What Clone carries over to a copy made by the concrete class.
    CTrafficCommand* CopyTo(CTrafficCommand* copy) const;
};
