// Displays: opening a mode through its message procedure, the drawing surface and its text, key
// and button delivery, labels, redraws on invalidation and at the refresh interval, and closing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrbiterAPI.h"
#include "sim/host/DrawingSurface.h"
#include "sim/host/TextRenderer.h"
#include "tests/support/TestWorld.h"

using ::testing::HasSubstr;
using zsim::test::TestWorld;

namespace {

// Two vessels sit 100 m above the equator, GL-02 0.1 degrees (about 11 km) east of GL-01, which
// holds the focus. The tests watch the loaded plugin from two sides: what its mode draws on a
// display and what it writes in its own log.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load ends SetUp fatally, so gtest skips the test body and Log() does not meet a
        // null plugin.
        plugin = w.LoadModule(TEST_PLUGIN_PATH);
        ASSERT_NE(plugin, nullptr);
        w.Start();
    }

    // Calls the plugin's exported function and copies the characters into a string, so a result
    // taken earlier keeps its value while the log grows. The cast must match the export's real
    // signature, as nothing checks it.
    std::string Log() const {
        auto log = reinterpret_cast<const char* (*)()>(plugin->FindExport("testPluginLog"));
        return log();
    }

    // Declared first because the members below are initialised by calls on it, in declaration
    // order.
    TestWorld w;
    zsim::Body* earth = w.AddBody("Earth", 6371000);
    zsim::Vessel* gl01 = w.AddVessel("GL-01").At(earth, 0, 0, 100).Focus();
    zsim::Vessel* gl02 = w.AddVessel("GL-02").At(earth, 0, 0.1, 100);
    zsim::Plugin* plugin = nullptr;
};

TEST_F(DisplayTest, OpensThroughTheModesProcedureAndDrawsInTheNextStep) {
    auto mfd = w.Open(gl01, 2, "Test Mode");
    ASSERT_TRUE(mfd.IsOpen());
    EXPECT_THAT(Log(), HasSubstr("opened display 1;mfd-created 400x400 GL-01;"));
    EXPECT_EQ(mfd.Text(), "");  // nothing drawn before the display pass
    w.Step();
    EXPECT_EQ(mfd.Row(0), "Test Mode");
    EXPECT_EQ(mfd.Row(2), " Vessel GL-01");
    EXPECT_EQ(mfd.Row(3), " Key 0 Button -1 Updates 1");
    EXPECT_EQ(mfd.Rows().size(), 25u);
    EXPECT_EQ(mfd.ColourAt(0, 0), zsim::DrawingSurface::kTitleColour);
    EXPECT_EQ(mfd.ColourAt(2, 1), RGB(255, 255, 0));
    ASSERT_EQ(mfd.Get().Surface().Lines().size(), 1u);
    // 64 is 4 * 16, the top edge of row 4, just under the last text row checked above.
    EXPECT_EQ(mfd.Get().Surface().Lines()[0].y1, 64);
    EXPECT_EQ(mfd.Label(0), "INV");
    EXPECT_EQ(mfd.Label(11), "END");
    EXPECT_EQ(mfd.Label(5), "");
    ASSERT_EQ(mfd.Get().ButtonMenu().size(), 12u);
    EXPECT_EQ(mfd.Get().ButtonMenu()[1].line1, "Relabel");
    EXPECT_EQ(mfd.Get().ButtonMenu()[1].selchar, 'B');
}

TEST_F(DisplayTest, UnknownModesAndSizes) {
    zsim::Display& display = w.Display(gl01, 1).Get();
    EXPECT_FALSE(display.Open("No Such Mode"));
    EXPECT_THAT(display.LastError(), HasSubstr("No Such Mode"));
    EXPECT_FALSE(display.IsOpen());

    // The size is set before opening because the mode's object is created with it.
    display.SetSize(300, 200);
    ASSERT_TRUE(display.OpenByKey(OAPI_KEY_T));
    EXPECT_EQ(display.ModeName(), "Test Mode");
    EXPECT_THAT(Log(), HasSubstr("mfd-created 300x200 GL-01"));
    EXPECT_EQ(display.Surface().Columns(), 30);
    // 200 / 16 is 12.5; the half row left at the bottom does not count.
    EXPECT_EQ(display.Surface().Rows(), 12);
}

TEST_F(DisplayTest, KeysAndButtonsReachTheMode) {
    auto mfd = w.Open(gl01, 1, "Test Mode");
    EXPECT_TRUE(mfd.Press('i'));
    EXPECT_FALSE(mfd.Press('Q'));
    EXPECT_FALSE(mfd.Press("Return"));
    EXPECT_TRUE(mfd.Button(3));
    EXPECT_FALSE(mfd.Get().PressButton(4, 0));  // not a button-down event
    EXPECT_FALSE(mfd.Get().PressButton(12));
    w.Step();
    // 28 is the scan code of Return: the mode notes the last key it was offered, even one it
    // declined. Input before the first step adds no extra draw.
    EXPECT_EQ(mfd.Row(3), " Key 28 Button 3 Updates 1");
    EXPECT_THAT(Log(), HasSubstr("button 3;"));
    EXPECT_THAT(Log(), ::testing::Not(HasSubstr("button 4")));
}

