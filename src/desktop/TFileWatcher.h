// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace desktop {

// Tells when a file may have changed on disk: written, replaced by another file, removed,
// renamed away or made again. It looks at the name once a second, not at the file, so after
// another program replaced the file it goes on with the new one. onChange runs on the
// user-interface thread once a change has settled, never while a modal dialog or message box
// runs, and looks for itself what, if anything, changed: a call may come for nothing at all.
class TFileWatcher
{
public:
    explicit TFileWatcher(std::function<void()> onChange);
    ~TFileWatcher();
    TFileWatcher(const TFileWatcher&) = delete;
    TFileWatcher& operator=(const TFileWatcher&) = delete;

    // Watches path from now on, in place of any name before; "" watches nothing.
    void Watch(const std::string& path);
    const std::string& Path() const;
    // Looks at once rather than at the next second, and calls onChange now for a change seen
    // and not yet handed on: for the moment before the owner acts on what it holds.
    void LookNow();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace desktop
