#pragma once
// Allocation records (a named stocks/bonds/cash split in percent) and the goal presets.
#include <memory>
#include <string_view>
#include <vector>

#include "Real6.h"
#include "ShortText.h"

class TByteWriter;
class TByteReader;

class TAssetInfo {
public:
    TShortText<30> Name;
    Real6 Stocks;
    Real6 Bonds;
    Real6 Cash;

    TAssetInfo() { SetDefaults(); }
    // "Growth" with the split 34/33/33.
    void SetDefaults();
    // Stocks + Bonds + Cash, the sum rounded to Real6.
    Real6 Total() const;
    void Assign(const TAssetInfo& source);

    // The 49-byte allocation record of the portfolio file.
    void WriteToStream(TByteWriter& stream) const;
    void ReadFromStream(TByteReader& stream);
};

// An ordered list that owns its records; references to entries stay valid until they are removed.
class TAssetInfoList {
public:
    TAssetInfo& Add();
    TAssetInfo& Items(int index);
    const TAssetInfo& Items(int index) const;
    int Count() const { return int(items_.size()); }
    void Resize(int n);
    // The first entry whose name equals text exactly (case-sensitive), or nullptr.
    TAssetInfo* FindByName(std::string_view text);

private:
    std::vector<std::unique_ptr<TAssetInfo>> items_;
};

// Growth 80/20/0, Moderate Growth 60/40/0, Conservative Growth 40/40/20, Income 20/60/20,
// Custom 34/33/33, in this order.
TAssetInfoList CreateGoalPresets();
