/*
 * Runs one "Traffic Control" display of a vessel: it chooses the page to show and routes drawing,
 * keys and buttons to it. The vessel's controller holds the lasting state and owns the pages,
 * while this object keeps only plain pointers to both. Update picks the page from the controller's
 * operations state. Since displays of one vessel can share a page, the page is bound to this
 * display before it draws or handles input.
 */
#include "mfd_module/mfd/Zentrel.h"

#include "library/interfaces/IMainController.h"
#include "mfd_module/mfd/CMFDControllerOpStateBoot.h"
#include "mfd_module/mfd/CMFDControllerOpStateOff.h"
#include "mfd_module/mfd/DisplayVariant.h"
#include "mfd_module/mfd/KeyTranslation.h"
#include "mfd_module/mfd/MFDController.h"
#include "mfd_module/mfd/ModeProcedures.h"
#include "mfd_module/mfd/ReportedCanvas.h"
#include "mfd_module/mfd/pages/CMFDPageBoot.h"
#include "mfd_module/mfd/pages/CMFDPageMain.h"

namespace {

constexpr const char* kModeTitle = "Traffic Control";
constexpr char kNoRadioStackText[] = "No radio stack on this vessel.";

}  // namespace

DisplayMode* MakeTrafficControlMode(int w, int h, VESSEL* vessel) {
    return new Zentrel(w, h, vessel);
}

// Looks for the vessel's existing controller first, so a reopened display carries on with the
// stored page; only when none is found is one created and handed to the main controller. Without a
// vessel or main controller the display just records its size.
Zentrel::Zentrel(int w, int h, VESSEL* vessel) : DisplayMode(w, h, vessel) {
    ReportDisplayOpened(this, vessel, w, h);
    Corvex::Interfaces::IMainController* main = DisplayVariant::MainController();
    if (main != nullptr && vessel != nullptr) {
        controller = dynamic_cast<MFDController*>(main->FindMFDController(vessel));
        if (controller == nullptr) {
            controller = new MFDController(vessel, main);
            main->AddMFDController(controller);
        }
    }
    if (controller == nullptr) {
        width = w;
        height = h;
        return;
    }
    // Registered before any page exists, so the controller keeps this display's page alive from
    // the first one on.
    controller->RegisterMode(this);
    if (!HasNoRadioStack()) {
        if (controller->GetStoredPage() != nullptr) {
            page = controller->GetStoredPage();
            page->AttachToMFD(this);
        } else {
            if (DisplayVariant::HasBootPage()) {
                page = new CMFDPageBoot(this, controller);
            } else {
                page = new CMFDPageMain(this, controller);
            }
            controller->AdoptPage(page);
        }
        page->SetSize(w, h);
    }
    controller->PowerOn();
    width = w;
    height = h;
}

Zentrel::~Zentrel() {
    ReportDisplayClosed(this);
    if (controller != nullptr) {
        controller->UnregisterMode(this);
    }
}

// Both pointers go together because the pages belong to the controller. Afterwards the destructor
// skips UnregisterMode, and the other methods take their no-radio path.
void Zentrel::ControllerDestroyed() {
    controller = nullptr;
    page = nullptr;
}

// A controller without an operations state is one made for a vessel that cannot take the input
// focus.
bool Zentrel::HasNoRadioStack() const {
    return controller == nullptr || controller->GetOpState() == nullptr;
}

void Zentrel::BindPage() {
    // A page is attached to one display at a time. If two displays share it, each takes it back
    // here before use and sets its own size again, as theirs may differ.
    if (page != nullptr && page->GetMFD() != this) {
        page->AttachToMFD(this);
        page->SetSize(width, height);
    }
}

