// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/Collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <vector>

namespace {

// ICU's name of the locale: the language and territory, without encoding or modifier; the neutral
// root order for C and POSIX.
std::string IcuLocaleName(std::string_view localeName) {
    // "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes "C" and so meets the test below.
    // Without either character the search gives npos and the whole name stays.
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
    // If the root order cannot be opened either, collator_ stays null, which both methods have to
    // check for.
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

std::string TNameCollator::SortKey(std::string_view name) const {
    if (!collator_) {
        return std::string(name);
    }
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> text(name.size() + 1); // UTF-16 takes at most one unit per byte of UTF-8
    std::int32_t length = 0;
    u_strFromUTF8Lenient(text.data(), std::int32_t(text.size()), &length, name.data(), std::int32_t(name.size()),
                         &status);
    if (U_FAILURE(status)) {
        return std::string(name);
    }
    // Only a first guess: 5 units start with 36 bytes. ucol_getSortKey returns the size it needs,
    // closing zero included, so a key that did not fit is grown to that size and made again.
    std::string key(std::size_t(length) * 4 + 16, '\0');
    for (;;) {
        const std::int32_t size =
            ucol_getSortKey(collator_.get(), text.data(), length, reinterpret_cast<std::uint8_t*>(key.data()),
                            std::int32_t(key.size()));
        if (size <= std::int32_t(key.size())) {
            key.resize(std::size_t(size > 0 ? size - 1 : 0)); // without the closing zero
            return key;
        }
        key.resize(std::size_t(size));
    }
}

std::string UserCollationLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty text counts as unset, so the next one decides.
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

namespace {
const TNameCollator& UserCollator() {
    static const TNameCollator collator(UserCollationLocale());
    return collator;
}
} // namespace

int CompareWithCollator(std::string_view a, std::string_view b) { return UserCollator().Compare(a, b); }

std::string NameSortKey(std::string_view name) { return UserCollator().SortKey(name); }
