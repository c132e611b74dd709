// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/CsvText.h"
#include "formats/FundsCsv.h"
#include "formats/FundsCsvColumns.h"

namespace {

std::string ShareText(Real6 share) { return CsvNumber(double(Extended(share))); }

// Empty for the fund's own default (no minimum, $500 behind it), "off N" for another amount kept
// behind a minimum that is switched off.
std::string MinimumText(const TFundInfo& fund) {
    std::string amount = CsvNumber(double(Extended(fund.Minimum)));
    if (fund.HasMinimum) {
        return amount;
    }
    return Extended(fund.Minimum) == Extended(TFundInfo().Minimum) ? std::string() : "off " + amount;
}

} // namespace

void WriteFundsCsv(std::ostream& out, const TFundInfoList& funds) {
    WriteCsvRow(out, {FundColumnName(TFundColumn::Name), FundColumnName(TFundColumn::Return),
                      FundColumnName(TFundColumn::Stocks), FundColumnName(TFundColumn::Bonds),
                      FundColumnName(TFundColumn::Cash), FundColumnName(TFundColumn::Minimum),
                      FundColumnName(TFundColumn::Selected)});
    for (int i = 0; i < funds.Count(); ++i) {
        const TFundInfo& fund = funds.Items(i);
        WriteCsvRow(out, {fund.Name.str(), CsvNumber(fund.Return), ShareText(fund.Allocation.Stocks),
                          ShareText(fund.Allocation.Bonds), ShareText(fund.Allocation.Cash), MinimumText(fund),
                          fund.Selected ? "yes" : "no"});
    }
}
