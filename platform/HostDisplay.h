// What both drawing kinds' display objects do alike: the host's display object (an MFD or an
// MFD2, `Base`) that owns a mode of ours and hands it every host call but the drawing one, in the
// mode's own types. Each kind adds its Update (platform/DisplayHostGdi.cpp,
// platform/DisplayHostSketchpad.cpp).
#pragma once

#include "MFDAPI.h"
#include "platform/DisplayMode.h"
#include "platform/SdkShapes.h"

template <typename Base>
class HostDisplay : public Base, public HostedMode {
public:
    explicit HostDisplay(DisplayMode* mode)
        : Base(mode->GetWidth(), mode->GetHeight(), mode->GetVessel()), HostedMode(mode) {}

    bool ConsumeKeyBuffered(Sdk::DisplayKey key) override {
        return Mode()->ConsumeKeyBuffered(static_cast<int>(key));
    }
    bool ConsumeButton(int bt, int event) override { return Mode()->ConsumeButton(bt, event); }
    // char* in the official SDK, const char* in the Linux build's; the host only reads it.
    Sdk::ButtonLabelText ButtonLabel(int bt) override {
        return const_cast<Sdk::ButtonLabelText>(Mode()->ButtonLabel(bt));
    }
    int ButtonMenu(const MFDBUTTONMENU** menu) const override { return Mode()->ButtonMenu(menu); }
    void WriteStatus(FILEHANDLE scn) const override { Mode()->WriteStatus(scn); }
    void ReadStatus(FILEHANDLE scn) override { Mode()->ReadStatus(scn); }
    void StoreStatus() const override { Mode()->StoreStatus(); }
    void RecallStatus() override { Mode()->RecallStatus(); }
};
