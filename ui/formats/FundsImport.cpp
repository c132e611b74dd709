// SPDX-License-Identifier: GPL-3.0-or-later
#include "FundsImport.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "FundsCsv.h"
#include "formats/CsvTable.h"
#include "logic/IncomingFunds.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/NumberFormat.h"

namespace {

std::string CannotRead(const std::string& path, int error) { return path + " cannot be read: " + std::strerror(error); }

} // namespace

TFundInfoList ReadNewFundsCsv(std::istream& in, const TFundInfoList& list) {
    std::vector<std::int64_t> lines;
    TFundInfoList table = ReadFundsCsv(in, &lines);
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

std::optional<std::string> ImportFundsTable(const std::string& path, TFundInfoList& funds) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return CannotRead(path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return path + " cannot be read: it is not a file";
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return CannotRead(path, errno);
    }
    TFundInfoList table;
    try {
        table = ReadNewFundsCsv(file, funds);
    } catch (const EFundsCsvError& error) {
        return path + ", " + error.what();
    } catch (const std::ios_base::failure&) {
        return CannotRead(path, errno);
    }
    if (const std::int64_t total = std::int64_t(funds.Count()) + table.Count(); total > MaxFileFunds) {
        return path + ", the list would then hold " + FormatFloat(",0", Extended(total)) + " funds, more than the " +
               FormatFloat(",0", MaxFileFunds) + " a portfolio file holds";
    }
    for (int i = 0; i < table.Count(); ++i) {
        funds.Add().Assign(table.Items(i));
    }
    return std::nullopt;
}
