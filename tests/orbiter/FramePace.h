// The least wall time a frame of the simulator may take in the runs, so that its displays redraw
// by simulation time alone.
//
// The simulator redraws a display once InstrumentUpdateInterval (1 s) of simulation time has
// passed since the last redraw, but also never sooner than 0.1 s of wall time after it (its
// "10 Hz" cap, Instrument::Update). A frame is one fixed step, so in a run drawn faster than that
// cap allows (a small window, the light render settings) the cap, not the simulation's clock,
// would decide at which step a page is redrawn and so when the pilot reads it: at 25 frames a
// second and steps of 1 s, every third redraw would be skipped, and by how many depends on the
// machine's load. Holding every frame to at least FrameFloor(step) of wall time keeps the cap
// from ever binding: the frames between two redraws due by simulation time always take more than
// 0.1 s together.
#pragma once

namespace zsim::orbiter {

constexpr double kRedrawInterval = 1.0;  // simulation seconds between a display's redraws
constexpr double kRedrawCap = 0.1;       // wall seconds at least between two redraws

// Wall seconds a frame of `step` simulation seconds takes at least (0 for no step): the cap
// spread over the frames of one redraw interval, with a quarter to spare for the time between
// the simulator reading its clock and the driver's pre-step.
double FrameFloor(double step);

}  // namespace zsim::orbiter
