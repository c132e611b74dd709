// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/PlanBlock.h"

#include <algorithm>
#include <array>

#include "portfolio/FieldRanges.h"

namespace {

// Writes and parses the optional plan block that follows the fund records. The length goes out
// ahead of the body and comes from Version1BodySize, so that function and the field writes in
// WritePlanBlock must change together. Reading takes two steps: PlanBlockReadSize turns the header
// into the number of bytes worth loading, then ReadPlanBlock parses them and checks the values.
// The fund and settings checks it uses also serve PlanRangeError, which WritePortfolioFile calls
// before it writes.
constexpr std::array<std::uint8_t, 8> Tag = {'K', 'S', 'T', 'V', 'P', 'L', 'A', 'N'};
constexpr std::uint16_t WrittenVersion = 1;
constexpr std::uint64_t FundEntrySize = 4 + 1 + 1 + LongestIdentifier;
constexpr std::uint64_t SettingsSize = 1 + 4 + 1 + 1;

// A negative count is taken as zero, since the cast to unsigned would make it a huge size. With
// 12-byte identifiers two funds take 4 + 2 * 18 + 7 = 47 bytes.
std::uint64_t Version1BodySize(std::int64_t fundCount) {
    return 4 + FundEntrySize * std::uint64_t(std::max<std::int64_t>(fundCount, 0)) + SettingsSize;
}

// The size is tested first, so a tail shorter than the tag counts as having no block and is not
// read past its end.
bool HasTag(std::span<const std::uint8_t> tail) {
    return tail.size() >= Tag.size() && std::equal(Tag.begin(), Tag.end(), tail.begin());
}

bool IsRiskScore(int score) { return score == NoRiskScore || FieldHolds(TField::FundRiskScore, score); }

// Zero stands for no cap and is accepted besides the range.
bool IsMaxAverageRisk(int tenths) { return tenths == 0 || MaxAverageRiskRange.Holds(tenths); }

// What is wrong with the fund's plan fields, as a message that names the fund, or empty. The
// reader and the writer's check both ask here, so every block written can be read.
std::string FundPlanProblem(const TFundInfo& fund) {
    if (!FieldHolds(TField::FundHeld, fund.Held)) {
        return OutsideRangeMessage(TField::FundHeld, fund.Name.str());
    }
    if (!IsRiskScore(fund.RiskScore)) {
        return OutsideRangeMessage(TField::FundRiskScore, fund.Name.str());
    }
    if (!IsIdentifier(fund.Identifier.str())) {
        return "The identifier of \"" + fund.Name.str() + "\" " + IdentifierRuleText() + ".";
    }
    return {};
}

std::string SettingsProblem(const TPortfolioInfo& portfolio) {
    if (portfolio.PlanMode != TPlanMode::BuyOnly && portfolio.PlanMode != TPlanMode::SellAllowed) {
        return "The plan mode must be buy only or sell allowed.";
    }
    if (!FieldHolds(TField::SmallestBuy, portfolio.SmallestBuy)) {
        return OutsideRangeMessage(TField::SmallestBuy);
    }
    if (!FieldHolds(TField::MaxFundShare, portfolio.MaxFundShare)) {
        return OutsideRangeMessage(TField::MaxFundShare);
    }
    if (!IsMaxAverageRisk(portfolio.MaxAverageRisk)) {
        return OutsideRangeMessage(TField::MaxAverageRisk);
    }
    return {};
}

} // namespace

// RiskScore, PlanMode and the two caps are narrowed to one byte without a test here, so the caller
// runs PlanRangeError first.
void WritePlanBlock(TByteWriter& stream, const TPortfolioInfo& portfolio) {
    if (!portfolio.HasPlanData()) {
        return;
    }
    const int count = portfolio.Funds.Count();
    stream.WriteBytes(Tag);
    stream.WriteUInt16(WrittenVersion);
    stream.WriteUInt32(std::uint32_t(Version1BodySize(count)));
    stream.WriteInt32(count);
    for (int i = 0; i < count; ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        stream.WriteInt32(fund.Held);
        stream.WriteByte(std::uint8_t(fund.RiskScore));
        stream.WriteShortText(fund.Identifier);
    }
    stream.WriteByte(std::uint8_t(portfolio.PlanMode));
    stream.WriteInt32(portfolio.SmallestBuy);
    stream.WriteByte(std::uint8_t(portfolio.MaxFundShare));
    stream.WriteByte(std::uint8_t(portfolio.MaxAverageRisk));
}

