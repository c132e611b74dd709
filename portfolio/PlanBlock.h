// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan block of the portfolio file: what each fund holds today, its risk score and identifier,
// and the portfolio's plan mode, smallest buy and caps. It follows the last fund record and is
// written only when the portfolio has plan data, so a portfolio without any keeps the file it
// always had; the reader of the layout before plans ignores the bytes after the last record and
// so opens a file with the block with the same funds and amounts.
//
//   8  the tag "KSTVPLAN"
//   2  block version, unsigned: 1
//   4  body length L, unsigned: the bytes that follow
//   L  body, version 1: the fund count (signed 32 bits, the file's own), per fund in list order
//      Held (signed 32 bits), RiskScore (1 byte) and Identifier (a length byte and 12 bytes);
//      then PlanMode (1 byte), SmallestBuy (signed 32 bits), MaxFundShare and MaxAverageRisk
//      (1 byte each)
//
// A later version may append fields inside L: this reader takes the fields it knows and skips the
// rest, without loading it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "portfolio/ByteStream.h"
#include "portfolio/PortfolioInfo.h"

// The tag, version and length.
inline constexpr std::size_t PlanHeaderSize = 14;

// The block for portfolio's plan data; nothing when it has none.
void WritePlanBlock(TByteWriter& stream, const TPortfolioInfo& portfolio);

// The most bytes after the last fund record that a reader loads for a file of fundCount funds.
std::uint64_t PlanBlockReadLimit(int fundCount);

// How many bytes after the last fund record a reader loads for a file of fundCount funds whose
// tail (the bytes after that record) begins with head (its first PlanHeaderSize bytes, or all of
// a shorter tail): the header and the body fields it knows, or head's size when there is no block.
std::uint64_t PlanBlockReadSize(std::span<const std::uint8_t> head, int fundCount);

enum class TPlanBlockOutcome { Absent, Read, Damaged };

// Reads the block at the start of tail into portfolio's plan fields, its funds already read. tail
// holds the bytes after the last fund record, perhaps only the first PlanBlockReadSize of them;
// tailSize is how many the file has. Absent, leaving portfolio alone, when tail does not begin with
// the tag; Damaged when the block is cut short, its length is too small for its own fields, its
// fund count is not the file's, or a value lies outside its field's range.
TPlanBlockOutcome ReadPlanBlock(std::span<const std::uint8_t> tail, std::uint64_t tailSize, TPortfolioInfo& portfolio);

// Empty when every plan field of portfolio lies in its range (portfolio/FieldRanges.h), else a
// text for the user naming the first that does not, and its fund.
std::string PlanRangeError(const TPortfolioInfo& portfolio);
