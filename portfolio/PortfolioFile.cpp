// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/PortfolioFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "portfolio/ByteStream.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/TextCodec.h"
#include "system/FileAccess.h"

namespace {

constexpr std::size_t SignatureCapacity = 20;
constexpr std::size_t VersionCapacity = 10;
constexpr std::size_t FundCountOffset = 89;
constexpr std::size_t FundsOffset = 93;
constexpr std::uint64_t FundRecordSize = 96;

// Only the length byte and the characters it counts are compared; the bytes after them may hold
// anything.
bool HasSignature(std::span<const std::uint8_t> field) {
    std::size_t length = std::strlen(FileSignature);
    return field[0] == length &&
           std::equal(field.begin() + 1, field.begin() + 1 + std::ptrdiff_t(length), FileSignature);
}

// How many bytes of the file the reader can use: the fixed part and as many fund records as the
// count asks for. Bytes after the last record are never loaded.
std::uint64_t UsableFileSize(const std::vector<std::uint8_t>& fixedPart) {
    TByteReader count(std::span<const std::uint8_t>(fixedPart).subspan(FundCountOffset));
    std::int32_t n = count.ReadInt32();
    return FundsOffset + FundRecordSize * std::uint64_t(std::max<std::int32_t>(n, 0));
}

} // namespace

// A name field whose length byte exceeds its capacity is refused as damaged rather than cut: such
// a file was not written by this program, and the characters the length byte claims would lie
// beyond the field.
TPortfolioReadOutcome ReadPortfolioImage(std::span<const std::uint8_t> image, TPortfolioInfo& target) {
    TByteReader stream(image);
    std::span<const std::uint8_t> signature = stream.ReadBytes(SignatureCapacity + 1);
    stream.ReadBytes(VersionCapacity + 1); // any version text is read with this layout
    if (!stream.Good()) {
        return TPortfolioReadOutcome::Damaged;
    }
    if (!HasSignature(signature)) {
        return TPortfolioReadOutcome::WrongSignature;
    }
    TPortfolioInfo portfolio;
    portfolio.ReadFromStream(stream);
    if (!stream.Good()) {
        return TPortfolioReadOutcome::Damaged;
    }
    target = std::move(portfolio);
    return TPortfolioReadOutcome::Ok;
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
    if (image.size() == FundsOffset) {
        const std::uint64_t usable = UsableFileSize(image);
        if (usable > file.Size()) {
            return TPortfolioReadOutcome::Damaged;
        }
        image.reserve(std::size_t(usable)); // one buffer: growing it step by step would touch twice the memory
        if (!file.ReadMore(image, usable - FundsOffset)) {
            problem = std::strerror(errno);
            return TPortfolioReadOutcome::Unreadable;
        }
    }
    TPortfolioReadOutcome outcome = ReadPortfolioImage(image, target);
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
    return path + " cannot be read: " + problem + ".";
}

std::string UnstorableNameError(const TPortfolioInfo& portfolio) {
    const std::string ending = " holds characters that cannot be stored in a portfolio file.";
    if (!IsStorableText(portfolio.Goal.Name.str())) {
        return "The name of the goal \"" + portfolio.Goal.Name.str() + "\"" + ending;
    }
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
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
    return image;
}

TPortfolioSaveResult WritePortfolioFile(const std::string& path, const TPortfolioInfo& portfolio) {
    TPortfolioSaveResult result;
    result.ErrorText = UnstorableNameError(portfolio);
    if (result.ErrorText.empty()) {
        const TReplaceResult replaced = ReplaceFile(path, PortfolioImage(portfolio));
        result.Outcome = replaced.Outcome;
        result.Saved = replaced.Outcome == TReplaceOutcome::Replaced;
        result.ErrorText = replaced.Message;
    }
    return result;
}
