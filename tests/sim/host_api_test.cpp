// The host operations as the modules rely on them: positions and their frames, object types,
// status records, headings, navigation radios, pads, annotations, chance, and handles that are
// null (answered with nothing), stale or made up (reported as breaches of the contract).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "WinApi.h"
#include "sim/geometry/Geometry.h"
#include "sim/host/DefaultWorld.h"
#include "sim/host/Display.h"
#include "tests/support/ContractLog.h"
#include "tests/support/TestWorld.h"

using zsim::Radians;
using zsim::test::ContractLog;
using Operations = std::vector<std::string>;
using zsim::test::TestWorld;

namespace {

// The SDK takes names and texts as char*: a copy that lives for the statement.
struct Text {
    // The string owns the characters, so the pointer handed out below leads to writable memory,
    // unlike one to a literal.
    std::string text;
    // The pointer dies with the temporary at the end of the full expression. A host function that
    // keeps a text must copy it; AnnotationsKeepTheirTextUntilCleared reads one back after its
    // Text is gone.
    operator char*() { return text.data(); }
};

constexpr double kR = 6371000.0;

double Len(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// GL-01 is 1000 m straight above Alpha's centre, so expected distances can be worked out by hand.
// Alpha's pads are indexed from 0: two with a transmitter (110.10 and 110.20 MHz) and one without.
// The first dock has an IDS on 114.10 MHz, the second none. No session is started unless a test
// does it.
class HostApi : public ::testing::Test {
protected:
    TestWorld w;
    zsim::Body* earth = w.AddBody("Earth", kR);
    zsim::Body* moon = w.AddBody("Moon", 1737400.0, 384400000.0, 0, 0);
    zsim::Base* alpha =
        w.AddBase(earth, "Alpha", 28.5, -80.6).Pad(0, -150, 110.10).Pad(0, -50, 110.20).Pad(0, 150);
    zsim::Vessel* gl01 = w.AddVessel("GL-01")
                             .At(earth, 28.5, -80.6, 1000)
                             .Heading(90)
                             .Airspeed(150)
                             .Class("DeltaGlider")
                             .NavReceivers(2)
                             .Transponder(112.50)
                             .Dock(114.10)
                             .Dock();
};

TEST_F(HostApi, RelativePositionIsObjectMinusReferenceInMetres) {
    VECTOR3 rel{};
    // The object comes first, the reference second. With the vessel straight above the base, the
    // length is its altitude.
    oapiGetRelativePos(gl01, alpha, &rel);
    EXPECT_NEAR(Len(rel), 1000.0, 1e-6);
    VECTOR3 base{};
    VECTOR3 vessel{};
    oapiGetGlobalPos(alpha, &base);
    oapiGetGlobalPos(gl01, &vessel);
    EXPECT_NEAR(rel.x, vessel.x - base.x, 1e-6);
    EXPECT_NEAR(rel.z, vessel.z - base.z, 1e-6);
    // Earth sits at the origin of the global frame, so a point on its surface is one radius away
    // from it.
    EXPECT_NEAR(Len(base), kR, 1e-6);

    VECTOR3 viaVessel{};
    gl01->Interface()->GetRelativePos(alpha, viaVessel);
    EXPECT_NEAR(viaVessel.x, rel.x, 1e-6);
    EXPECT_NEAR(viaVessel.y, rel.y, 1e-6);

    VECTOR3 fromEarth{};
    oapiGetRelativePos(alpha, earth, &fromEarth);
    EXPECT_NEAR(Len(fromEarth), kR, 1e-6);
}

TEST_F(HostApi, EquatorialPositionsComeAsLongitudeLatitudeRadius) {
    double lng = 0;
    double lat = 0;
    double rad = 0;
    // Longitude comes first here, while At and AddBase take latitude first, and the angles are in
    // radians, not degrees. The return value is the body they refer to.
    EXPECT_EQ(gl01->Interface()->GetEquPos(lng, lat, rad), earth);
    EXPECT_DOUBLE_EQ(lng, Radians(-80.6));
    EXPECT_DOUBLE_EQ(lat, Radians(28.5));
    EXPECT_DOUBLE_EQ(rad, kR + 1000.0);
    EXPECT_DOUBLE_EQ(gl01->Interface()->GetAltitude(), 1000.0);

    oapiGetBaseEquPos(alpha, &lng, &lat, &rad);
    EXPECT_DOUBLE_EQ(lng, Radians(-80.6));
    EXPECT_DOUBLE_EQ(lat, Radians(28.5));
    EXPECT_DOUBLE_EQ(rad, kR);

    // Pad 1 lies 150 m west: same latitude, longitude 150 / (R cos lat) less.
    ASSERT_TRUE(oapiGetBasePadEquPos(alpha, 0, &lng, &lat, &rad));
    EXPECT_DOUBLE_EQ(lat, Radians(28.5));
    // 150 / (6371000 * 0.8788) is about 2.68e-5 radians, or 0.0015 degrees.
    EXPECT_NEAR(lng, Radians(-80.6) - 150.0 / (kR * std::cos(Radians(28.5))), 1e-12);
    // Three pads have indices 0 to 2, so 3 fails.
    EXPECT_FALSE(oapiGetBasePadEquPos(alpha, 3, &lng, &lat, &rad));
}

TEST_F(HostApi, SurfaceReferenceIsTheNearestBody) {
    // 1000 m over the Moon's near side, but placed in Earth's frame.
    gl01->SetPosition(*earth, 0.0, 0.0, 384400000.0 - kR - 1737400.0 - 1000.0);
    VESSEL* v = gl01->Interface();
    EXPECT_EQ(v->GetSurfaceRef(), moon);
    double lng = 0;
    double lat = 0;
    double rad = 0;
    EXPECT_EQ(v->GetEquPos(lng, lat, rad), moon);
    // The vessel is 384400000 - 1737400 - 1000 = 382661600 m from Earth's centre and the Moon's
    // centre is at 384400000, which leaves 1738400 m.
    EXPECT_NEAR(rad, 1737400.0 + 1000.0, 1e-3);
    // Seen from the Moon the vessel lies toward Earth, on the -x side, where longitude is pi or
    // -pi. Rounding can pick either sign, so the absolute value is compared.
    EXPECT_NEAR(std::fabs(lng), zsim::kPi, 1e-9);
    EXPECT_NEAR(v->GetAltitude(), 1000.0, 1e-3);
}

TEST_F(HostApi, ObjectTypesNamesAndLookups) {
    EXPECT_EQ(oapiGetObjectType(earth), OBJTP_PLANET);
    EXPECT_EQ(oapiGetObjectType(moon), OBJTP_PLANET);
    EXPECT_EQ(oapiGetObjectType(alpha), OBJTP_SURFBASE);
    EXPECT_EQ(oapiGetObjectType(gl01), OBJTP_VESSEL);
    EXPECT_TRUE(oapiIsVessel(gl01));
    EXPECT_FALSE(oapiIsVessel(alpha));

    EXPECT_EQ(oapiGetGbodyCount(), 2u);
    EXPECT_EQ(oapiGetGbodyByIndex(1), moon);
    EXPECT_EQ(oapiGetBaseCount(earth), 1u);
    EXPECT_EQ(oapiGetBaseCount(moon), 0u);
    EXPECT_EQ(oapiGetBaseByIndex(earth, 0), alpha);
    EXPECT_EQ(oapiGetBaseByName(earth, Text{"Alpha"}), alpha);
    // A name must match in full and in case, and on the body asked: another case, a prefix or a
    // base on another body gives null.
    EXPECT_EQ(oapiGetBaseByName(earth, Text{"alpha"}), nullptr);
    EXPECT_EQ(oapiGetBaseByName(earth, Text{"Alph"}), nullptr);
    EXPECT_EQ(oapiGetBaseByName(moon, Text{"Alpha"}), nullptr);
    EXPECT_EQ(oapiGetVesselCount(), 1u);
    EXPECT_EQ(oapiGetVesselInterface(oapiGetVesselByIndex(0)), gl01->Interface());
    EXPECT_EQ(gl01->Interface()->GetHandle(), static_cast<OBJHANDLE>(gl01));
    EXPECT_STREQ(gl01->Interface()->GetClassName(), "DeltaGlider");

    char name[8];
    // Filled with x so that a write past the given size shows. With size 4 the host stores three
    // characters and the terminator, and index 4 is untouched.
    std::memset(name, 'x', sizeof name);
    oapiGetObjectName(gl01, name, 4);
    EXPECT_STREQ(name, "GL-");
    EXPECT_EQ(name[4], 'x');
    oapiGetObjectName(gl01, name, 0);  // writes nothing
    EXPECT_STREQ(name, "GL-");
}

TEST_F(HostApi, NullHandlesAnswerNothingAndUnknownOnesAreReportedByOperation) {
    // Made-up values that point at no object: the host has to look a handle up before it follows
    // it, or these calls could crash.
    auto* bogus = reinterpret_cast<OBJHANDLE>(static_cast<std::uintptr_t>(0x1234));
    auto* bogusNav = reinterpret_cast<NAVHANDLE>(static_cast<std::uintptr_t>(0x5678));
    ContractLog log;
    // Null goes first: the log must still be empty when its round ends, which puts every later
    // entry down to the made-up handle.
    for (OBJHANDLE h : {static_cast<OBJHANDLE>(nullptr), bogus}) {
        EXPECT_EQ(oapiGetObjectType(h), OBJTP_INVALID);
        EXPECT_FALSE(oapiIsVessel(h));
        EXPECT_EQ(oapiGetVesselInterface(h), nullptr);
        EXPECT_EQ(oapiGetBaseCount(h), 0u);
        EXPECT_EQ(oapiGetBaseByIndex(h, 0), nullptr);
        EXPECT_EQ(oapiGetBaseByName(h, Text{"Alpha"}), nullptr);
        EXPECT_EQ(oapiGetBasePadCount(h), 0u);
        EXPECT_EQ(oapiGetBasePadNav(h, 0), nullptr);
        int status = 7;
        EXPECT_FALSE(oapiGetBasePadStatus(h, 0, &status));
        // 7 was put there beforehand: a failed pad status query leaves the output as it was,
        // whereas the name and positions below are cleared.
        EXPECT_EQ(status, 7);
        double heading = 1.0;
        EXPECT_FALSE(oapiGetHeading(h, &heading));
        char name[8] = "abc";
        oapiGetObjectName(h, name, sizeof name);
        EXPECT_STREQ(name, "");
        VECTOR3 pos{1, 2, 3};
        oapiGetGlobalPos(h, &pos);
        EXPECT_EQ(Len(pos), 0.0);
        // The object is valid here and the reference is not; that is enough to give zero.
        oapiGetRelativePos(gl01, h, &pos);
        EXPECT_EQ(Len(pos), 0.0);
        double lng = 1;
        double lat = 1;
        oapiGetBaseEquPos(h, &lng, &lat);
        EXPECT_EQ(lng, 0.0);
        if (h == nullptr) {
            EXPECT_EQ(log.Operations(), Operations{});
        }
    }
    // Every operation that met the made-up handle says so, once per call.
    const Operations objectCalls = {
        "oapiGetObjectType",    "oapiIsVessel",      "oapiGetVesselInterface", "oapiGetBaseCount",
        "oapiGetBaseByIndex",   "oapiGetBaseByName", "oapiGetBasePadCount",    "oapiGetBasePadNav",
        "oapiGetBasePadStatus", "oapiGetHeading",    "oapiGetObjectName",      "oapiGetGlobalPos",
        "oapiGetRelativePos",   "oapiGetBaseEquPos"};
    // Compares order and number as well as names, so an operation that reported twice, or under
    // the name of another one it calls, would fail.
    EXPECT_EQ(log.Operations(), objectCalls);
    log.Clear();
    for (NAVHANDLE n : {static_cast<NAVHANDLE>(nullptr), bogusNav}) {
        EXPECT_EQ(oapiGetNavChannel(n), 0u);
        EXPECT_EQ(oapiGetNavFreq(n), 0.0f);
        EXPECT_FALSE(oapiNavInRange(n, VECTOR3{0, 0, 0}));
    }
    EXPECT_EQ(log.Operations(),
              (Operations{"oapiGetNavChannel", "oapiGetNavFreq", "oapiNavInRange"}));
    log.Clear();
    // Real handles with a null output, and null annotations and docks, are accepted quietly. Only
    // the made-up dock handle further down may be reported.
    oapiGetObjectName(gl01, nullptr, 10);
    oapiGetGlobalPos(gl01, nullptr);
    EXPECT_FALSE(oapiGetBasePadStatus(alpha, 0, nullptr));
    EXPECT_FALSE(oapiGetHeading(gl01, nullptr));
    oapiAnnotationSetText(nullptr, Text{"x"});
    EXPECT_FALSE(oapiDelAnnotation(nullptr));
    VESSEL* v = gl01->Interface();
    EXPECT_EQ(v->GetIDS(nullptr), nullptr);
    EXPECT_EQ(v->GetIDS(reinterpret_cast<DOCKHANDLE>(bogusNav)), nullptr);
    EXPECT_EQ(v->GetDockHandle(2), nullptr);
    v->GetStatusEx(nullptr);
    EXPECT_EQ(log.Operations(), Operations{"VESSEL::GetIDS"});
}

// The vessel, its interface, its docks and its transmitters are freed at once (a module still
// calling a kept VESSEL* reads freed memory, which the sanitizer build reports); handles of them
// are breaches from then on, for as long as nothing new takes their place.
TEST_F(HostApi, ARemovedVesselIsFreedAndItsHandlesAreReported) {
    // Collected while the vessel exists, since its interface is freed with it and could not be
    // asked afterwards.
    const OBJHANDLE handle = gl01;
    const NAVHANDLE transponder = gl01->Interface()->GetTransponder();
    const DOCKHANDLE dock = gl01->Interface()->GetDockHandle(0);
    const std::size_t transmitters = w.World().Transmitters().size();
    w.Sim().RemoveVessel(*gl01);
    EXPECT_EQ(oapiGetVesselCount(), 0u);
    EXPECT_EQ(w.World().Transmitters().size(), transmitters - 2);  // transponder and IDS

    ContractLog log;
    EXPECT_EQ(oapiGetObjectType(handle), OBJTP_INVALID);
    EXPECT_EQ(oapiGetVesselInterface(handle), nullptr);
    EXPECT_EQ(oapiGetNavFreq(transponder), 0.0f);
    // AsDock takes the name to report under, so this direct look-up appears in the log as probe.
    EXPECT_EQ(w.World().AsDock(dock, "probe"), nullptr);
    EXPECT_EQ(log.Operations(), (Operations{"oapiGetObjectType", "oapiGetVesselInterface",
                                            "oapiGetNavFreq", "probe"}));
}

// A display's device context that was just drawn on is answered without a look-up while it
// lives; once its vessel is gone, so is it, and a module drawing on it again is reported.
TEST_F(HostApi, ADeviceContextDrawnOnLastIsReportedOnceItsVesselIsGone) {
    // The surface's address serves as the device context. Surface() gives a const reference, hence
    // the cast.
    auto* hdc = const_cast<zsim::DrawingSurface*>(&gl01->GetDisplay(0).Surface());
    EXPECT_EQ(TextOut(hdc, 0, 0, "live", 4), 1);
    // The second call takes the short path, because the first made this context the last one drawn
    // on. Removing the vessel has to drop that memory too, or the call after it would follow a
    // freed surface.
    EXPECT_EQ(TextOut(hdc, 0, 16, "twice", 5), 1);
    w.Sim().RemoveVessel(*gl01);

    ContractLog log;
    EXPECT_EQ(TextOut(hdc, 0, 0, "gone", 4), 0);
    EXPECT_EQ(log.Operations(), Operations{"TextOut"});
}

TEST_F(HostApi, StatusOnAPadNamesBaseAndPort) {
    w.Land(gl01, alpha, 1);
    VESSELSTATUS2 status{};
    status.version = 2;
    gl01->Interface()->GetStatusEx(&status);
    EXPECT_EQ(status.status, kFlightStatusLanded);
    EXPECT_EQ(status.base, alpha);
    EXPECT_EQ(status.port, 1);
    EXPECT_EQ(status.rbody, earth);
    EXPECT_EQ(gl01->Interface()->GetFlightStatus(), kFlightStatusLanded);
    EXPECT_EQ(gl01->Interface()->GetAirspeed(), 0.0);

    w.LiftOff(gl01, 20);
    // Cleared so that values of the landed query cannot pass for new ones. This leaves port at 0,
    // a valid pad index, so the -1 checked below must have been written by the host.
    status = {};
    status.version = 2;
    gl01->Interface()->GetStatusEx(&status);
    EXPECT_EQ(status.status, kFlightStatusInFlight);
    EXPECT_EQ(status.base, nullptr);
    EXPECT_EQ(status.port, -1);

    VESSELSTATUS2 other{};
    other.version = 1;
    other.port = 99;
    gl01->Interface()->GetStatusEx(&other);
    EXPECT_EQ(other.port, 99);  // only version 2 is filled
}

TEST_F(HostApi, PadStatusFollowsLandedVessels) {
    int status = -1;
    ASSERT_TRUE(oapiGetBasePadStatus(alpha, 1, &status));
    EXPECT_EQ(status, zsim::kPadFree);
    w.Land(gl01, alpha, 1);
    ASSERT_TRUE(oapiGetBasePadStatus(alpha, 1, &status));
    EXPECT_EQ(status, zsim::kPadOccupied);
    // Pad 2 is empty, so the cleared flag decides its status; pad 1 became occupied through the
    // landing alone, with no flag set by the test.
    alpha->PadAt(2).cleared = true;
    ASSERT_TRUE(oapiGetBasePadStatus(alpha, 2, &status));
    EXPECT_EQ(status, zsim::kPadCleared);
    w.LiftOff(gl01);
    ASSERT_TRUE(oapiGetBasePadStatus(alpha, 1, &status));
    EXPECT_EQ(status, zsim::kPadFree);
    EXPECT_FALSE(oapiGetBasePadStatus(alpha, 3, &status));
    EXPECT_EQ(oapiGetBasePadCount(alpha), 3u);
}

TEST_F(HostApi, HeadingFailsWhenUnknown) {
    double heading = 0;
    ASSERT_TRUE(oapiGetHeading(gl01, &heading));
    EXPECT_DOUBLE_EQ(heading, Radians(90));
    gl01->SetHeadingKnown(false);
    // A marker: on failure the output keeps its old value, so a caller must go by the return
    // value.
    heading = 5.0;
    EXPECT_FALSE(oapiGetHeading(gl01, &heading));
    EXPECT_EQ(heading, 5.0);
    EXPECT_FALSE(oapiGetHeading(alpha, &heading));
}

TEST_F(HostApi, NavigationRadios) {
    NAVHANDLE ils = oapiGetBasePadNav(alpha, 0);
    ASSERT_NE(ils, nullptr);
    EXPECT_EQ(oapiGetBasePadNav(alpha, 2), nullptr);  // pad 3 has no transmitter
    EXPECT_EQ(oapiGetNavChannel(ils), 42u);           // 110.10 MHz
    EXPECT_FLOAT_EQ(oapiGetNavFreq(ils), 110.10f);

    VECTOR3 gpos{};
    gl01->Interface()->GetGlobalPos(gpos);
    EXPECT_TRUE(oapiNavInRange(ils, gpos));  // about 1 km from the pad; ILS range 30 km
    w.Place(gl01, 28.5, -80.6 + 0.5, 1000);  // about 49 km east
    gl01->Interface()->GetGlobalPos(gpos);
    EXPECT_FALSE(oapiNavInRange(ils, gpos));

    VESSEL* v = gl01->Interface();
    // Receivers start on channel 0, which is 108.00 MHz; one that does not exist reads 0 instead.
    EXPECT_FLOAT_EQ(v->GetNavRecvFreq(0), 108.00f);
    EXPECT_FLOAT_EQ(v->GetNavRecvFreq(1), 108.00f);
    EXPECT_EQ(v->GetNavRecvFreq(2), 0.0f);  // there is no third receiver
    EXPECT_TRUE(v->SetNavRecv(0, 42));
    EXPECT_FALSE(v->SetNavRecv(2, 42));
    // Channels run from 0 to 639. The refused calls must leave receiver 0 on 42, as the next check
    // shows.
    EXPECT_FALSE(v->SetNavRecv(0, 640));
    EXPECT_FLOAT_EQ(v->GetNavRecvFreq(0), 110.10f);
    EXPECT_EQ(v->GetNavSource(0), nullptr);  // out of range now
    w.Place(gl01, 28.5, -80.6, 1000);
    // The receiver stayed on channel 42 throughout: its source depends on where the vessel is now
    // and comes back with the move, without retuning.
    EXPECT_EQ(v->GetNavSource(0), ils);

    NAVHANDLE xpdr = v->GetTransponder();
    ASSERT_NE(xpdr, nullptr);
    EXPECT_FLOAT_EQ(oapiGetNavFreq(xpdr), 112.50f);
    EXPECT_TRUE(v->SetTransponderChannel(100));
    // 108 + 100 * 0.05 = 113.00. The handle taken before the retuning still names the transmitter
    // and reads the new value.
    EXPECT_FLOAT_EQ(oapiGetNavFreq(xpdr), 113.00f);
    EXPECT_EQ(v->DockCount(), 2u);
    EXPECT_FLOAT_EQ(oapiGetNavFreq(v->GetIDS(v->GetDockHandle(0))), 114.10f);
    EXPECT_EQ(v->GetIDS(v->GetDockHandle(1)), nullptr);
}

TEST_F(HostApi, TuningAndFlightStatusAreAnnounced) {
    // The handlers below append to one list, so the check at the end covers the order across the
    // three signals and that each change is announced once.
    std::vector<std::string> events;
    w.World().navTuned.Connect([&](const zsim::Vessel& v, int receiver, int channel) {
        events.push_back(v.Name() + " nav" + std::to_string(receiver) + "=" +
                         std::to_string(channel));
    });
    w.World().transponderTuned.Connect([&](const zsim::Vessel& v, int channel) {
        events.push_back(v.Name() + " xpdr=" + std::to_string(channel));
    });
    w.World().flightStatusChanged.Connect([&](const zsim::Vessel& v, int from, int to) {
        events.push_back(v.Name() + " status " + std::to_string(from) + ">" + std::to_string(to));
    });
    gl01->Interface()->SetNavRecv(1, 7);
    gl01->Interface()->SetTransponderChannel(9);
    w.Land(gl01, alpha, 0);
    w.LiftOff(gl01);
    EXPECT_EQ(events, (std::vector<std::string>{"GL-01 nav1=7", "GL-01 xpdr=9", "GL-01 status 0>1",
                                                "GL-01 status 1>0"}));
}

TEST_F(HostApi, AnnotationsKeepTheirTextUntilCleared) {
    NOTEHANDLE note = oapiCreateAnnotation(false, 0.75, VECTOR3{1, 1, 1});
    ASSERT_NE(note, nullptr);
    oapiAnnotationSetPos(note, 0.75, 0.25, 0.95, 0.45);
    oapiAnnotationSetText(note, Text{"line 1\n"});
    EXPECT_EQ(w.AnnotationTextAt(0), "line 1\n");
    oapiAnnotationSetText(note, nullptr);
    EXPECT_EQ(w.AnnotationTextAt(0), "");
    const zsim::Annotation& record = *w.World().Annotations()[0];
    // The positions were given as left, top, right, bottom, so Right() is the third.
    EXPECT_DOUBLE_EQ(record.Right(), 0.95);
    EXPECT_EQ(record.Owner(), nullptr);  // made outside any call for a vessel
    EXPECT_TRUE(oapiDelAnnotation(note));
    ContractLog log;
    // The handle was real until the deletion; using it again counts as a breach, unlike passing
    // null.
    EXPECT_FALSE(oapiDelAnnotation(note));
    oapiAnnotationSetText(note, Text{"after deletion"});
    EXPECT_TRUE(w.AnnotationTexts().empty());
    EXPECT_EQ(log.Operations(), (Operations{"oapiDelAnnotation", "oapiAnnotationSetText"}));
}

// What a vessel's pilot reads: the live annotations made on its behalf, in creation order, and
// none of another vessel's or of one deleted since.
TEST(AnnotationText, IsTheVesselsOwnLiveAnnotationsInCreationOrder) {
    zsim::World world;
    world.MakeCurrent();
    zsim::Body& earth = world.AddBody("Earth", 6371000.0);
    zsim::Vessel& a = world.AddVessel("A");
    zsim::Vessel& b = world.AddVessel("B");
    a.SetPosition(earth, 0.4, -1.4, 100.0);
    b.SetPosition(earth, 0.4, -1.41, 100.0);
    auto make = [&](const zsim::Vessel* owner, const char* text) -> zsim::Annotation& {
        // While this object lives, the world acts on behalf of owner and a new annotation belongs
        // to it, so it must stay in scope until CreateAnnotation has run. A null owner gives an
        // annotation that is in no vessel's text.
        const zsim::World::VesselContext context(world, owner);
        zsim::Annotation& note = world.CreateAnnotation(false, 1.0, VECTOR3{1, 1, 1});
        world.SetAnnotationText(note, text);
        return note;
    };
    zsim::Annotation& first = make(&a, "a1\n");
    make(&b, "b1\n");
    make(nullptr, "nobody's\n");
    make(&a, "a2\n");
    EXPECT_EQ(world.AnnotationTextOf(a), "a1\na2\n");
    EXPECT_EQ(world.AnnotationTextOf(b), "b1\n");
    world.DeleteAnnotation(first);
    // This overload writes into the caller's string; the old, longer content shows that it
    // replaces the text and does not append or overwrite in part.
    std::string reused = "a long text left over from an earlier look";
    world.AnnotationTextOf(a, reused);
    EXPECT_EQ(reused, "a2\n");
    world.RemoveVessel(a);
    zsim::Vessel& c = world.AddVessel("C");  // may take A's address
    // The test did not delete a2 itself, so removing A must also end that vessel's claim on it, or
    // C could inherit the text.
    EXPECT_EQ(world.AnnotationTextOf(c), "");
    EXPECT_EQ(world.AnnotationTextOf(b), "b1\n");
}

// A pilot keeps the text it read while its vessel's annotations' version stays: the version
// moves with every change to what the vessel's text is made of and with nothing else, and no
// change of one vessel gives the number of another's.
TEST(AnnotationText, ItsVersionMovesWithEveryChangeToTheVesselsText) {
    zsim::World world;
    world.MakeCurrent();
    zsim::Vessel& a = world.AddVessel("A");
    zsim::Vessel& b = world.AddVessel("B");
    auto make = [&](const zsim::Vessel* owner) -> zsim::Annotation& {
        const zsim::World::VesselContext context(world, owner);
        return world.CreateAnnotation(false, 1.0, VECTOR3{1, 1, 1});
    };
    std::uint64_t seen = a.NotesVersion();
    // Tells whether A's version changed since the last call and then remembers the new one, so
    // each check below covers just the steps since the previous check. A second call in a row
    // would give false.
    const auto moved = [&seen, &a] {
        const bool changed = a.NotesVersion() != seen;
        seen = a.NotesVersion();
        return changed;
    };
    zsim::Annotation& note = make(&a);
    EXPECT_TRUE(moved());
    world.SetAnnotationText(note, "one");
    EXPECT_TRUE(moved());
    world.SetAnnotationText(note, "one");  // the same text again
    EXPECT_FALSE(moved());
    zsim::Annotation& other = make(&b);
    world.SetAnnotationText(other, "b's");
    make(nullptr);
    EXPECT_FALSE(moved());
    // The versions of two vessels must differ, or a reader that switched vessels could take the
    // other's text for its own unchanged one.
    EXPECT_NE(b.NotesVersion(), a.NotesVersion());
    world.SetAnnotationText(note, nullptr);
    EXPECT_TRUE(moved());
    world.SetAnnotationText(note, "two");
    EXPECT_TRUE(moved());
    world.DeleteAnnotation(note);
    EXPECT_TRUE(moved());
    EXPECT_EQ(world.AnnotationTextOf(a), "");
}

// Annotations belong to their session: at its end they are gone with every other object, and a
// module writing or deleting one afterwards breaks the contract.
TEST_F(HostApi, AnnotationsDieWithTheirSession) {
    NOTEHANDLE note = oapiCreateAnnotation(false, 0.75, VECTOR3{1, 1, 1});
    oapiAnnotationSetText(note, Text{"old session\n"});
    w.Start();
    // The note handle is kept across the change of session, like that of a module that did not let
    // go of it.
    w.NewSession();
    EXPECT_TRUE(w.World().Annotations().empty());
    ContractLog log;
    oapiAnnotationSetText(note, Text{"still here?"});
    EXPECT_FALSE(oapiDelAnnotation(note));
    EXPECT_EQ(log.Operations(), (Operations{"oapiAnnotationSetText", "oapiDelAnnotation"}));
}

TEST(Chance, SameSeedSameNumbersOnEveryPlatform) {
    zsim::World a;
    zsim::World b;
    a.Seed(7);
    b.Seed(7);
    for (int i = 0; i < 100; ++i) {
        const double x = a.Rand();
        EXPECT_EQ(x, b.Rand());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    // The standard fixes the 10000th draw of a default-seeded 64-bit Mersenne Twister, and the
    // conversion takes its top 53 bits.
    zsim::World c;
    c.Seed(5489u);
    double x = 0;
    for (int i = 0; i < 10000; ++i) {
        x = c.Rand();
    }
    // Shifting 64 bits right by 11 leaves 53, exactly what a double's significand holds, so the
    // product with 2^-53 is exact and EXPECT_EQ needs no tolerance. The largest possible result is
    // 1 - 2^-53, still below 1.
    EXPECT_EQ(x, static_cast<double>(9981545732273789042ull >> 11) * 0x1.0p-53);
}

TEST(Chance, OapiRandDrawsFromTheCurrentWorld) {
    TestWorld w;
    w.Seed(3);
    const double first = oapiRand();
    // Seeding again restarts the sequence; without it the second call would return the next number
    // instead.
    w.Seed(3);
    EXPECT_EQ(oapiRand(), first);
}

TEST(Channels, FrequencyIs108PlusAChannelOf50kHz) {
    struct Row {
        double mhz;
        int channel;
    } rows[] = {{108.00, 0},   {110.10, 42}, {118.00, 200}, {121.50, 270},
                {139.95, 639}, {140.00, -1}, {107.95, -1}};
    for (const Row& row : rows) {
        // The conversion has to round to the nearest channel: 110.10 - 108 comes out slightly
        // under 2.1 in floating point, and divided by 0.05 slightly under 42, which truncation
        // would turn into 41. 139.95 gives 639, the last channel; 140.00 would be 640 and gives
        // -1.
        EXPECT_EQ(zsim::ChannelFromMHz(row.mhz), row.channel) << row.mhz;
        if (row.channel >= 0) {
            EXPECT_NEAR(zsim::MHzFromChannel(row.channel), row.mhz, 1e-9);
        }
    }
}

TEST(DefaultWorld, MatchesTheSharedDescription) {
    TestWorld w(TestWorld::kDefault);
    ASSERT_EQ(oapiGetGbodyCount(), 2u);
    OBJHANDLE earth = oapiGetGbodyByIndex(0);
    OBJHANDLE moon = oapiGetGbodyByIndex(1);
    EXPECT_EQ(oapiGetBaseCount(earth), 4u);
    EXPECT_EQ(oapiGetBaseCount(moon), 1u);
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
    const DWORD pads[] = {4, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        char name[20];
        oapiGetObjectName(oapiGetBaseByIndex(earth, i), name, sizeof name);
        EXPECT_STREQ(name, names[i]);
        EXPECT_EQ(oapiGetBasePadCount(oapiGetBaseByIndex(earth, i)), pads[i]);
    }
    OBJHANDLE alpha = oapiGetBaseByName(earth, Text{"Alpha"});
    EXPECT_FLOAT_EQ(oapiGetNavFreq(oapiGetBasePadNav(alpha, 2)), 110.30f);
    EXPECT_EQ(oapiGetBasePadNav(alpha, 3), nullptr);
    EXPECT_FLOAT_EQ(oapiGetNavFreq(oapiGetBasePadNav(oapiGetBaseByName(moon, Text{"Tycho"}), 1)),
                    113.20f);

    ASSERT_EQ(oapiGetVesselCount(), 4u);
    VESSEL* gl01 = oapiGetVesselInterface(oapiGetVesselByIndex(0));
    EXPECT_EQ(w.World().Focus(), w.FindVessel("GL-01"));
    double lng = 0;
    double lat = 0;
    double rad = 0;
    gl01->GetEquPos(lng, lat, rad);
    double blng = 0;
    double blat = 0;
    oapiGetBaseEquPos(alpha, &blng, &blat);
    // SurfaceDistance takes latitude first, so the pairs are swapped against the order the calls
    // above return. The 40000 m are measured along the surface and leave out the 2000 m of
    // altitude.
    EXPECT_NEAR(zsim::SurfaceDistance({lat, lng}, {blat, blng}, zsim::kEarthRadius), 40000.0, 1.0);
    EXPECT_DOUBLE_EQ(gl01->GetAltitude(), 2000.0);
    EXPECT_FLOAT_EQ(oapiGetNavFreq(gl01->GetTransponder()), 112.50f);

    int status = -1;
    oapiGetBasePadStatus(alpha, 1, &status);
    EXPECT_EQ(status, zsim::kPadOccupied);  // GL-02
    VESSEL* sh03 = oapiGetVesselInterface(oapiGetVesselByIndex(2));
    EXPECT_EQ(sh03->GetTransponder(), nullptr);
    EXPECT_EQ(sh03->DockCount(), 2u);
    // The second dock exists but has no transmitter, so its IDS is null.
    EXPECT_EQ(sh03->GetIDS(sh03->GetDockHandle(1)), nullptr);
    VESSEL* cargo = oapiGetVesselInterface(oapiGetVesselByIndex(3));
    EXPECT_FALSE(cargo->GetEnableFocus());
    // A vessel without a class gives null, not an empty string, so a module must test before it
    // reads.
    EXPECT_EQ(cargo->GetClassName(), nullptr);
    // 0 means the vessel has no receiver 0; a fitted one would read 108.00 or more.
    EXPECT_EQ(cargo->GetNavRecvFreq(0), 0.0f);
}

}  // namespace
