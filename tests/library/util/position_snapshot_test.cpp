// The step's position snapshot: the host's answers within one step, never carried past it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/util/PositionSnapshot.h"
#include "sim/host/World.h"

namespace {

using Corvex::Util::CPositionSnapshot;
using Corvex::Util::CPositionSnapshotScope;

// Compares the positions the snapshot gives with those the host gives for the same object at that
// moment. Each test gets a fresh world, while the snapshot is one shared instance that stays from
// test to test. A CPositionSnapshotScope marks a step: while one is open, answers are read once
// and reused, and after the outermost closes they come from the host again. The tests move, add or
// remove vessels around these scopes to show which answers may be reused and which may not.
VECTOR3 HostPos(OBJHANDLE object) {
    VECTOR3 pos{0.0, 0.0, 0.0};
    oapiGetGlobalPos(object, &pos);
    return pos;
}

// Exact equality is meant: a stored position is the host's answer itself, with no rounding to
// allow for.
void ExpectSame(const VECTOR3& a, const VECTOR3& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

class PositionSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        earth = &world.AddBody("Earth", 6371000.0);
        base = &world.AddBase(*earth, "Alpha", 0.4, -1.4);
        // A is added before B, and the tests rely on that order: index 0 is A and index 1 is B.
        a = &world.AddVessel("A");
        a->SetPosition(*earth, 0.4, -1.41, 1000.0);
        b = &world.AddVessel("B");
        b->SetPosition(*earth, 0.41, -1.4, 2000.0);
    }
    // Moves the vessel, as the host does between steps.
    void Move(zsim::Vessel* vessel, double lng) { vessel->SetPosition(*earth, 0.4, lng, 1000.0); }

    CPositionSnapshot& snapshot = CPositionSnapshot::Instance();
    zsim::World world;
    zsim::Body* earth = nullptr;
    zsim::Base* base = nullptr;
    zsim::Vessel* a = nullptr;
    zsim::Vessel* b = nullptr;
};

TEST_F(PositionSnapshotTest, GivesTheHostsPositionsByHandleInterfaceAndIndex) {
    // The scope needs a name: an unnamed temporary would be destroyed at the end of this statement
    // and close the step at once.
    const CPositionSnapshotScope step;
    ExpectSame(snapshot.GlobalPos(static_cast<OBJHANDLE>(base)), HostPos(base));
    ExpectSame(snapshot.GlobalPos(a->Interface()), HostPos(a));
    ExpectSame(snapshot.GlobalPos(static_cast<OBJHANDLE>(a)), HostPos(a));
    ASSERT_EQ(snapshot.Vessels().size(), 2u);
    EXPECT_EQ(snapshot.Vessels()[1], static_cast<OBJHANDLE>(b));
    ExpectSame(snapshot.VesselGlobalPos(1), HostPos(b));
    // A null handle, like an index past the end (7 with two vessels), gives the zero vector.
    ExpectSame(snapshot.GlobalPos(static_cast<OBJHANDLE>(nullptr)), VECTOR3{0.0, 0.0, 0.0});
    ExpectSame(snapshot.VesselGlobalPos(7), VECTOR3{0.0, 0.0, 0.0});
}

TEST_F(PositionSnapshotTest, APositionReadInOneStepIsNeverUsedInTheNext) {
    VECTOR3 first{};
    {
        const CPositionSnapshotScope step;
        // This step reads A both by interface and by index, so a leftover of either kind would
        // show up after the move.
        first = snapshot.GlobalPos(a->Interface());
        snapshot.Vessels();
        snapshot.VesselGlobalPos(0);
    }
    Move(a, -1.5);  // between the steps
    // Between steps every question goes to the host.
    ExpectSame(snapshot.GlobalPos(a->Interface()), HostPos(a));
    snapshot.Vessels();
    ExpectSame(snapshot.VesselGlobalPos(0), HostPos(a));
    const CPositionSnapshotScope next;
    const VECTOR3 moved = snapshot.GlobalPos(a->Interface());
    ExpectSame(moved, HostPos(a));
    // Guards the test itself: if the move had changed nothing, a stale position would pass the
    // comparison above.
    EXPECT_NE(moved.x, first.x);
    ExpectSame(snapshot.GlobalPos(static_cast<OBJHANDLE>(a)), HostPos(a));
    snapshot.Vessels();
    ExpectSame(snapshot.VesselGlobalPos(0), HostPos(a));
}

