// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbered topics of the help file: the one table of them. Every help button, F1 binding and
// message box with a Help button names its topic from here, and the help tests walk the table.
#include <array>
#include <string_view>

namespace HelpTopics {

inline constexpr int Contents = 0;
inline constexpr int Disclaimer = 1;
inline constexpr int SelectedFunds = 7; // the fund list and the fund editor
inline constexpr int AssetAllocation = 11;
inline constexpr int Preview = 14;
inline constexpr int Print = 15;
inline constexpr int ResultsWindow = 18;
inline constexpr int MutualFundConcepts = 19;
inline constexpr int MiscellaneousInformation = 21;
inline constexpr int AnalysisErrors = 43; // analysis errors and minimum amounts
inline constexpr int UsingTheSoftware = 46;
inline constexpr int InvestmentAmounts = 47;
inline constexpr int ReturnLimits = 48;   // what limits the return, and what a step of a limit is
inline constexpr int Planning = 60;       // planning from what you hold: holdings, plan mode and caps
inline constexpr int HoldingsImport = 55; // holdings from a broker's statement or table of positions
inline constexpr int Caps = 58;           // the caps on one fund's share and on the average risk
// Parts of topics: a request opens the topic at the part's heading.
inline constexpr int SpreadsheetTables = 49; // in Miscellaneous Information: funds from and to a table
inline constexpr int Holdings = 61;          // in Planning: what each fund holds now
inline constexpr int PlanMode = 62;          // in Planning: buy only or sell allowed (and the smallest buy)
inline constexpr int PlanCaps = 63;          // in Planning: the caps on one fund's share and on the average risk
inline constexpr int RiskScores = 64;        // in Planning: a fund's risk score and its ticker or ISIN

// Every topic the program names, with the title the help file gives it.
struct TNamedTopic {
    int Number;
    std::string_view Title;
};
inline constexpr std::array<TNamedTopic, 16> All = {{
    {Contents, "Contents"},
    {MutualFundConcepts, "Mutual Fund Concepts"},
    {UsingTheSoftware, "Using the Software"},
    {MiscellaneousInformation, "Miscellaneous Information"},
    {InvestmentAmounts, "Investment Amounts"},
    {AssetAllocation, "Asset Allocation"},
    {SelectedFunds, "Selected Funds and the Fund Editor"},
    {AnalysisErrors, "Analysis Errors and Minimum Amounts"},
    {ResultsWindow, "The Results Window"},
    {ReturnLimits, "What Limits the Return"},
    {Planning, "Planning from What You Hold"},
    {HoldingsImport, "Holdings from Your Broker"},
    {Caps, "Caps on One Fund and on Risk"},
    {Preview, "Previewing the Report"},
    {Print, "Printing the Report"},
    {Disclaimer, "Disclaimer"},
}};

// Every part the program names, with its topic and the heading the help file gives it.
struct TNamedPart {
    int Number;
    int Topic;
    std::string_view Title;
};
inline constexpr std::array<TNamedPart, 5> Parts = {{
    {SpreadsheetTables, MiscellaneousInformation, "Funds from and to a spreadsheet"},
    {Holdings, Planning, "What each fund holds now"},
    {PlanMode, Planning, "Buy only or Sell allowed"},
    {PlanCaps, Planning, "At most a share in one fund, and the average risk"},
    {RiskScores, Planning, "Risk scores and identifiers"},
}};

} // namespace HelpTopics
