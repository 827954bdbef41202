// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TWindow;

enum class FileDialogKind
{
    Open,
    Save,
};

// The common file dialogs. A command fills a fresh record, runs the dialog and, on IDOK, finds
// the chosen name in the record.
class TOpenSaveDialog
{
public:
    struct TData
    {
        struct NameFilter
        {
            std::string description;
            std::string pattern; // as written, blanks included: " *.dlk"
            bool operator==(const NameFilter&) const = default;
        };

        TData() = default;
        // flags: OFN_ values. filter: description and pattern pairs, each part ended by '|',
        // which the record holds as NUL. defaultExtension (without the dot) completes a name
        // typed without one; nullptr or "" for none.
        TData(uint32_t flags, const char* filter, const char* defaultExtension);

        // The pairs of Filter in order.
        std::vector<NameFilter> NameFilters() const;

        uint32_t Flags = 0;
        std::string Filter;
        std::string DefExt;
        std::string InitialDir; // empty: where the dialog stood last, at first the current one
        std::string Title;      // empty: the dialog's own caption for opening or saving
        // The chosen name, a full path of any length; empty when the dialog starts, so that it
        // never offers a name of its own.
        std::string FileName;
    };

    TOpenSaveDialog(TWindow* parent, TData& data);
    virtual ~TOpenSaveDialog() = default;
    TOpenSaveDialog(const TOpenSaveDialog&) = delete;
    TOpenSaveDialog& operator=(const TOpenSaveDialog&) = delete;

    // Runs the dialog modally through the installed seam: IDOK with the name in Data.FileName,
    // or IDCANCEL with Data.FileName as it was.
    int Execute();

    virtual FileDialogKind Kind() const = 0;
    TWindow* Parent() const { return m_parent; }

    TData& Data;

private:
    TWindow* m_parent;
};

class TFileOpenDialog : public TOpenSaveDialog
{
public:
    using TOpenSaveDialog::TOpenSaveDialog;
    FileDialogKind Kind() const override { return FileDialogKind::Open; }
};

class TFileSaveDialog : public TOpenSaveDialog
{
public:
    using TOpenSaveDialog::TOpenSaveDialog;
    FileDialogKind Kind() const override { return FileDialogKind::Save; }
};

// The name a file dialog hands back for what the user typed: when the last part of the path
// has no extension, the default one is added after a dot.
std::string CompleteFileName(const std::string& typed, const std::string& defaultExtension);
