#pragma once

#include "OrbiterAPI.h"
#include "library/interfaces/ICompositeComponent.h"
#include "library/interfaces/IMFDController.h"

namespace Corvex::MainController {

// Registry of the MFD controllers, one per vessel that opened a display mode. As the main
// controller's last child it updates them in registration order after all traffic controllers.
class CMFDControllerList : public Corvex::Interfaces::ICompositeComponent {
public:
    // The first member, in registration order, serving the vessel; null if none.
    Corvex::Interfaces::IMFDController* FindMFDController(VESSEL* vessel);
    // Tells every member, in registration order, whatever its vessel.
    void BroadcastFocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus);
};

}  // namespace Corvex::MainController
