// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/OfxLibrary.h"

#include <libofx/libofx.h>

namespace {

// Runs libofx over one file and gathers what it reports in a TOfxReading. ReadOfxWithLibofx
// silences the library, registers the three callbacks with the address of its local reading, and
// libofx calls them while it processes the file. The callbacks use a field only when its valid
// flag is set, and translate libofx's enums into the program's own names and kinds.
std::string AssetClassName(OfxSecurityData::AssetClass assetClass) {
    switch (assetClass) {
    case OfxSecurityData::OFX_ASSET_CLASS_DOMESTICBOND:
        return "DOMESTICBOND";
    case OfxSecurityData::OFX_ASSET_CLASS_INTLBOND:
        return "INTLBOND";
    case OfxSecurityData::OFX_ASSET_CLASS_LARGESTOCK:
        return "LARGESTOCK";
    case OfxSecurityData::OFX_ASSET_CLASS_SMALLSTOCK:
        return "SMALLSTOCK";
    case OfxSecurityData::OFX_ASSET_CLASS_INTLSTOCK:
        return "INTLSTOCK";
    case OfxSecurityData::OFX_ASSET_CLASS_MONEYMRKT:
        return "MONEYMRKT";
    case OfxSecurityData::OFX_ASSET_CLASS_OTHER:
        break;
    }
    return "OTHER";
}

// A 401(k) counts as an investment account, and so does a type outside the list.
TOfxAccountKind AccountKind(OfxAccountData::AccountType type) {
    switch (type) {
    case OfxAccountData::OFX_CHECKING:
        return TOfxAccountKind::Checking;
    case OfxAccountData::OFX_SAVINGS:
        return TOfxAccountKind::Savings;
    case OfxAccountData::OFX_MONEYMRKT:
        return TOfxAccountKind::MoneyMarket;
    case OfxAccountData::OFX_CREDITLINE:
        return TOfxAccountKind::CreditLine;
    case OfxAccountData::OFX_CMA:
        return TOfxAccountKind::CashManagement;
    case OfxAccountData::OFX_CREDITCARD:
        return TOfxAccountKind::CreditCard;
    case OfxAccountData::OFX_INVESTMENT:
    case OfxAccountData::OFX_401K:
        break;
    }
    return TOfxAccountKind::Investment;
}

int OnSecurity(const OfxSecurityData data, void* reading) {
    // Positions find their security by id, so one without an id is dropped. A repeated id
    // overwrites the earlier entry.
    if (data.unique_id_valid) {
        TOfxSecurity& security = static_cast<TOfxReading*>(reading)->Securities[data.unique_id];
        security.Name = data.secname_valid ? data.secname : "";
        security.Ticker = data.ticker_valid ? data.ticker : "";
        security.AssetClass = data.asset_class_valid ? AssetClassName(data.asset_class) : "";
    }
    return 0;
}

int OnPosition(const OfxPositionData data, void* reading) {
    TOfxPosition position;
    // Unlike a security, a position without an id is kept, with an empty Id.
    position.Id = data.unique_id_valid ? data.unique_id : "";
    // The stated market value wins. Without it, 10 units at 25.5 give 255, and with neither the
    // value stays empty, which ReadOfxStatement refuses.
    if (data.market_value_valid) {
        position.Value = data.market_value;
    } else if (data.units_valid && data.unit_price_valid) {
        position.Value = data.units * data.unit_price;
    }
    position.Short = data.position_type_valid && data.position_type == OfxPositionData::OFX_POSITION_SHORT;
    static_cast<TOfxReading*>(reading)->Positions.push_back(position);
    return 0;
}

int OnAccount(const OfxAccountData data, void* reading) {
    if (data.account_type_valid) {
        static_cast<TOfxReading*>(reading)->Accounts.push_back(AccountKind(data.account_type));
    }
    return 0;
}

// libofx prints what it parses and every problem on standard error unless told not to; the
// program says what is wrong in its own words.
void SilenceLibofx() {
    // These flags are globals of libofx, so the silence holds for the whole process, not just for
    // this file.
    for (int* flag :
         {&ofx_PARSER_msg, &ofx_DEBUG_msg, &ofx_DEBUG1_msg, &ofx_DEBUG2_msg, &ofx_DEBUG3_msg, &ofx_DEBUG4_msg,
          &ofx_DEBUG5_msg, &ofx_STATUS_msg, &ofx_INFO_msg, &ofx_WARNING_msg, &ofx_ERROR_msg}) {
        *flag = 0;
    }
}

} // namespace

TOfxReading ReadOfxWithLibofx(const char* path) {
    TOfxReading reading;
    SilenceLibofx();
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_security_cb(context, OnSecurity, &reading);
    ofx_set_position_cb(context, OnPosition, &reading);
    ofx_set_account_cb(context, OnAccount, &reading);
    // The callbacks run inside this call and write to reading, so they must be registered before
    // it. After an error, what was gathered so far stays in reading, with Parsed false.
    reading.Parsed = libofx_proc_file(context, path, OFX) == 0;
    libofx_free_context(context);
    return reading;
}
