// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the readers of the brokers' files, as the holdings import picks one: an
// OFX or QFX statement (libofx and the pass over its portions) or a table of positions. They must
// never crash, hang or read out of bounds, and what they accept must be a position the matching can
// take: a finite value and, where a split is given, one that adds up to 100.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "formats/OfxStatement.h"
#include "formats/PositionsCsv.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "statement reader: %s %s\n", what, detail.c_str());
    std::abort();
}

THoldingsStatement Read(std::string_view bytes) {
    if (LooksLikeOfx(bytes)) {
        return ReadOfxStatement(bytes);
    }
    std::istringstream table{std::string(bytes)};
    return ReadPositionsCsv(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    THoldingsStatement statement;
    try {
        statement = Read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EOfxStatementError&) {
        return 0;
    } catch (const ECsvTableError&) {
        return 0;
    }
    if (statement.Positions.empty()) {
        Fail("a statement without positions is accepted", "");
    }
    for (const THeldPosition& position : statement.Positions) {
        if (!std::isfinite(position.Value)) {
            Fail("a value that is not finite:", position.Place);
        }
        if (position.Split) {
            const double total = position.Split->Stocks + position.Split->Bonds + position.Split->Cash;
            if (std::abs(total - 100.0) > 1e-6 || position.Split->Stocks < 0 || position.Split->Bonds < 0 ||
                position.Split->Cash < 0) {
                Fail("a split that does not add up to 100:", position.Place);
            }
        }
    }
    return 0;
}
