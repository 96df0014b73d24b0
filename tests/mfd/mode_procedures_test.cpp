// The two display modes' message procedures as each host calls them. The official simulator and
// the stand-in send OAPI_MSG_MFD_OPENEDEX with the display's open spec first, and the older
// OAPI_MSG_MFD_OPENED (the size packed in wparam) only when that was answered with 0; the
// simulator's Linux build sends OPENEDEX alone and uses the answer at once, so a 0 there would be
// followed at once. Both open messages make a display of the given size on the vessel; no other
// message makes one.
#include <gtest/gtest.h>

#include "MFDAPI.h"
#include "OrbiterAPI.h"
#include "mfd_module/mfd/ModeProcedures.h"
#include "platform/DisplayMode.h"
#include "tests/mfd/MfdFixture.h"

namespace mfdtest {
namespace {

class ModeProceduresTest : public MfdFixture {};

struct MessageRow {
    UINT msg;
    bool opens;
};

TEST_F(ModeProceduresTest, BothOpenMessagesMakeADisplayOfTheGivenSizeAndNoOtherDoes) {
    static char name[] = "either";
    VESSEL* vessel = world.FindVessel("GL-01")->Interface();
    const MessageRow rows[] = {
        {OAPI_MSG_MFD_OPENEDEX, true},
        {OAPI_MSG_MFD_OPENED, true},
        {OAPI_MSG_MFD_CLOSED, false},
        {OAPI_MSG_MFD_UPDATE, false},
    };
    for (const auto procedure : {TrafficControlModeProc, CommsRadioModeProc}) {
        for (const MessageRow& row : rows) {
            MFDMODESPECEX spec{name, 0x22, nullptr, procedure};
            MFDMODEOPENSPEC open{320, 240, &spec};
            const WPARAM wparam = row.msg == OAPI_MSG_MFD_OPENEDEX ? reinterpret_cast<WPARAM>(&open)
                                  : row.msg == OAPI_MSG_MFD_OPENED ? WPARAM{320 | (240 << 16)}
                                                                   : WPARAM{0};
            const OAPI_MSGTYPE answer =
                procedure(row.msg, 0, wparam, reinterpret_cast<LPARAM>(vessel));
            if (!row.opens) {
                EXPECT_EQ(answer, 0) << "message " << row.msg;
                continue;
            }
            auto* display = reinterpret_cast<MFD*>(answer);
            DisplayMode* mode = DisplayMode::ShownBy(display);
            ASSERT_NE(mode, nullptr) << "message " << row.msg;
            EXPECT_EQ(mode->GetWidth(), 320);
            EXPECT_EQ(mode->GetHeight(), 240);
            EXPECT_EQ(mode->GetVessel(), vessel);
            delete display;
        }
    }
}

}  // namespace
}  // namespace mfdtest
