// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/AssetInfo.h"

#include "portfolio/ByteStream.h"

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
    struct TPreset {
        const char* name;
        Extended stocks, bonds, cash;
    };
    static constexpr TPreset Presets[] = {
        {"Growth", 80, 20, 0},  {"Moderate Growth", 60, 40, 0}, {"Conservative Growth", 40, 40, 20},
        {"Income", 20, 60, 20}, {"Custom", 34, 33, 33},
    };
    TAssetInfoList presets;
    for (const TPreset& preset : Presets) {
        TAssetInfo& goal = presets.Add();
        goal.Name = preset.name;
        goal.Stocks = preset.stocks;
        goal.Bonds = preset.bonds;
        goal.Cash = preset.cash;
    }
    return presets;
}
