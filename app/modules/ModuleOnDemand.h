// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modules of kestova-cli: small shared objects of the program that alone link a large library
// (ICU, GMP) and that it opens when it first needs them, so that a run that needs neither loads
// neither. Each lies beside kestova-cli in the build tree and in the program's library folder when
// installed (CompanionFile).
#include <string>
#include <string_view>

// The entry named `entry` of the module `file`, opened now and never closed: what it makes lives
// until the program ends. Throws std::runtime_error, its text starting with `failure`, when the
// module cannot be opened or lacks the entry.
void* ModuleEntry(std::string_view file, const char* entry, const std::string& failure);

// The same for a library of the system, opened by its soname ("libcsv.so.3") as the dynamic loader
// would find it: for a library whose functions are plain C without versioned names.
void* LibraryEntry(const char* soname, const char* entry, const std::string& failure);

template <class TFunction>
TFunction ModuleFunction(std::string_view file, const char* entry, const std::string& failure) {
    return reinterpret_cast<TFunction>(ModuleEntry(file, entry, failure));
}
