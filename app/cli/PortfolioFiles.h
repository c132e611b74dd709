#pragma once
// Portfolio files on the command line: each failure is reported on stderr with its own message.
#include <ostream>
#include <string>

#include "portfolio/PortfolioInfo.h"

// Reads the file at path into portfolio (FileName becomes path); false, with the reason written to
// errors, when the file is missing, is not a portfolio file or is damaged.
bool ReadPortfolioOrReport(const std::string& path, TPortfolioInfo& portfolio, std::ostream& errors);

// Writes portfolio to path; false, with the reason written to errors, when that fails.
bool WritePortfolioOrReport(const std::string& path, const TPortfolioInfo& portfolio, std::ostream& errors);
