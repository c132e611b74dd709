// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The functions of libcsv that the tables are read with (CsvTable.cpp). Only import and the
// window's Import read tables, so kestova-cli opens libcsv when it first reads one, and every other
// command starts without it; the window program links it. Each program chooses once, first thing
// in main (app/modules/LibraryChoice.h).
#include <csv.h>

struct TCsvLibrary {
    decltype(&csv_init) Init;
    decltype(&csv_set_delim) SetDelimiter;
    decltype(&csv_parse) Parse;
    decltype(&csv_error) Error;
    decltype(&csv_get_buffer_size) BufferSize;
    decltype(&csv_fini) Finish;
    decltype(&csv_free) Free;
};

// libcsv as linked into the program: defined in kestova_csv_linked, which links it.
const TCsvLibrary& LinkedCsvLibrary();

// What gives the functions: LinkedCsvLibrary, or libcsv opened on first use.
using TCsvLibrarySource = const TCsvLibrary& (*)();
void UseCsvLibrary(TCsvLibrarySource source);

// The chosen library's functions; throws std::logic_error when the program chose none.
const TCsvLibrary& CsvLibrary();
