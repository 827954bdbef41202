// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstring>
#include <dlfcn.h>
#include <string>

// Libraries that only one or two commands need are loaded when those run, so that every other
// command starts without paying for them; their headers still give each function its type.

// The library of that soname, loaded for the rest of the process; nullptr, with error saying
// why, when it cannot be.
inline void* OpenSharedLibrary(const char* soname, std::string& error)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        error = std::string("cannot load ") + soname + ": " + dlerror();
    }
    return library;
}

template <typename Function> bool ResolveSymbol(void* library, const char* name, Function& function)
{
    void* address = dlsym(library, name);
    if (address == nullptr) {
        return false;
    }
    // POSIX guarantees that a symbol's address converts to a function pointer.
    std::memcpy(&function, &address, sizeof function);
    return true;
}
