#pragma once
// The results of an analysis as a CSV table, for a spreadsheet: the header
// "name,amount,share,return,stocks,bonds,cash", then a row per fund that took part, in fund order
// (also those of $1 or less, which the window leaves out of its list), then the row "Total" with
// the amount invested, 100%, the maximum return and the actual split. Figures as the windows show
// them: amounts "$,0" as the results window, a fund's share of the total "##0.#%" as its slice of
// the pie, returns and splits "0.0%" as the fund list and the results window. The notes are not
// part of the table: analyze writes them to standard error.
#include <ostream>

#include "optimizer/PortfolioOptimizer.h"

void PrintResultsCsv(std::ostream& out, const TPortfolioOptimizer& optimizer);
