// The pilot's reference made from the explorer's cells: one table per controller kind, a row per
// situation, a column per request. A cell gives the reply (what the vessel hears beyond what it
// hears anyway in that situation), the next offered list, or why silence is right. A silence
// without a reason, a reply heard twice, a crash or a leak is written into the table as a
// finding and counted.
#pragma once

#include <string>
#include <vector>

#include "tools/explorer/Matrix.h"

namespace explorer {

struct Table {
    std::string markdown;
    std::vector<std::string> findings;  // "kind / situation / request: what"
};

Table Render(const std::vector<Cell>& cells);

// Why a cell in which nothing came back is right that way; "" when nothing explains it.
std::string SilenceReason(const Kind& kind, const Cell& cell);

}  // namespace explorer
