// Loading a display built as a module: finding its file from the program's
// own path, opening it with its libraries, and saying what is missing.
#include "display_module.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <unistd.h>

// Where an installed program keeps its modules, from the directory it runs from.
#ifndef CLIPDEMO_MODULE_DIR
#define CLIPDEMO_MODULE_DIR "../lib/clipdemo"
#endif

#ifdef __SANITIZE_ADDRESS__
// Read by the leak checker from the program, not from a module. SDL 2.26,
// which the window's module loads, leaves libdbus's memory to the end of
// the process, as libdbus is made to be used.
extern "C" const char *__lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// Nor does it list them at the end, after the program's last line.
extern "C" const char *__lsan_default_options() { return "print_suppressions=0"; }
#endif

const Display *load_display_module(const char *file, const char *symbol, const char *package, char *why,
                                   size_t why_size) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        snprintf(why, why_size, "its module %s cannot be found: the program's own directory is unknown: %s", file,
                 error.message().c_str());
        return nullptr;
    }
    fs::path here = program.parent_path(), installed = (here / CLIPDEMO_MODULE_DIR).lexically_normal();
    fs::path path;
    for (const fs::path &place : {here, installed})
        if (access((place / file).c_str(), F_OK) == 0) {
            path = place / file;
            break;
        }
    if (path.empty()) {
        snprintf(why, why_size, "its module %s is missing from %s and %s (it comes with the clipdemo package)", file,
                 here.c_str(), installed.c_str());
        return nullptr;
    }
    // Never closed: its libraries stay until the program ends.
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // "libX.so.N: cannot open shared object file: ..." names a library missing.
        std::string error_text = dlerror();
        size_t colon = error_text.find(": cannot open shared object file");
        if (colon != std::string::npos && error_text.compare(0, colon, path.string()) != 0)
            snprintf(why, why_size, "%s is not installed (Debian package %s: apt-get install %s)",
                     error_text.substr(0, colon).c_str(), package, package);
        else
            snprintf(why, why_size, "its module cannot be loaded: %s", error_text.c_str());
        return nullptr;
    }
    auto *display = (const Display *)dlsym(module, symbol);
    if (!display) snprintf(why, why_size, "its module %s defines no %s", path.c_str(), symbol);
    return display;
}
