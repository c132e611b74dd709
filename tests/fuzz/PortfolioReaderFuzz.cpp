// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the portfolio file reader. It must never crash or read out of bounds,
// must leave the target alone unless the read succeeds, and what it reads must survive being
// written and read again unchanged.
#include <cstdio>
#include <cstdlib>
#include <span>

#include "PortfolioDifference.h"
#include "portfolio/PlanBlock.h"
#include "portfolio/PortfolioFile.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "portfolio reader: %s %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPortfolioInfo read;
    read.Invested = -12345; // a mark that only a successful read may replace
    if (ReadPortfolioImage(std::span(data, size), read) != TPortfolioReadOutcome::Ok) {
        if (read.Invested != -12345 || read.Funds.Count() != 0) {
            Fail("a failed read changed the target");
        }
        return 0;
    }
    if (!UnstorableNameError(read).empty()) {
        Fail("a name read from a file cannot be written back:", UnstorableNameError(read));
    }
    if (!PlanRangeError(read).empty()) {
        Fail("a plan field read from a file cannot be written back:", PlanRangeError(read));
    }
    std::vector<std::uint8_t> image = PortfolioImage(read);
    const std::size_t planBlock = read.HasPlanData() ? 14 + 4 + 18 * std::size_t(read.Funds.Count()) + 7 : 0;
    if (image.size() != 93 + 96 * std::size_t(read.Funds.Count()) + planBlock) {
        Fail("the written file has the wrong size");
    }
    TPortfolioInfo again;
    if (ReadPortfolioImage(image, again) != TPortfolioReadOutcome::Ok) {
        Fail("the written file cannot be read");
    }
    if (std::string difference = PortfolioDifference(read, again); !difference.empty()) {
        Fail("a field changed on the way through the file:", difference);
    }
    if (PortfolioImage(again) != image) {
        Fail("writing the file again gives other bytes");
    }
    return 0;
}
