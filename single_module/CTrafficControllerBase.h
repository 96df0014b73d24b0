#pragma once

#include "single_module/CTrafficController.h"

// The tower of a surface base: in range up to 150 km. It offers the contact call to vessels
// without record, signs them on into the initial-contact state, clears departures and signs them
// off, each answered by radio.
class CTrafficControllerBase : public CTrafficController {
public:
    static constexpr double kRange = 150000.0;

    explicit CTrafficControllerBase(MainController* owner);

    double GetRange() override { return kRange; }
    bool IsTowerFor(OBJHANDLE handle) override;
    bool IsValidObject(OBJHANDLE handle) override;
    void FillInitialCommands(std::vector<CTrafficCommand*>& list) override;

    // The requester's record (made if needed) starts over in the initial-contact state, which
    // fills its commands; "%s This is %s. Roger." goes back.
    void HandleContactRequest(MFDController* requester, CActionCommand* command) override;
    // The record goes; "%s Roger. Signed Off %s." goes back.
    void HandleSignOffRequest(MFDController* requester, CActionCommand* command) override;
    // Cleared to the command's base when it names a surface base; otherwise no answer.
    virtual void HandleDepartureRequest(MFDController* requester, CActionCommand* command);

protected:
    const char* Suffix() const override { return "_TWR"; }
};
