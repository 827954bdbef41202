// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TOpenSaveDialog.h"

#include "framework/UiSeam.h"

TOpenSaveDialog::TData::TData(uint32_t flags, const char* filter, const char* defaultExtension)
    : Flags(flags), Filter(filter == nullptr ? "" : filter),
      DefExt(defaultExtension == nullptr ? "" : defaultExtension)
{
    for (char& c : Filter) {
        if (c == '|') {
            c = '\0';
        }
    }
}

std::vector<TOpenSaveDialog::TData::NameFilter> TOpenSaveDialog::TData::NameFilters() const
{
    std::vector<NameFilter> filters;
    size_t start = 0;
    while (start < Filter.size()) {
        const size_t descriptionEnd = Filter.find('\0', start);
        if (descriptionEnd == std::string::npos) {
            break;
        }
        // A description without its pattern ends the list, as a missing terminator would.
        const size_t patternEnd = Filter.find('\0', descriptionEnd + 1);
        if (patternEnd == std::string::npos) {
            break;
        }
        filters.push_back({Filter.substr(start, descriptionEnd - start),
                           Filter.substr(descriptionEnd + 1, patternEnd - descriptionEnd - 1)});
        start = patternEnd + 1;
    }
    return filters;
}

TOpenSaveDialog::TOpenSaveDialog(TWindow* parent, TData& data) : Data(data), m_parent(parent) {}

int TOpenSaveDialog::Execute()
{
    return CurrentSeam().ExecuteFileDialog(*this);
}

std::string CompleteFileName(const std::string& typed, const std::string& defaultExtension)
{
    const size_t slash = typed.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (defaultExtension.empty() || nameStart == typed.size() ||
        typed.find('.', nameStart) != std::string::npos) {
        return typed;
    }
    return typed + "." + defaultExtension;
}
