// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/LetterCase.h"

#include <unicode/ucasemap.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <memory>

namespace {

// Lowers UTF-8 text or compares it without regard to case, through ICU. Both public functions use
// MapCase, which repairs the bytes with WellFormed and then runs the ICU mapping it is handed.
// Each call opens its own case map, which this deleter closes, so nothing is shared between calls.
struct TCaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

// Well-formed UTF-8, ill-formed sequences replaced by U+FFFD, which ICU's UTF-8 case functions need.
std::string WellFormed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = 0;
    // Only measures: without a buffer ICU gives the length in UTF-16 units and reports an
    // overflow, so status must be reset before the real conversion.
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), std::int32_t(text.size()), 0xFFFD, nullptr, &status);
    std::u16string wide(std::size_t(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(wide.data(), length, nullptr, text.data(), std::int32_t(text.size()), 0xFFFD, nullptr,
                         &status);
    // Three bytes per unit always suffice: a single unit needs at most 3, a surrogate pair 4 for
    // its two.
    std::string utf8(std::size_t(length) * 3, '\0');
    std::int32_t written = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), std::int32_t(utf8.size()), &written, wide.data(), length, &status);
    utf8.resize(U_SUCCESS(status) ? std::size_t(written) : 0);
    return utf8;
}

using TCaseFunction = std::int32_t (*)(const UCaseMap*, char*, std::int32_t, const char*, std::int32_t, UErrorCode*);

// One of ICU's UTF-8 case mappings of text; the text unchanged when ICU cannot map it.
std::string MapCase(std::string_view text, TCaseFunction function) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, TCaseMapCloser> map(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
    // Made before the status check, so that even the fallback returns repaired text.
    std::string source = WellFormed(text);
    if (U_FAILURE(status)) {
        return source;
    }
    std::string mapped(source.size() + 16, '\0');
    std::int32_t length = function(map.get(), mapped.data(), std::int32_t(mapped.size()), source.data(),
                                   std::int32_t(source.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) { // a mapping may lengthen a text ("ß" folds to "ss")
        mapped.assign(std::size_t(length), '\0');
        status = U_ZERO_ERROR;
        // The buffer now has exactly the length ICU asked for; the missing terminator is only a
        // warning, which U_FAILURE does not count.
        length = function(map.get(), mapped.data(), length, source.data(), std::int32_t(source.size()), &status);
    }
    if (U_FAILURE(status)) {
        return source;
    }
    mapped.resize(std::size_t(length));
    return mapped;
}

} // namespace

std::string LowerCase(std::string_view text) { return MapCase(text, ucasemap_utf8ToLower); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return MapCase(a, ucasemap_utf8FoldCase) == MapCase(b, ucasemap_utf8FoldCase);
}
