// Carries out a sign-on request once the factory's delay has passed (see CContactTask.h).
#pragma once

#include "controller_module/controllers/CContactTask.h"

namespace Corvex::Tasks {

using CTaskInitialiseContact =
    CContactTask<&Corvex::TrafficController::CTrafficController::HandleContactRequest>;

}  // namespace Corvex::Tasks
