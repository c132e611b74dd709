// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/FundEntry.h"

#include <charconv>

#include "logic/GoalView.h"
#include "logic/IncomingFunds.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/NumberFormat.h"

// Turns a fund into the texts of the editor's fields and back again. TextsOfFund fills the fields,
// ShareTotal adds up the shares as they stand, and its AllocationError is handed to FirstWarning,
// which checks the rest. Once no warning is left, ReadFundValues parses the texts into a
// TFundValues and WriteFundValues copies that into the fund. The two are separate so that a text
// that throws EConvertError leaves the fund untouched.
std::string TrimBlanks(std::string_view text) {
    // The cast matters where char is signed: the bytes of a UTF-8 character above ASCII would be
    // negative there and count as blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

Real6 GetTextValue(std::string_view text) {
    const std::string number = TrimBlanks(text);
    if (number.empty() || number == ".") {
        return Real6();
    }
    Extended value = 0.0L;
    const char* end = number.data() + number.size();
    // The fixed format takes no exponent, and from_chars ignores the locale, so "." is the decimal
    // point everywhere. It accepts a leading "-" but no "+".
    const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    // Parsing stops at the first character that does not fit, so "12abc" yields 12 with stop
    // before the "a"; comparing with end turns that into an error.
    if (error != std::errc() || stop != end) {
        throw EConvertError(std::string(text));
    }
    return value;
}

TFundTexts TextsOfFund(const TFundInfo& fund) {
    TFundTexts texts;
    texts.Name = fund.Name.str();
    texts.Return = FormatFloat("0.00;-0.00", static_cast<Extended>(fund.Return));
    texts.Stocks = FormatFloat("0.0;-0.0", fund.Allocation.Stocks);
    texts.Bonds = FormatFloat("0.0;-0.0", fund.Allocation.Bonds);
    texts.Cash = FormatFloat("0.0;-0.0", fund.Allocation.Cash);
    texts.HasMinimum = fund.HasMinimum;
    texts.Minimum = FormatFloat("0;-0", fund.Minimum);
    texts.Held = std::to_string(fund.Held);
    texts.RiskScore = fund.RiskScore == NoRiskScore ? std::string() : std::to_string(fund.RiskScore);
    texts.Identifier = fund.Identifier.str();
    return texts;
}

void SetStartingValues(TFundInfo& fund, const TFundInfoList& funds) {
    fund.Name = funds.NewFundName();
    fund.Allocation.Stocks = 60.0L;
    fund.Allocation.Bonds = 30.0L;
    fund.Allocation.Cash = 10.0L;
    fund.Return = 10.0;
}

TShareTotal ShareTotal(std::string_view stocks, std::string_view bonds, std::string_view cash) {
    Real6 total;
    for (std::string_view share : {stocks, bonds, cash}) {
        if (!share.empty()) {
            // Each partial sum is rounded back to Real6 before the next share is added, so the
            // order of the shares can affect the last digits.
            total = FromReal6(total) + FromReal6(GetTextValue(share));
        }
    }
    return {total, FormatFloat("0.0;-0.0", total) + "%", !IsHundredPercent(total)};
}

std::optional<std::string> FirstWarning(const TFundTexts& texts, bool allocationError, TFundEditorMode mode,
                                        const TFundInfoList& funds) {
    // Parsed before the other checks, so a return that is no number throws even when the name or
    // the allocation is wrong too.
    const Extended rate = GetTextValue(texts.Return);
    // The editor takes no negative return, and 0 stands for a field left empty.
    if (rate == 0.0L || rate > ReturnRange.Highest) {
        return InvalidReturnWarning;
    }
    if (allocationError) {
        return AllocationWarning;
    }
    if (mode == TFundEditorMode::Add) {
        // The names object is made for this one check and dropped; the number passed with the name
        // plays no part in the result read here.
        switch (TNewFundNames(funds).Add(texts.Name, 0).Fault) {
        case TNewFundNames::TFault::Blank:
            return MissingNameWarning;
        case TNewFundNames::TFault::InList:
            return TakenNameWarning;
        case TNewFundNames::TFault::Repeated: // one name only
        case TNewFundNames::TFault::None:
            break;
        }
    }
    // The spin edit brings a score into its range only when the focus leaves it; Enter can come first.
    const std::optional<std::int32_t> score = FieldInteger(texts.RiskScore);
    // FieldInteger gives 0 for an empty text, so emptiness is tested separately to let a fund go
    // without a score. A text such as "3x" gives nullopt and is reported like a number out of
    // range.
    if (!TrimBlanks(texts.RiskScore).empty() && !(score && FieldHolds(TField::FundRiskScore, *score))) {
        return OutsideRangeMessage(TField::FundRiskScore, TrimBlanks(texts.Name));
    }
    return std::nullopt;
}

TFundValues ReadFundValues(const TFundTexts& texts, TFundEditorMode mode) {
    TFundValues values;
    values.Name = mode == TFundEditorMode::Add ? TrimBlanks(texts.Name) : texts.Name;
    // Goes through Real6 before becoming a double, so the return carries Real6 rounding like the
    // shares do.
    values.Return = static_cast<double>(FromReal6(GetTextValue(texts.Return)));
    values.Stocks = GetTextValue(texts.Stocks);
    values.Bonds = GetTextValue(texts.Bonds);
    values.Cash = GetTextValue(texts.Cash);
    values.HasMinimum = texts.HasMinimum;
    // A minimum or holding that is not a whole number counts as 0 here instead of throwing, unlike
    // the return and the shares.
    values.Minimum = static_cast<Extended>(FieldInteger(texts.Minimum).value_or(0));
    values.Held = FieldInteger(texts.Held).value_or(0);
    values.RiskScore = FieldInteger(texts.RiskScore).value_or(NoRiskScore);
    values.Identifier = TrimBlanks(texts.Identifier);
    return values;
}

void WriteFundValues(const TFundValues& values, TFundInfo& fund) {
    fund.Name = values.Name;
    fund.Return = values.Return;
    fund.Allocation.Stocks = values.Stocks;
    fund.Allocation.Bonds = values.Bonds;
    fund.Allocation.Cash = values.Cash;
    fund.HasMinimum = values.HasMinimum;
    fund.Minimum = values.Minimum;
    fund.Held = values.Held;
    fund.RiskScore = values.RiskScore;
    fund.Identifier = values.Identifier;
}
