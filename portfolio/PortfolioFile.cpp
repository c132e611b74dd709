// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/PortfolioFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "portfolio/ByteStream.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/NumberFormat.h"
#include "portfolio/PlanBlock.h"
#include "portfolio/TextCodec.h"
#include "system/FileAccess.h"

namespace {

// Capacities count characters; each field has a length byte in front, so the header takes 21 + 11
// = 32 bytes.
constexpr std::size_t SignatureCapacity = 20;
constexpr std::size_t VersionCapacity = 10;
constexpr std::size_t FundCountOffset = 89;
constexpr std::size_t FundsOffset = 93;
constexpr std::uint64_t FundRecordSize = 96;

// Only the length byte and the characters it counts are compared; the bytes after them may hold
// anything.
bool HasSignature(std::span<const std::uint8_t> field) {
    std::size_t length = std::strlen(FileSignature);
    // The length is compared first, so a field that merely begins with the signature does not
    // match.
    return field[0] == length &&
           std::equal(field.begin() + 1, field.begin() + 1 + std::ptrdiff_t(length), FileSignature);
}

// The fund count of the fixed part; a negative count reads as no funds.
int FundCountOf(std::span<const std::uint8_t> fixedPart) {
    TByteReader count(fixedPart.subspan(FundCountOffset));
    return std::max<std::int32_t>(count.ReadInt32(), 0);
}

// How many bytes of the file the fund records end at: the fixed part and as many records as the
// count asks for.
std::uint64_t RecordsEnd(int fundCount) { return FundsOffset + FundRecordSize * std::uint64_t(fundCount); }

// Whether a file of size bytes whose fixed part gives fundCount can be read: Damaged when its
// records would end past the file, TooManyFunds past the limit, else Ok.
TPortfolioReadOutcome FundCountOutcome(int fundCount, std::uint64_t size) {
    if (RecordsEnd(fundCount) > size) {
        return TPortfolioReadOutcome::Damaged;
    }
    return fundCount > MaxFileFunds ? TPortfolioReadOutcome::TooManyFunds : TPortfolioReadOutcome::Ok;
}

// A name field whose length byte exceeds its capacity is refused as damaged rather than cut: such
// a file was not written by this program, and the characters the length byte claims would lie
// beyond the field. tailSize is how many bytes the file has after its last fund record; image may
// hold only the first of them.
TPortfolioReadOutcome ReadImage(std::span<const std::uint8_t> image, std::optional<std::uint64_t> tailSize,
                                TPortfolioInfo& target) {
    TByteReader stream(image);
    std::span<const std::uint8_t> signature = stream.ReadBytes(SignatureCapacity + 1);
    stream.ReadBytes(VersionCapacity + 1); // any version text is read with this layout
    if (!stream.Good()) {
        return TPortfolioReadOutcome::Damaged;
    }
    if (!HasSignature(signature)) {
        return TPortfolioReadOutcome::WrongSignature;
    }
    if (image.size() >= FundsOffset &&
        FundCountOutcome(FundCountOf(image), image.size()) == TPortfolioReadOutcome::TooManyFunds) {
        return TPortfolioReadOutcome::TooManyFunds;
    }
    TPortfolioInfo portfolio;
    portfolio.ReadFromStream(stream);
    if (!stream.Good()) {
        return TPortfolioReadOutcome::Damaged;
    }
    const std::span<const std::uint8_t> tail = image.last(stream.Remaining());
    if (ReadPlanBlock(tail, tailSize.value_or(tail.size()), portfolio) == TPlanBlockOutcome::Damaged) {
        return TPortfolioReadOutcome::Damaged;
    }
    target = std::move(portfolio);
    return TPortfolioReadOutcome::Ok;
}

} // namespace

TPortfolioReadOutcome ReadPortfolioImage(std::span<const std::uint8_t> image, TPortfolioInfo& target) {
    return ReadImage(image, std::nullopt, target);
}

