/*
 * Binds a procedure to its request and to the vessel record it works on. Construction finds the
 * record through the request's sender, retains the request and registers the task as the record's
 * main task; destruction takes back the registration, then the request.
 */
#include "controller_module/controllers/CMainTrafficControlTask.h"

#include "controller_module/controllers/CTrafficController.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/commands/IControllerCommand.h"
#include "library/interfaces/IMFDController.h"

namespace Corvex::Tasks {

CVesselOperation* CMainTrafficControlTask::RecordOf(
    Corvex::TrafficController::CTrafficController* controller,
    Corvex::Commands::IControllerCommand* request) {
    if (controller == nullptr || request == nullptr) {
        return nullptr;
    }
    // Only an MFD controller leads to a vessel. With any other sender, or none, the task has no
    // record and registers nowhere.
    auto* mfd = dynamic_cast<Corvex::Interfaces::IMFDController*>(request->sender);
    return mfd != nullptr ? controller->FindVesselOperation(mfd->GetVessel()) : nullptr;
}

CMainTrafficControlTask::CMainTrafficControlTask(
    Corvex::TrafficController::CTrafficController* controller,
    Corvex::Commands::IControllerCommand* request)
    : CMainTrafficControlTask(controller, request, RecordOf(controller, request)) {}

// Both constructors end here, so retaining and registering happen once per task.
CMainTrafficControlTask::CMainTrafficControlTask(
    Corvex::TrafficController::CTrafficController* controller,
    Corvex::Commands::IControllerCommand* request, CVesselOperation* record)
    : IControllerTask(controller), request(request) {
    operation = record;
    if (controller != nullptr) {
        controller->GetRequests().Retain(request);
    }
    if (record != nullptr) {
        // Replaces any earlier procedure; that one leaves this registration alone when it dies.
        record->SetMainTask(this);
    }
}

CMainTrafficControlTask::~CMainTrafficControlTask() {
    // Comes before operation is cleared, since GetVesselOperation reads that field. The record
    // must still exist at this point.
    if (CVesselOperation* record = GetVesselOperation();
        record != nullptr && record->GetMainTask() == this) {
        record->SetMainTask(nullptr);
    }
    if (GetTrafficController() != nullptr) {
        // May destroy the request when this was the chain's last task.
        GetTrafficController()->GetRequests().Release(request);
    }
    request = nullptr;
    operation = nullptr;
}

CVesselOperation* CMainTrafficControlTask::GetVesselOperation() const {
    // The cast is unchecked: operation must hold nothing but a CVesselOperation, which is what the
    // constructor stores.
    return static_cast<CVesselOperation*>(operation);
}

Corvex::TrafficController::CTrafficController* CMainTrafficControlTask::GetTrafficController()
    const {
    return static_cast<Corvex::TrafficController::CTrafficController*>(controller);
}

}  // namespace Corvex::Tasks
