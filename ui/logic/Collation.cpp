#include "logic/Collation.h"

#include <unicode/ucol.h>

#include <cstdlib>

namespace {

// ICU's name of the locale: the language and territory, without encoding or modifier; the neutral
// root order for C and POSIX.
std::string IcuLocaleName(std::string_view localeName) {
    const std::string_view base = localeName.substr(0, localeName.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") {
        return "und";
    }
    return std::string(base);
}

UCollator* OpenCollator(const std::string& icuName) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(icuName.c_str(), &status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    // Tertiary strength: letter case counts, but only after the letters themselves.
    ucol_setStrength(collator, UCOL_TERTIARY);
    return collator;
}

} // namespace

void TNameCollator::TCloser::operator()(UCollator* collator) const { ucol_close(collator); }

TNameCollator::TNameCollator(std::string_view localeName) : collator_(OpenCollator(IcuLocaleName(localeName))) {
    if (!collator_) {
        collator_.reset(OpenCollator("und"));
    }
}

TNameCollator::~TNameCollator() = default;

int TNameCollator::Compare(std::string_view a, std::string_view b) const {
    if (!collator_) {
        return a.compare(b); // without ICU's data the names still get a stable order
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(collator_.get(), a.data(), std::int32_t(a.size()), b.data(), std::int32_t(b.size()), &status);
    if (U_FAILURE(status)) {
        return a.compare(b);
    }
    return int(result);
}

std::string UserCollationLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

int CompareNames(std::string_view a, std::string_view b) {
    static const TNameCollator collator(UserCollationLocale());
    return collator.Compare(a, b);
}
