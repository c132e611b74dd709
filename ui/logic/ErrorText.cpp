// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/ErrorText.h"

#include <exception>
#include <new>

// Rethrows the exception being handled to sort it by type, bad_alloc before its base
// std::exception; with none being handled, the rethrow terminates the program.
std::string CurrentErrorText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}
