// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text and figure of the one-page report of an analysis, worked out without any window so
// that the program and the command line print the same report.
#include <string>
#include <string_view>
#include <vector>

#include "logic/PlanTexts.h"
#include "logic/ResultTexts.h"
#include "optimizer/PortfolioOptimizer.h"
#include "portfolio/Real6.h"

inline constexpr std::string_view ReportDisclaimer =
    "This is not professional investment advice.  Orvalis Software and its affiliates are not responsible for the "
    "resulting use of this program.  Please see the Help file for additional disclaimer information.";

// The day of the output; the month's full name comes from the user's language.
struct TReportDate {
    std::string MonthName;
    int Day = 1;
    int Year = 2000;
};

struct TReportContent {
    std::string ProgramName;
    std::string PortfolioName;
    std::string Date;
    TResultTexts Results;
    std::vector<TPieSlice> Slices;          // fund-list order, marks with the name
    std::vector<std::string> DetailFunds;   // one name a line, fund-list order
    std::vector<std::string> DetailAmounts; // the amounts of the same lines
    std::vector<Extended> DetailValues;     // and as numbers
    std::string ThousandsSeparator;         // of the amounts
    // NotesText of the analysis, after a line for each cap that is set and how close the plan
    // comes to it.
    std::string Notes;
    std::string Disclaimer;
    // With holdings: the plan's rows that fit its box, largest trades first, the rest summed in
    // one line (empty when all fit); the notes then begin with the split before the plan and the
    // money not placed.
    bool HasPlan = false;
    std::vector<TPlanRow> PlanRows;
    std::string PlanRest;
};

// The lines of the report's plan box, the line that sums the rest among them.
inline constexpr std::size_t ReportPlanLines = 13;

// The lines of the Details box when it has room for room lines: every fund when all fit; else as
// many as leave a last line that says how many funds and how much money the box leaves out ("and
// 190 more", "$71,234").
struct TDetailLines {
    std::vector<std::string> Funds;
    std::vector<std::string> Amounts;
};
TDetailLines DetailLinesFor(const TReportContent& report, std::size_t room);

// Replaces everything in report by the content of a solved analysis.
void FillReport(TReportContent& report, const TPortfolioOptimizer& optimizer, const TReportDate& date,
                std::string_view thousandsSeparator);
