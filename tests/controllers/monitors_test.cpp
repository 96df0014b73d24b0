// The threshold monitors' compare rules, and the course deviation folded into 0..180 degrees.
#include <gtest/gtest.h>

#include <memory>

#include "controller_module/controllers/CMonitorVesselDistanceFromController.h"
#include "controller_module/controllers/CTaskMonitorVesselCourseToEquPos.h"
#include "controller_module/controllers/CTaskMonitorVesselHeight.h"
#include "controller_module/controllers/CTaskMonitorVesselSpeed.h"
#include "controller_module/controllers/CTrafficControllerBase.h"
#include "tests/controllers/ControllerFixture.h"

namespace {

// The tables are in degrees while the course monitor takes radians. The shortened pi is off by
// about 3e-15, far below the 1e-9 degree tolerance used for the deviations.
constexpr double kRadPerDeg = 3.14159265358979 / 180.0;

enum class Measure { kHeight, kSpeed, kDistance };

// One threshold check. The measure picks both the monitor class and the vessel property that
// receives the value, so value and threshold share a unit within a row.
struct CompareRow {
    Measure measure;
    double value;
    double threshold;
    int mode;
    bool expected;
};

class MonitorTest : public ctest::ControllerTest {
protected:
    // The tower stands on the base the rows place the vessel above, which lets a distance be set
    // simply as an altitude.
    MonitorTest() { tower = Make<CTrafficControllerBase>(zero, 118.0f); }
    CTrafficControllerBase* tower;
};

TEST_F(MonitorTest, ComparesStrictlyAboveInMode1AndBelowInMode2) {
    // Equality is false in mode 1 and in mode 2, so both comparisons are strict. The rows with
    // modes 0 and 3 use values that would satisfy mode 1 or mode 2, and still expect false.
    const CompareRow rows[] = {
        {Measure::kHeight, 500.0, 500.0, 1, false},
        {Measure::kHeight, 500.0, 500.0, 2, false},
        {Measure::kHeight, 501.0, 500.0, 1, true},
        {Measure::kHeight, 499.0, 500.0, 2, true},
        {Measure::kHeight, 499.0, 500.0, 1, false},
        {Measure::kHeight, 501.0, 500.0, 0, false},
        {Measure::kHeight, 499.0, 500.0, 3, false},
        {Measure::kSpeed, 100.0, 100.0, 1, false},
        {Measure::kSpeed, 100.5, 100.0, 1, true},
        {Measure::kSpeed, 99.5, 100.0, 2, true},
        {Measure::kSpeed, 100.5, 100.0, 2, false},
        {Measure::kDistance, 135001.0, 135000.0, 1, true},
        {Measure::kDistance, 135000.0, 135000.0, 1, false},
    };
    for (const CompareRow& row : rows) {
        // Straight above the base on the equator: altitude and distance are the same number.
        w.Place(flyer, 0.0, 0.0, row.measure == Measure::kSpeed ? 1000.0 : row.value);
        // The flyer is shared by all rows, so the airspeed is written every time and a speed row
        // leaves nothing behind for a later one.
        w.SetAirspeed(flyer, row.measure == Measure::kSpeed ? row.value : 0.0);
        // Starting from the opposite of the expected result proves that the monitor writes the
        // flag in both directions; one that left it untouched would fail every row.
        bool flag = !row.expected;
        // Declared after the flag, the monitor is destroyed before it, so the pointer it was given
        // never dangles.
        std::unique_ptr<Corvex::Tasks::CTaskMonitorThreshold> monitor;
        switch (row.measure) {
            case Measure::kHeight:
                monitor = std::make_unique<CTaskMonitorVesselHeight>(
                    tower, nullptr, row.threshold, &flag, row.mode, flyer->Interface());
                break;
            case Measure::kSpeed:
                monitor = std::make_unique<CTaskMonitorVesselSpeed>(
                    tower, nullptr, row.threshold, &flag, row.mode, flyer->Interface());
                break;
            case Measure::kDistance:
                monitor = std::make_unique<Corvex::Tasks::CMonitorVesselDistanceFromController>(
                    tower, nullptr, row.threshold, &flag, row.mode, flyer->Interface());
                break;
        }
        monitor->Execute();
        EXPECT_EQ(flag, row.expected)
            << static_cast<int>(row.measure) << " " << row.value << " mode " << row.mode;
        // Threshold monitors cannot be duplicated: a caller of Clone has to cope with null.
        EXPECT_EQ(monitor->Clone(), nullptr);
    }
}

struct DeviationRow {
    double bearing;  // degrees
    double heading;
    double deviation;
};

// Folded: a vessel flying 001 toward a bearing of 359 is 2 degrees off, not 358.
TEST(CourseDeviation, IsTheSmallerAngleBetweenBearingAndHeading) {
    // Swapped pairs show that the order of the arguments does not matter. For 270 and 45 the plain
    // difference is 225, which folds to 360 - 225 = 135; 180 is the largest result and stays as it
    // is.
    const DeviationRow rows[] = {
        {90.0, 80.0, 10.0},  {80.0, 90.0, 10.0},   {359.0, 1.0, 2.0}, {1.0, 359.0, 2.0},
        {0.0, 180.0, 180.0}, {10.0, 200.0, 170.0}, {0.0, 0.0, 0.0},   {270.0, 45.0, 135.0},
    };
    for (const DeviationRow& row : rows) {
        // Static, so no vessel or monitor is needed. The angles go in as radians and the result
        // comes back in degrees.
        EXPECT_NEAR(CTaskMonitorVesselCourseToEquPos::Deviation(row.bearing * kRadPerDeg,
                                                                row.heading * kRadPerDeg),
                    row.deviation, 1e-9)
            << row.bearing << " vs " << row.heading;
    }
}

struct CourseRow {
    double targetLat;  // degrees; the vessel is at (0, 0)
    double targetLng;
    double heading;  // degrees, or a negative value: the host cannot tell
    double threshold;
    int mode;
    bool expected;
};

TEST_F(MonitorTest, CourseMonitorComparesTheDeviationFromTheBearingToItsTarget) {
    const CourseRow rows[] = {
        {0.0, 5.0, 80.5, 10.0, 1, false},  // bearing 90, 9.5 off
        {0.0, 5.0, 80.5, 10.0, 2, true},
        {0.0, 5.0, 79.0, 10.0, 1, true},  // 11 off
        {0.0, 5.0, 79.0, 10.0, 2, false},
        {5.0, 0.0, 359.0, 10.0, 1, false},  // bearing 0, heading 359: 1 off
        {5.0, 0.0, 359.0, 10.0, 2, true},
        {0.0, 5.0, -1.0, 10.0, 1, false},  // no heading: false in every mode
        {0.0, 5.0, -1.0, 10.0, 2, false},
    };
    for (const CourseRow& row : rows) {
        // The position stays fixed, so the bearing depends on the row's target alone.
        w.Place(flyer, 0.0, 0.0, 1000.0);
        // Whether the heading is known persists on the shared flyer, so both branches set it;
        // otherwise a row without a heading would affect the rows after it.
        if (row.heading < 0.0) {
            flyer->SetHeadingKnown(false);
        } else {
            flyer->SetHeadingKnown(true);
            w.SetHeading(flyer, row.heading);
        }
        // For the rows without a heading the flag starts true, so the monitor must actively clear
        // it rather than just skip the comparison.
        bool flag = !row.expected;
        CTaskMonitorVesselCourseToEquPos monitor(tower, nullptr, row.threshold, &flag, row.mode,
                                                 flyer->Interface(), row.targetLat * kRadPerDeg,
                                                 row.targetLng * kRadPerDeg, 6371000.0);
        monitor.Execute();
        EXPECT_EQ(flag, row.expected) << row.targetLat << "," << row.targetLng << " heading "
                                      << row.heading << " mode " << row.mode;
    }
}

}  // namespace
