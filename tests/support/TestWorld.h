// The harness every test of the stand-in host and the modules uses: a world built in a few lines,
// modules loaded as the simulator loads them, time run forward, vessels flown, displays read and
// pressed, and the radio transcript.
//
// Sections: building the world; modules; time; flying; displays; annotations; radio.
// Angles are degrees, distances metres, speeds metres per second, times seconds of simulation.
//
//   TempRoot root("landing");
//   root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
//   TestWorld w;                                   // empty; or TestWorld w(TestWorld::kDefault)
//   auto earth = w.AddBody("Earth", 6371000);
//   auto alpha = w.AddBase(earth, "Alpha", 28.5, -80.6).Pad(0, -150, 110.10).Pad(0, -50, 110.20);
//   auto v = w.AddVessel("GL-01").At(earth, 28.5, -81.0, 2000).Heading(90).Airspeed(150)
//                .Class("DeltaGlider").NavReceivers(2).Transponder(112.50).Focus();
//   w.LoadModule(root.ZentrelPath());
//   w.Start();                                     // opens the render viewport
//   auto mfd = w.Open(v, 1, "Traffic Control");
//   w.RunFor(10);
//   EXPECT_THAT(mfd.Text(), HasSubstr("Communicating"));
//   mfd.Press('1');
//   ASSERT_TRUE(w.RunUntil([&] { return w.Radio().Heard("Roger GL-01"); }, 30));
//
// Keys and buttons reach the mode at once; what they change is drawn in the display pass of the
// next step (as in the simulator, input comes before the step and drawing after it), so read
// the display after Step() or RunFor(). Redraw() draws at once when a test needs to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "sim/host/Display.h"
#include "sim/host/Simulation.h"
#include "sim/host/World.h"
#include "tests/support/RadioLog.h"

namespace zsim::test {

class TestWorld;

class BaseBuilder {
public:
    BaseBuilder(TestWorld& world, Base* base) : world_(&world), base_(base) {}
    // A pad `north` and `east` metres from the base's reference point; ILS in MHz, 0 for none.
    BaseBuilder& Pad(double north, double east, double ilsMHz = 0.0);
    // A pad at an absolute position.
    BaseBuilder& PadAt(double lat, double lng, double ilsMHz = 0.0);

    Base* get() const { return base_; }
    operator Base*() const { return base_; }
    Base* operator->() const { return base_; }
    OBJHANDLE Handle() const { return base_; }

private:
    TestWorld* world_;
    Base* base_;
};

class VesselBuilder {
public:
    VesselBuilder(TestWorld& world, Vessel* vessel) : world_(&world), vessel_(vessel) {}
    VesselBuilder& At(Body* body, double lat, double lng, double alt);
    VesselBuilder& Heading(double degrees);
    VesselBuilder& HeadingUnknown();
    VesselBuilder& Airspeed(double speed);
    VesselBuilder& VerticalSpeed(double speed);
    VesselBuilder& Class(const char* className);  // null: no class name
    VesselBuilder& NoFocus();                     // cannot take the input focus
    VesselBuilder& NavReceivers(int count);
    VesselBuilder& Transponder(double mhz);
    VesselBuilder& Dock(double idsMHz = 0.0);  // a docking port; IDS in MHz, 0 for none
    // Landed on a pad (0-based index) of a base.
    VesselBuilder& LandedAt(Base* base, int pad);
    // Gives it the focus (tells the loaded modules when the viewport is open).
    VesselBuilder& Focus();

    Vessel* get() const { return vessel_; }
    operator Vessel*() const { return vessel_; }
    Vessel* operator->() const { return vessel_; }
    OBJHANDLE Handle() const { return vessel_; }
    VESSEL* Interface() const { return vessel_->Interface(); }

private:
    TestWorld* world_;
    Vessel* vessel_;
};

// A handle on one display of a vessel; cheap to copy.
class DisplayDriver {
public:
    explicit DisplayDriver(Display* display) : display_(display) {}

    Display& Get() const { return *display_; }
    // `recall` / `store`: re-created or closed for a view change, so the mode's RecallStatus
    // runs after it is created, or its StoreStatus before it is destroyed.
    bool Open(std::string_view mode, bool recall = false);
    void Close(bool store = false);
    bool IsOpen() const { return display_->IsOpen(); }
    const std::string& ModeName() const { return display_->ModeName(); }

    // A key by character ('G', '1', '[') or by name ("Return", "Escape"); returns the mode's
    // answer. Fails the test when the key is unknown.
    bool Press(char c);
    bool Press(std::string_view key);
    bool PressKey(DWORD code);
    // Button 0 to 11, left button down.
    bool Button(int button);
    // Draws now (normally the next step does).
    void Redraw();

