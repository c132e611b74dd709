// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/TableExport.h"

#include <cstdint>
#include <span>

#include "logic/SaveTarget.h"
#include "system/FileAccess.h"

// Completes the name, asks, then replaces the file. The suffix comes first so that the question
// concerns the file really written: "funds" asks about "funds.csv".
bool SaveTableFile(const std::string& chosenPath, std::string_view table, IMessages& messages) {
    const std::string target = WithDefaultSuffix(chosenPath, TableSuffix);
    if (!MayOverwrite(target, messages)) {
        return false;
    }
    // The span views the table's bytes in place, without a copy.
    const TReplaceResult result =
        ReplaceFile(target, std::span(reinterpret_cast<const std::uint8_t*>(table.data()), table.size()));
    switch (result.Outcome) {
    case TReplaceOutcome::Replaced:
        return true;
    // This outcome still counts as saved: the user is warned and the caller gets true.
    case TReplaceOutcome::NotDurable:
        messages.Show(TMsgKind::Warning, result.Message, TMsgButtons::OK, NoHelpTopic);
        return true;
    case TReplaceOutcome::NotSaved:
        break;
    }
    messages.Show(TMsgKind::Error, SaveFailureText(target, result.Message), TMsgButtons::OK, NoHelpTopic);
    return false;
}
