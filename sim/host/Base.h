// A surface base: a reference point on a body's surface with landing pads in index order. Each
// pad has its own equatorial position and may carry a landing transmitter. Whether a pad is
// occupied is the world's business (a vessel landed on it); a pad can also be marked cleared.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "sim/host/Handles.h"

namespace zsim {

// What oapiGetBasePadStatus reports for a pad.
constexpr int kPadFree = 0;
constexpr int kPadOccupied = 1;
constexpr int kPadCleared = 2;

class Body;
class NavTransmitter;

struct Pad {
    double lat = 0.0;  // radians
    double lng = 0.0;  // radians
    NavTransmitter* ils = nullptr;
    bool cleared = false;  // reported as cleared (kPadCleared) while no vessel stands on it
};

class Base : public OrbiterObject {
public:
    Base(Body& body, std::string name, double lat, double lng);

    Body& GetBody() const { return *body_; }
    const std::string& Name() const { return name_; }
    double Lat() const { return lat_; }
    double Lng() const { return lng_; }
    // Bases lie on the surface: their radius is the body's mean radius.
    double Radius() const;
    // Computed once: bodies keep their position and bases their place.
    VECTOR3 GlobalPos() const { return globalPos_; }

    // Appends a pad at the given position and returns its index.
    int AddPad(double lat, double lng);
    // Position of a pad given as metres north and east of the base's reference point.
    void PadOffset(double north, double east, double& lat, double& lng) const;
    int PadCount() const { return static_cast<int>(pads_.size()); }
    bool HasPad(int index) const { return index >= 0 && index < PadCount(); }
    const Pad& PadAt(int index) const { return pads_.at(static_cast<std::size_t>(index)); }
    Pad& PadAt(int index) { return pads_.at(static_cast<std::size_t>(index)); }
    VECTOR3 PadGlobalPos(int index) const;

private:
    Body* body_;
    std::string name_;
    double lat_;
    double lng_;
    std::vector<Pad> pads_;
    VECTOR3 globalPos_;
};

}  // namespace zsim
