// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two exact sums behind TExactReturn: of the amounts, and of amount times return. Both are exact
// binary integers (GMP), so that changing a few amounts changes the mean in the time of those few,
// and gives the same bits, in any order, as summing all amounts afresh. The mean is rounded once,
// as a store rounds: to 40 significant bits, a first dropped bit of 1 adding one.
#include <memory>

#include "portfolio/Real6.h"

class IExactSums {
public:
    IExactSums() = default;
    virtual ~IExactSums() = default;
    IExactSums(const IExactSums&) = delete;
    IExactSums& operator=(const IExactSums&) = delete;

    // Adds (sign +1) or takes away (sign -1) an amount of a fund whose return is fundReturn.
    virtual void Add(double amount, double fundReturn, int sign) = 0;
    // The sum of amount times return over the sum of the amounts, already rounded to 40 significant
    // bits (storing it in a Real6 then checks its range only); 0 when nothing is placed.
    virtual Extended Mean() const = 0;
    // The sum of amount times return over total (above 0), rounded as Mean.
    virtual Extended MeanOver(double total) const = 0;
};

// What makes empty sums: GMP in this process (NewGmpSums, optimizer/GmpSums.h) or a module of the
// program opened on first use (kestova-cli). Each program chooses once, first thing in main
// (app/modules/LibraryChoice.h).
using TExactSumsMaker = std::unique_ptr<IExactSums> (*)();
void UseExactSums(TExactSumsMaker maker);

// Empty sums from the maker the program chose; throws std::logic_error when it chose none.
std::unique_ptr<IExactSums> NewExactSums();
