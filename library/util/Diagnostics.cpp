// The optional diagnostic sink: installation and the reports built only when one is installed.
#include "library/util/Diagnostics.h"

namespace Corvex::Diagnostics {

namespace {
// Copied on installation, so the host may pass a temporary.
ZentrelDiagnostics installed = {};
bool isInstalled = false;
}  // namespace

const ZentrelDiagnostics* Sink() {
    return isInstalled ? &installed : nullptr;
}

void Install(const ZentrelDiagnostics* sink) {
    if (sink == nullptr) {
        isInstalled = false;
        installed = {};
        return;
    }
    installed = *sink;
    isInstalled = true;
}

}  // namespace Corvex::Diagnostics
