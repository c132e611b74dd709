// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON writer against the library's own pretty printer: for every document without floats the
// bytes must be the library's, escapes and empty containers included, and the writer's values
// given one by one must read back as the document they describe.
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "formats/ExactJson.h"

namespace {

// A library tree given to the writer value by value.
void WriteTree(TJsonWriter& writer, const TJson& value) {
    // The recursion follows the nesting of the tree. Each container is opened, filled and closed
    // in the same call, so one End always answers one BeginObject or BeginArray, whatever lies
    // between them.
    switch (value.type()) {
    case TJson::value_t::object:
        writer.BeginObject();
        for (const auto& [key, member] : value.items()) {
            // The key goes first because the recursive call writes a bare value, which takes its
            // place in the object from the key just given.
            writer.Key(key);
            WriteTree(writer, member);
        }
        writer.End();
        break;
    case TJson::value_t::array:
        writer.BeginArray();
        for (const TJson& element : value) {
            WriteTree(writer, element);
        }
        writer.End();
        break;
    case TJson::value_t::string:
        writer.String(value.get_ref<const std::string&>());
        break;
    case TJson::value_t::number_float:
        writer.Number(value.get<double>());
        break;
    case TJson::value_t::number_integer:
        writer.Integer(value.get<std::int64_t>());
        break;
    // Kept apart from the signed case because the upper half of the unsigned range does not fit a
    // signed 64-bit integer: 18446744073709551615 would come out as -1.
    case TJson::value_t::number_unsigned:
        writer.Unsigned(value.get<std::uint64_t>());
        break;
    case TJson::value_t::boolean:
        writer.Boolean(value.get<bool>());
        break;
    default: // null, and the binary values that no document of the program holds
        writer.Null();
        break;
    }
}

// The stream is read while the writer is still alive, so the tests that compare this text need the
// writer to have passed on everything, the last line feed included, as soon as the outermost value
// is complete.
std::string Written(const TJson& document) {
    std::ostringstream out;
    TJsonWriter writer(out);
    WriteTree(writer, document);
    return out.str();
}

// Name becomes the suffix of the test's name, so it must be unique in the suite and hold only
// letters, digits and underscores.
struct TDocumentCase {
    const char* Name;
    TJson Document;
};

class LibraryLayoutTest : public testing::TestWithParam<TDocumentCase> {};

TEST_P(LibraryLayoutTest, WritesTheBytesOfTheLibrarysPrettyPrinter) {
    const TJson& document = GetParam().Document;
    EXPECT_EQ(Written(document), document.dump(2) + "\n");
}

// The text with a NUL is built with its length, 5, because a plain literal would end at the NUL
// and lose the x after it. TJson::array is spelled out where a braced list could be taken for an
// object: the library reads a list of pairs that each start with a string as keys and values.
INSTANTIATE_TEST_SUITE_P(
    Documents, LibraryLayoutTest,
    testing::Values(
        TDocumentCase{"EmptyObject", TJson::object()}, TDocumentCase{"EmptyArray", TJson::array()},
        TDocumentCase{
            "Scalars",
            TJson{{"int", -7}, {"big", 18446744073709551615ULL}, {"yes", true}, {"no", false}, {"none", nullptr}}},
        TDocumentCase{"Nested", TJson{{"a", TJson::array({1, TJson::object(), TJson::array(), TJson{{"b", "c"}}})},
                                      {"d", TJson{{"e", TJson{{"f", TJson::array({TJson::array({2})})}}}}}}},
        TDocumentCase{"PlainText", TJson::array({"Blue Chip Equity", "", " spaces ", "~!@#$%^&*()"})},
        TDocumentCase{"EscapedText", TJson::array({"say \"hi\"", "back\\slash", "line\nfeed", "tab\t",
                                                   std::string("nul\0x", 5), "\x01\x1f", "\x7f"})},
        TDocumentCase{"Utf8Text", TJson::array({"Fonds Z\xc3\xbcrich", "\xe2\x82\xac 10", "\xf0\x9f\x93\x88"})},
        TDocumentCase{"EscapedKeys", TJson{{"quote\"key", 1}, {"Z\xc3\xbcrich", 2}, {"", 3}}}),
    [](const testing::TestParamInfo<TDocumentCase>& param) { return std::string(param.param.Name); });

// The byte 0xFF occurs nowhere in UTF-8. The exception must be the library's own type, so that a
// caller can handle both ways of writing with one catch.
TEST(ExactJson, TextThatIsNotUtf8IsRefusedAsTheLibraryRefusesIt) {
    EXPECT_THROW(Written(TJson::array({"\xff"})), TJson::type_error);
}

struct TNumberCase {
    double Value;
    const char* Text;
};

class ExactNumbersTest : public testing::TestWithParam<TNumberCase> {};

// The number is checked alone and again inside an array, which also covers the path through
// Number. For 34.0 the second text is a bracket, a line feed, two blanks, 34, a line feed, a
// bracket and a last line feed.
TEST_P(ExactNumbersTest, AreTheShortestDecimalThatReadsBack) {
    EXPECT_EQ(ExactNumber(GetParam().Value), GetParam().Text);
    EXPECT_EQ(Written(TJson::array({GetParam().Value})), std::string("[\n  ") + GetParam().Text + "\n]\n");
}

// Whole numbers lose their fraction, 34.0 giving 34, but negative zero keeps it: read as an
// integer, -0 would lose its sign. Infinity and NaN become null because JSON has no number for
// them.
INSTANTIATE_TEST_SUITE_P(Numbers, ExactNumbersTest,
                         testing::Values(TNumberCase{0.1, "0.1"}, TNumberCase{9.5, "9.5"}, TNumberCase{34.0, "34"},
                                         TNumberCase{-0.0, "-0.0"}, TNumberCase{0.0, "0"},
                                         TNumberCase{1.0 / 3.0, "0.3333333333333333"}, TNumberCase{5e-324, "5e-324"},
                                         TNumberCase{1e300, "1e+300"},
                                         TNumberCase{std::numeric_limits<double>::infinity(), "null"},
                                         TNumberCase{std::nan(""), "null"}));

TEST(JsonWriter, ValuesGivenOneByOneReadBackAsTheirDocument) {
    std::ostringstream out;
    {
        // The inner scope ends the writer's life before the text is read, so here, unlike in
        // Written, anything it still held back would have reached the stream by then.
        TJsonWriter writer(out);
        writer.BeginObject();
        writer.Key("funds");
        writer.BeginArray();
        for (int i = 0; i < 3; ++i) {
            writer.BeginObject();
            // The forms with two arguments write the key and its value in one call, in place of
            // Key followed by the value.
            writer.String("name", "Fund " + std::to_string(i));
            // The products 0, 1000.5 and 2001 need few binary digits, so the six-byte real holds
            // them exactly and they can be compared with plain doubles below.
            writer.Number("amount", Real6(Extended(i) * 1000.5L));
            writer.End();
        }
        writer.End();
        writer.Key("notes");
        writer.Strings({});
        writer.Key("tree");
        // A whole tree may be written in the middle of a document: WriteTree adds just one value,
        // here the one that belongs to the key tree.
        WriteTree(writer, TJson{{"x", TJson::array({1, 2})}});
        writer.End();
    }
    const TJson expected = {{"funds",
                             {{{"name", "Fund 0"}, {"amount", 0.0}},
                              {{"name", "Fund 1"}, {"amount", 1000.5}},
                              {{"name", "Fund 2"}, {"amount", 2001.0}}}},
                            {"notes", TJson::array()},
                            {"tree", {{"x", {1, 2}}}}};
    // The amount 0.0 is written as 0 and parsed as an integer; the library compares numbers of
    // different kinds by value, so the documents are still equal.
    EXPECT_EQ(TJson::parse(out.str()), expected);
    // Comparing the bytes also fixes the order of the members: name stands before amount in both
    // texts, which needs TJson to keep members in the order they were added and not sorted by key.
    EXPECT_EQ(out.str(), Written(expected));
}

TEST(JsonWriter, WritesAllOfALargeDocument) {
    // More text than the writer collects before it writes: nothing may be lost at the seams.
    TJson names = TJson::array();
    // The 20000 names make about 449,000 bytes of text, so a smaller buffer has to be emptied on
    // the way; a larger one would need a higher count here to keep the test meaningful.
    for (int i = 0; i < 20000; ++i) {
        names.push_back("Fund number " + std::to_string(i));
    }
    EXPECT_EQ(Written(names), names.dump(2) + "\n");
}

} // namespace
