// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/FundInfo.h"

#include "portfolio/ByteStream.h"

// Copies, totals and streams funds and the list that owns them. The list is stored as a 32-bit
// count followed by one record per fund, and each fund writes and reads its own fields in one
// fixed order. Held, RiskScore and Identifier are not in that record: reading leaves them as they
// were, while Assign copies them too.
void TFundInfo::Assign(const TFundInfo& source) {
    Name = source.Name;
    Allocation.Assign(source.Allocation);
    Return = source.Return;
    Selected = source.Selected;
    HasMinimum = source.HasMinimum;
    Minimum = source.Minimum;
    Held = source.Held;
    RiskScore = source.RiskScore;
    Identifier = source.Identifier;
}

// A negative Held counts as plan data here, though AnyHeld looks only for amounts above zero.
bool TFundInfo::HasPlanData() const { return Held != 0 || RiskScore != NoRiskScore || !Identifier.empty(); }

// The file's order, not the declaration order: the allocation record comes last.
void TFundInfo::WriteToStream(TByteWriter& stream) const {
    stream.WriteShortText(Name);
    stream.WriteDouble(Return);
    stream.WriteBoolean(Selected);
    stream.WriteBoolean(HasMinimum);
    stream.WriteReal6(Minimum);
    Allocation.WriteToStream(stream);
}

void TFundInfo::ReadFromStream(TByteReader& stream) {
    stream.ReadShortText(Name);
    Return = stream.ReadDouble();
    Selected = stream.ReadBoolean();
    HasMinimum = stream.ReadBoolean();
    Minimum = stream.ReadReal6();
    Allocation.ReadFromStream(stream);
}

// Gaps are filled first: with "Fund 1" and "Fund 3" in the list the result is "Fund 2".
std::string TFundInfoList::NewFundName() const {
    for (int number = 1;; ++number) {
        std::string name = "Fund " + std::to_string(number);
        if (FindByName(name) == nullptr) {
            return name;
        }
    }
}

Real6 TFundInfoList::MinimumTotal() const {
    Real6 total = 0.0L;
    for (int i = 0; i < Count(); ++i) {
        const TFundInfo& fund = Items(i);
        if (fund.Selected && fund.HasMinimum) {
            total = total + fund.Minimum;
        }
    }
    return total;
}

std::int64_t TFundInfoList::HeldTotal() const {
    std::int64_t total = 0;
    for (int i = 0; i < Count(); ++i) {
        total += Items(i).Held;
    }
    return total;
}

bool TFundInfoList::AnyHeld() const {
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).Held > 0) {
            return true;
        }
    }
    return false;
}

void TFundInfoList::Assign(const TFundInfoList& source) {
    // Sized first, so that index i is valid in both lists; surplus funds go.
    Resize(source.Count());
    for (int i = 0; i < source.Count(); ++i) {
        Items(i).Assign(source.Items(i));
    }
}

void TFundInfoList::WriteToStream(TByteWriter& stream) const {
    stream.WriteInt32(Count());
    for (int i = 0; i < Count(); ++i) {
        Items(i).WriteToStream(stream);
    }
}

// Fund by fund, so that a count larger than the file holds allocates no more than one fund beyond
// the last complete record; the first incomplete record ends the reading.
void TFundInfoList::ReadFromStream(TByteReader& stream) {
    std::int32_t count = stream.ReadInt32();
    Resize(0);
    // A zero or negative count leaves the list empty. The fund is added before its record is read,
    // so a record cut short stays as the last fund, and only the stream's state tells of it.
    for (std::int32_t i = 0; i < count && stream.Good(); ++i) {
        Add().ReadFromStream(stream);
    }
}
