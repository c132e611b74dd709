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

// Asks modally over owner where to save table, starting with suggestedPath, and saves it there
// (SaveTableFile: the suffix, the question before overwriting, the safe save and its messages).
void ExportTable(QWidget* owner, IMessages& messages, const std::string& suggestedPath, std::string_view table);

// A table to import, chosen modally over owner in folder; none when the user cancelled.
std::optional<std::string> ChooseTableToImport(QWidget* owner, const std::string& folder);

// Where a table exported from the portfolio at portfolioPath is suggested: its folder, its name
// and what the table holds ("Retirement funds.csv").
std::string SuggestedTablePath(const std::string& portfolioPath, std::string_view contents);
