// Our own declarations of the simulator's API as its official SDK has it (OrbiterAPI.h): the
// names, signatures, constant values and structure layouts the modules and the stand-in use, and
// nothing more.
//
// The modules include the SDK's headers by the SDK's own names ("OrbiterAPI.h", "VesselAPI.h",
// "MFDAPI.h", "DrawAPI.h", "ModuleAPI.h"), so a build against the SDK puts its include folder where
// this folder is and changes nothing else (cmake/OrbiterSdk.cmake). Against this folder the
// operations are those of the stand-in host library (libzentrel_host.so, zentrel_host.dll, see
// sim/), exported the way the simulator exports its API from its executable.
//
// Where the simulator's Linux build differs from the official SDK (int for DWORD, const char* for
// char*, no GDI, another message procedure), the modules take the type the SDK gives (see
// platform/SdkShapes.h) or stay with what both have.
//
// Sections: export macros; handles; constants and key codes; vectors and status records; display
// modes; simulation time and chance; objects, bases and pads; vessels; navigation radios;
// annotations; scenario files; module objects; plug-in callbacks.
#pragma once

#include "WinApi.h"

// ---- export macros -----------------------------------------------------------------------------

#if defined(_WIN32)
#define DLLEXPORT __declspec(dllexport)
#define DLLIMPORT __declspec(dllimport)
#else
#define DLLEXPORT __attribute__((visibility("default")))
#define DLLIMPORT __attribute__((visibility("default")))
#endif
// Plug-in callbacks are exported from the modules undecorated.
#define DLLCLBK extern "C" DLLEXPORT

// The host library defines OAPI_IMPLEMENTATION while it builds; modules import.
#if defined(OAPI_IMPLEMENTATION)
#define OAPIFUNC DLLEXPORT
#else
#define OAPIFUNC DLLIMPORT
#endif

// A message procedure returns the new display object through this type, so it holds a pointer
// (int on 32-bit Windows, LRESULT on 64-bit).
using OAPI_MSGTYPE = LRESULT;

class VESSEL;
namespace oapi {
class Module;
class Sketchpad;
class Font;
class Pen;
class Brush;
}  // namespace oapi

// ---- handles -----------------------------------------------------------------------------------

using OBJHANDLE = void*;
using FILEHANDLE = void*;
using DOCKHANDLE = void*;
using NAVHANDLE = void*;
using NOTEHANDLE = void*;
using SURFHANDLE = void*;

// ---- constants and key codes -------------------------------------------------------------------

constexpr int OBJTP_INVALID = 0;
constexpr int OBJTP_PLANET = 4;
constexpr int OBJTP_VESSEL = 10;
constexpr int OBJTP_SURFBASE = 20;

// Bit 0 of an MFD button event: the left mouse button went down.
constexpr int PANEL_MOUSE_LBDOWN = 0x01;

// Messages to a display mode's message procedure. OPENEDEX comes first, with the display's
// MFDMODEOPENSPEC in wparam; a procedure that answers it with 0 gets OPENED, with the width in the
// low and the height in the high 16 bits of wparam. The vessel is in lparam for both.
constexpr UINT OAPI_MSG_MFD_OPENED = 1;
constexpr UINT OAPI_MSG_MFD_CLOSED = 2;
constexpr UINT OAPI_MSG_MFD_UPDATE = 3;
constexpr UINT OAPI_MSG_MFD_OPENEDEX = 4;

