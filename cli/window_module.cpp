/*
 * Finds the window module on disk, opens it and checks that it was built for this program. The
 * search starts from the running executable's own folder, not the current directory, and its
 * outcome, good or bad, is kept for the life of the process.
 */
#include "cli/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace cli {
namespace {

// readlink writes no terminating zero, so the string is built from the returned length.
// "/opt/bin/busgame" gives "/opt/bin"; an unreadable link gives ".".
std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string exe(path, static_cast<size_t>(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

struct Loaded {
    const WindowModule* module = nullptr;
    std::string error;
};

Loaded open_module() {
    const std::string folder = program_folder();
    Loaded out;
    for (const std::string& file :
         {folder + "/" + kWindowModuleFile, folder + "/../lib/busgame/" + kWindowModuleFile}) {
        // A missing file moves the search on, but one that exists and fails ends it, so its own
        // error is reported.
        if (access(file.c_str(), F_OK) != 0) continue;
        // RTLD_NOW: a module that does not fit this program fails here, not mid-run.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            out.error = dlerror();
            return out;
        }
        using Entry = const WindowModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowModuleEntry));
        const WindowModule* module = entry ? entry() : nullptr;
        if (!module || module->version != kWindowModuleVersion) {
            out.error = file + " belongs to another build of busgame";
            return out;
        }
        out.module = module;  // kept open for the rest of the process
        return out;
    }
    out.error = std::string(kWindowModuleFile) + " is not installed next to busgame";
    return out;
}

}  // namespace

const WindowModule* load_window_module(std::string* error) {
    // Initialised on the first call, so a failed search is not repeated either.
    static const Loaded loaded = open_module();
    if (!loaded.module && error) *error = loaded.error;
    return loaded.module;
}

}  // namespace cli
