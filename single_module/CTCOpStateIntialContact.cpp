// The three initial-contact states: a tower offers departure clearance and sign-off, the planet
// and ground controllers only sign-off.
#include "single_module/CTCOpStateIntialContactBase.h"
#include "single_module/CTCOpStateIntialContactGround.h"
#include "single_module/CTCOpStateIntialContactPlanet.h"
#include "single_module/CTrafficCmdDepClearBase.h"
#include "single_module/CTrafficCmdSignOff.h"

void CTCOpStateIntialContactPlanet::FillCommandList(std::vector<CTrafficCommand*>& list) {
    Empty(list);
    list.push_back(Offered(new CTrafficCmdSignOff()));
}

void CTCOpStateIntialContactBase::FillCommandList(std::vector<CTrafficCommand*>& list) {
    Empty(list);
    list.push_back(Offered(new CTrafficCmdDepClearBase()));
    list.push_back(Offered(new CTrafficCmdSignOff()));
}

void CTCOpStateIntialContactGround::FillCommandList(std::vector<CTrafficCommand*>& list) {
    Empty(list);
    list.push_back(Offered(new CTrafficCmdSignOff()));
}