TEST_F(PositionSnapshotTest, NestedStepsShareOneReadingUntilTheOutermostCloses) {
    const CPositionSnapshotScope outer;
    const VECTOR3 read = snapshot.GlobalPos(a->Interface());
    {
        const CPositionSnapshotScope inner;
        Move(a, -1.5);  // the host never does this within a step: it shows what is shared
        ExpectSame(snapshot.GlobalPos(a->Interface()), read);
    }
    // The host now has A elsewhere, so getting the old reading proves that closing the inner scope
    // did not end the outer step.
    ExpectSame(snapshot.GlobalPos(a->Interface()), read);
}

TEST_F(PositionSnapshotTest, AVesselDeletedInTheStepIsForgottenWithEverythingElse) {
    const CPositionSnapshotScope step;
    ASSERT_EQ(snapshot.Vessels().size(), 2u);
    snapshot.VesselGlobalPos(0);
    snapshot.GlobalPos(b->Interface());
    // The modules hear of a deletion first; the host may then hand out the handle again.
    snapshot.Forget();
    world.RemoveVessel(*a);
    zsim::Vessel& c = world.AddVessel("C");
    c.SetPosition(*earth, 0.2, -1.0, 500.0);
    const std::vector<OBJHANDLE>& vessels = snapshot.Vessels();
    ASSERT_EQ(vessels.size(), 2u);
    EXPECT_EQ(vessels[0], static_cast<OBJHANDLE>(b));
    EXPECT_EQ(vessels[1], static_cast<OBJHANDLE>(&c));
    ExpectSame(snapshot.VesselGlobalPos(1), HostPos(&c));
    ExpectSame(snapshot.GlobalPos(c.Interface()), HostPos(&c));
}

TEST_F(PositionSnapshotTest, ManyObjectsInOneStepAreEachKeptApart) {
    std::vector<zsim::Vessel*> crowd;
    for (int i = 0; i < 300; ++i) {
        zsim::Vessel& v = world.AddVessel("V" + std::to_string(i));
        // Latitude and altitude both change with i, so no two vessels share a position and a
        // mixed-up entry fails the comparison.
        v.SetPosition(*earth, 0.3 + i * 1e-4, -1.2, 100.0 + i);
        crowd.push_back(&v);
    }
    const CPositionSnapshotScope step;
    for (int round = 0; round < 2; ++round) {  // read, then found again
        for (zsim::Vessel* v : crowd) {
            ExpectSame(snapshot.GlobalPos(v->Interface()), HostPos(v));
            ExpectSame(snapshot.GlobalPos(static_cast<OBJHANDLE>(v)), HostPos(v));
        }
    }
}

// A list keeps the table of the step it was rebuilt in and reads it later: the snapshot never
// writes into a table somebody holds, and takes back the ones let go.
TEST_F(PositionSnapshotTest, AHeldTableKeepsItsStepAndALetGoOneIsTakenBack) {
    std::shared_ptr<const Corvex::Util::VesselTable> held;
    {
        const CPositionSnapshotScope step;
        held = snapshot.Table();
        EXPECT_EQ(snapshot.Table(), held);  // one table in the step
    }
    const VECTOR3 before = HostPos(a);
    // Only the handle's value is kept, for the comparison at the end; the vessel behind it is gone
    // by then and must not be accessed.
    const OBJHANDLE gone = b;
    Move(a, -1.5);
    world.RemoveVessel(*b);
    // A plain pointer, because a shared_ptr here would itself hold the table and keep it from
    // being filled again.
    const void* next = nullptr;
    for (int step = 0; step < 3; ++step) {
        const CPositionSnapshotScope scope;
        // Released at the end of each pass. Pass 0 cannot get the held table and takes another;
        // passes 1 and 2 get that same one back.
        const std::shared_ptr<const Corvex::Util::VesselTable> now = snapshot.Table();
        ASSERT_EQ(now->handles.size(), 1u);
        ExpectSame(now->positions[0], HostPos(a));
        EXPECT_NE(now, held);
        if (step > 0) {
            EXPECT_EQ(now.get(), next) << "a table nobody holds is filled again";
        }
        next = now.get();
    }
    // The held table still lists two vessels, with A at its old place, although B was removed and
    // three steps have passed.
    ASSERT_EQ(held->handles.size(), 2u);
    EXPECT_EQ(held->handles[1], gone);
    ExpectSame(held->positions[0], before);
}

}  // namespace
