// The radio ether as the controller modules see it.
#pragma once

#include "library/comms/ICommsListener.h"
#include "library/interfaces/IComponent.h"

namespace Corvex::CommsDevices {

// The radio ether. There is one per process, in the display module; controller modules reach it
// through IMainController::GetMediator.
class IMediator : public ICommsListener, public Corvex::Interfaces::IComponent {
public:
    IMediator() : ICommsListener(nullptr) {}

    virtual Corvex::Interfaces::IController* GetOwner(ICommsListener* listener) = 0;   // slot 7
    virtual ICommsListener* FindListener(Corvex::Interfaces::IController* owner) = 0;  // slot 8
    virtual void RegisterListener(Corvex::Interfaces::IController* owner,
                                  ICommsListener* listener) = 0;  // slot 9
    virtual void UnregisterListener(Corvex::Interfaces::IController* owner,
                                    ICommsListener* listener) = 0;  // slot 10
};

}  // namespace Corvex::CommsDevices
