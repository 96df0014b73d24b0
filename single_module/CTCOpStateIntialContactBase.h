#pragma once

#include "single_module/CTrafficControllerOperationsState.h"

// A vessel that has just made contact with a tower.
class CTCOpStateIntialContactBase : public CTrafficControllerOperationsState {
public:
    using CTrafficControllerOperationsState::CTrafficControllerOperationsState;

    void FillCommandList(std::vector<CTrafficCommand*>& list) override;
};
