// Our own declaration of the SDK's module object (ModuleAPI.h), with its virtual slot order.
//
// A plug-in may register one from InitModule (oapiRegisterModule); the host then calls its
// callbacks for the session's start and end, each step, focus changes and the rest. The defaults
// call the plug-in's exported callbacks of the same meaning (clbkSimulationStart calls
// opcOpenRenderViewport, clbkPostStep opcPostStep, ...), so a plug-in overrides only what it wants
// to receive differently. The simulator's Linux build never calls opcOpenRenderViewport: there a
// session's start reaches a plug-in only as clbkSimulationStart.
#pragma once

// Like the SDK's, this header takes its types from OrbiterAPI.h without including it: include
// that first.

namespace oapi {

class OAPIFUNC ModuleNV {
public:
    explicit ModuleNV(HINSTANCE hDLL);

    int Version() const { return version; }
    HINSTANCE GetModule() const { return hModule; }

protected:
    int version;
    HINSTANCE hModule;
};

class OAPIFUNC Module : public ModuleNV {
public:
    explicit Module(HINSTANCE hDLL);
    virtual ~Module();

    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    enum RenderMode { RENDER_NONE, RENDER_FULLSCREEN, RENDER_WINDOW };

    // After the session's world exists and before its displays are restored.
    virtual void clbkSimulationStart(RenderMode mode);
    // At the session's end.
    virtual void clbkSimulationEnd();
    virtual void clbkPreStep(double simt, double simdt, double mjd);
    virtual void clbkPostStep(double simt, double simdt, double mjd);
    virtual void clbkTimeJump(double, double, double) {}
    virtual void clbkFocusChanged(OBJHANDLE new_focus, OBJHANDLE old_focus);
    virtual void clbkTimeAccChanged(double new_warp, double old_warp);
    virtual void clbkNewVessel(OBJHANDLE) {}
    // The vessel is about to be deleted.
    virtual void clbkDeleteVessel(OBJHANDLE hVessel);
    virtual void clbkVesselJump(OBJHANDLE) {}
    virtual void clbkPause(bool pause);
};

}  // namespace oapi
