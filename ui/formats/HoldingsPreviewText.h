// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview of a holdings import (logic/HoldingsMatch.h) as kestova-cli holdings prints it: as
// text, one line a fund and a closing line of counts, or as JSON.
//
// Text:
//   statement date 2026-12-31
//   matched         Harbor Total Market (HTMIX, by identifier): $4,000 -> $5,077
//   new             Riverside Short-Term Treasury (RSTTX): $2,500, split 0/92.5/7.5, not ticked
//   new             Mystery Fund: $10, split unknown, not ticked
//   no longer held  Old Fund (OLDFX): $1,200 -> $0
//   1 matched, 2 new, 1 no longer held; total held $7,587
// JSON: {"date": "2026-12-31" or null, "matched": 1, "new": 2, "noLongerHeld": 1, "total": 7587,
//   "funds": [{"change": "matched" | "new" | "no longer held", "name", "identifier" (or null),
//   "matchedBy": "identifier" | "name" (matched funds), "heldBefore", "heldAfter",
//   "split": {"stocks", "bonds", "cash"} or null (new funds)}]}
#include <ostream>

#include "logic/HoldingsMatch.h"

void WriteHoldingsPreviewText(std::ostream& out, const THoldingsPreview& preview);
void WriteHoldingsPreviewJson(std::ostream& out, const THoldingsPreview& preview);

// "$1,234": whole dollars as the preview writes them.
std::string HeldDollars(std::int64_t dollars);

// "0/92.5/7.5", or "unknown".
std::string SplitText(const std::optional<TStatementSplit>& split);
