// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Holdings: what a broker's statement or table of positions says the funds hold,
// previewed, and applied on OK.
#include <QFileInfo>

#include "formats/HoldingsFile.h"
#include "forms/HoldingsPreview.h"
#include "forms/Main.h"
#include "logic/HoldingsMatch.h"
#include "platform/Edit.h"
#include "platform/FileDialog.h"
#include "platform/FormStyle.h"
#include "platform/QtText.h"
#include "platform/WaitCursor.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"

namespace {

const QString StatementFilter = "Broker statements and positions (*.ofx *.qfx *.csv);;All files (*)";

} // namespace

void TfrmMain::ImportHoldings1Click() {
    const std::optional<QString> path = TFileDialog::Open(
        this, StatementFilter, "ofx", QFileInfo(ToQString(CurrentFile)).absolutePath(), "Import Holdings");
    if (!path) {
        return;
    }
    const std::string source = path->toStdString();
    THoldingsPreview preview;
    try {
        // A statement of thousands of positions takes libofx a few seconds.
        const TWaitCursor waiting;
        preview = PreviewHoldings(ReadHoldingsFile(source), portfolio_.Funds);
    } catch (const EHoldingsFileError& error) {
        messages_.Show(TMsgKind::Error, std::string(error.what()) + ".\rNothing was changed.", TMsgButtons::OKHelp,
                       HelpTopics::HoldingsImport);
        return;
    } catch (const EHoldingsMatchError& error) {
        messages_.Show(TMsgKind::Error, source + ", " + error.what() + ".\rNothing was changed.", TMsgButtons::OKHelp,
                       HelpTopics::HoldingsImport);
        return;
    }
    TfrmHoldingsPreview window(this, source, preview);
    CentreOnScreen(window);
    if (window.exec() != QDialog::Accepted) {
        return;
    }
    ApplyHoldings(preview, portfolio_.Funds);
    modified_ = true;
    FillFundList();
    // What the funds hold is the amount invested now.
    controls_.mskInvested->setText(QString::number(portfolio_.Funds.HeldTotal()));
}
