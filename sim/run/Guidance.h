// Where a pilot flying by hand is guided to, for the terminal's `play` and the cockpit page
// alike: the pad the tower assigned ("cleared for Approach to Landing Pad N"), else the pad or
// base selected on the main page, else the nearest base; with the bearing and distance to it and
// the vertical speed. Fed with what the pilot hears and sees, as a pilot knows it.
#pragma once

#include <string>

namespace zsim {

class Display;
class ScenarioRun;
class Vessel;

class Guidance {
public:
    // A text addressed to the vessel guided, from `station`: a pad assigned ("cleared for
    // Approach to Landing Pad N", "cleared for Landing on Pad N"), or the touchdown that ends
    // the assignment.
    void Hear(const std::string& station, const std::string& text);
    // What the vessel's Traffic Control main page shows selected; remembered while other pages
    // are shown.
    void Read(const zsim::Display& display);
    // "to Alpha pad 1 (assigned)  brg 093  dist 1.23 km  vs -2.0 m/s"
    std::string Line(const ScenarioRun& run, const zsim::Vessel& vessel) const;

    const std::string& AssignedBase() const { return assignedBase_; }
    int AssignedPad() const { return assignedPad_; }  // from 0; -1 for none
    const std::string& SelectedBase() const { return selectedBase_; }

private:
    std::string assignedBase_;
    int assignedPad_ = -1;
    std::string selectedBase_;
    int selectedPad_ = -1;
};

// "NAV1 110.10 ILS Alpha pad 1 in range  NAV2 108.00 no signal"
std::string NavLine(ScenarioRun& run, const zsim::Vessel& vessel);

}  // namespace zsim
