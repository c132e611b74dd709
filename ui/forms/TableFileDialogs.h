// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialogs of the tables the windows exchange with spreadsheets: where an exported table
// goes, and which table to import.
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "portfolio/Messages.h"

class QWidget;

// The dialogs start in the folder the last table was imported from or exported to in this run;
// before the first, in the portfolio's folder. A new main window (one a run) starts afresh.
void ForgetTableFolder();

// Asks modally over owner where to save table, in a dialog titled title, starting with
// suggestedPath, and saves it there (SaveTableFile: the suffix, the question before overwriting,
// the safe save and its messages).
void ExportTable(QWidget* owner, IMessages& messages, const QString& title, const std::string& suggestedPath,
                 std::string_view table);

// A table to import, chosen modally over owner; none when the user cancelled.
std::optional<std::string> ChooseTableToImport(QWidget* owner, const std::string& portfolioPath);

// Where a table exported from the portfolio at portfolioPath is suggested: the tables' folder, the
// portfolio's name and what the table holds ("Retirement funds.csv").
std::string SuggestedTablePath(const std::string& portfolioPath, std::string_view contents);
