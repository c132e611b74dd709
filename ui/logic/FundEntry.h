// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fund editor's reading, checking and writing of a fund, without widgets. The dialog's fields
// are handled as texts: a fund gives the texts it opens with, and texts that pass the checks give
// the fund's new values, all read before anything is written.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "portfolio/FieldRanges.h"
#include "portfolio/FundInfo.h"
#include "portfolio/Real6.h"

enum class TFundEditorMode { Add = 0, Edit = 1 };

// A field text that is not a number.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& text) : std::runtime_error("'" + text + "' is not a valid number.") {}
};

// The text without leading and trailing blanks (and other characters below the space).
std::string TrimBlanks(std::string_view text);

// The number a field holds: blanks around it removed, an empty text or a lone "." gives 0, else
// the decimal number with "." as the decimal point, rounded to Real6. Throws EConvertError.
Real6 GetTextValue(std::string_view text);

struct TFundTexts {
    std::string Name;
    std::string Return;
    std::string Stocks;
    std::string Bonds;
    std::string Cash;
    bool HasMinimum = false;
    std::string Minimum;
    std::string Held;       // whole dollars; empty is nothing
    std::string RiskScore;  // empty is none
    std::string Identifier; // empty is none
};

// What the dialog shows for a fund: the return with "0.00", the shares with "0.0", the minimum and
// the holding as whole numbers, no risk score as an empty text.
TFundTexts TextsOfFund(const TFundInfo& fund);

// The fund a new fund's dialog starts from: the first free "Fund n", 10% return, 60/30/10, no
// minimum (500 ready).
void SetStartingValues(TFundInfo& fund, const TFundInfoList& funds);

struct TShareTotal {
    Real6 Total;
    std::string Caption; // "0.0;-0.0" and "%"
    bool AllocationError = false;
};

// The total of the three share texts, added in Real6 in the order stocks, bonds, cash; an empty
// text adds nothing. Throws EConvertError.
TShareTotal ShareTotal(std::string_view stocks, std::string_view bonds, std::string_view cash);

inline constexpr const char* InvalidReturnWarning = "Please enter a valid rate of return.";
inline constexpr const char* AllocationWarning = "The asset allocation for this fund must total 100%.";
inline constexpr const char* MissingNameWarning = "Please enter a fund name.";
inline constexpr const char* TakenNameWarning = "This fund name already exists!  Please enter another name.";

// The warning of the first check of OK that fails, or none: the return, the allocation total,
// when adding, the trimmed name (given, not taken), and a risk score outside its range. Throws
// EConvertError for a return that is not a number.
std::optional<std::string> FirstWarning(const TFundTexts& texts, bool allocationError, TFundEditorMode mode,
                                        const TFundInfoList& funds);

// The values the texts give a fund; the name is trimmed when adding and kept as typed when
// editing. Throws EConvertError before anything is written.
struct TFundValues {
    std::string Name;
    double Return = 0.0;
    Real6 Stocks;
    Real6 Bonds;
    Real6 Cash;
    bool HasMinimum = false;
    Real6 Minimum;
    std::int32_t Held = 0;
    int RiskScore = NoRiskScore;
    std::string Identifier;
};
TFundValues ReadFundValues(const TFundTexts& texts, TFundEditorMode mode);
void WriteFundValues(const TFundValues& values, TFundInfo& fund);
