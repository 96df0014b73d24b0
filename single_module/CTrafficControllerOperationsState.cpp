/*
 * Default behaviour of a dialogue state: it offers nothing, hands its successor to the tower for
 * storing, and gives derived states the helpers to rebuild a command list.
 */
#include "single_module/CTrafficControllerOperationsState.h"

#include "single_module/CTrafficCommand.h"
#include "single_module/CTrafficController.h"

void CTrafficControllerOperationsState::FillCommandList(std::vector<CTrafficCommand*>& list) {
    Empty(list);
}

void CTrafficControllerOperationsState::ChangeState(CTrafficControllerOperationsState* next) {
    if (tower != nullptr) {
        // Storing the successor can destroy this state, so no member may be used after the call.
        tower->StoreState(vessel, next);
    }
}

void CTrafficControllerOperationsState::Empty(std::vector<CTrafficCommand*>& list) {
    for (CTrafficCommand* command : list) {
        delete command;
    }
    list.clear();
}

CTrafficCommand* CTrafficControllerOperationsState::Offered(CTrafficCommand* command) const {
    command->controller = tower;
    return command;
}
