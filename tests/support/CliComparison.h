// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the window tests that hold a window to what kestova-cli prints for the same portfolio: the
// command line's output, and the portfolio files they compare on. KESTOVA_CLI is the path of the
// built kestova-cli, KESTOVA_EXAMPLE_PORTFOLIO that of examples/retirement.prt.
#include <functional>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "GeneratedPortfolios.h"
#include "portfolio/PortfolioFile.h"

using TPortfolioFill = std::function<void(TPortfolioInfo&)>;

// What kestova-cli prints on standard output for arguments, and on standard error into errors.
inline QByteArray CliOutput(const QStringList& arguments, QByteArray* errors = nullptr, int* status = nullptr) {
    QProcess cli;
    cli.start(KESTOVA_CLI, arguments);
    if (!cli.waitForFinished(60000)) {
        return "(kestova-cli did not finish)";
    }
    if (errors != nullptr) {
        *errors = cli.readAllStandardError();
    }
    if (status != nullptr) {
        *status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    }
    return cli.readAllStandardOutput();
}

// The example portfolio when fill is empty, else the portfolio fill makes, written at path; empty
// when it could not be written.
inline QString PortfolioFileOf(const QString& path, const TPortfolioFill& fill) {
    if (!fill) {
        return KESTOVA_EXAMPLE_PORTFOLIO;
    }
    TPortfolioInfo portfolio;
    fill(portfolio);
    return WritePortfolioFile(path.toStdString(), portfolio).Saved ? path : QString();
}

// A generated portfolio (FillGeneratedPortfolio) under the goal "Custom", so that the window
// analyses the shares it stores, as the command line does.
inline TPortfolioFill GeneratedCustom(int funds, int minimumEvery) {
    return [funds, minimumEvery](TPortfolioInfo& portfolio) {
        FillGeneratedPortfolio(portfolio, funds, minimumEvery);
        portfolio.Goal.Name = "Custom";
    };
}
