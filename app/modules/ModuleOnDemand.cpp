// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/ModuleOnDemand.h"

#include <dlfcn.h>

#include <stdexcept>

#include "modules/CompanionFiles.h"

void* ModuleEntry(std::string_view file, const char* entry, const std::string& failure) {
    const std::string path = CompanionFile(file, KESTOVA_MODULE_DIR).string();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        throw std::runtime_error(failure + ": " + std::string(::dlerror()));
    }
    void* address = ::dlsym(module, entry);
    if (address == nullptr) {
        throw std::runtime_error(failure + ": " + path + " has no " + entry);
    }
    return address;
}
