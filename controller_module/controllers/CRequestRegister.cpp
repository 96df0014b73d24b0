/*
 * Counts the tasks holding each request and destroys a request with its last holder. Requests are
 * matched by address, so two equal requests at different addresses are counted apart.
 */
#include "controller_module/controllers/CRequestRegister.h"

#include "library/commands/DisposePayload.h"
#include "library/commands/IControllerCommand.h"

namespace Corvex::TrafficController {

CRequestRegister::~CRequestRegister() {
    for (auto& entry : counts) {
        delete entry.first;
    }
}

// The first call lists the request with a count of 1, and later calls only raise it. With a
// contact task and its clone the count is 2: the first Release leaves 1, the second reaches 0 and
// destroys the request.
void CRequestRegister::Retain(Corvex::Commands::IControllerCommand* request) {
    if (request == nullptr) {
        return;
    }
    for (auto& entry : counts) {
        if (entry.first == request) {
            ++entry.second;
            return;
        }
    }
    counts.emplace_back(request, 1);
}

void CRequestRegister::Release(Corvex::Commands::IControllerCommand* request) {
    if (request == nullptr) {
        return;
    }
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it->first == request) {
            if (--it->second <= 0) {
                // The entry goes before the object, so the list never holds a pointer to a
                // destroyed request. Erasing invalidates the iterator, hence the use of the
                // parameter below and the return straight after.
                counts.erase(it);
                // The last task of the chain is gone; the request was made by whoever sent it and
                // dies through its own virtual destructor.
                Corvex::Commands::DisposePayload(request);
            }
            return;
        }
    }
}

int CRequestRegister::GetCount(const Corvex::Commands::IControllerCommand* request) const {
    for (const auto& entry : counts) {
        if (entry.first == request) {
            return entry.second;
        }
    }
    return 0;
}

}  // namespace Corvex::TrafficController
