// What the two builds of the display module do differently on their displays. The display code
// is the same objects in both builds and calls only these; each build defines them once in its
// own folder (the two-module build in mfd_module/DisplayVariant.cpp), and the linker takes the
// definitions of the build it links, the way platform/ takes the loader of its system.
#pragma once

#include <cstddef>
#include <vector>

#include "OrbiterAPI.h"

namespace Corvex::Commands {
class IControllerCommand;
}
namespace Corvex::Interfaces {
class IMainController;
class IMFDController;
}  // namespace Corvex::Interfaces
class MFDController;

namespace DisplayVariant {

// The module's main controller, made on first use; the displays find and register the vessels'
// MFD controllers through it.
Corvex::Interfaces::IMainController* MainController();

// The commands the main page offers to the vessel. The entries belong to whoever made them and
// may change in any step, so a page asks again whenever it draws or handles a key.
const std::vector<Corvex::Commands::IControllerCommand*>& OfferedCommands(
    MFDController* controller);

// Whether a display opens on the boot page while the radio stack boots (else on the main page,
// which then names the booting state).
bool HasBootPage();

// Whether the main page shows the contact with its "Controller: " prefix and the rows of the
// selections and the autopilot below it (else the contact's name alone).
bool MainPageShowsSelections();

// The ship list's header and the widths its name and class columns are cut and padded to.
struct ShipColumns {
    const char* header;
    int nameWidth;
    int classWidth;
};
const ShipColumns& ShipListColumns();

// The ship information page's transmitter rows, written into `out` (bounded by `size`).
void FormatTransponderRow(char* out, std::size_t size, double mhz, const char* inRange);
void FormatDockingPortRow(char* out, std::size_t size, int port, const char* frequency,
                          const char* inRange);

// What the two display modes keep in a scenario file.
void WriteTrafficControlStatus(FILEHANDLE scn);
void ReadTrafficControlStatus(FILEHANDLE scn);
void WriteCommsRadioStatus(FILEHANDLE scn, Corvex::Interfaces::IMFDController* controller);

}  // namespace DisplayVariant
