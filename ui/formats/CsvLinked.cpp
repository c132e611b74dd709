// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/CsvLibrary.h"

// Fills the table once, on the first call, its entries in the order of TCsvLibrary's members.
const TCsvLibrary& LinkedCsvLibrary() {
    static const TCsvLibrary linked{&csv_init, &csv_set_delim, &csv_parse, &csv_error, &csv_get_buffer_size,
                                    &csv_fini, &csv_free};
    return linked;
}
