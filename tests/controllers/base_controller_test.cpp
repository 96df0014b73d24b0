// The base tower's landing-pad register: the one-time scan and the assignment rules.
#include <gtest/gtest.h>

#include <string>

#include "controller_module/controllers/CTrafficControllerBase.h"
#include "library/commands/CmdInitialiseContact.h"
#include "tests/controllers/ControllerFixture.h"

namespace {

// Lets a test lay out the register directly.
class PadTower : public CTrafficControllerBase {
public:
    using CTrafficControllerBase::CTrafficControllerBase;
    using CTrafficControllerBase::padOccupants;
};

class BaseControllerTest : public ctest::ControllerTest {
protected:
    BaseControllerTest() {
        third = w.AddVessel("SH-03").At(earth, 28.6, -80.6, 3000);
        stranger = w.AddVessel("Cargo-7").At(earth, 28.4, -80.6, 800);
        tower = Make<PadTower>(alpha, 118.0f);
        for (zsim::Vessel* v : {flyer, lander, third}) {
            SignOn(v);
        }
    }

    void SignOn(zsim::Vessel* v) {
        ctest::FakeVesselController* vessel = main.AddVessel(v->Interface(), tower->GetChannel());
        Corvex::Commands::CmdInitialiseContact request;
        request.sender = vessel;
        tower->HandleContactRequest(&request);
    }

    // 'A' the asking vessel (signed on), 'B' and 'C' others signed on, 'N' one that is not, '.'
    // free.
    VESSEL* Letter(char c) const {
        switch (c) {
            case 'A':
                return flyer->Interface();
            case 'B':
                return lander->Interface();
            case 'C':
                return third->Interface();
            case 'N':
                return stranger->Interface();
            default:
                return nullptr;
        }
    }

    void Lay(const std::string& layout) {
        tower->padOccupants.clear();
        for (char c : layout) {
            tower->padOccupants.push_back(Letter(c));
        }
    }

    std::string Layout() const {
        std::string layout;
        for (VESSEL* v : tower->padOccupants) {
            char c = '.';
            for (char letter : std::string("ABCN")) {
                if (v != nullptr && v == Letter(letter)) {
                    c = letter;
                }
            }
            layout += c;
        }
        return layout;
    }

    zsim::Vessel* third;
    zsim::Vessel* stranger;
    PadTower* tower;
};

TEST_F(BaseControllerTest, ScansThePadsInItsFirstStepAfterOneSecond) {
    zsim::Base* empty = w.AddBase(earth, "Empty", 30.0, -81.0);
    auto* padless = Make<PadTower>(empty, 119.0f);
    w.SetStep(0.25);
    w.RunFor(1.0);  // steps at 0.25, 0.5, 0.75 and 1.0: not yet
    EXPECT_TRUE(tower->IsPadScanPending());
    EXPECT_TRUE(tower->padOccupants.empty());
    w.Step();  // 1.25
    EXPECT_FALSE(tower->IsPadScanPending());
    // GL-02 stands on the pad with port index 3 (the pilot calls it pad 4).
    EXPECT_EQ(Layout(), "...B");
    // A base without pads keeps an empty register, and no pad is ever assigned there.
    EXPECT_FALSE(padless->IsPadScanPending());
    EXPECT_TRUE(padless->padOccupants.empty());
}

struct AssignRow {
    const char* before;
    char asking;
    int expected;
    const char* after;
};

TEST_F(BaseControllerTest, AssignPadGivesAHeldPadOrTheLowestFreeOne) {
    const AssignRow rows[] = {
        {"....", 'A', 0, "A..."},   // first free
        {"B.C.", 'A', 1, "BAC."},   // 0 and 2 taken: the pilot is told pad 2
        {".B..", 'A', 0, "AB.."},   // 0 and 2 free: the lower one
        {"...A", 'A', 3, "...A"},   // keeps the pad it has, though 0 is free
        {"BCBC", 'A', -1, "BCBC"},  // all taken: nothing recorded
        {"....", 'N', -1, "...."},  // not under control: nothing recorded
        {"", 'A', -1, ""},          // register not built yet
    };
    for (const AssignRow& row : rows) {
        Lay(row.before);
        EXPECT_EQ(tower->AssignPad(Letter(row.asking)), row.expected)
            << row.before << " " << row.asking;
        EXPECT_EQ(Layout(), row.after) << row.before << " " << row.asking;
        // Asking again gives the same answer and changes nothing more.
        EXPECT_EQ(tower->AssignPad(Letter(row.asking)), row.expected) << row.before << " again";
        EXPECT_EQ(Layout(), row.after);
    }
}

struct ReleaseRow {
    const char* before;
    char vessel;
    int found;  // FindPadOf before the release
    const char* after;
};

TEST_F(BaseControllerTest, FindPadOfAndReleasePad) {
    const ReleaseRow rows[] = {
        {"BA..", 'A', 1, "B..."},  {"A..A", 'A', 0, "...A"},  // the first entry only
        {"B...", 'A', -1, "B..."},                            // holds none
        {"N...", 'N', 0, "N..."},                             // not under control: left alone
        {"B...", '.', -1, "B..."},                            // no vessel holds the free entries
    };
    for (const ReleaseRow& row : rows) {
        Lay(row.before);
        EXPECT_EQ(tower->FindPadOf(Letter(row.vessel)), row.found)
            << row.before << " " << row.vessel;
        tower->ReleasePad(Letter(row.vessel));
        EXPECT_EQ(Layout(), row.after) << row.before << " " << row.vessel;
    }
}

}  // namespace
