// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace framework {

// Whether the Wayland compositor of this session offers a global of that interface
// ("zxdg_decoration_manager_v1"), asked once on a short connection of the program's own;
// nullopt where no compositor answers. libwayland-client is loaded for the question: on
// Wayland Qt has loaded it already, and elsewhere nobody asks.
std::optional<bool> WaylandCompositorOffers(const char* interface);

} // namespace framework
