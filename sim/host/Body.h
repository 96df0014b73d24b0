// A celestial body (planet or moon; the host reports both as planets): a sphere of fixed mean
// radius at a fixed global position, carrying surface bases in index order.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "sim/host/Handles.h"

namespace zsim {

class Base;

class Body : public OrbiterObject {
public:
    Body(std::string name, double radius, const VECTOR3& position);

    const std::string& Name() const { return name_; }
    double Radius() const { return radius_; }
    const VECTOR3& Position() const { return position_; }

    const std::vector<Base*>& Bases() const { return bases_; }
    // Called by the world when it adds a base on this body.
    void AttachBase(Base* base) { bases_.push_back(base); }

    // Global position of a point given in this body's equatorial frame.
    VECTOR3 GlobalFromEqu(double lat, double lng, double radius) const;

private:
    std::string name_;
    double radius_;
    VECTOR3 position_;
    std::vector<Base*> bases_;
};

}  // namespace zsim
