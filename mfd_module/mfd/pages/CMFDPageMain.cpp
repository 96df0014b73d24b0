/*
 * Offers the current command list on six buttons and turns a press into a command that is executed
 * or transmitted. Label, menu and key queries and each draw fetch the list again and write its
 * visible window, which starts at the 1-based firstCommand, into tables shared by the module. A
 * digit key goes through ConsumeKey to SelectCommand, which clones the offered command and hands
 * the copy to SendCommand. That method either runs it on the own controller or completes it from
 * the display's highlights and the controller's selected base before transmitting. Keys with no
 * meaning here are passed to the controller's operations state.
 */
#include "mfd_module/mfd/pages/CMFDPageMain.h"

#include <cstdio>

#include "OrbiterAPI.h"
#include "library/commands/CmdFrequencyChangeCOM.h"
#include "library/commands/CmdFrequencyChangeNAV.h"
#include "library/commands/CmdFrequencyChangeXPONDER.h"
#include "library/commands/IControllerCommand.h"
#include "mfd_module/mfd/CMFDControllerOperationsState.h"
#include "mfd_module/mfd/DisplayVariant.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/Zentrel.h"
#include "mfd_module/mfd/pages/CMFDPageCommsHistory.h"
#include "mfd_module/mfd/pages/CMFDPageInformation.h"

using Corvex::Commands::CmdFrequencyChangeCOM;
using Corvex::Commands::CmdFrequencyChangeNAV;
using Corvex::Commands::CmdFrequencyChangeXPONDER;
using Corvex::Commands::IControllerCommand;
using Corvex::Commands::ITrafficCommand;

namespace {

// Window size and paging step in one. The digit range in ConsumeKey (1 to 6) has to match it.
constexpr int kCommandButtons = 6;
constexpr int kFirstCommandButton = 6;

// One table for every main page of the module: the command buttons are rewritten from the
// controller's list whenever a main page draws, and from the page asked before it is read
// (RebuildButtons), so that with main pages open on two vessels each shows and presses its own.
const char* gLabels[kPageButtonCount] = {"PG-", "PG+", "", "AUTO", "CH", "INFO",
                                         "",    "",    "", "",     "",   ""};
// Not const, because FillCommandButtons overwrites entries 6 to 11. The characters of the fixed
// entries belong to the cases in ConsumeKey, so a change to one needs the other.
MFDBUTTONMENU gMenu[kPageButtonCount] = {
    {"Select page", " (up)", '['},
    {"Select page", " (down)", ']'},
    {"", nullptr, 0},
    {"Auto Pilot", nullptr, 'A'},
    {"Comms History", nullptr, 'H'},
    {"Information", nullptr, 'I'},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {"", nullptr, 0},
};

// Leaves an empty string for a null handle. The local buffer is zeroed and offered one byte short,
// so the name stays terminated, and snprintf cuts it to the caller's size.
void ReadObjectName(OBJHANDLE object, char* out, int size) {
    out[0] = '\0';
    if (object == nullptr) {
        return;
    }
    char name[kMainPageNameSize] = {};
    oapiGetObjectName(object, name, kMainPageNameSize - 1);
    std::snprintf(out, static_cast<size_t>(size), "%s", name);
}

}  // namespace

CMFDPageMain::CMFDPageMain(Zentrel* mfd, MFDController* controller)
    : CMFDPageBase("Main", mfd, controller) {
    if (controller != nullptr) {
        commands = &DisplayVariant::OfferedCommands(controller);
        // Both names are copied once, here. A page that changes the selection therefore stores it
        // in the controller before it constructs this page.
        ReadObjectName(controller->GetSelectedBase(), baseName, sizeof(baseName));
        ReadObjectName(controller->GetSelectedVessel(), vesselName, sizeof(vesselName));
    }
}

const char* CMFDPageMain::ButtonLabel(int bt) {
    RebuildButtons();
    return PageTableLabel(gLabels, bt);
}

int CMFDPageMain::ButtonMenu(const MFDBUTTONMENU** menu) {
    RebuildButtons();
    return PageTableMenu(gMenu, menu);
}

char CMFDPageMain::ButtonToKey(int bt) {
    RebuildButtons();
    return PageTableKey(gMenu, bt);
}

// Fetches the list again before filling, so that no button is built from an earlier list. Without
// a controller the shared tables keep their contents.
void CMFDPageMain::RebuildButtons() {
    if (controller == nullptr) {
        return;
    }
    commands = &DisplayVariant::OfferedCommands(controller);
    FillCommandButtons();
}

int CMFDPageMain::CommandCount() const {
    return commands != nullptr ? static_cast<int>(commands->size()) : 0;
}