    std::vector<std::string> Rows() const;
    // Row n (0-based), trailing spaces trimmed; "" outside the display.
    std::string Row(int n) const;
    std::string Text() const;
    bool Contains(std::string_view text) const;
    // Colour of the cell at row, column.
    COLORREF ColourAt(int row, int column) const;
    std::vector<std::string> ButtonLabels() const;
    std::string Label(int button) const;

private:
    Display* display_;
};

struct TrackPoint {
    double lat = 0.0;
    double lng = 0.0;
    double alt = 0.0;
    double heading = 0.0;
    double airspeed = 0.0;
};

class TestWorld {
public:
    enum DefaultTag { kDefault };

    TestWorld();                     // an empty world
    explicit TestWorld(DefaultTag);  // the default world of sim/host/DefaultWorld.h
    ~TestWorld();                    // closes displays, closes the viewport, unloads the modules
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    zsim::World& World() { return *world_; }
    zsim::Simulation& Sim() { return *sim_; }

    // ---- building the world ----------------------------------------------------------------
    Body* AddBody(const std::string& name, double radius, double x = 0, double y = 0, double z = 0);
    BaseBuilder AddBase(Body* body, const std::string& name, double lat, double lng);
    // A vessel that can take focus, has no class name, no radios, stands at (0, 0) on the first
    // body (if any) until placed.
    VesselBuilder AddVessel(const std::string& name);
    Body* FindBody(std::string_view name) const;
    Base* FindBase(std::string_view name) const;
    Vessel* FindVessel(std::string_view name) const;
    void Seed(unsigned long long seed);

    // ---- modules ---------------------------------------------------------------------------
    // Loads a module by path (InitModule runs); fails the test with the loader's message and
    // returns null when it cannot. Modules with a diagnostics export get the radio log attached.
    Plugin* LoadModule(const std::string& path);
    void Start();  // opcOpenRenderViewport
    void Stop();   // opcCloseRenderViewport
    // The next session, as a simulator starts another scenario with its plug-ins loaded: displays
    // and viewport close, and a fresh world (empty, or the default world) replaces this one; the
    // modules stay loaded and Start() opens the viewport on the new world. Pointers into the old
    // world stay valid (it lives until the TestWorld goes) but its handles answer null.
    void NewSession();
    void NewSession(DefaultTag);

    // ---- time ------------------------------------------------------------------------------
    void SetStep(double dt);
    void Step();
    void RunFor(double seconds);
    bool RunUntil(const std::function<bool()>& predicate, double timeout);
    // RunUntil with the display drawn before every test of the predicate, for what a page shows;
    // a timeout fails the test with the display's text and the radio log.
    bool RunUntilShown(DisplayDriver& display, const std::function<bool()>& predicate,
                       double timeout);
    double Time() const;

    // ---- flying ----------------------------------------------------------------------------
    void SetFocus(Vessel* vessel);
    // Positions from a function of the time since the track started.
    void Track(Vessel* vessel, std::function<TrackPoint(double t)> track);
    // Flies a great circle toward a point at `speed`, heading kept on the bearing; stops there.
    void FlyToward(Vessel* vessel, double lat, double lng, double alt, double speed);
    // Flies to a pad (0-based) at `speed`, descending to it, and lands on it.
    void FlyToPad(Vessel* vessel, Base* base, int pad, double speed, double climbRate = 20.0);
    // Keeps flying along the heading at the airspeed.
    void Cruise(Vessel* vessel);
    // Stops whatever drives the vessel; it stays where it is.
    void Hold(Vessel* vessel);
    void Land(Vessel* vessel, Base* base, int pad);
    void LiftOff(Vessel* vessel, double alt = 10.0);
    // Places the vessel at once (degrees, metres); keeps its driver.
    void Place(Vessel* vessel, double lat, double lng, double alt);
    void SetHeading(Vessel* vessel, double degrees);
    void SetAirspeed(Vessel* vessel, double speed);

    // ---- displays --------------------------------------------------------------------------
    // number 1 (left) or 2 (right)
    DisplayDriver Display(Vessel* vessel, int number);
    // Opens a display on a mode by name; fails the test when it cannot.
    DisplayDriver Open(Vessel* vessel, int number, std::string_view mode);

    // ---- annotations -----------------------------------------------------------------------
    // Texts of the live annotations the vessel owns (created while the host was calling on its
    // behalf), joined.
    std::string AnnotationText(Vessel* vessel) const;
    std::string FocusAnnotationText() const;
    // Text of annotation n in creation order ("" when there is none).
    std::string AnnotationTextAt(int n) const;
    std::vector<std::string> AnnotationTexts() const;

    // ---- radio -----------------------------------------------------------------------------
    RadioLog& Radio() { return radio_; }

private:
    std::unique_ptr<zsim::World> world_;
    std::unique_ptr<zsim::Simulation> sim_;
    RadioLog radio_;
    // Worlds of earlier sessions, kept until the modules are gone (Simulation::ReplaceWorld).
    std::vector<std::unique_ptr<zsim::World>> retired_;
};

}  // namespace zsim::test
