// The explorer's axes: controller kinds, situations of the vessel, request codes.
#include "tools/explorer/Matrix.h"

namespace explorer {

// The two flags say whether the base has a tower and a ground controller; Build writes the
// two-module configuration from them, while the single-module one always gets both. The last field
// picks the controller the vessel tunes to and its range. Each two-module kind with target "tower"
// is flown a second time with every pad taken.
const std::vector<Kind> kKinds = {
    {"planet", "Planet controller", Variant::kTwoModules, true, true, "planet"},
    {"tower-ground", "Tower with ground", Variant::kTwoModules, true, true, "tower"},
    {"tower", "Tower only", Variant::kTwoModules, true, false, "tower"},
    {"ground", "Ground only", Variant::kTwoModules, false, true, "ground"},
    {"single-planet", "Single-module variant: planet", Variant::kSingleModule, true, true,
     "planet"},
    {"single-tower", "Single-module variant: tower", Variant::kSingleModule, true, true, "tower"},
    {"single-ground", "Single-module variant: ground", Variant::kSingleModule, true, true,
     "ground"},
};

// Each id must match the string Line passes to Checkpoint or Unreached, because it is part of the
// result's file name; an unmatched one is reported as a setup failure. The order here is that of
// the results, not of the flight: "beforeContact" is flown first.
const std::vector<Situation> kSituations = {
    {"beyond", "beyond range"},
    {"far", "in range, airborne far out"},
    {"w10", "within 10 km"},
    {"w5", "within 5 km"},
    {"w500", "within 500 m"},
    {"overAssigned", "hovering over its assigned pad"},
    {"overOther", "hovering over another pad"},
    {"landedAssigned", "landed on its assigned pad"},
    {"landedOther", "landed on another pad"},
    {"landedOff", "landed off any pad"},
    {"below5", "airborne below 5 m"},
    {"beforeContact", "before contact"},
    {"signedOn", "signed on"},
    {"signedOff", "signed off"},
    {"left", "after leaving the airspace"},
    {"holding", "holding for a pad"},
};

// The codes of the two-module build first; the single-module variant's own three after them.
const std::vector<Request> kRequests = {
    {"CNTC", false}, {"SO", false},  {"ACLR", true},  {"DCLR", true},
    {"RDIR", true},  {"RDIS", true}, {"SNAV", false}, {"SXND", false},
    {"SCOM", false}, {"AP", false},  {"CNC", false},  {"DClB", true},
};

}  // namespace explorer
