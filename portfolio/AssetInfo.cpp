// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/AssetInfo.h"

#include "portfolio/ByteStream.h"

// Fills, totals, copies and streams allocation records, and builds the list of goal presets from
// the GoalPresets table. Writing and reading take the same four fields in the same order, so a
// change to one needs the same change to the other.
void TAssetInfo::SetDefaults() {
    Name = "Growth";
    Stocks = 34.0L;
    Bonds = 33.0L;
    Cash = 33.0L;
}

Real6 TAssetInfo::Total() const { return Stocks + Bonds + Cash; }

void TAssetInfo::Assign(const TAssetInfo& source) {
    Name = source.Name;
    Stocks = source.Stocks;
    Bonds = source.Bonds;
    Cash = source.Cash;
}

// A name field of 1 + 30 bytes and three reals of 6 bytes make up the record's 49.
void TAssetInfo::WriteToStream(TByteWriter& stream) const {
    stream.WriteShortText(Name);
    stream.WriteReal6(Stocks);
    stream.WriteReal6(Bonds);
    stream.WriteReal6(Cash);
}

void TAssetInfo::ReadFromStream(TByteReader& stream) {
    stream.ReadShortText(Name);
    Stocks = stream.ReadReal6();
    Bonds = stream.ReadReal6();
    Cash = stream.ReadReal6();
}

TAssetInfoList CreateGoalPresets() {
    TAssetInfoList presets;
    for (const TGoalPreset& preset : GoalPresets) {
        TAssetInfo& goal = presets.Add();
        goal.Name = preset.Name;
        goal.Stocks = Extended(preset.Stocks);
        goal.Bonds = Extended(preset.Bonds);
        goal.Cash = Extended(preset.Cash);
    }
    return presets;
}
