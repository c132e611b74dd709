// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/ModuleOnDemand.h"

#include <dlfcn.h>

#include <stdexcept>

#include "modules/CompanionFiles.h"

namespace {

void* EntryOf(const std::string& file, const char* entry, const std::string& failure) {
    // RTLD_NOW resolves the module's undefined symbols here, so a missing one ends in this
    // exception rather than in a failure at a later call; RTLD_LOCAL keeps its symbols out of the
    // lookups of libraries loaded afterwards.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        throw std::runtime_error(failure + ": " + std::string(::dlerror()));
    }
    void* address = ::dlsym(module, entry);
    if (address == nullptr) {
        throw std::runtime_error(failure + ": " + file + " has no " + entry);
    }
    return address;
}

} // namespace

void* ModuleEntry(std::string_view file, const char* entry, const std::string& failure) {
    return EntryOf(CompanionFile(file, KESTOVA_MODULE_DIR).string(), entry, failure);
}

// A name without a slash makes dlopen search the system's library paths, whereas ModuleEntry
// passes a path.
void* LibraryEntry(const char* soname, const char* entry, const std::string& failure) {
    return EntryOf(soname, entry, failure);
}
