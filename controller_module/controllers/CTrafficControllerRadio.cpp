/*
 * Extends the three radio entry points so that new traffic ends the controller's sleep. The node
 * pointer is used without a test, so it must not be null.
 */
#include "controller_module/controllers/CTrafficControllerRadio.h"

#include "controller_module/controllers/CIdleScheduler.h"

namespace Corvex::TrafficController {

CTrafficControllerRadio::CTrafficControllerRadio(Corvex::CommsDevices::IMediator* mediator,
                                                 float mhz, CIdleScheduler* node)
    : CCommsRadio(mediator, mhz, true), node(node) {}

void CTrafficControllerRadio::ReceiveTransmission(Corvex::Commands::ICommsCommand* envelope) {
    CCommsRadio::ReceiveTransmission(envelope);
    // Waking comes last, so the controller finds the transmission already handled by the core
    // radio.
    node->Wake();
}

void CTrafficControllerRadio::QueueReceived(Corvex::Commands::ITrafficCommand* payload) {
    CCommsRadio::QueueReceived(payload);
    node->Wake();
}

void CTrafficControllerRadio::Transmit(Corvex::Interfaces::IController* recipient,
                                       Corvex::Commands::ITrafficCommand* payload) {
    CCommsRadio::Transmit(recipient, payload);
    node->Wake();
}

}  // namespace Corvex::TrafficController
