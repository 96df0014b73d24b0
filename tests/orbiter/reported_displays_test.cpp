// What the display module reports of its displays and its annotation to a diagnostics sink that
// takes them: the simulator's test driver sees the displays only through these reports, so what
// they rebuild (DrawnScreen.h) must be what the host shows. The stand-in host draws the same
// displays itself, which is what the reports are checked against.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/orbiter/DrawnScreen.h"
#include "tests/support/TempRoot.h"
#include "tests/support/TestWorld.h"

namespace zsim::orbiter {
namespace {

using test::DisplayDriver;
using test::TempRoot;
using test::TestWorld;

std::string Trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Everything a sink that takes pictures hears, by display object.
struct Reports {
    std::vector<std::pair<const void*, std::string>> opened;  // object, vessel; in order
    std::vector<const void*> closed;
    std::map<const void*, DrawnFrame> frames;
    std::map<std::string, std::string> annotations;  // vessel -> last text

    ZentrelDiagnostics Sink() {
        ZentrelDiagnostics sink{};
        sink.context = this;
        sink.annotation = [](void* c, const ZentrelAnnotationText* e) {
            auto* r = static_cast<Reports*>(c);
            r->annotations[e->vessel] = e->text ? e->text : "";
        };
        sink.displayOpened = [](void* c, const ZentrelDisplayOpened* e) {
            static_cast<Reports*>(c)->opened.emplace_back(e->display, e->vessel);
        };
        sink.displayClosed = [](void* c, const void* display) {
            static_cast<Reports*>(c)->closed.push_back(display);
        };
        sink.displayDrawn = [](void* c, const ZentrelDisplayFrame* e) {
            DrawnFrame frame;
            frame.width = e->width;
            frame.height = e->height;
            frame.charWidth = e->charWidth;
            frame.charHeight = e->charHeight;
            for (int i = 0; i < e->textCount; ++i) {
                const ZentrelDrawnText& t = e->texts[i];
                frame.texts.push_back({t.x, t.y, {t.r, t.g, t.b}, t.text});
            }
            for (int i = 0; i < e->lineCount; ++i) {
                const ZentrelDrawnLine& l = e->lines[i];
                frame.lines.push_back({l.x0, l.y0, l.x1, l.y1, {}});
            }
            static_cast<Reports*>(c)->frames[e->display] = frame;
        };
        return sink;
    }
};

// Below the host's title row, the rebuilt screen holds what the host shows, row by row.
void ExpectSameRows(const ScreenImage& reported, const DisplayDriver& shown) {
    const std::vector<std::string> rows = shown.Rows();
    ASSERT_EQ(static_cast<std::size_t>(reported.rows), rows.size());
    for (int r = 1; r < reported.rows; ++r)
        EXPECT_EQ(Trimmed(reported.RowText(r)), Trimmed(rows[static_cast<std::size_t>(r)]))
            << "row " << r;
    EXPECT_EQ(reported.PageTitle(), rows[0].size() > 20 ? Trimmed(rows[0].substr(20)) : "");
}

TEST(ReportedDisplays, EachDisplayIsReportedAsTheHostShowsItAndTheAnnotationAsItIsSet) {
    TempRoot root("reported");
    root.Zentrel(ZENTREL_MODULE_PATH).Tarnhold(TARNHOLD_MODULE_PATH).DefaultConfig();
    TestWorld w(TestWorld::kDefault);
    w.Seed(3);
    Plugin* module = w.LoadModule(root.ZentrelPath());
    ASSERT_NE(module, nullptr);
    Reports reports;
    const ZentrelDiagnostics sink = reports.Sink();
    ASSERT_TRUE(module->SetDiagnostics(&sink));
    w.Start();
    Vessel* glider = w.FindVessel("GL-01");
    ASSERT_NE(glider, nullptr);
    w.Cruise(glider);

    DisplayDriver traffic = w.Open(glider, 1, "Traffic Control");
    DisplayDriver radio = w.Open(glider, 2, "Comms Radio");
    ASSERT_TRUE(w.RunUntil([&] { return traffic.Label(6) == "CNTC"; }, 60.0)) << traffic.Text();
    traffic.Press('1');
    ASSERT_TRUE(w.RunUntil(
        [&] { return w.AnnotationText(glider).find("Roger GL-01") != std::string::npos; }, 30.0));
    w.Step();  // both displays drawn since

    // Opened in order, both for the glider, both drawn.
    ASSERT_EQ(reports.opened.size(), 2u);
    for (const auto& [object, vessel] : reports.opened) {
        EXPECT_EQ(vessel, "GL-01");
        ASSERT_EQ(reports.frames.count(object), 1u);
    }
    ExpectSameRows(ScreenOf(reports.frames[reports.opened[0].first], "GL-01", 1, "", {}), traffic);
    ExpectSameRows(ScreenOf(reports.frames[reports.opened[1].first], "GL-01", 2, "", {}), radio);
    EXPECT_EQ(reports.annotations["GL-01"], w.AnnotationText(glider));

    // A closed display is reported gone.
    traffic.Close();
    radio.Close();
    EXPECT_EQ(reports.closed,
              (std::vector<const void*>{reports.opened[0].first, reports.opened[1].first}));
    module->SetDiagnostics(nullptr);
}

}  // namespace
}  // namespace zsim::orbiter