std::uint64_t PlanBlockReadLimit(int fundCount) { return PlanHeaderSize + Version1BodySize(fundCount); }

std::uint64_t PlanBlockReadSize(std::span<const std::uint8_t> head, int fundCount) {
    if (!HasTag(head) || head.size() < PlanHeaderSize) {
        // Returning head's own size tells the caller that nothing more needs loading.
        return head.size();
    }
    TByteReader header(head.subspan(Tag.size()));
    header.ReadUInt16();
    const std::uint32_t length = header.ReadUInt32();
    // The length comes from the file, so it is held to what version 1 needs: for one fund, a
    // length of 1,000 gives min(1,014, 14 + 29) = 43 bytes.
    return std::min<std::uint64_t>(PlanHeaderSize + length, PlanBlockReadLimit(fundCount));
}

// Version 0 was never written; a later version begins with version 1's fields.
TPlanBlockOutcome ReadPlanBlock(std::span<const std::uint8_t> tail, std::uint64_t tailSize, TPortfolioInfo& portfolio) {
    if (!HasTag(tail)) {
        return TPlanBlockOutcome::Absent;
    }
    TByteReader header(tail.subspan(Tag.size()));
    const std::uint16_t version = header.ReadUInt16();
    const std::uint32_t length = header.ReadUInt32();
    // Good() comes first: once the whole header has been read, tailSize is at least PlanHeaderSize
    // and the subtraction cannot wrap.
    if (!header.Good() || version == 0 || tailSize - PlanHeaderSize < length) {
        return TPlanBlockOutcome::Damaged;
    }
    // The tail may hold less than the length promises, because a later version's extra fields are
    // not loaded.
    const std::size_t loaded = std::min<std::size_t>(length, tail.size() - PlanHeaderSize);
    TByteReader body(tail.subspan(PlanHeaderSize, loaded));
    const std::int32_t count = body.ReadInt32();
    // Only a length that is too small is refused; a larger one is how a later version adds fields.
    if (!body.Good() || count != portfolio.Funds.Count() || length < Version1BodySize(count)) {
        return TPlanBlockOutcome::Damaged;
    }
    for (int i = 0; i < count; ++i) {
        // Values go straight into portfolio, so a Damaged outcome can leave it partly filled.
        // ReadImage passes a portfolio of its own and drops it in that case.
        TFundInfo& fund = portfolio.Funds.Items(i);
        fund.Held = body.ReadInt32();
        fund.RiskScore = body.ReadByte();
        body.ReadShortText(fund.Identifier);
        if (!body.Good() || !FundPlanProblem(fund).empty()) {
            return TPlanBlockOutcome::Damaged;
        }
    }
    // The byte is cast unchecked; SettingsProblem below refuses any value that is not one of the
    // two modes.
    portfolio.PlanMode = TPlanMode(body.ReadByte());
    portfolio.SmallestBuy = body.ReadInt32();
    portfolio.MaxFundShare = body.ReadByte();
    portfolio.MaxAverageRisk = body.ReadByte();
    if (!body.Good() || !SettingsProblem(portfolio).empty()) {
        return TPlanBlockOutcome::Damaged;
    }
    return TPlanBlockOutcome::Read;
}

std::string PlanRangeError(const TPortfolioInfo& portfolio) {
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        if (std::string problem = FundPlanProblem(portfolio.Funds.Items(i)); !problem.empty()) {
            return problem;
        }
    }
    return SettingsProblem(portfolio);
}
