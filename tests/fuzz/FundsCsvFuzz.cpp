// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of fund tables that import uses. It must never crash, hang
// or read out of bounds, and a table it accepts must come back from being written and read again
// as the same funds, written the same way.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "PortfolioDifference.h"
#include "formats/FundsCsv.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fund table reader: %s %s\n", what, detail.c_str());
    std::abort();
}

std::string Written(const TFundInfoList& funds) {
    std::ostringstream out;
    WriteFundsCsv(out, funds);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TFundInfoList read;
    try {
        read = ReadFundsCsv(in);
    } catch (const EFundsCsvError&) {
        return 0;
    }
    const std::string table = Written(read);
    std::istringstream again(table);
    TFundInfoList readAgain;
    try {
        readAgain = ReadFundsCsv(again);
    } catch (const EFundsCsvError& error) {
        Fail("the written table is refused:", error.what());
    }
    if (readAgain.Count() != read.Count()) {
        Fail("the written table has another number of funds");
    }
    for (int i = 0; i < read.Count(); ++i) {
        if (std::string difference = FundDifference("fund " + std::to_string(i), read.Items(i), readAgain.Items(i));
            !difference.empty()) {
            Fail("a field changed on the way through the table:", difference);
        }
    }
    if (Written(readAgain) != table) {
        Fail("writing the table again gives other text");
    }
    return 0;
}
