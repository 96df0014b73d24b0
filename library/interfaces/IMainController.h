// The main controller as the controller modules see it: the mediator and the controller look-ups.
#pragma once

#include <cstdint>

#include "OrbiterAPI.h"
#include "library/interfaces/IController.h"

namespace Corvex::CommsDevices {
class IMediator;
}

namespace Corvex::Interfaces {

class ITrafficController;
class IMFDController;

// The root of the component tree. The controller module reaches the display module's shared
// objects only through these slots (the mediator and the controller look-ups).
class IMainController : public IController {
public:
    IMainController() : IController(nullptr) {}

    virtual void WriteScenario(FILEHANDLE scn) = 0;                             // slot 11
    virtual void ReadScenario(FILEHANDLE scn) = 0;                              // slot 12
    virtual void Start() = 0;                                                   // slot 13
    virtual void Stop() = 0;                                                    // slot 14
    virtual void FocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) = 0;      // slot 15
    virtual ITrafficController* FindBaseController(OBJHANDLE base) = 0;         // slot 16
    virtual ITrafficController* FindGroundController(OBJHANDLE base) = 0;       // slot 17
    virtual ITrafficController* FindNearestBaseController(VESSEL* vessel) = 0;  // slot 18
    virtual ITrafficController* FindNearestControllerOnChannel(int channel,
                                                               VESSEL* vessel) = 0;  // slot 19
    virtual ITrafficController* FindPlanetControllerForVessel(VESSEL* vessel) = 0;   // slot 20
    virtual ITrafficController* FindPlanetController(OBJHANDLE planet) = 0;          // slot 21
    virtual IMFDController* FindMFDController(VESSEL* vessel) = 0;                   // slot 22
    virtual bool AddTrafficController(ITrafficController* controller) = 0;           // slot 23
    virtual bool AddMFDController(IMFDController* controller) = 0;                   // slot 24
    virtual Corvex::CommsDevices::IMediator* GetMediator() = 0;                      // slot 25
    virtual IMainController* GetSelf() = 0;                                          // slot 26
    virtual bool ReservedCheck(std::int32_t value) = 0;                              // slot 27
};

}  // namespace Corvex::Interfaces
