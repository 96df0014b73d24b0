/*
 * Gives tests a compact way to build a world, run a simulation over it and read displays,
 * annotations and radio traffic. The builders and DisplayDriver are thin handles that forward to
 * objects held by the world or the simulation. Angles come in as degrees and are converted to
 * radians here. Impossible setups, such as a null pointer or a pad the base lacks, throw
 * std::invalid_argument, while failures of the running program, such as a display that does not
 * open, are recorded as non-fatal test failures and the test goes on.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "sim/geometry/Geometry.h"
#include "sim/host/DefaultWorld.h"
#include "sim/host/Keyboard.h"
#include "sim/host/TextRenderer.h"
#include "sim/host/VesselDriver.h"

namespace zsim::test {

namespace {

// Stops a null argument with a message that names it, before it is dereferenced. It returns the
// pointer so that the check can stand inside the expression that uses it.
template <typename T>
T* Require(T* pointer, const char* what) {
    if (pointer == nullptr) {
        throw std::invalid_argument(std::string("TestWorld: ") + what + " is null");
    }
    return pointer;
}

}  // namespace

// ---- BaseBuilder -------------------------------------------------------------------------------

BaseBuilder& BaseBuilder::Pad(double north, double east, double ilsMHz) {
    // The offsets are distances, so they are passed on unconverted, unlike the angles in PadAt.
    world_->World().AddPadOffset(*base_, north, east, ilsMHz);
    return *this;
}

BaseBuilder& BaseBuilder::PadAt(double lat, double lng, double ilsMHz) {
    world_->World().AddPad(*base_, Radians(lat), Radians(lng), ilsMHz);
    return *this;
}

// ---- VesselBuilder -----------------------------------------------------------------------------

VesselBuilder& VesselBuilder::At(Body* body, double lat, double lng, double alt) {
    vessel_->SetPosition(*Require(body, "body"), Radians(lat), Radians(lng), alt);
    // A vessel that still counts as landed is put in flight to match its new position; another
    // status is left as it is.
    if (vessel_->State().status == kFlightStatusLanded) {
        vessel_->SetFlightStatus(kFlightStatusInFlight);
    }
    return *this;
}

VesselBuilder& VesselBuilder::Heading(double degrees) {
    vessel_->SetHeading(Radians(degrees));
    // Giving a heading also marks it as known, so the order in a chain matters: Heading after
    // HeadingUnknown makes it known again.
    vessel_->SetHeadingKnown(true);
    return *this;
}

VesselBuilder& VesselBuilder::HeadingUnknown() {
    vessel_->SetHeadingKnown(false);
    return *this;
}

VesselBuilder& VesselBuilder::Airspeed(double speed) {
    vessel_->SetAirspeed(speed);
    return *this;
}

VesselBuilder& VesselBuilder::VerticalSpeed(double speed) {
    vessel_->SetVerticalSpeed(speed);
    return *this;
}

VesselBuilder& VesselBuilder::Class(const char* className) {
    // Null means that the vessel has no class name, which is kept distinct from an empty name.
    vessel_->SetClassName(className != nullptr ? std::optional<std::string>(className)
                                               : std::nullopt);
    return *this;
}

VesselBuilder& VesselBuilder::NoFocus() {
    vessel_->SetEnableFocus(false);
    return *this;
}

VesselBuilder& VesselBuilder::NavReceivers(int count) {
    vessel_->SetNavReceiverCount(count);
    return *this;
}

VesselBuilder& VesselBuilder::Transponder(double mhz) {
    world_->World().AddTransponder(*vessel_, mhz);
    return *this;
}

VesselBuilder& VesselBuilder::Dock(double idsMHz) {
    world_->World().AddDock(*vessel_, idsMHz);
    return *this;
}

VesselBuilder& VesselBuilder::LandedAt(Base* base, int pad) {
    Require(base, "base");
    // Checked before the vessel is touched, so a wrong index throws and leaves its state
    // unchanged.
    if (!base->HasPad(pad)) {
        throw std::invalid_argument("TestWorld: base " + base->Name() + " has no pad index " +
                                    std::to_string(pad));
    }
    vessel_->LandOnPad(*base, pad);
    return *this;
}

VesselBuilder& VesselBuilder::Focus() {
    // Goes through TestWorld::SetFocus, so a refusal is recorded as a test failure and the chain
    // carries on.
    world_->SetFocus(vessel_);
    return *this;
}

// ---- DisplayDriver -----------------------------------------------------------------------------

bool DisplayDriver::Open(std::string_view mode, bool recall) {
    // The failure is non-fatal, so a caller that cannot go on without the display has to check the
    // result.
    if (!display_->Open(mode, recall)) {
        ADD_FAILURE() << "cannot open display " << display_->Index() + 1 << " of "
                      << display_->GetVessel().Name() << ": " << display_->LastError();
        return false;
    }
    return true;
}

void DisplayDriver::Close(bool store) {
    display_->Close(store);
}

bool DisplayDriver::Press(char c) {
    const DWORD key = KeyForChar(c);
    // Zero from the key lookup means that there is no such key, which is a mistake in the test and
    // is recorded as a failure. A false result from the display itself is only returned, so tests
    // can assert on it.
    if (key == 0) {
        ADD_FAILURE() << "no key types the character '" << c << "'";
        return false;
    }
    return display_->PressKey(key);
}

bool DisplayDriver::Press(std::string_view key) {
    const DWORD code = KeyForName(key);
    if (code == 0) {
        ADD_FAILURE() << "unknown key \"" << key << "\"";
        return false;
    }
    return display_->PressKey(code);
}

bool DisplayDriver::PressKey(DWORD code) {
    return display_->PressKey(code);
}

bool DisplayDriver::Button(int button) {
    return display_->PressButton(button);
}

void DisplayDriver::Redraw() {
    display_->Redraw();
}

std::vector<std::string> DisplayDriver::Rows() const {
    return TextRenderer::Rows(display_->Surface());
}

std::string DisplayDriver::Row(int n) const {
    std::vector<std::string> rows = Rows();
    // A row outside the screen reads as empty instead of failing, so a comparison with "" also
    // holds for a wrong row number.
    return n >= 0 && n < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(n)] : "";
}

std::string DisplayDriver::Text() const {
    return TextRenderer::Text(display_->Surface());
}

bool DisplayDriver::Contains(std::string_view text) const {
    return Text().find(text) != std::string::npos;
}

COLORREF DisplayDriver::ColourAt(int row, int column) const {
    return display_->Surface().At(row, column).Colour();
}

std::vector<std::string> DisplayDriver::ButtonLabels() const {
    const auto& labels = display_->ButtonLabels();
    return {labels.begin(), labels.end()};
}

std::string DisplayDriver::Label(int button) const {
    // The range is checked before the cast, since a negative number would turn into a huge index.
    if (button < 0 || button >= Display::kButtonCount) {
        return "";
    }
    return display_->ButtonLabels()[static_cast<std::size_t>(button)];
}

// ---- TestWorld ---------------------------------------------------------------------------------

TestWorld::TestWorld()
    : world_(std::make_unique<zsim::World>()), sim_(std::make_unique<Simulation>(*world_)) {}

// The delegated constructor has already made the world and the simulation over it, so the world
// can be filled here.
TestWorld::TestWorld(DefaultTag) : TestWorld() {
    BuildDefaultWorld(*world_);
}

TestWorld::~TestWorld() {
    // The order matters. The log stays attached during Shutdown, so it can still record what the
    // module sends then; Detach follows while the simulation exists, and does nothing if the
    // module has already been unloaded. The simulation refers to the world, so it is destroyed
    // first, and the worlds of earlier sessions go last.
    sim_->Shutdown();
    radio_.Detach();
    sim_.reset();
    world_.reset();
    retired_.clear();
}

Body* TestWorld::AddBody(const std::string& name, double radius, double x, double y, double z) {
    return &world_->AddBody(name, radius, {x, y, z});
}

BaseBuilder TestWorld::AddBase(Body* body, const std::string& name, double lat, double lng) {
    Base& base = world_->AddBase(*Require(body, "body"), name, Radians(lat), Radians(lng));
    return BaseBuilder(*this, &base);
}

VesselBuilder TestWorld::AddVessel(const std::string& name) {
    return VesselBuilder(*this, &world_->AddVessel(name));
}

Body* TestWorld::FindBody(std::string_view name) const {
    return world_->FindBody(name);
}
Base* TestWorld::FindBase(std::string_view name) const {
    return world_->FindBase(name);
}
Vessel* TestWorld::FindVessel(std::string_view name) const {
    return world_->FindVessel(name);
}
void TestWorld::Seed(unsigned long long seed) {
    world_->Seed(seed);
}

Plugin* TestWorld::LoadModule(const std::string& path) {
    Plugin* plugin = sim_->LoadModule(path);
    if (plugin == nullptr) {
        ADD_FAILURE() << sim_->LastError();
        return nullptr;
    }
    // The log serves one module at a time: the first that offers diagnostics gets it, and later
    // ones are not recorded while it is attached. Once that module unloads, the next suitable load
    // attaches the log again.
    if (plugin->HasDiagnostics() && !radio_.Attached()) {
        radio_.Attach(*plugin);
    }
    return plugin;
}

void TestWorld::Start() {
    sim_->OpenViewport();
}
void TestWorld::Stop() {
    sim_->CloseViewport();
}

void TestWorld::NewSession() {
    auto next = std::make_unique<zsim::World>();
    // The simulation is switched over while both worlds exist. The old one is then retired rather
    // than destroyed, so pointers to its vessels and bases stay valid until the TestWorld ends.
    // Moving the unique_ptr does not move the world, so the simulation's reference to the new one
    // holds.
    sim_->ReplaceWorld(*next);
    retired_.push_back(std::move(world_));
    world_ = std::move(next);
}

void TestWorld::NewSession(DefaultTag) {
    NewSession();
    // world_ is already the new session's world here, so the retired one is not changed.
    BuildDefaultWorld(*world_);
}

void TestWorld::SetStep(double dt) {
    sim_->SetStepLength(dt);
}
void TestWorld::Step() {
    sim_->Step();
}
void TestWorld::RunFor(double seconds) {
    sim_->RunFor(seconds);
}
bool TestWorld::RunUntil(const std::function<bool()>& predicate, double timeout) {
    return sim_->RunUntil(predicate, timeout);
}
bool TestWorld::RunUntilShown(DisplayDriver& display, const std::function<bool()>& predicate,
                              double timeout) {
    // Redraws before every check, so the predicate sees the screen of the current moment and not
    // an older one. On a timeout the failure message holds the last screen and the radio
    // transcript.
    const bool held = RunUntil(
        [&] {
            display.Redraw();
            return predicate();
        },
        timeout);
    EXPECT_TRUE(held) << display.Text() << "\n" << radio_.Format();
    return held;
}
double TestWorld::Time() const {
    return world_->SimTime();
}

void TestWorld::SetFocus(Vessel* vessel) {
    // A null vessel throws, while a refused focus is only recorded as a failure and leaves the
    // test running.
    if (!sim_->SetFocus(*Require(vessel, "vessel"))) {
        ADD_FAILURE() << "vessel " << vessel->Name() << " cannot take the focus";
    }
}

void TestWorld::Track(Vessel* vessel, std::function<TrackPoint(double t)> track) {
    // Wraps the test's track, which speaks degrees, in one that gives radians: a heading of 180
    // becomes about 3.1416. Altitude and airspeed pass through unchanged. The callable is moved
    // into the lambda, so it lives as long as the driver, but anything it captured by reference
    // must live that long too.
    auto function = [track = std::move(track)](double t) {
        const TrackPoint point = track(t);
        TrackSample sample;
        sample.lat = Radians(point.lat);
        sample.lng = Radians(point.lng);
        sample.alt = point.alt;
        sample.heading = Radians(point.heading);
        sample.airspeed = point.airspeed;
        return sample;
    };
    sim_->SetDriver(*Require(vessel, "vessel"), std::make_unique<ScriptedTrack>(function));
}

void TestWorld::FlyToward(Vessel* vessel, double lat, double lng, double alt, double speed) {
    // The zsim:: prefix is needed, since inside this class the plain name finds the method and not
    // the driver type.
    zsim::FlyToward::Target target;
    target.lat = Radians(lat);
    target.lng = Radians(lng);
    target.alt = alt;
    target.speed = speed;
    sim_->SetDriver(*Require(vessel, "vessel"), std::make_unique<zsim::FlyToward>(target));
}

void TestWorld::FlyToPad(Vessel* vessel, Base* base, int pad, double speed, double climbRate) {
    Require(base, "base");
    if (!base->HasPad(pad)) {
        throw std::invalid_argument("TestWorld: base " + base->Name() + " has no pad index " +
                                    std::to_string(pad));
    }
    zsim::FlyToward::Target target;
    // Pad coordinates are already in radians, so they are not converted again as in FlyToward.
    target.lat = base->PadAt(pad).lat;
    target.lng = base->PadAt(pad).lng;
    target.alt = 0.0;
    target.speed = speed;
    target.climbRate = climbRate;
    target.land = true;
    target.base = base;
    target.pad = pad;
    sim_->SetDriver(*Require(vessel, "vessel"), std::make_unique<zsim::FlyToward>(target));
}

void TestWorld::Cruise(Vessel* vessel) {
    sim_->SetDriver(*Require(vessel, "vessel"), std::make_unique<DeadReckoning>());
}

void TestWorld::Hold(Vessel* vessel) {
    sim_->ClearDriver(*Require(vessel, "vessel"));
}

void TestWorld::Land(Vessel* vessel, Base* base, int pad) {
    Require(vessel, "vessel");
    Require(base, "base");
    if (!base->HasPad(pad)) {
        throw std::invalid_argument("TestWorld: base " + base->Name() + " has no pad index " +
                                    std::to_string(pad));
    }
    // The driver is dropped first; otherwise it could move the vessel off the pad at the next
    // step. Both come after the checks, so a wrong pad index changes nothing.
    sim_->ClearDriver(*vessel);
    vessel->LandOnPad(*base, pad);
}

void TestWorld::LiftOff(Vessel* vessel, double alt) {
    Require(vessel, "vessel")->LiftOff(alt);
}

void TestWorld::Place(Vessel* vessel, double lat, double lng, double alt) {
    Require(vessel, "vessel");
    // Keeps the vessel over the body it already has, and falls back to the world's first body when
    // it has none. Unlike VesselBuilder::At, this does not put a landed vessel in flight.
    const Body* body = vessel->State().body;
    if (body == nullptr && !world_->Bodies().empty()) {
        body = world_->Bodies().front();
    }
    if (body == nullptr) {
        throw std::invalid_argument("TestWorld: the world has no body to place a vessel over");
    }
    vessel->SetPosition(*body, Radians(lat), Radians(lng), alt);
}

void TestWorld::SetHeading(Vessel* vessel, double degrees) {
    // Sets only the value; unlike VesselBuilder::Heading, it does not mark the heading as known.
    Require(vessel, "vessel")->SetHeading(Radians(degrees));
}

void TestWorld::SetAirspeed(Vessel* vessel, double speed) {
    Require(vessel, "vessel")->SetAirspeed(speed);
}

DisplayDriver TestWorld::Display(Vessel* vessel, int number) {
    return DisplayDriver(&sim_->GetDisplay(*Require(vessel, "vessel"), number));
}

DisplayDriver TestWorld::Open(Vessel* vessel, int number, std::string_view mode) {
    DisplayDriver display = Display(vessel, number);
    // The driver is returned even if opening fails; the failure is already recorded by then.
    display.Open(mode);
    return display;
}

std::string TestWorld::AnnotationText(Vessel* vessel) const {
    return world_->AnnotationTextOf(*Require(vessel, "vessel"));
}

std::string TestWorld::FocusAnnotationText() const {
    const Vessel* focus = world_->Focus();
    return focus != nullptr ? world_->AnnotationTextOf(*focus) : "";
}

std::string TestWorld::AnnotationTextAt(int n) const {
    const auto& notes = world_->Annotations();
    // Deleted notes keep their index and read as "". With notes A, a deleted one and C, index 2
    // gives C here, while AnnotationTexts leaves the deleted one out and has C at index 1.
    if (n < 0 || n >= static_cast<int>(notes.size()) ||
        notes[static_cast<std::size_t>(n)]->Deleted()) {
        return "";
    }
    return notes[static_cast<std::size_t>(n)]->Text();
}

std::vector<std::string> TestWorld::AnnotationTexts() const {
    std::vector<std::string> texts;
    for (const auto& note : world_->Annotations()) {
        if (!note->Deleted()) {
            texts.push_back(note->Text());
        }
    }
    return texts;
}

}  // namespace zsim::test
