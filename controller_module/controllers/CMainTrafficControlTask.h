// The base of every request and procedure task of the planet and tower controllers. It ties the
// task to the asking vessel's record: constructing it makes it the record's main task.
//
// Ownership: the task retains its request with the controller for its whole life (every task of
// a chain holds the same request; the last one to go destroys it). Its destructor hands the
// record's main-task slot back if this task still holds it, so a later procedure's registration
// stays in place.
#pragma once

#include <vector>

#include "controller_module/controllers/ControllerDeclarations.h"
#include "library/tasks/IControllerTask.h"

namespace Corvex::Commands {
class IControllerCommand;
}

namespace Corvex::Tasks {

class CVesselOperation;

class CMainTrafficControlTask : public IControllerTask {
public:
    using State = Corvex::TrafficController::OperationalStates::CTrafficControllerOperationsState;

    // Looks up the record of the request sender's vessel with the controller (null when the
    // sender is no MFD controller or has no record) and registers this task as its main task.
    CMainTrafficControlTask(Corvex::TrafficController::CTrafficController* controller,
                            Corvex::Commands::IControllerCommand* request);
    ~CMainTrafficControlTask() override;

    // slots 1 (Execute) and 3 (Clone) are the subclass's
    // slot 4: called by the record while it rebuilds the vessel's command list, after the
    // controller's factory filled it for `state`.
    virtual void AppendCommands(State* state,
                                std::vector<Corvex::Commands::IControllerCommand*>* commands) = 0;

    Corvex::Commands::IControllerCommand* GetRequest() const { return request; }
    CVesselOperation* GetVesselOperation() const;
    Corvex::TrafficController::CTrafficController* GetTrafficController() const;

protected:
    // The record the two-argument constructor looks up: that of the request sender's vessel with
    // the controller, or null.
    static CVesselOperation* RecordOf(Corvex::TrafficController::CTrafficController* controller,
                                      Corvex::Commands::IControllerCommand* request);

    // For Clone: takes the record from the task being copied instead of looking it up, and
    // registers in the same way.
    CMainTrafficControlTask(Corvex::TrafficController::CTrafficController* controller,
                            Corvex::Commands::IControllerCommand* request,
                            CVesselOperation* operation);

    Corvex::Commands::IControllerCommand* request;
};

}  // namespace Corvex::Tasks
