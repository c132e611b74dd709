#include "logic/ReportContent.h"

#include "portfolio/GlobalInfo.h"
#include "portfolio/NumberFormat.h"

std::string PortfolioNameOf(std::string_view fileName) {
    std::size_t folderEnd = fileName.find_last_of("\\/:");
    std::string_view name = folderEnd == std::string_view::npos ? fileName : fileName.substr(folderEnd + 1);
    return std::string(name.substr(0, name.find('.')));
}

void FillReport(TReportContent& report, const TPortfolioOptimizer& optimizer, const TReportDate& date,
                std::string_view thousandsSeparator) {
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
    }
    report.Notes = NotesText(optimizer.Notes);
    report.Disclaimer = ReportDisclaimer;
}
