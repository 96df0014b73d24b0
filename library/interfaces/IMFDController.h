// The vessel's side of the dialogue as the controller module sees it.
#pragma once

#include "OrbiterAPI.h"
#include "library/interfaces/IController.h"

namespace Corvex::Interfaces {

// The vessel's side of the radio dialogue. Radio numbers are 1-based; radio 1 is COM1.
class IMFDController : public IController {
public:
    IMFDController(VESSEL* vessel, IMainController* main) : IController(main), vessel(vessel) {}

    int GetControllerType() override { return kControllerTypeMFD; }  // slot 4
    // slots 5, 6, 9 and 10 are left to the concrete controller
    virtual int GetRadioChannel(int /*radio*/) { return -1; }                       // slot 11
    virtual int GetRadioCount() { return 0; }                                       // slot 12
    virtual bool SetRadioChannel(int /*radio*/, int /*channel*/) { return false; }  // slot 13
    virtual void FocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) = 0;          // slot 14
    virtual bool SetNavChannel(int channel) = 0;                                    // slot 15
    virtual bool SetComChannel(int channel) = 0;                                    // slot 16
    virtual bool SetTransponderChannel(int channel) = 0;                            // slot 17

    VESSEL* GetVessel() const { return vessel; }

protected:
    VESSEL* vessel;
};

}  // namespace Corvex::Interfaces
