// SPDX-License-Identifier: GPL-3.0-or-later
#include "FundsImport.h"

#include <cstring>
#include <istream>
#include <vector>

#include "FundsCsv.h"
#include "formats/CsvTable.h"
#include "logic/IncomingFunds.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/NumberFormat.h"
#include "system/FileAccess.h"
#include "system/InputFileBuffer.h"

namespace {

// Adds the funds of a CSV table to an existing list, all of them or none. ImportFundsTable opens
// the file and passes it as a stream to ReadNewFundsCsv, which parses the table and then checks
// its funds against the list. Faults in the table travel as EFundsCsvError and come back as text
// with the path in front; the list is changed only after the last check.
std::string CannotRead(const std::string& path, const std::string& why) { return path + " cannot be read: " + why; }

} // namespace

TFundInfoList ReadNewFundsCsv(std::istream& in, const TFundInfoList& list) {
    std::vector<std::int64_t> lines;
    TFundInfoList table = ReadFundsCsv(in, &lines);
    // ReadFundsCsv stores one line for each fund, so the fund's index in the table finds the row
    // to name in a message.
    auto line = [&lines](int fund) { return LineText(lines.at(std::size_t(fund))); };
    const TIncomingPlaces places{
        .Name = [&line](int fund) { return line(fund) + ", column name"; },
        .Split = [&line](int fund) { return line(fund) + ", columns stocks, bonds and cash"; },
        .Fund = [&line](int fund) { return "on " + line(fund); },
    };
    if (const std::optional<TIncomingFault> fault = CheckIncomingFunds(table, list, places)) {
        throw EFundsCsvError(fault->Text());
    }
    return table;
}

// The file is opened without waiting and then checked, so that a named pipe put at the path after
// it was chosen is refused instead of blocking the window until a writer comes.
std::optional<std::string> ImportFundsTable(const std::string& path, TFundInfoList& funds) {
    TInputFile file;
    switch (file.Open(path)) {
    case TInputFile::TOpenResult::Opened:
        break;
    case TInputFile::TOpenResult::Missing:
        if (!file.Problem().empty()) {
            return CannotRead(path, file.Problem());
        }
        [[fallthrough]]; // a folder
    case TInputFile::TOpenResult::NotAFile:
        return path + " cannot be read: it is not a file";
    case TInputFile::TOpenResult::Unreadable:
        return CannotRead(path, file.Problem());
    }
    TInputFileBuffer buffer(file);
    std::istream in(&buffer);
    TFundInfoList table;
    try {
        table = ReadNewFundsCsv(in, funds);
    } catch (const EFundsCsvError& error) {
        // A failed read ends the stream early, and the cut-off table may then look faulty, so the
        // read error is reported in place of the parser's message.
        if (buffer.Error() != 0) {
            return CannotRead(path, std::strerror(buffer.Error()));
        }
        return path + ", " + error.what();
    }
    // A read may also fail just after a complete row; the shorter table then parses without a
    // fault, and without this test only part of the funds would be added.
    if (buffer.Error() != 0) {
        return CannotRead(path, std::strerror(buffer.Error()));
    }
    // The sum is taken in 64 bits, so that adding the two counts cannot overflow an int.
    if (const std::int64_t total = std::int64_t(funds.Count()) + table.Count(); total > MaxFileFunds) {
        return path + ", the list would then hold " + FormatFloat(",0", Extended(total)) + " funds, more than the " +
               FormatFloat(",0", MaxFileFunds) + " a portfolio file holds";
    }
    for (int i = 0; i < table.Count(); ++i) {
        funds.Add().Assign(table.Items(i));
    }
    return std::nullopt;
}
