// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results of an analysis as a CSV table, for a spreadsheet: the header
// "name,amount,share of total,return,stocks,bonds,cash", then a row per fund that took part, in fund
// order (also those of $1 or less, which the window leaves out of its list), then the row "Total"
// with the amount invested, 100%, the maximum return and the actual split. Amounts "$,0" as the
// results window shows them; the share of total is the fund's amount over the amount invested, in
// the pie's pattern "##0.#%" (the pie itself divides by the funds above $1 only, so its slices
// differ where such funds are left out); returns and splits "0.0%" as the fund list and the results
// window. Names are guarded as CsvField guards them. With holdings the rows are those of the plan
// (every fund that holds something or gets money, in fund order, the funds sold entirely last), and
// two columns follow: "held" and "trade" ("$,0", below 0 a sale; the Total row has the sums).
// With a cap on the average risk a last column "risk score" holds each fund's score and in the
// Total row the plan's mean score ("0.00"); each cap that is set adds a row after Total with the
// cap in the column it limits: "At most in one fund" under the share of total, "Average risk at
// most" under the risk score. The notes are not part of
// the table: analyze writes them to standard error.
#include <ostream>

#include "optimizer/PortfolioOptimizer.h"

void PrintResultsCsv(std::ostream& out, const TPortfolioOptimizer& optimizer);