void Zentrel::Update(DisplayCanvas& host) {
    // Declared before every return, so its destructor reports the picture whichever way Update
    // ends.
    ReportedCanvas canvas(host, this);
    if (HasNoRadioStack()) {
        canvas.Title(kModeTitle);
        // Without a controller (no vessel, or its controller is gone) there is nothing to say.
        if (canvas.Surface() != nullptr && controller != nullptr) {
            const DisplayCanvas::Cell cell = canvas.CharacterCell();
            canvas.SetTextColour(DisplayRgb(192, 192, 192));
            // One character in and two lines down: a cell of 8 by 16 pixels puts the text at x 8,
            // y 32. The length leaves out the terminator.
            canvas.Text(cell.width, 2 * cell.height, kNoRadioStackText,
                        static_cast<int>(sizeof(kNoRadioStackText) - 1));
        }
        canvas.SelectDefaults();
        return;
    }
    auto* state = controller->GetOpState();
    // While the state is Off nothing is drawn, not even the title.
    if (dynamic_cast<CMFDControllerOpStateOff*>(state) != nullptr) {
        return;
    }
    if (!DisplayVariant::HasBootPage()) {
        // The main page names the booting state.
        if (page == nullptr) {
            SetPage(new CMFDPageMain(this, controller));
        }
    } else {
        const bool booting = dynamic_cast<CMFDControllerOpStateBoot*>(state) != nullptr;
        const bool onBootPage = dynamic_cast<CMFDPageBoot*>(page) != nullptr;
        // Booting forces the boot page over whatever was shown. Once booting ends, only the boot
        // page or a missing page gives way to the main page; any other page stays. Every path
        // leaves a page set for the Draw below.
        if (booting && !onBootPage) {
            SetPage(new CMFDPageBoot(this, controller));
        } else if (!booting && (onBootPage || page == nullptr)) {
            SetPage(new CMFDPageMain(this, controller));
        }
    }
    BindPage();
    canvas.Title(kModeTitle);
    page->Draw(canvas);
    canvas.SelectDefaults();
}

bool Zentrel::ConsumeKeyBuffered(int key) {
    if (HasNoRadioStack() || page == nullptr) {
        return false;
    }
    BindPage();
    return page->ConsumeKey(key);
}

bool Zentrel::ConsumeButton(int bt, int event) {
    // Only the press of the left button counts; releases and repeats without that bit are ignored.
    if ((event & PANEL_MOUSE_LBDOWN) == 0 || HasNoRadioStack() || page == nullptr) {
        return false;
    }
    BindPage();
    const char c = page->ButtonToKey(bt);
    // The cast makes the test independent of whether plain char is signed: 0 and codes from 0x80
    // up are rejected either way.
    if (static_cast<signed char>(c) <= 0) {
        return false;
    }
    return ConsumeKeyBuffered(CharToKey(c));
}

const char* Zentrel::ButtonLabel(int bt) {
    if (HasNoRadioStack() || page == nullptr) {
        return nullptr;
    }
    BindPage();
    return page->ButtonLabel(bt);
}

int Zentrel::ButtonMenu(const MFDBUTTONMENU** menu) const {
    if (HasNoRadioStack() || page == nullptr) {
        // The caller may pass null when it wants only the count.
        if (menu != nullptr) {
            *menu = nullptr;
        }
        return 0;
    }
    return page->ButtonMenu(menu);
}

void Zentrel::WriteStatus(FILEHANDLE scn) const {
    DisplayVariant::WriteTrafficControlStatus(scn);
}

void Zentrel::ReadStatus(FILEHANDLE scn) {
    DisplayVariant::ReadTrafficControlStatus(scn);
}

void Zentrel::StoreStatus() const {
    if (HasNoRadioStack()) {
        return;
    }
    controller->SetStoredPage(page);
    controller->SetSelectedBase(highlightedBase);
}

void Zentrel::RecallStatus() {
    if (HasNoRadioStack()) {
        return;
    }
    // A missing stored page or base leaves this display's current one as it is.
    if (controller->GetStoredPage() != nullptr) {
        page = controller->GetStoredPage();
        controller->PageShown();
        BindPage();
    }
    if (controller->GetSelectedBase() != nullptr) {
        highlightedBase = controller->GetSelectedBase();
    }
}

// The controller adopts the page before it becomes current, so it has an owner from the start. The
// previous page is not deleted here, which lets a page switch to another from within its own key
// handling.
void Zentrel::SetPage(CMFDPageBase* next) {
    if (next == nullptr) {
        return;
    }
    if (controller == nullptr) {
        delete next;  // nobody would own it
        return;
    }
    controller->AdoptPage(next);
    page = next;
    next->SetSize(width, height);
    InvalidateButtons();
    // Storing it keeps the page alive after this display closes, and the next display of the
    // vessel opens on it.
    controller->SetStoredPage(next);
    InvalidateDisplay();
}
