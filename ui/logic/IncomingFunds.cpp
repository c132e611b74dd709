// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/IncomingFunds.h"

#include "logic/FundEntry.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/NumberFormat.h"

namespace {

// Checks funds about to join a list against the name and split rules, stopping at the first that
// breaks one. A single name table starts with the list's names and takes in each accepted
// newcomer, so one lookup finds clashes with either. Trimmed names are written back along the way,
// so funds checked before a fault stay trimmed.
std::string Quoted(const std::string& name) { return "'" + name + "'"; }

} // namespace

TNewFundNames::TNewFundNames(const TFundInfoList& list) {
    names_.reserve(std::size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        // Incoming funds are numbered from 0, so -1 can mark a name of the list.
        names_.emplace(list.Items(i).Name.str(), -1);
    }
}

TNewFundNames::TVerdict TNewFundNames::Add(std::string_view name, int fund) {
    TVerdict verdict{TrimBlanks(name)};
    if (verdict.Name.empty()) {
        verdict.Fault = TFault::Blank;
        return verdict;
    }
    // An existing entry is left as it was and returned: if funds 0 and 2 share a name, fund 2 gets
    // Repeated with Earlier 0.
    const auto [found, added] = names_.emplace(verdict.Name, fund);
    if (!added) {
        verdict.Fault = found->second < 0 ? TFault::InList : TFault::Repeated;
        verdict.Earlier = found->second;
    }
    return verdict;
}

std::optional<TIncomingFault> CheckIncomingFunds(TFundInfoList& incoming, const TFundInfoList& list,
                                                 const TIncomingPlaces& places) {
    TNewFundNames names(list);
    for (int i = 0; i < incoming.Count(); ++i) {
        TFundInfo& fund = incoming.Items(i);
        const TNewFundNames::TVerdict verdict = names.Add(fund.Name.str(), i);
        switch (verdict.Fault) {
        case TNewFundNames::TFault::Blank:
            return TIncomingFault{places.Name(i), "is blank"};
        case TNewFundNames::TFault::InList:
            return TIncomingFault{places.Name(i), Quoted(verdict.Name) + " is in the fund list already"};
        case TNewFundNames::TFault::Repeated:
            return TIncomingFault{places.Name(i),
                                  Quoted(verdict.Name) + " stands " + places.Fund(verdict.Earlier) + " already"};
        case TNewFundNames::TFault::None:
            break;
        }
        fund.Name = verdict.Name;
        // The name is judged first, so a fund with both faults is reported for its name.
        if (const Real6 total = fund.Allocation.Total(); !IsHundredPercent(total)) {
            return TIncomingFault{places.Split(i), "the shares add up to " + FormatFloat("0.######;-0.######", total) +
                                                       ", but a fund's shares must total 100"};
        }
    }
    return std::nullopt;
}
