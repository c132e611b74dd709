// SPDX-License-Identifier: GPL-3.0-or-later
#include "FundsImport.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "FundsCsv.h"
#include "logic/FundEntry.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/NumberFormat.h"

namespace {

std::string CannotRead(const std::string& path, int error) { return path + " cannot be read: " + std::strerror(error); }

std::string NameFault(std::int64_t line, const std::string& name, const std::string& problem) {
    return "line " + std::to_string(line) + ", column name: '" + name + "' " + problem;
}

// The first name of table that the fund editor would not add to list.
std::optional<std::string> NameProblem(const TFundInfoList& list, const TFundInfoList& table,
                                       const std::vector<std::int64_t>& lines) {
    std::map<std::string, std::int64_t> lineOfName;
    for (int i = 0; i < table.Count(); ++i) {
        const std::string name = table.Items(i).Name.str();
        const std::int64_t line = lines.at(std::size_t(i));
        if (TrimBlanks(name).empty()) {
            return "line " + std::to_string(line) + ", column name: is empty";
        }
        if (list.FindByName(name) != nullptr) {
            return NameFault(line, name, "is in the fund list already");
        }
        if (const auto [earlier, added] = lineOfName.emplace(name, line); !added) {
            return NameFault(line, name, "stands on line " + std::to_string(earlier->second) + " already");
        }
    }
    return std::nullopt;
}

} // namespace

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
    std::vector<std::int64_t> lines;
    try {
        table = ReadFundsCsv(file, &lines);
    } catch (const EFundsCsvError& error) {
        return path + ", " + error.what();
    } catch (const std::ios_base::failure&) {
        return CannotRead(path, errno);
    }
    if (const std::optional<std::string> problem = NameProblem(funds, table, lines)) {
        return path + ", " + *problem;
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
