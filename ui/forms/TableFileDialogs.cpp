// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/TableFileDialogs.h"

#include <QFileInfo>

#include "logic/FileNames.h"
#include "logic/TableExport.h"
#include "platform/FileDialog.h"
#include "platform/QtText.h"

namespace {

// Runs the save and open dialogs for CSV tables around one remembered folder, which lives as long
// as the program runs. A saved export or a chosen import stores its folder there. The import
// dialog and the suggested export path read it, and use the portfolio's own folder while none is
// stored.
const QString TableFilter = "Spreadsheet table, CSV (*.csv)";

// The folder of the last table imported or exported, for the next table's dialog.
std::optional<QString>& LastTableFolder() {
    static std::optional<QString> folder;
    return folder;
}

QString TableFolder(const std::string& portfolioPath) {
    return LastTableFolder().value_or(QFileInfo(ToQString(portfolioPath)).absolutePath());
}

void RememberTableFolder(const std::string& tablePath) {
    LastTableFolder() = QFileInfo(ToQString(tablePath)).absolutePath();
}

} // namespace

void ForgetTableFolder() { LastTableFolder().reset(); }

void ExportTable(QWidget* owner, IMessages& messages, const QString& title, const std::string& suggestedPath,
                 std::string_view table) {
    if (const std::optional<QString> path = TFileDialog::Save(owner, TableFilter, ToQString(suggestedPath), title)) {
        // A declined or failed save leaves the remembered folder as it was.
        if (SaveTableFile(path->toStdString(), table, messages)) {
            RememberTableFolder(path->toStdString());
        }
    }
}

std::optional<std::string> ChooseTableToImport(QWidget* owner, const std::string& portfolioPath) {
    const std::optional<QString> path = TFileDialog::Open(owner, TableFilter, ToQString(TableSuffix.substr(1)),
                                                          TableFolder(portfolioPath), "Import Funds");
    if (!path) {
        return std::nullopt;
    }
    // Remembered on choice, before anything reads the table, so an import that fails later still
    // moves the folder.
    RememberTableFolder(path->toStdString());
    return path->toStdString();
}

std::string SuggestedTablePath(const std::string& portfolioPath, std::string_view contents) {
    // An unnamed portfolio drops the space too: "funds.csv", not " funds.csv".
    const std::string name = PortfolioNameOf(portfolioPath);
    return TableFolder(portfolioPath).toStdString() + "/" + (name.empty() ? "" : name + " ") + std::string(contents) +
           std::string(TableSuffix);
}
