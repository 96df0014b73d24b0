/*
 * The state fills commands and each offered entry is made from a command, so teardown runs the
 * other way: entries, then commands, then the state.
 */
#include "single_module/CVesselRecord.h"

#include "single_module/CSingleCommand.h"
#include "single_module/CTrafficCommand.h"
#include "single_module/CTrafficControllerOperationsState.h"

CVesselRecord::~CVesselRecord() {
    ReleaseOffered();
    for (CTrafficCommand* command : commands) {
        delete command;
    }
    commands.clear();
    delete state;
}

void CVesselRecord::SetState(CTrafficControllerOperationsState* next) {
    if (next == state) {
        return;
    }
    delete state;
    state = next;
}

void CVesselRecord::ReleaseOffered() {
    for (Corvex::Commands::IControllerCommand* entry : offered) {
        delete entry;
    }
    offered.clear();
}

void CVesselRecord::RefillCommands() {
    // The old entries go first, because each was made from a command that the refill destroys.
    ReleaseOffered();
    if (state == nullptr) {
        return;
    }
    state->FillCommandList(commands);
    for (CTrafficCommand* command : commands) {
        offered.push_back(CSingleCommand::Offer(command));
    }
}
