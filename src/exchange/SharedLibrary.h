// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/Catalogue.h"

#include <cstring>
#include <dlfcn.h>
#include <string>

// Libraries that only one or two commands need are loaded when those run, so that every other
// command starts without paying for them; their headers still give each function its type.
// Each is reached through a table of its functions:
//
//     #define DATELARK_LIBFOO_FUNCTIONS(X) X(foo_open) X(foo_close)
//     DATELARK_FUNCTION_TABLE(Libfoo, DATELARK_LIBFOO_FUNCTIONS)
//     const Libfoo* foo = LoadFunctionTable<Libfoo>("libfoo", "libfoo.so.1", error);
//
// and foo->foo_open is then the library's foo_open.

// The library of that soname, loaded for the rest of the process; nullptr, with error saying
// why, when it cannot be.
inline void* OpenSharedLibrary(const char* soname, std::string& error)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        error = Catalogue::TrUtf8("cannot load %1: %2", {soname, dlerror()});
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

// A symbol's name after the library's own macros (ICU renames each function after its major
// version, utrans_openU to utrans_openU_72), which a plain #name would not apply.
#define DATELARK_SYMBOL_NAME(name) DATELARK_SYMBOL_TEXT(name)
#define DATELARK_SYMBOL_TEXT(name) #name

#define DATELARK_TABLE_MEMBER(name) decltype(&::name) name = nullptr;
#define DATELARK_TABLE_RESOLVE(name)                                                               \
    if (missing == nullptr && !ResolveSymbol(library, DATELARK_SYMBOL_NAME(name), name)) {         \
        missing = DATELARK_SYMBOL_NAME(name);                                                      \
    }

// A struct Table with a member for each function LIST names, typed as the header declares it,
// and Resolve, which fills them from a library and gives the first one it lacks, or nullptr.
#define DATELARK_FUNCTION_TABLE(Table, LIST)                                                       \
    struct Table                                                                                   \
    {                                                                                              \
        LIST(DATELARK_TABLE_MEMBER)                                                                \
        const char* Resolve(void* library)                                                         \
        {                                                                                          \
            const char* missing = nullptr;                                                         \
            LIST(DATELARK_TABLE_RESOLVE)                                                           \
            return missing;                                                                        \
        }                                                                                          \
    };

// The table of the library of that soname, loaded and filled when it is first asked for and
// kept for the rest of the process. start, when given, runs once on the filled table and may
// refuse it. nullptr, with error saying why, when the library cannot be loaded, lacks one of
// the functions ("libfoo (libfoo.so.1) lacks foo_open") or does not start; the next call then
// tries again.
template <typename Table>
const Table* LoadFunctionTable(const char* name, const char* soname, std::string& error,
                               bool (*start)(const Table&, std::string&) = nullptr)
{
    static Table table;
    static bool loaded = false;
    if (loaded) {
        return &table;
    }
    void* library = OpenSharedLibrary(soname, error);
    if (library == nullptr) {
        return nullptr;
    }
    if (const char* missing = table.Resolve(library)) {
        error = Catalogue::TrUtf8("%1 (%2) lacks %3", {name, soname, missing});
        return nullptr;
    }
    if (start != nullptr && !start(table, error)) {
        return nullptr;
    }
    loaded = true;
    return &table;
}