TPortfolioReadOutcome ReadPortfolioFile(const std::string& path, TPortfolioInfo& target, std::string& problem) {
    TInputFile file;
    switch (file.Open(path)) {
    case TInputFile::TOpenResult::Missing:
        return TPortfolioReadOutcome::MissingFile;
    case TInputFile::TOpenResult::NotAFile:
        problem = file.Problem();
        return TPortfolioReadOutcome::NotAFile;
    case TInputFile::TOpenResult::Unreadable:
        problem = file.Problem();
        return TPortfolioReadOutcome::Unreadable;
    case TInputFile::TOpenResult::Opened:
        break;
    }
    std::vector<std::uint8_t> image;
    if (!file.ReadMore(image, FundsOffset)) {
        problem = std::strerror(errno);
        return TPortfolioReadOutcome::Unreadable;
    }
    std::optional<std::uint64_t> tailSize;
    if (image.size() == FundsOffset) {
        if (!HasSignature(image)) {
            return TPortfolioReadOutcome::WrongSignature;
        }
        // Past the records only a plan block is loaded, and of it only the fields this reader knows.
        const int fundCount = FundCountOf(image);
        const TPortfolioReadOutcome counted = FundCountOutcome(fundCount, file.Size());
        if (counted == TPortfolioReadOutcome::TooManyFunds) {
            problem = FormatFloat(",0", fundCount);
        }
        if (counted != TPortfolioReadOutcome::Ok) {
            return counted;
        }
        const std::uint64_t recordsEnd = RecordsEnd(fundCount);
        tailSize = file.Size() - recordsEnd;
        // One buffer: growing it step by step would touch twice the memory. The read below asks for
        // a plan block's header beyond the records, so the buffer holds one even after the last fund.
        image.reserve(std::size_t(
            recordsEnd + std::max<std::uint64_t>(PlanHeaderSize, std::min(*tailSize, PlanBlockReadLimit(fundCount)))));
        if (!file.ReadMore(image, recordsEnd - FundsOffset + PlanHeaderSize)) {
            problem = std::strerror(errno);
            return TPortfolioReadOutcome::Unreadable;
        }
        const std::uint64_t headSize = image.size() - std::min<std::uint64_t>(image.size(), recordsEnd);
        const std::uint64_t blockSize =
            PlanBlockReadSize(std::span<const std::uint8_t>(image).last(headSize), fundCount);
        if (!file.ReadMore(image, blockSize - headSize)) {
            problem = std::strerror(errno);
            return TPortfolioReadOutcome::Unreadable;
        }
    }
    TPortfolioReadOutcome outcome = ReadImage(image, tailSize, target);
    if (outcome == TPortfolioReadOutcome::Ok) {
        target.FileName = path;
    }
    return outcome;
}

TPortfolioReadOutcome ReadPortfolioFile(const std::string& path, TPortfolioInfo& target) {
    std::string problem;
    return ReadPortfolioFile(path, target, problem);
}

std::string ReadProblemText(TPortfolioReadOutcome outcome, const std::string& path, const std::string& problem) {
    if (outcome == TPortfolioReadOutcome::NotAFile) {
        return path + " is not a file: it is " + problem + ".";
    }
    if (outcome == TPortfolioReadOutcome::TooManyFunds) {
        return path + " holds " + problem + " funds; this program reads at most " + FormatFloat(",0", MaxFileFunds) +
               ".";
    }
    return path + " cannot be read: " + problem + ".";
}

std::string UnstorableNameError(const TPortfolioInfo& portfolio) {
    const std::string ending = " holds characters that cannot be stored in a portfolio file.";
    if (!IsStorableText(portfolio.Goal.Name.str())) {
        return "The name of the goal \"" + portfolio.Goal.Name.str() + "\"" + ending;
    }
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        // The allocation's name is stored in the fund record too, but the message identifies the
        // fund by its own name.
        if (!IsStorableText(fund.Name.str()) || !IsStorableText(fund.Allocation.Name.str())) {
            return "The name of the fund \"" + fund.Name.str() + "\"" + ending;
        }
    }
    return {};
}

std::vector<std::uint8_t> PortfolioImage(const TPortfolioInfo& portfolio) {
    std::vector<std::uint8_t> image;
    TByteWriter stream(image);
    stream.WriteShortText(FileSignature, SignatureCapacity);
    stream.WriteShortText(ProgramVersion, VersionCapacity);
    portfolio.WriteToStream(stream);
    WritePlanBlock(stream, portfolio);
    return image;
}

TPortfolioSaveResult WritePortfolioFile(const std::string& path, const TPortfolioInfo& portfolio) {
    TPortfolioSaveResult result;
    result.ErrorText = UnstorableNameError(portfolio);
    if (result.ErrorText.empty()) {
        result.ErrorText = PlanRangeError(portfolio);
    }
    if (result.ErrorText.empty() && portfolio.Funds.Count() > MaxFileFunds) {
        result.ErrorText = "The portfolio holds " + FormatFloat(",0", portfolio.Funds.Count()) +
                           " funds; a portfolio file holds at most " + FormatFloat(",0", MaxFileFunds) + ".";
    }
    if (result.ErrorText.empty()) {
        const TReplaceResult replaced = ReplaceFile(path, PortfolioImage(portfolio));
        result.Outcome = replaced.Outcome;
        result.Saved = replaced.Outcome == TReplaceOutcome::Replaced;
        result.ErrorText = replaced.Message;
    }
    return result;
}