// Digits are tried first, then the page's own keys, then the operations state. True means the key
// was used, even if it changed nothing, as with PG- on the first window.
bool CMFDPageMain::ConsumeKey(int key) {
    // The offered list may have changed in a step since the last draw.
    if (controller != nullptr) {
        commands = &DisplayVariant::OfferedCommands(controller);
    }
    // Relies on the key codes for 1 to 6 being consecutive: OAPI_KEY_3 lies 2 above OAPI_KEY_1 and
    // gives button 3.
    if (key >= OAPI_KEY_1 && key <= OAPI_KEY_6) {
        SelectCommand(static_cast<int>(key - OAPI_KEY_1) + 1);
        return true;
    }
    switch (key) {
        case OAPI_KEY_I:
            SwitchTo(mfd, new CMFDPageInformation(mfd, controller));
            return true;
        case OAPI_KEY_LBRACKET:
            // The window starts at 1, 7, 13 and so on. From 7 the test gives 1 and the page moves;
            // from 1 it gives -5 and the page stays.
            if (firstCommand - kCommandButtons >= 1) {
                firstCommand -= kCommandButtons;
            }
            if (mfd != nullptr) {
                mfd->InvalidateDisplay();
                mfd->InvalidateButtons();
            }
            return true;
        case OAPI_KEY_RBRACKET:
            // Moves only if the next window holds at least one command. With 8 commands, 1 + 6 = 7
            // is allowed and shows commands 7 and 8, while 7 + 6 = 13 is refused.
            if (firstCommand + kCommandButtons <= CommandCount()) {
                firstCommand += kCommandButtons;
            }
            if (mfd != nullptr) {
                mfd->InvalidateDisplay();
                mfd->InvalidateButtons();
            }
            return true;
        case OAPI_KEY_A:
            if (controller != nullptr) {
                controller->SetAutopilotEngaged(!controller->IsAutopilotEngaged());
            }
            if (mfd != nullptr) {
                mfd->InvalidateDisplay();
            }
            return true;
        case OAPI_KEY_H:
            SwitchTo(mfd, new CMFDPageCommsHistory(mfd, controller));
            return true;
        default:
            break;
    }
    // The state's own answer decides whether the key counts as consumed.
    if (controller != nullptr && controller->GetOpState() != nullptr) {
        return controller->GetOpState()->HandleKey(key);
    }
    return false;
}

void CMFDPageMain::FillCommandButtons() {
    // All six buttons are cleared first; otherwise a shorter list, or another vessel's page, would
    // leave old commands on them.
    for (int b = kFirstCommandButton; b < kPageButtonCount; ++b) {
        gLabels[b] = nullptr;
        gMenu[b] = {nullptr, nullptr, 0};
    }
    const int count = CommandCount();
    for (int i = firstCommand; i < firstCommand + kCommandButtons && i <= count; ++i) {
        if (i < 1) {
            continue;
        }
        // i counts from 1 and the vector from 0. A null entry leaves its button blank without
        // moving the later ones up.
        const IControllerCommand* command = (*commands)[static_cast<size_t>(i - 1)];
        if (command == nullptr) {
            continue;
        }
        // With firstCommand 7, command 8 gets slot 1, so it sits on button 7 with key '2'.
        // SelectCommand(2) reverses this: 6 + 1 = 7, the index of the eighth command.
        const int slot = i - firstCommand;
        gLabels[kFirstCommandButton + slot] = command->code;
        gMenu[kFirstCommandButton + slot] = {command->label, command->labelSuffix,
                                             static_cast<char>('1' + slot)};
    }
}

