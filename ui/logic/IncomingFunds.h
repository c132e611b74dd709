// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fund editor's rules for a fund it adds, for every way a fund comes in: the editor itself, a
// table imported in the window or on the command line, and create's document. A new fund's name
// is trimmed and must be neither blank nor the name of a fund already there; its split must total
// 100 percent.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "portfolio/FundInfo.h"

// The names of a fund list and of the funds added to it so far.
class TNewFundNames {
public:
    enum class TFault { None, Blank, InList, Repeated };
    struct TVerdict {
        std::string Name; // trimmed
        TFault Fault = TFault::None;
        int Earlier = -1; // Repeated: the earlier fund added with that name
    };

    explicit TNewFundNames(const TFundInfoList& list);

    // The verdict on name for fund number fund of those added; a name without fault is added.
    TVerdict Add(std::string_view name, int fund);

private:
    std::unordered_map<std::string, int> names_; // a fund of the list: -1
};

// Where the input holds incoming fund i (from 0), in the words of its messages.
struct TIncomingPlaces {
    std::function<std::string(int)> Name;  // "line 7, column name"; "funds[6].name"
    std::function<std::string(int)> Split; // "line 7, columns stocks, bonds and cash"; "funds[6].allocation"
    std::function<std::string(int)> Fund;  // "on line 7"; "in funds[6]"
};

// The first fund that breaks a rule: where it stands and what is wrong ("is blank").
struct TIncomingFault {
    std::string Place;
    std::string Problem;

    std::string Text() const { return Place + ": " + Problem; }
};

// Holds incoming, about to be added to list, to the editor's rules, and trims each name.
std::optional<TIncomingFault> CheckIncomingFunds(TFundInfoList& incoming, const TFundInfoList& list,
                                                 const TIncomingPlaces& places);
