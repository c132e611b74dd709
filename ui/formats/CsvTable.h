// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A spreadsheet's CSV table, split into rows under the rules that every table the program reads
// follows (the fund table of FundsCsv.h, the positions of PositionsCsv.h): the separator is the
// first comma or semicolon of the first line that is not empty; quoting follows RFC 4180 (quotes,
// separators and line breaks inside quoted fields); the text is UTF-8, with or without a byte-order
// mark; a cell that starts with an apostrophe before "=", "+", "-", "@", a tab, a carriage return or
// another apostrophe loses that one apostrophe (CsvText.h). What the rows mean is the caller's.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Why a table cannot be read, as "line 7, column return: 'abc' is not a number".
class ECsvTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TCsvRow {
    // The first fields of the row (at most the reader's KeptFields), the formula guard taken off.
    const std::vector<std::string>& Fields;
    // How many fields the row has: a line of a million commas is counted, not kept.
    std::size_t FieldCount;
    // Every field is empty or blank.
    bool AllEmpty;
    // The line on which the row starts, counted from 1.
    std::int64_t Line;
};

// What the rows of one kind of table mean. The first row given is the header; blank lines before it
// are left out, rows after it are given as they are (AllEmpty tells the empty ones).
class ICsvRowReader {
public:
    virtual ~ICsvRowReader() = default;
    // The separator, before the first row: a table separated by semicolons takes "," as the decimal
    // point too, as spreadsheets in such locales write it.
    virtual void Start(char separator) = 0;
    // How many fields of a row Row needs to see.
    virtual std::size_t KeptFields() const = 0;
    // The row's fault as the whole message ("line 3, column units: ..."), or none.
    virtual std::optional<std::string> Row(const TCsvRow& row) = 0;
};

// Gives every row of in to reader; throws ECsvTableError at the first fault, the reader's or the
// table's own, and reads no further. emptyTable is the message for a table without a header.
void ReadCsvTable(std::istream& in, ICsvRowReader& reader, const std::string& emptyTable);

// "line N".
std::string LineText(std::int64_t line);

// A value as a message quotes it: "'abc'", a long one cut after 40 characters ("'abc...'").
std::string QuotedValue(std::string_view value);
