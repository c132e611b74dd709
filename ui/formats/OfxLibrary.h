// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What libofx reads of an OFX file, in the program's own types; OfxStatement.h makes a statement
// of it. libofx and OpenSP under it are large, so kestova-cli calls them from a module of its own
// that it opens when it first reads a statement; the window program links them. Each program
// chooses once, first thing in main (app/modules/LibraryChoice.h).
#include <map>
#include <optional>
#include <string>
#include <vector>

struct TOfxSecurity {
    std::string Name; // as libofx hands it on: UTF-8 where it could convert, else the file's bytes
    std::string Ticker;
    std::string AssetClass; // the one ASSETCLASS of a stock, bond or other security; empty: none
};

struct TOfxPosition {
    std::string Id;
    std::optional<double> Value; // MKTVAL, else UNITS times UNITPRICE
    bool Short = false;
};

enum class TOfxAccountKind { Investment, Checking, Savings, MoneyMarket, CreditLine, CashManagement, CreditCard };

struct TOfxReading {
    bool Parsed = false;                            // libofx read the file to its end without an error
    std::map<std::string, TOfxSecurity> Securities; // by the SECID's UNIQUEID
    std::vector<TOfxPosition> Positions;
    std::vector<TOfxAccountKind> Accounts;
};

// libofx's reading of the OFX file at path, which libofx is told to print nothing about; defined
// in kestova_ofx, which links libofx.
TOfxReading ReadOfxWithLibofx(const char* path);

// What reads OFX files: ReadOfxWithLibofx in this process, or a module of the program.
using TOfxReader = TOfxReading (*)(const char* path);
void UseOfxReader(TOfxReader reader);

// The chosen reader's reading of the file at path. Throws std::runtime_error when the program chose
// none: a static kestova-cli, since Debian ships OpenSP, under libofx, as a shared library only.
TOfxReading ReadOfxFile(const char* path);