// Key codes: the keyboard scan codes of a US layout.
constexpr int OAPI_KEY_ESCAPE = 0x01;
constexpr int OAPI_KEY_1 = 0x02;
constexpr int OAPI_KEY_2 = 0x03;
constexpr int OAPI_KEY_3 = 0x04;
constexpr int OAPI_KEY_4 = 0x05;
constexpr int OAPI_KEY_5 = 0x06;
constexpr int OAPI_KEY_6 = 0x07;
constexpr int OAPI_KEY_7 = 0x08;
constexpr int OAPI_KEY_8 = 0x09;
constexpr int OAPI_KEY_9 = 0x0A;
constexpr int OAPI_KEY_0 = 0x0B;
constexpr int OAPI_KEY_MINUS = 0x0C;
constexpr int OAPI_KEY_EQUALS = 0x0D;
constexpr int OAPI_KEY_BACK = 0x0E;
constexpr int OAPI_KEY_TAB = 0x0F;
constexpr int OAPI_KEY_Q = 0x10;
constexpr int OAPI_KEY_W = 0x11;
constexpr int OAPI_KEY_E = 0x12;
constexpr int OAPI_KEY_R = 0x13;
constexpr int OAPI_KEY_T = 0x14;
constexpr int OAPI_KEY_Y = 0x15;
constexpr int OAPI_KEY_U = 0x16;
constexpr int OAPI_KEY_I = 0x17;
constexpr int OAPI_KEY_O = 0x18;
constexpr int OAPI_KEY_P = 0x19;
constexpr int OAPI_KEY_LBRACKET = 0x1A;
constexpr int OAPI_KEY_RBRACKET = 0x1B;
constexpr int OAPI_KEY_RETURN = 0x1C;
constexpr int OAPI_KEY_LCONTROL = 0x1D;
constexpr int OAPI_KEY_A = 0x1E;
constexpr int OAPI_KEY_S = 0x1F;
constexpr int OAPI_KEY_D = 0x20;
constexpr int OAPI_KEY_F = 0x21;
constexpr int OAPI_KEY_G = 0x22;
constexpr int OAPI_KEY_H = 0x23;
constexpr int OAPI_KEY_J = 0x24;
constexpr int OAPI_KEY_K = 0x25;
constexpr int OAPI_KEY_L = 0x26;
constexpr int OAPI_KEY_SEMICOLON = 0x27;
constexpr int OAPI_KEY_APOSTROPHE = 0x28;
constexpr int OAPI_KEY_GRAVE = 0x29;
constexpr int OAPI_KEY_LSHIFT = 0x2A;
constexpr int OAPI_KEY_BACKSLASH = 0x2B;
constexpr int OAPI_KEY_Z = 0x2C;
constexpr int OAPI_KEY_X = 0x2D;
constexpr int OAPI_KEY_C = 0x2E;
constexpr int OAPI_KEY_V = 0x2F;
constexpr int OAPI_KEY_B = 0x30;
constexpr int OAPI_KEY_N = 0x31;
constexpr int OAPI_KEY_M = 0x32;
constexpr int OAPI_KEY_COMMA = 0x33;
constexpr int OAPI_KEY_PERIOD = 0x34;
constexpr int OAPI_KEY_SLASH = 0x35;
constexpr int OAPI_KEY_SPACE = 0x39;

// ---- vectors and status records ----------------------------------------------------------------

// The SDK's VECTOR3 is a union of this and `double data[3]`: the same layout.
struct VECTOR3 {
    double x;
    double y;
    double z;
};

// Version-2 vessel status; VESSEL::GetStatusEx fills one whose `version` is 2. The counted lists
// at the end (fuel, thrusters, docking) are the caller's to point somewhere, or null with a count
// of 0; the stand-in fills none of them.
struct VESSELSTATUS2 {
    DWORD version;    // must be 2
    DWORD flag;       // which of the counted lists to fill
    OBJHANDLE rbody;  // body the vessel is nearest to
    OBJHANDLE base;   // base the vessel is landed at, or null
    int port;         // pad index at that base, -1 when none
    int status;       // 0 active (in flight), 1 inactive (landed)
    VECTOR3 rpos;     // position relative to rbody, m
    VECTOR3 rvel;     // velocity relative to rbody, m/s
    VECTOR3 vrot;     // angular velocity, rad/s (landed: vrot.x is the altitude)
    VECTOR3 arot;     // orientation, rad
    double surf_lng;  // landed: longitude, latitude and heading on the surface, rad
    double surf_lat;
    double surf_hdg;
    DWORD nfuel;
    struct FUELSPEC {
        DWORD idx;
        double level;
    } * fuel;
    DWORD nthruster;
    struct THRUSTSPEC {
        DWORD idx;
        double level;
    } * thruster;
    DWORD ndockinfo;
    struct DOCKINFOSPEC {
        DWORD idx;
        DWORD ridx;
        OBJHANDLE rvessel;
    } * dockinfo;
    DWORD xpdr;
};

// ---- display modes -----------------------------------------------------------------------------

// One entry of a display's button menu: two text lines and the key that selects it. Packed, as
// the host reads the table.
#pragma pack(push, 1)
struct MFDBUTTONMENU {
    const char* line1;
    const char* line2;
    char selchar;
};
#pragma pack(pop)

struct MFDMODESPECEX {
    char* name;
    DWORD key;      // keyboard scan code that selects the mode
    void* context;  // the mode's own, handed back in MFDMODEOPENSPEC::spec
    OAPI_MSGTYPE (*msgproc)(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);
};

// What OAPI_MSG_MFD_OPENEDEX hands a message procedure in wparam.
struct MFDMODEOPENSPEC {
    int w;
    int h;
    MFDMODESPECEX* spec;
};

// Returns the mode's identifier. The host copies the name.
OAPIFUNC int oapiRegisterMFDMode(MFDMODESPECEX& spec);
OAPIFUNC bool oapiUnregisterMFDMode(int mode);

// ---- simulation time and chance ----------------------------------------------------------------