void CMFDPageMain::DrawContent(int) {
    if (controller == nullptr) {
        return;
    }
    commands = &DisplayVariant::OfferedCommands(controller);
    if (mfd != nullptr) {
        mfd->InvalidateButtons();
    }
    FillCommandButtons();
    if (mfd != nullptr) {
        mfd->InvalidateButtons();
    }

    char state[30] = {};
    controller->GetStateName(state, sizeof(state));
    DrawText(1, 2, state);

    char contact[100] = {};
    controller->GetContactText(contact, sizeof(contact));
    if (!DisplayVariant::MainPageShowsSelections()) {
        // The contact's name alone (while the vessel is in its range).
        DrawText(1, 4, contact);
        return;
    }
    char line[100];
    std::snprintf(line, sizeof(line), "Controller: %-s", contact);
    DrawText(1, 4, line);

    if (mfd != nullptr && mfd->GetHighlightedBase() != nullptr) {
        std::snprintf(line, sizeof(line), "Selected Base: %-s", baseName);
    } else {
        std::snprintf(line, sizeof(line), "Selected Base: None");
    }
    DrawText(1, 5, line);

    // Pads are 0-based with -1 for none, so pad 0 is printed as 1. Docking ports below follow the
    // same rule.
    if (mfd != nullptr && mfd->GetHighlightedPad() != -1) {
        std::snprintf(line, sizeof(line), "Selected Pad: %-i", mfd->GetHighlightedPad() + 1);
    } else {
        std::snprintf(line, sizeof(line), "Selected Pad: None");
    }
    DrawText(1, 6, line);

    if (mfd != nullptr && mfd->GetHighlightedVessel() != nullptr) {
        std::snprintf(line, sizeof(line), "Selected Vessel: %-s", vesselName);
    } else {
        std::snprintf(line, sizeof(line), "Selected Vessel: None");
    }
    DrawText(1, 7, line);

    if (mfd != nullptr && mfd->GetHighlightedDockingPort() != -1) {
        std::snprintf(line, sizeof(line), "Selected Docking Port: %-i",
                      mfd->GetHighlightedDockingPort() + 1);
    } else {
        std::snprintf(line, sizeof(line), "Selected Docking Port: None");
    }
    DrawText(1, 8, line);

    DrawText(1, 9,
             controller->IsAutopilotEngaged() ? "Autopilot Engaged." : "Autopilot Disengaged.");
}

void CMFDPageMain::SelectCommand(int n) {
    const int index = (firstCommand - 1) + (n - 1);
    // A button beyond the end of the list, as in a partly filled last window, is ignored here.
    if (n < 1 || index < 0 || index >= CommandCount()) {
        return;
    }
    IControllerCommand* offered = (*commands)[static_cast<size_t>(index)];
    if (offered == nullptr) {
        return;
    }
    // The copy is needed because SendCommand deletes its argument or gives it away, while the
    // offered object stays in the controller's list.
    SendCommand(offered->Clone());
    if (mfd != nullptr) {
        mfd->InvalidateButtons();
        mfd->InvalidateDisplay();
    }
}

// Each path disposes of the command exactly once: it is deleted after execution, when incomplete
// or when there is no controller or display, and otherwise passed to Transmit.
void CMFDPageMain::SendCommand(ITrafficCommand* command) {
    if (command == nullptr) {
        return;
    }
    if (controller == nullptr || mfd == nullptr) {
        delete command;
        return;
    }
    if (dynamic_cast<CmdFrequencyChangeNAV*>(command) != nullptr ||
        dynamic_cast<CmdFrequencyChangeCOM*>(command) != nullptr ||
        dynamic_cast<CmdFrequencyChangeXPONDER*>(command) != nullptr) {
        // A frequency change retunes this vessel's own radios; nothing goes on the air.
        auto* change = static_cast<IControllerCommand*>(command);
        // The casts above have settled the type, so the static_cast holds. The handler has to be
        // set before Execute, as it names the controller to act on.
        change->SetHandler(controller);
        change->Execute();
        delete command;
        return;
    }

    // The answer goes back to the controller that offered the command.
    command->recipient = command->sender;
    // Must follow the line above: overwriting the sender first would lose the address of the
    // controller that made the offer.
    command->sender = controller;
    // Stays true only if every selection the command needs is present. A missing one is stored as
    // null or -1 and keeps the command from being sent.
    bool complete = true;
    if (command->needsBase) {
        // The highlight says the pilot has chosen a base on this display; the base sent is the
        // controller's selection, and without one the request would name no base at all.
        if (mfd->GetHighlightedBase() != nullptr && controller->GetSelectedBase() != nullptr) {
            command->base = controller->GetSelectedBase();
        } else {
            command->base = nullptr;
            complete = false;
        }
    }
    if (command->needsRunway) {
        complete = false;  // no page selects a runway
    }
    if (command->needsPad) {
        if (mfd->GetHighlightedPad() != -1) {
            command->padNumber = mfd->GetHighlightedPad();
        } else {
            command->padNumber = -1;
            complete = false;
        }
    }
    if (command->needsVessel) {
        if (mfd->GetHighlightedVessel() != nullptr) {
            command->vessel = mfd->GetHighlightedVessel();
        } else {
            command->vessel = nullptr;
            complete = false;
        }
    }
    if (command->needsPort) {
        if (mfd->GetHighlightedDockingPort() > -1) {
            // The port travels in the general parameter field, as the 0-based index and not the
            // number shown on the page.
            command->parameter = mfd->GetHighlightedDockingPort();
        } else {
            command->parameter = -1;
            complete = false;
        }
    }
    if (complete) {
        controller->Transmit(command);
    } else {
        // An incomplete request is dropped without a message; the pilot has to make the selection
        // and press the button again.
        delete command;
    }
}
