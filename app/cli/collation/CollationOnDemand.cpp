// CompareNames for kestova-cli: the collation module is opened at the first comparison, so that
// a run that sorts nothing (show, create, import, explain, every --json and --csv) loads no ICU.
#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "CollationModule.h"
#include "logic/Collation.h"

namespace {

namespace fs = std::filesystem;

using TCompareNames = decltype(&kestova_compare_names);

// Beside this program (the build tree), else in the installed library folder.
fs::path ModulePath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path folder = error ? fs::path(".") : self.parent_path();
    fs::path beside = folder / CollationModuleFile;
    if (fs::exists(beside, error)) {
        return beside;
    }
    return (folder / KESTOVA_COLLATION_MODULE_DIR / CollationModuleFile).lexically_normal();
}

TCompareNames OpenCollationModule() {
    const std::string path = ModulePath().string();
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
