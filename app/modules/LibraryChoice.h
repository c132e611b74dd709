// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a program takes the two large libraries it uses now and then: ICU, which orders names
// (logic/NameOrder.h), and GMP, which keeps the exact sums of the return limits
// (optimizer/ExactSums.h). Each program calls one of these first thing in main.

// Both in this process: the window program, the report program, a static kestova-cli, the tests.
// Defined in kestova_libraries_in_process, which links ICU and GMP.
void UseLibrariesInProcess();

// Both from modules of the program, opened at their first use (kestova-cli). Defined in
// kestova_modules_on_demand, which links neither.
void UseModulesOnDemand();