TEST_F(DisplayTest, LabelsAreReadAgainWhenTheModeAsks) {
    auto mfd = w.Open(gl01, 1, "Test Mode");
    EXPECT_EQ(mfd.Label(0), "INV");
    mfd.Press('B');
    // No step lies between the key and this check, so the new label does not wait for a redraw.
    EXPECT_EQ(mfd.Label(0), "NEW");
}

TEST_F(DisplayTest, RedrawsWhenInvalidatedAndAtTheRefreshInterval) {
    auto mfd = w.Open(gl01, 1, "Test Mode");
    zsim::Display& display = mfd.Get();
    w.Step();  // t = 0.02: first draw
    EXPECT_EQ(display.RedrawCount(), 1);
    // Reaches t = 0.52, 0.5 s after the draw and short of the initial interval of 1 s.
    w.RunFor(0.5);
    EXPECT_EQ(display.RedrawCount(), 1);
    mfd.Press('I');  // the mode invalidates itself
    EXPECT_EQ(display.RedrawCount(), 1);
    w.Step();  // t = 0.54
    EXPECT_EQ(display.RedrawCount(), 2);
    w.RunFor(0.98);  // t = 1.52: 0.98 s after the last draw
    EXPECT_EQ(display.RedrawCount(), 2);
    w.Step();  // t = 1.54: the interval is up
    EXPECT_EQ(display.RedrawCount(), 3);
    EXPECT_THAT(mfd.Row(3), HasSubstr("Updates 3"));

    display.SetRefreshInterval(0.1);
    // Counted from the draw at 1.54, 1 s holds 50 steps of 0.02 s and 0.1 s is 5 of them: 10 more
    // draws on top of 3.
    w.RunFor(1.0);
    EXPECT_EQ(display.RedrawCount(), 13);
}

TEST_F(DisplayTest, ClosingDestroysTheModeObject) {
    auto mfd = w.Open(gl01, 1, "Test Mode");
    w.Step();
    mfd.Close();
    EXPECT_FALSE(mfd.IsOpen());
    EXPECT_THAT(Log(), HasSubstr("mfd-destroyed;"));
    EXPECT_EQ(mfd.Text(), "");
    EXPECT_FALSE(mfd.Press('I'));

    // Opening a display that shows a mode closes that mode's object first.
    mfd.Open("Test Mode");
    mfd.Open("Test Mode");
    auto count = [](const std::string& text, const std::string& word) {
        int n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + 1)) {
            ++n;
        }
        return n;
    };
    // One object came from w.Open and two from the reopenings. Close destroyed the first and the
    // second reopening the next, so the last one still lives.
    EXPECT_EQ(count(Log(), "mfd-created"), 3);
    EXPECT_EQ(count(Log(), "mfd-destroyed"), 2);
}

TEST_F(DisplayTest, AnnotationsBelongToTheVesselTheHostCalledFor) {
    // The focus stays on GL-01 while GL-02's display is used, so an annotation filed under the
    // focus vessel would show up in the checks below.
    auto mfd = w.Open(gl02, 1, "Test Mode");
    mfd.Press('A');
    EXPECT_EQ(w.AnnotationText(gl02), "hello from the test mode");
    EXPECT_EQ(w.AnnotationText(gl01), "");
    EXPECT_EQ(w.FocusAnnotationText(), "");
    w.SetFocus(gl02);
    EXPECT_EQ(w.FocusAnnotationText(), "hello from the test mode");
    EXPECT_EQ(w.World().Annotations()[0]->FocusAtCreation(), gl01);
}

TEST(DrawingSurface, TextIsClippedToTheGridAndStopsAtATerminator) {
    zsim::DrawingSurface surface(400, 400);
    ASSERT_EQ(surface.Columns(), 40);
    ASSERT_EQ(surface.Rows(), 25);
    surface.Text(35 * 10, 16, "0123456789", 10);  // runs off the right edge
    // -20 is two cells left of the edge, so a and b are lost and c lands in column 0.
    surface.Text(-20, 32, "abcdef", 6);           // starts left of the edge
    surface.Text(0, 48, "xy\0zzz", 6);            // the terminator ends it
    surface.Text(0, 25 * 16, "below", 5);         // no such row
    // 15 / 10 gives column 1 and 79 / 16 row 4; the length of 3 cuts the word to pix.
    surface.Text(15, 64 + 15, "pixel", 3);        // inside a cell: column 1, row 4
    const std::vector<std::string> rows = zsim::TextRenderer::Rows(surface);
    EXPECT_EQ(rows[1], std::string(35, ' ') + "01234");
    // Rows come back without trailing blanks, while leading ones stay, as in row 1.
    EXPECT_EQ(rows[2], "cdef");
    EXPECT_EQ(rows[3], "xy");
    EXPECT_EQ(rows[4], " pix");
    EXPECT_EQ(zsim::TextRenderer::Text(surface).find("below"), std::string::npos);
}

}  // namespace