OAPIFUNC double oapiGetSimTime();
OAPIFUNC double oapiRand();  // uniform in [0, 1]

// ---- objects, bases and pads -------------------------------------------------------------------

OAPIFUNC void oapiGetObjectName(OBJHANDLE hObj, char* name, int n);
OAPIFUNC int oapiGetObjectType(OBJHANDLE hObj);

OAPIFUNC DWORD oapiGetGbodyCount();
OAPIFUNC OBJHANDLE oapiGetGbodyByIndex(int index);

OAPIFUNC DWORD oapiGetBaseCount(OBJHANDLE hPlanet);
OAPIFUNC OBJHANDLE oapiGetBaseByIndex(OBJHANDLE hPlanet, int index);
OAPIFUNC OBJHANDLE oapiGetBaseByName(OBJHANDLE hPlanet, char* name);
// Longitude and latitude in radians, radius in metres from the body's centre.
OAPIFUNC void oapiGetBaseEquPos(OBJHANDLE hBase, double* lng, double* lat, double* rad = nullptr);
OAPIFUNC DWORD oapiGetBasePadCount(OBJHANDLE hBase);
OAPIFUNC bool oapiGetBasePadEquPos(OBJHANDLE hBase, DWORD pad, double* lng, double* lat,
                                   double* rad = nullptr);
// 0 free, 1 occupied, 2 cleared for landing.
OAPIFUNC bool oapiGetBasePadStatus(OBJHANDLE hBase, DWORD pad, int* status);
OAPIFUNC NAVHANDLE oapiGetBasePadNav(OBJHANDLE hBase, DWORD pad);

OAPIFUNC DWORD oapiGetVesselCount();
OAPIFUNC OBJHANDLE oapiGetVesselByIndex(int index);
OAPIFUNC VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
OAPIFUNC bool oapiIsVessel(OBJHANDLE hVessel);

// Global position in metres.
OAPIFUNC void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
// Position of hObj relative to hRef, metres.
OAPIFUNC void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* pos);
// Heading of a vessel in radians; FALSE when it is not available.
OAPIFUNC BOOL oapiGetHeading(OBJHANDLE hVessel, double* heading);

// ---- navigation radios -------------------------------------------------------------------------

OAPIFUNC DWORD oapiGetNavChannel(NAVHANDLE hNav);
OAPIFUNC float oapiGetNavFreq(NAVHANDLE hNav);  // MHz
OAPIFUNC bool oapiNavInRange(NAVHANDLE hNav, const VECTOR3& gpos);

// ---- annotations -------------------------------------------------------------------------------

OAPIFUNC NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& col);
OAPIFUNC bool oapiDelAnnotation(NOTEHANDLE hNote);
OAPIFUNC void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2);
// A null text clears the annotation.
OAPIFUNC void oapiAnnotationSetText(NOTEHANDLE hNote, char* note);

// ---- scenario files ----------------------------------------------------------------------------

OAPIFUNC void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string);
OAPIFUNC void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d);
OAPIFUNC bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);

// ---- module objects ----------------------------------------------------------------------------

// A plug-in registers its module object (host/ModuleAPI.h) from InitModule; the host then calls
// the object's callbacks instead of the plug-in's exported ones. The plug-in keeps ownership.
OAPIFUNC void oapiRegisterModule(oapi::Module* module);

// ---- plug-in callbacks (implemented by modules, called by the host) ----------------------------
//
// A module exports any of these undecorated; the host finds them by name. A module that
// registered a module object gets them through that object's callbacks, whose defaults call these.
//   void InitModule(HINSTANCE hModule);
//   void ExitModule(HINSTANCE hModule);
//   void opcOpenRenderViewport(HWND hRenderWnd, DWORD width, DWORD height, BOOL fullscreen);
//   void opcCloseRenderViewport();
//   void opcFocusChanged(OBJHANDLE hGainsFocus, OBJHANDLE hLosesFocus);
//   void opcTimeAccChanged(double newWarp, double oldWarp);
//   void opcPreStep(double simt, double simdt, double mjd);
//   void opcPostStep(double simt, double simdt, double mjd);
//   void opcPause(bool pause);
//   void opcDeleteVessel(OBJHANDLE hVessel);   // the vessel is about to be deleted

// ---- the module's main file --------------------------------------------------------------------
//
// A plug-in defines ORBITER_MODULE in exactly one of its files before including this header, as
// the SDK asks: that file then references dummy(), which the SDK's plug-in library defines
// (the stand-in host's library here), and exports the module's build date.
#if defined(ORBITER_MODULE)
void dummy();
void calldummy() {
    dummy();
}
DLLCLBK char* ModuleDate() {
    return const_cast<char*>(__DATE__);
}
#endif
