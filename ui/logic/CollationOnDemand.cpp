// CompareNames for kestova-cli: the collation module is opened at the first comparison, so that
// a run that sorts nothing (show, create, import, explain, every --json and --csv) loads no ICU.
#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "logic/Collation.h"
#include "logic/CollationModule.h"
#include "logic/CompanionFiles.h"

namespace {

using TCompareNames = decltype(&kestova_compare_names);

TCompareNames OpenCollationModule() {
    const std::string path = CompanionFile(CollationModuleFile, KESTOVA_COLLATION_MODULE_DIR).string();
    // Never closed: the collator inside lives until the program ends.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        throw std::runtime_error("The names cannot be sorted: " + std::string(::dlerror()));
    }
    auto* compare = reinterpret_cast<TCompareNames>(::dlsym(module, CollationModuleEntry));
    if (compare == nullptr) {
        throw std::runtime_error("The names cannot be sorted: " + path + " has no " + CollationModuleEntry);
    }
    return compare;
}

} // namespace

int CompareNames(std::string_view a, std::string_view b) {
    static const TCompareNames compare = OpenCollationModule();
    return compare(a.data(), a.size(), b.data(), b.size());
}
