// Our own declarations of the simulator operations the modules call.
//
// The modules are built against this header instead of the simulator's SDK. On Linux the
// operations are provided by the stand-in host library (libzentrel_host.so, see sim/), the way
// the simulator exports its API from its executable. Only what the modules use is declared.
//
// Sections: basic types and handles; object types and constants; vectors and status records;
// MFD mode registration; simulation time and chance; objects, bases and pads; vessels;
// navigation radios; annotations; scenario files; plug-in callbacks.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define OAPI_EXPORT __declspec(dllexport)
#define OAPI_IMPORT __declspec(dllimport)
#else
#define OAPI_EXPORT __attribute__((visibility("default")))
#define OAPI_IMPORT __attribute__((visibility("default")))
#endif

// The host library defines ZENTREL_HOST_BUILD; modules import.
#if defined(ZENTREL_HOST_BUILD)
#define OAPIFUNC OAPI_EXPORT
#else
#define OAPIFUNC OAPI_IMPORT
#endif

// Plug-in callbacks are exported from the modules undecorated.
#define DLLCLBK extern "C" OAPI_EXPORT

// ---- basic types and handles -------------------------------------------------------------------

using DWORD = std::uint32_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
// Message procedures return the new MFD object through this type, so it must hold a pointer.
using OAPI_MSGTYPE = std::intptr_t;

struct OrbiterObject;
struct OrbiterNav;
struct OrbiterDock;
struct OrbiterNote;
struct OrbiterScenarioFile;
struct OrbiterWindow;
struct OrbiterInstance;

using OBJHANDLE = OrbiterObject*;
using NAVHANDLE = OrbiterNav*;
using DOCKHANDLE = OrbiterDock*;
using NOTEHANDLE = OrbiterNote*;
using FILEHANDLE = OrbiterScenarioFile*;
using HWND = OrbiterWindow*;
using HINSTANCE = OrbiterInstance*;

class VESSEL;
class MFD;

// ---- object types and constants ----------------------------------------------------------------

constexpr int OBJTP_INVALID = 0;
constexpr int OBJTP_VESSEL = 10;
constexpr int OBJTP_PLANET = 4;
constexpr int OBJTP_SURFBASE = 20;

// Message a mode's message procedure receives when a display opens in that mode.
constexpr UINT OAPI_MSG_MFD_OPENED = 1;

// Bit 0 of an MFD button event: the left mouse button went down.
constexpr int PANEL_MOUSE_LBDOWN = 0x01;

// Flight status as reported by VESSEL::GetFlightStatus and VESSELSTATUS2::status.
constexpr int FLIGHTSTATUS_AIRBORNE = 0;
constexpr int FLIGHTSTATUS_LANDED = 1;

// Pad status as reported by oapiGetBasePadStatus.
constexpr int PADSTATUS_FREE = 0;
constexpr int PADSTATUS_OCCUPIED = 1;
constexpr int PADSTATUS_CLEARED = 2;

// ---- vectors and status records ----------------------------------------------------------------

struct VECTOR3 {
    double x;
    double y;
    double z;
};

// Version-2 vessel status; GetStatusEx fills it when `version` is 2.
struct VESSELSTATUS2 {
    DWORD version;  // must be 2
    DWORD flag;
    OBJHANDLE rbody;  // body the vessel is nearest to
    OBJHANDLE base;   // base the vessel is landed at, or null
    int port;         // pad index at that base, -1 when none
    int status;       // 0 airborne, 1 landed
    VECTOR3 rpos;
    VECTOR3 rvel;
    double surf_lng;
    double surf_lat;
    double surf_hdg;
};

// One entry of an MFD button menu: two text lines and the key that selects it.
struct MFDBUTTONMENU {
    const char* line1;
    const char* line2;
    char selchar;
};

// ---- MFD mode registration ---------------------------------------------------------------------

using MFDMSGPROC = OAPI_MSGTYPE (*)(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam);

struct MFDMODESPEC {
    const char* name;
    DWORD key;  // keyboard scan code that selects the mode
    MFDMSGPROC msgproc;
};

OAPIFUNC int oapiRegisterMFDMode(MFDMODESPEC& spec);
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
OAPIFUNC OBJHANDLE oapiGetBaseByName(OBJHANDLE hPlanet, const char* name);
// Longitude and latitude in radians, radius in metres from the body's centre.
OAPIFUNC void oapiGetBaseEquPos(OBJHANDLE hBase, double* lng, double* lat, double* rad = nullptr);
OAPIFUNC DWORD oapiGetBasePadCount(OBJHANDLE hBase);
OAPIFUNC bool oapiGetBasePadStatus(OBJHANDLE hBase, DWORD pad, int* status);
OAPIFUNC bool oapiGetBasePadEquPos(OBJHANDLE hBase, DWORD pad, double* lng, double* lat,
                                   double* rad = nullptr);
OAPIFUNC NAVHANDLE oapiGetBasePadNav(OBJHANDLE hBase, DWORD pad);

OAPIFUNC DWORD oapiGetVesselCount();
OAPIFUNC OBJHANDLE oapiGetVesselByIndex(int index);
OAPIFUNC VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
OAPIFUNC bool oapiIsVessel(OBJHANDLE hObj);

// Global position in metres.
OAPIFUNC void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
// Position of hObj relative to hRef, metres.
OAPIFUNC void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* pos);
// Heading of a vessel in radians; false when it is not available.
OAPIFUNC bool oapiGetHeading(OBJHANDLE hVessel, double* heading);

// ---- navigation radios -------------------------------------------------------------------------

OAPIFUNC DWORD oapiGetNavChannel(NAVHANDLE hNav);
OAPIFUNC float oapiGetNavFreq(NAVHANDLE hNav);  // MHz
OAPIFUNC bool oapiNavInRange(NAVHANDLE hNav, const VECTOR3& gpos);

// ---- annotations -------------------------------------------------------------------------------

OAPIFUNC NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& colour);
OAPIFUNC bool oapiDelAnnotation(NOTEHANDLE hNote);
OAPIFUNC void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2);
// A null text clears the annotation.
OAPIFUNC void oapiAnnotationSetText(NOTEHANDLE hNote, const char* text);

// ---- scenario files ----------------------------------------------------------------------------

OAPIFUNC void oapiWriteScenario_string(FILEHANDLE scn, const char* item, const char* string);
OAPIFUNC void oapiWriteScenario_float(FILEHANDLE scn, const char* item, double value);
OAPIFUNC bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);

// ---- plug-in callbacks (implemented by modules, called by the host) ----------------------------
//
// A module exports any of these undecorated; the host finds them by name:
//   void InitModule(HINSTANCE hModule);
//   void ExitModule(HINSTANCE hModule);
//   void opcOpenRenderViewport(HWND hRenderWnd, DWORD width, DWORD height, bool fullscreen);
//   void opcCloseRenderViewport();
//   void opcFocusChanged(OBJHANDLE hGainsFocus, OBJHANDLE hLosesFocus);
//   void opcTimeAccChanged(double newWarp, double oldWarp);
//   void opcPreStep(double simt, double simdt, double mjd);
//   void opcPostStep(double simt, double simdt, double mjd);
//   void opcPause(bool pause);
//   void opcDeleteVessel(OBJHANDLE hVessel);   // the vessel is about to be deleted
