// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's fund list: its columns (captions, return, what each fund holds) and the header's
// titles above them, which the window's controls are made with and ShowHoldings changes.

// The fund list's columns: the captions, the return, and what each fund holds. Beside the Held
// column the return's column gives up what its widest text ("100.0%") does not need, so that the
// captions keep room for a name.
constexpr int ReturnColumn = 1;
constexpr int HeldColumn = 2;
constexpr int ReturnColumnWidth = 75;
constexpr int ReturnColumnWidthBesideHeld = 46;
constexpr int HeldColumnWidth = 64;
// The header's titles above the captions and the returns, with and without the Held column.
constexpr int FundNameTitleWidth = 127;
constexpr int ReturnTitleWidth = 99;
constexpr int ReturnGivesUp = ReturnColumnWidth - ReturnColumnWidthBesideHeld;
