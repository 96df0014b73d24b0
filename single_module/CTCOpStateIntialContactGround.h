#pragma once

#include "single_module/CTrafficControllerOperationsState.h"

// A vessel that has just made contact with a ground controller.
class CTCOpStateIntialContactGround : public CTrafficControllerOperationsState {
public:
    using CTrafficControllerOperationsState::CTrafficControllerOperationsState;

    void FillCommandList(std::vector<CTrafficCommand*>& list) override;
};
