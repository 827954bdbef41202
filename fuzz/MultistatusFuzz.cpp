// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a server's answer: read as a WebDAV multistatus, each href it lists resolved
// against a collection as the listing resolves them, and the bytes themselves read as a URL.
// A URL read is written out as one that reads back the same, and what resolves is on the
// collection's origin.

#include "exchange/DavUrl.h"
#include "exchange/DavXml.h"
#include "fuzz/FuzzInput.h"

#include <vector>

namespace {

const DavUrl& Collection()
{
    static const DavUrl collection = [] {
        DavUrl url;
        std::string error;
        Require(ParseDavUrl("https://dav.example.org:8443/ann/cal/", url, error));
        return url;
    }();
    return collection;
}

void CheckUrl(std::string_view text)
{
    DavUrl url;
    std::string error;
    if (!ParseDavUrl(text, url, error)) {
        Require(!error.empty());
        return;
    }
    DavUrl again;
    Require(ParseDavUrl(url.Text(), again, error) && again.Text() == url.Text());
    Require(AsCollection(url).Text().size() <= url.Text().size() + 1);
}

void CheckHref(std::string_view href)
{
    DavUrl resolved;
    if (!ResolveHref(Collection(), href, resolved)) {
        return;
    }
    Require(resolved.SameOrigin(Collection()));
    if (IsMemberOf(resolved, Collection())) {
        Require(resolved.path.size() > Collection().path.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckUrl(bytes);
    CheckHref(bytes);
    std::vector<DavResource> resources;
    std::string error;
    if (!ParseMultistatus(bytes, resources, error)) {
        Require(resources.empty() && !error.empty());
        return 0;
    }
    for (const DavResource& resource : resources) {
        CheckHref(resource.href);
        CheckUrl(resource.href);
    }
    return 0;
}
