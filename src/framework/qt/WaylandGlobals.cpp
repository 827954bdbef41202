// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/WaylandGlobals.h"

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace framework {

namespace {

// The few functions of libwayland-client a registry listing needs, taken from the library
// at run time: linked, it would load with every start, also on X11.
struct WaylandClient
{
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_proxy_marshal_constructor) marshalConstructor = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registryInterface = nullptr;
};

template <typename Pointer> bool Resolve(void* library, const char* name, Pointer& pointer)
{
    void* address = dlsym(library, name);
    // POSIX guarantees that a symbol's address converts to a function pointer.
    std::memcpy(&pointer, &address, sizeof pointer);
    return address != nullptr;
}

bool Load(WaylandClient& client)
{
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    return Resolve(library, "wl_display_connect", client.connect) &&
           Resolve(library, "wl_display_disconnect", client.disconnect) &&
           Resolve(library, "wl_display_roundtrip", client.roundtrip) &&
           Resolve(library, "wl_proxy_marshal_constructor", client.marshalConstructor) &&
           Resolve(library, "wl_proxy_add_listener", client.addListener) &&
           Resolve(library, "wl_proxy_destroy", client.destroy) &&
           Resolve(library, "wl_registry_interface", client.registryInterface);
}

void AddGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
               uint32_t /*version*/)
{
    static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
}

void RemoveGlobal(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

// The interfaces of every global the compositor announces; nullopt where none answers.
std::optional<std::vector<std::string>> ListGlobals()
{
    WaylandClient client;
    if (!Load(client)) {
        return std::nullopt;
    }
    wl_display* display = client.connect(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    // What wl_display_get_registry does, through the loaded library.
    auto* registry =
        client.marshalConstructor(reinterpret_cast<wl_proxy*>(display), WL_DISPLAY_GET_REGISTRY,
                                  client.registryInterface, nullptr);
    std::vector<std::string> globals;
    static const wl_registry_listener listener{AddGlobal, RemoveGlobal};
    std::optional<std::vector<std::string>> listed;
    if (registry != nullptr &&
        client.addListener(
            registry,
            reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&listener)),
            &globals) == 0 &&
        client.roundtrip(display) >= 0) {
        listed = std::move(globals);
    }
    if (registry != nullptr) {
        client.destroy(registry);
    }
    client.disconnect(display);
    return listed;
}

} // namespace

std::optional<bool> WaylandCompositorOffers(const char* interface)
{
    static const std::optional<std::vector<std::string>> globals = ListGlobals();
    if (!globals) {
        return std::nullopt;
    }
    for (const std::string& global : *globals) {
        if (global == interface) {
            return true;
        }
    }
    return false;
}

} // namespace framework
