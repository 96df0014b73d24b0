// The "Comms Radio" display: lists the vessel's COM radios with their frequencies and the
// controller heard on each, and steps the selected radio in 0.05 and 1.0 MHz steps. It works on
// the vessel's existing MFD controller and never creates one.
#pragma once

#include "OrbiterAPI.h"
#include "platform/DisplayMode.h"

namespace Corvex::Interfaces {
class IMFDController;
}

class CCommsRadioMFD : public DisplayMode {
public:
    CCommsRadioMFD(int w, int h, VESSEL* vessel);
    ~CCommsRadioMFD() override;

    void Update(DisplayCanvas& canvas) override;
    bool ConsumeKeyBuffered(int key) override;
    bool ConsumeButton(int bt, int event) override;
    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) const override;
    void WriteStatus(FILEHANDLE scn) const override;
    void ReadStatus(FILEHANDLE scn) override;

    int GetSelectedRadio() const { return selectedRadio; }

private:
    void StepSelectedRadio(int channels);
    // `controller` while it still exists, else null.
    Corvex::Interfaces::IMFDController* LiveController() const;

    Corvex::Interfaces::IMFDController* controller;  // not owned; null when none exists yet
    int selectedRadio = 1;
    int charWidth = 0;
    int charHeight = 0;
    int width;
    int height;
    int columns = 0;
    int rows = 0;
};
