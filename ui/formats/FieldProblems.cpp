// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/FieldProblems.h"

#include "portfolio/NumberFormat.h"
#include "portfolio/ShortText.h"
#include "portfolio/TextCodec.h"

// Words the refusal of a value, while the ranges, the storable characters and the cutting come
// from the shared portfolio functions; nullopt means that the value is accepted.
std::optional<std::string> RangeProblem(double value, TField field) {
    if (FieldHolds(field, value)) {
        return std::nullopt;
    }
    return OutsideRangeText(field);
}

std::optional<std::string> ShortTextProblem(std::string_view text, std::size_t capacity) {
    if (!IsStorableText(text)) {
        return "holds a character that a portfolio file cannot store";
    }
    // A text fits exactly when cutting it to capacity characters changes nothing.
    if (CutToCharacters(text, capacity) != text) {
        return "must be at most " + std::to_string(capacity) + " characters long";
    }
    return std::nullopt;
}

std::string MostFundsText() {
    return "at most " + FormatFloat(",0", MaxAnalysedFunds) + " funds, the most that an analysis can take";
}
