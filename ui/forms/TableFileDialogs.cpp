// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/TableFileDialogs.h"

#include <QFileInfo>

#include "logic/FileNames.h"
#include "logic/TableExport.h"
#include "platform/FileDialog.h"
#include "platform/QtText.h"

namespace {
const QString TableFilter = "Spreadsheet table, CSV (*.csv)";
} // namespace

void ExportTable(QWidget* owner, IMessages& messages, const std::string& suggestedPath, std::string_view table) {
    if (const std::optional<QString> path = TFileDialog::Save(owner, TableFilter, ToQString(suggestedPath))) {
        SaveTableFile(path->toStdString(), table, messages);
    }
}

std::optional<std::string> ChooseTableToImport(QWidget* owner, const std::string& folder) {
    const std::optional<QString> path =
        TFileDialog::Open(owner, TableFilter, ToQString(TableSuffix.substr(1)), ToQString(folder));
    return path ? std::optional(path->toStdString()) : std::nullopt;
}

std::string SuggestedTablePath(const std::string& portfolioPath, std::string_view contents) {
    const QString folder = QFileInfo(ToQString(portfolioPath)).absolutePath();
    const std::string name = PortfolioNameOf(portfolioPath);
    return folder.toStdString() + "/" + (name.empty() ? "" : name + " ") + std::string(contents) +
           std::string(TableSuffix);
}
