// The operational states of a vessel record and what a change of state does to the record's
// command list.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "controller_module/controllers/CTCOpStateInFlight.h"
#include "controller_module/controllers/CTCOpStateInitialContact.h"
#include "controller_module/controllers/CTCOpStateLanded.h"
#include "controller_module/controllers/CTCOpStateSignedOff.h"
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "controller_module/controllers/CVesselOperation.h"
#include "library/commands/CmdList.h"
#include "tests/controllers/ControllerFixture.h"

namespace {

using Corvex::Tasks::CVesselOperation;
using namespace Corvex::TrafficController::OperationalStates;

// Stands for the concrete state class, so that the table can name a state before any object
// exists.
enum class S { kInitial, kInFlight, kLanded, kSignedOff };

// Creates a fresh state bound to the record. The test hands the result to SetState and never
// deletes it itself.
CTrafficControllerOperationsState* MakeState(S s, CVesselOperation* record) {
    switch (s) {
        case S::kInitial:
            return new CTCOpStateInitialContact(record);
        case S::kInFlight:
            return new CTCOpStateInFlight(record);
        case S::kLanded:
            return new CTCOpStateLanded(record);
        default:
            return new CTCOpStateSignedOff(record);
    }
}

// Maps a state object back to its enum value by its dynamic type. Whatever matches none of the
// three casts, null included, is reported as kSignedOff.
S Kind(CTrafficControllerOperationsState* state) {
    if (dynamic_cast<CTCOpStateInitialContact*>(state) != nullptr)
        return S::kInitial;
    if (dynamic_cast<CTCOpStateInFlight*>(state) != nullptr)
        return S::kInFlight;
    if (dynamic_cast<CTCOpStateLanded*>(state) != nullptr)
        return S::kLanded;
    return S::kSignedOff;
}

struct TransitionRow {
    S from;
    int flightStatus;
    S to;
    const char* codes;  // the tower's list after the step
};

class OperationsStateTest : public ctest::ControllerTest {};

TEST_F(OperationsStateTest, StateFollowsTheFlightStatusAndRebuildsTheListOnChange) {
    auto* tower = Make<CTrafficControllerBase>(alpha, 118.0f);
    ctest::FakeVesselController* vessel = main.AddVessel(flyer->Interface(), 200);
    auto* record = new CVesselOperation(tower, vessel);
    tower->AddTask(record);
    const TransitionRow rows[] = {
        {S::kInitial, 0, S::kInFlight, "ACLR SO"},
        {S::kInitial, 1, S::kLanded, "DCLR SO"},
        {S::kInFlight, 1, S::kLanded, "DCLR SO"},
        {S::kInFlight, 0, S::kInFlight, "ACLR SO"},
        // The status is a set of flags: landed is bit 0, docked bit 1, so a vessel landed and
        // docked to another is landed, and one docked in flight is not.
        {S::kInFlight, 3, S::kLanded, "DCLR SO"},
        {S::kLanded, 2, S::kInFlight, "ACLR SO"},
        {S::kInFlight, 2, S::kInFlight, "ACLR SO"},
        {S::kLanded, 0, S::kInFlight, "ACLR SO"},
        {S::kLanded, 3, S::kLanded, "DCLR SO"},
        {S::kLanded, 1, S::kLanded, "DCLR SO"},
        {S::kSignedOff, 0, S::kSignedOff, ""},  // no parent: nothing to hand over to
        {S::kSignedOff, 1, S::kSignedOff, ""},
    };
    for (const TransitionRow& row : rows) {
        flyer->SetFlightStatus(row.flightStatus);
        record->SetState(MakeState(row.from, record));
        ASSERT_TRUE(record->IsCommandListPending());
        const int generation = record->GetCommandList()->generation;
        record->Execute();
        EXPECT_EQ(Kind(record->GetState()), row.to)
            << static_cast<int>(row.from) << " status " << row.flightStatus;
        // A change rebuilds the list once more; either way the pending list goes out in this
        // same Execute.
        EXPECT_EQ(record->GetCommandList()->generation, generation + (row.from != row.to ? 1 : 0));
        EXPECT_FALSE(record->IsCommandListPending());
        std::string codes;
        for (auto* command : record->GetCommandList()->commands) {
            codes += (codes.empty() ? "" : " ") + std::string(command->code);
        }
        EXPECT_EQ(codes, row.codes);
    }
    // Setting the current state again neither rebuilds nor resends.
    const int generation = record->GetCommandList()->generation;
    record->SetState(record->GetState());
    EXPECT_EQ(record->GetCommandList()->generation, generation);
    EXPECT_FALSE(record->IsCommandListPending());
}

}  // namespace
