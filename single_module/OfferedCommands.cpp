/*
 * Follows the MFD controller to its contact and returns that contact's list by reference; without
 * a traffic controller there, a static empty list that outlives the call.
 */
#include "single_module/OfferedCommands.h"

#include "mfd_module/mfd/MFDController.h"
#include "single_module/CTrafficController.h"

const std::vector<Corvex::Commands::IControllerCommand*>& SingleOfferedCommands(
    MFDController* controller) {
    static const std::vector<Corvex::Commands::IControllerCommand*> none;
    auto* contact = controller != nullptr
                        ? dynamic_cast<CTrafficController*>(controller->GetContact())
                        : nullptr;
    return contact != nullptr ? contact->GetOfferedCommands(controller) : none;
}
