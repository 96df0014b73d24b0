#pragma once

#include "single_module/CTrafficControllerOperationsState.h"

// A vessel that has just made contact with a planet controller.
class CTCOpStateIntialContactPlanet : public CTrafficControllerOperationsState {
public:
    using CTrafficControllerOperationsState::CTrafficControllerOperationsState;

    void FillCommandList(std::vector<CTrafficCommand*>& list) override;
};
