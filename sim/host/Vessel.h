// The stand-in's own record of a vessel (modules see it through the VESSEL interface of
// host/VesselAPI.h, which this record owns).
//
// The state is deliberately simple: a position given as latitude, longitude and altitude over
// a body, a heading, airspeed and vertical speed, a flight status, and the base and pad it is
// landed on. Whatever moves the vessel (a scripted track, a flight model) writes this state
// between steps; every query a module makes is answered from it. Setters that modules can
// observe (tuning, flight status) announce the change through the world's signals.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "library/util/FlightStatus.h"
#include "sim/host/Handles.h"

class VESSEL;

namespace zsim {

class Annotation;
class Base;
class Body;
class Display;
class NavTransmitter;
class World;

struct Dock : public OrbiterDock {
    const class Vessel* vessel = nullptr;
    NavTransmitter* ids = nullptr;
};

struct VesselState {
    const Body* body = nullptr;          // the body lat, lng and alt refer to
    double lat = 0.0;                    // radians
    double lng = 0.0;                    // radians
    double alt = 0.0;                    // metres above the body's mean radius
    double heading = 0.0;                // radians, 0 north, clockwise
    bool headingKnown = true;            // false: oapiGetHeading fails for this vessel
    double airspeed = 0.0;               // m/s
    double verticalSpeed = 0.0;          // m/s, positive up
    int status = kFlightStatusInFlight;  // kFlightStatusLanded or not
    bool docked = false;                 // adds kFlightStatusDocked to the reported flags
    const Base* base = nullptr;          // set while landed on a pad
    int pad = -1;                        // pad index at `base`, -1 when not on a pad
};

class Vessel : public OrbiterObject {
public:
    Vessel(World& world, std::string name, std::optional<std::string> className, bool enableFocus);
    ~Vessel() override;

    World& GetWorld() const { return *world_; }
    const std::string& Name() const { return name_; }
    // The name as the VESSEL interface hands it out (a stable, terminated buffer).
    char* NameBuffer() { return name_.data(); }
    const std::optional<std::string>& ClassName() const { return className_; }
    char* ClassNameBuffer() { return className_ ? className_->data() : nullptr; }
    void SetClassName(std::optional<std::string> className) { className_ = std::move(className); }
    bool EnableFocus() const { return enableFocus_; }
    void SetEnableFocus(bool enable) { enableFocus_ = enable; }

    VESSEL* Interface() const { return interface_.get(); }

    // ---- state -----------------------------------------------------------------------------
    const VesselState& State() const { return state_; }
    // Places the vessel over a body; an airborne vessel stays airborne.
    void SetPosition(const Body& body, double lat, double lng, double alt);
    void SetHeading(double heading);
    void SetHeadingKnown(bool known) { state_.headingKnown = known; }
    void SetAirspeed(double airspeed) { state_.airspeed = airspeed; }
    void SetVerticalSpeed(double speed) { state_.verticalSpeed = speed; }
    // Puts the vessel on a pad of a base: at the pad's position, altitude 0, at rest, landed.
    void LandOnPad(const Base& base, int pad);
    // Landed where it is (no pad): altitude 0, at rest.
    void LandHere();
    // Leaves the ground: airborne at the given altitude; the pad is free again.
    void LiftOff(double alt);
    // The flags GetFlightStatus reports: kFlightStatusLanded, and kFlightStatusDocked.
    void SetFlightStatus(int status);

    // Global position, metres; cached until the state changes.
    const VECTOR3& GlobalPos() const;

    // ---- radios ----------------------------------------------------------------------------
    void SetNavReceiverCount(int count);
    int NavReceiverCount() const { return static_cast<int>(navChannels_.size()); }
    int NavChannel(int receiver) const;
    // False for a receiver the vessel does not have or a channel outside 0 to 639.
    bool SetNavChannel(int receiver, int channel);

    NavTransmitter* Transponder() const { return transponder_; }
    void SetTransponder(NavTransmitter* transponder) { transponder_ = transponder; }
    bool SetTransponderChannel(int channel);

    int DockCount() const { return static_cast<int>(docks_.size()); }
    Dock* DockAt(int index) const;
    Dock& AddDock();

    // ---- displays --------------------------------------------------------------------------
    // Display 0 is the left, 1 the right multi-function display.
    Display& GetDisplay(int index) const;

    // ---- annotations (kept by the world) ---------------------------------------------------
    // The live annotations the vessel owns, in creation order.
    const std::vector<Annotation*>& Notes() const { return notes_; }
    // Changes, to a number the world gave no other change, whenever one of them is made,
    // deleted or given another text: a reader that asks every look keeps the text it has while
    // this stays.
    std::uint64_t NotesVersion() const { return notesVersion_; }

private:
    friend class World;

    World* world_;
    std::string name_;
    std::optional<std::string> className_;
    bool enableFocus_;
    VesselState state_;
    mutable VECTOR3 gpos_{0, 0, 0};
    mutable bool gposValid_ = false;
    std::vector<int> navChannels_;
    NavTransmitter* transponder_ = nullptr;
    std::vector<std::unique_ptr<Dock>> docks_;
    std::array<std::unique_ptr<Display>, 2> displays_;
    std::unique_ptr<VESSEL> interface_;
    // The world keeps these through the calling context, which names the vessel const; they go
    // with the vessel.
    mutable std::vector<Annotation*> notes_;
    mutable std::uint64_t notesVersion_ = 0;

    void Moved() { gposValid_ = false; }
};

}  // namespace zsim
