#pragma once
// Small portfolios for the optimizer and analyze-command tests.
#include <optional>
#include <string>

#include "portfolio/PortfolioInfo.h"

// Appends a fund; minimum is a minimum that is set (none: HasMinimum false, the default 500 kept).
inline void AddFund(TPortfolioInfo& portfolio, const std::string& name, double expectedReturn, Extended stocks,
                    Extended bonds, Extended cash, std::optional<Extended> minimum = std::nullopt,
                    bool selected = true) {
    TFundInfo& fund = portfolio.Funds.Add();
    fund.Name = name;
    fund.Return = expectedReturn;
    fund.Allocation.Stocks = stocks;
    fund.Allocation.Bonds = bonds;
    fund.Allocation.Cash = cash;
    fund.HasMinimum = minimum.has_value();
    if (minimum) {
        fund.Minimum = *minimum;
    }
    fund.Selected = selected;
}

inline void SetGoal(TPortfolioInfo& portfolio, Extended stocks, Extended bonds, Extended cash) {
    portfolio.Goal.Stocks = stocks;
    portfolio.Goal.Bonds = bonds;
    portfolio.Goal.Cash = cash;
}

// 5000 invested and 5000 to invest, goal 60/30/10, and four funds: A all stocks at 10 %, B all
// bonds at 6 %, C all cash at 3 % with a minimum of cMinimum, D 60/40/0 at 8 %.
inline void FillFourFundExample(TPortfolioInfo& portfolio, Extended cMinimum = 500.0L) {
    portfolio.Invested = 5000;
    portfolio.ToInvest = 5000;
    SetGoal(portfolio, 60.0L, 30.0L, 10.0L);
    AddFund(portfolio, "A", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "B", 6.0, 0.0L, 100.0L, 0.0L);
    AddFund(portfolio, "C", 3.0, 0.0L, 0.0L, 100.0L, cMinimum);
    AddFund(portfolio, "D", 8.0, 60.0L, 40.0L, 0.0L);
}

// 9,999,999 invested and 2,099,880 to invest, goal Moderate Growth (60/40/0, the 0 as Epsilon),
// and two funds: A 72.6/27.4/0 at 10.49 % with a minimum of 9,999,900, whose stocks part is
// exactly the goal's stocks amount, and B 60/40/0 at 5 %. Rounding leaves phase 1 with a
// positive objective and no column that gains, round after round.
inline void FillStalledPhaseOneExample(TPortfolioInfo& portfolio) {
    portfolio.Invested = 9999999;
    portfolio.ToInvest = 2099880;
    portfolio.Goal.Name = "Moderate Growth";
    SetGoal(portfolio, 60.0L, 40.0L, Epsilon);
    AddFund(portfolio, "A", 10.49, 72.6L, 27.4L, 0.0L, 9999900.0L);
    AddFund(portfolio, "B", 5.0, 60.0L, 40.0L, 0.0L);
}
