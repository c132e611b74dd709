/*
 * Words the faults of a field's value as message endings; nullopt means that the value is
 * accepted.
 */
#include "formats/FieldLimits.h"

#include "formats/ExactJson.h"
#include "optimizer/PortfolioOptimizer.h"
#include "portfolio/NumberFormat.h"
#include "portfolio/ShortText.h"
#include "portfolio/TextCodec.h"

std::optional<std::string> RangeProblem(double value, double low, double high) {
    // Both comparisons are false for a NaN, so it gets the message too.
    if (value >= low && value <= high) {
        return std::nullopt;
    }
    return "must lie between " + ExactNumber(low) + " and " + ExactNumber(high);
}

std::optional<std::string> ShortTextProblem(std::string_view text, std::size_t capacity) {
    if (!IsStorableText(text)) {
        return "holds a character that a portfolio file cannot store";
    }
    // The text is too long when cutting it to capacity changes it, which leaves the counting of
    // characters to CutToCharacters.
    if (CutToCharacters(text, capacity) != text) {
        return "must be at most " + std::to_string(capacity) + " characters long";
    }
    return std::nullopt;
}

std::string MostFundsText() {
    return "at most " + FormatFloat(",0", MaxAnalysedFunds) + " funds, the most that an analysis can take";
}
