// The radio dialogue page: the state of the link, the selections that complete a request, the
// autopilot toggle, and the commands the contacted controller offers on the right-hand buttons,
// six at a time.
#pragma once

#include <vector>

#include "mfd_module/mfd/pages/CMFDPageBase.h"

namespace Corvex::Commands {
class IControllerCommand;
class ITrafficCommand;
}  // namespace Corvex::Commands

// Size of the name buffers of the main page, terminator included.
constexpr int kMainPageNameSize = 80;

class CMFDPageMain : public CMFDPageBase {
public:
    CMFDPageMain(Zentrel* mfd, MFDController* controller);

    const char* ButtonLabel(int bt) override;
    int ButtonMenu(const MFDBUTTONMENU** menu) override;
    char ButtonToKey(int bt) override;
    bool ConsumeKey(int key) override;
    // Also rewrites the command buttons from the controller's current list.
    void DrawContent(int lastRow) override;

    // Sends a copy of the command on command button n (1 to 6) of the shown window.
    void SelectCommand(int n);
    // Frequency changes are executed here at once; any other command is answered to the
    // controller that offered it, over COM1, once the selections it needs are complete. Takes the
    // command: what is executed or incomplete is destroyed here, what is sent belongs to the
    // radio path.
    void SendCommand(Corvex::Commands::ITrafficCommand* command);

    int GetFirstCommand() const { return firstCommand; }

private:
    // Fills buttons 6 to 11 with the commands from firstCommand on.
    void FillCommandButtons();
    // The module-wide table from this page's commands, before a label, menu or press is read.
    void RebuildButtons();
    int CommandCount() const;

    const std::vector<Corvex::Commands::IControllerCommand*>* commands = nullptr;
    int firstCommand = 1;
    char baseName[kMainPageNameSize] = {};
    char vesselName[kMainPageNameSize] = {};
};
