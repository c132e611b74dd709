// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a program takes the libraries it uses now and then: ICU, which orders names
// (logic/NameOrder.h), GMP, which keeps the exact sums of the return limits (optimizer/ExactSums.h),
// libofx, which reads the brokers' statements (formats/OfxLibrary.h), and libcsv, which reads
// tables (formats/CsvLibrary.h). Each program calls one of these first thing in main.

// All four in this process: the window program, the report program, the tests. Defined in
// kestova_libraries_in_process, which links them.
void UseLibrariesInProcess();

// ICU, GMP and libcsv in this process, and no reader of statements: a static kestova-cli, since
// Debian ships OpenSP, under libofx, as a shared library only. Defined in kestova_static_libraries.
void UseLibrariesLinkedStatically();

// All four opened at their first use, ICU, GMP and libofx through modules of the program: kestova-cli.
// Defined in kestova_modules, which links none of them.
void UseModulesOnDemand();
