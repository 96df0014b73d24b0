// Breaches of the host contract by a module: a handle passed to a host operation that names no
// live object (its object was deleted, its session ended, or it never existed), or an
// annotation written or deleted after it was deleted.
//
// The simulator follows such a handle and crashes the pilot's flight; the stand-in is no kinder
// but clearer: it names the operation and what was wrong, then ends the process (abort), so a
// test that meets one fails and a sanitizer build shows the stack. A null handle is no breach:
// the operations answer it with null, zero or false.
//
// The forgiving answers of old (null, zero, false, and carry on) are there only for a test that
// asks for them: while a ForgivingHost lives, breaches are counted and answered quietly. A test
// that wants to see them installs its own handler.
#pragma once

#include <string>

namespace zsim {

// operation: the host operation's name ("oapiGetObjectName", "VESSEL::GetAltitude");
// what: what was wrong with the call.
using ContractHandler = void (*)(const char* operation, const char* what);

// Reports a breach to the handler in place (by default: a line on stderr, then abort).
void ReportContractViolation(const char* operation, const char* what);
// Installs a handler (null restores the default); returns the previous one.
ContractHandler SetContractHandler(ContractHandler handler);
// Breaches reported since the program started, including the forgiven ones.
long ContractViolationCount();

// While alive, breaches are counted but neither reported nor fatal. Nests.
class ForgivingHost {
public:
    ForgivingHost();
    ~ForgivingHost();
    ForgivingHost(const ForgivingHost&) = delete;
    ForgivingHost& operator=(const ForgivingHost&) = delete;
};

}  // namespace zsim
