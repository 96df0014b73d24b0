/*
 * Finds a vessel's MFD controller and passes on focus changes by walking the inherited children in
 * registration order, skipping components that are not IMFDController.
 */
#include "mfd_module/main_controller/CMFDControllerList.h"

namespace Corvex::MainController {

using Corvex::Interfaces::IMFDController;

IMFDController* CMFDControllerList::FindMFDController(VESSEL* vessel) {
    for (auto* child : children) {
        auto* controller = dynamic_cast<IMFDController*>(child);
        if (controller != nullptr && controller->GetVessel() == vessel) {
            return controller;
        }
    }
    return nullptr;
}

void CMFDControllerList::BroadcastFocusChanged(OBJHANDLE newFocus, OBJHANDLE oldFocus) {
    // FocusChanged must not add or remove members of this list, which is being iterated.
    for (auto* child : children) {
        if (auto* controller = dynamic_cast<IMFDController*>(child)) {
            controller->FocusChanged(newFocus, oldFocus);
        }
    }
}

}  // namespace Corvex::MainController
