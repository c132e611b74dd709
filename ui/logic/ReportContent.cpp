// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/ReportContent.h"

#include "logic/FileNames.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/NumberFormat.h"

// Gathers a solved analysis into plain texts and figures that can be printed without the
// optimizer. FillReport takes the wording from the result and plan texts and adds the notes;
// DetailLinesFor later fits the fund list to the room its box has. The three Detail lists run in
// parallel, one index standing for one fund, and must stay equally long.
void FillReport(TReportContent& report, const TPortfolioOptimizer& optimizer, const TReportDate& date,
                std::string_view thousandsSeparator) {
    // Without the reset, a report filled again from an analysis without holdings would keep the
    // earlier plan, as the plan fields are set only with holdings.
    report = TReportContent{};
    report.ProgramName = std::string("Kestova! Mutual Funds v") + ProgramVersion;
    report.PortfolioName = PortfolioNameOf(optimizer.Portfolio.FileName);
    report.Date = FormatLongDate(date.MonthName, date.Day, date.Year);
    report.Results = ResultTextsOf(optimizer, thousandsSeparator);

    std::vector<TShownFund> shown = ShownFunds(optimizer, thousandsSeparator);
    report.Slices = PieSlicesOf(shown, TPieMark::NameAndShare);
    for (const TShownFund& fund : shown) {
        report.DetailFunds.push_back(fund.Name);
        report.DetailAmounts.push_back(fund.AmountText);
        // The numbers are kept beside the texts so that DetailLinesFor can sum the funds it leaves
        // out.
        report.DetailValues.push_back(fund.Amount);
    }
    report.ThousandsSeparator = thousandsSeparator;
    report.Notes = NotesText(optimizer.Notes);
    report.Disclaimer = ReportDisclaimer;
    if (optimizer.HasHoldings) {
        const TPlanTexts plan = PlanTextsOf(PlanOf(optimizer), optimizer.Portfolio.Goal, thousandsSeparator);
        TShortPlan shortened = ShortenedPlan(plan, ReportPlanLines, thousandsSeparator);
        report.HasPlan = true;
        report.PlanRows = std::move(shortened.Rows);
        report.PlanRest = std::move(shortened.Rest);
        const std::string before = "Before the plan: " + plan.BeforeStocks + " stocks, " + plan.BeforeBonds +
                                   " bonds, " + plan.BeforeCash + " cash. Not placed: " + plan.NotPlaced + ".";
        // The notes are built from the back: this line goes before the analysis's notes, and the
        // caps later go before both.
        report.Notes = report.Notes.empty() ? before : before + "\n" + report.Notes;
    }
    std::string caps;
    for (const TCapText& cap : CapTextsOf(optimizer)) {
        // Each cap ends in a line feed, so the notes can follow directly.
        caps += cap.Label + ": " + cap.Cap + " (" + cap.Reached + ").\n";
    }
    report.Notes = caps + report.Notes;
}

TDetailLines DetailLinesFor(const TReportContent& report, std::size_t room) {
    const std::size_t count = report.DetailFunds.size();
    // With 200 funds and room for 11 lines, 10 are shown and the last line says "and 190 more".
    // The test for room above 0 keeps room - 1 from wrapping round.
    const std::size_t shown = count <= room ? count : (room > 0 ? room - 1 : 0);
    TDetailLines lines;
    lines.Funds.assign(report.DetailFunds.begin(), report.DetailFunds.begin() + std::ptrdiff_t(shown));
    lines.Amounts.assign(report.DetailAmounts.begin(), report.DetailAmounts.begin() + std::ptrdiff_t(shown));
    if (shown < count) {
        Extended leftOut = 0;
        for (std::size_t i = shown; i < count; ++i) {
            leftOut += report.DetailValues[i];
        }
        lines.Funds.push_back("and " + std::to_string(count - shown) + " more");
        lines.Amounts.push_back(FormatFloat(DollarPattern, leftOut, report.ThousandsSeparator));
    }
    return lines;
}
