// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Portfolio files on the command line: each failure is reported on stderr with its own message.
#include <ostream>
#include <string>

#include "portfolio/PortfolioInfo.h"
#include "system/FileAccess.h"

// Reads the file at path into portfolio (FileName becomes path); false, with the reason written to
// errors, when the file is missing, is not a file, cannot be read, is not a portfolio file or is
// damaged.
bool ReadPortfolioOrReport(const std::string& path, TPortfolioInfo& portfolio, std::ostream& errors);

// The last step of the commands that write a portfolio (create, import, holdings): writes it to
// path, a signal that stops the save removing its temporary file; the exit status, ExitOk or
// ExitCantCreate with the reason written to errors.
int WriteNewPortfolio(const std::string& path, const TPortfolioInfo& portfolio, std::ostream& errors);

// What the command line says of a save of path that ended with outcome and message: empty when the
// file was replaced, the message itself when the new file is in place but not durable.
std::string SaveFailure(const std::string& path, TReplaceOutcome outcome, const std::string& message);
