// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TControl.h"
#include "framework/TWindow.h"

struct DialogTemplate;
class TFrameWindow;

// A window built from a dialog template. It serves as the client of a frame window, as a
// modal dialog run through Execute, or as a modeless window of its own (CreateModeless).
class TDialog : public TWindow
{
public:
    TDialog(TWindow* parent, int resourceId);
    ~TDialog() override;

    // Runs the dialog modally through the installed seam; IDOK, IDCANCEL or what CloseWindow got.
    int Execute();

    // Builds the window and its controls from the template, then calls SetupWindow.
    void Create();
    // Builds the window as a top-level window of its own that leaves the rest of the program
    // usable, kept above and closed with the parent's window, and shows it; when it exists
    // already, brings it to the front. OK, Cancel, Escape and the close box close it through
    // CloseWindow; the object lives on, owned by whoever created it.
    void CreateModeless();
    // Destroys the window; the object stays.
    void Destroy();

    // Set-up once the controls exist: attaches the control objects and fills them from the
    // transfer record. Overrides call this first.
    virtual void SetupWindow();
    // Asked before OK ends a modal run, and before a client closes.
    virtual bool CanClose();
    // Ends a modal run with result, or closes a client window after CanClose agreed.
    virtual void CloseWindow(int result = 0);

    // Controls exchange data with their bound fields, in the order the dialog created them.
    void TransferData(TransferDirection direction);

    bool Respond(const WindowEvent& event) override;
    // A child control reports something (a click, a double click); a click that no
    // notification entry takes arrives as the command of the control's id.
    void ChildNotify(int controlId, int code);

    // A client dialog lives inside this frame, which closes when the dialog has closed.
    void SetHostFrame(TFrameWindow* frame) { m_hostFrame = frame; }
    TFrameWindow* HostFrame() const { return m_hostFrame; }

    const DialogTemplate& Template() const { return *m_template; }
    int ResourceId() const { return m_resourceId; }
    bool IsModal() const { return m_modal; }
    bool IsModeless() const { return m_modeless; }
    // The result a modal run ended with, or 0 while it runs.
    int Result() const { return m_result; }

    // Used by the seams that run dialogs.
    void BeginModal();
    bool HasEnded() const { return m_ended; }
    // Ends a modal run with result, without asking CanClose or transferring.
    void EndModal(int result);

protected:
    void CmOk();
    void CmCancel();

private:
    void AttachControls();

    int m_resourceId;
    const DialogTemplate* m_template;
    TFrameWindow* m_hostFrame = nullptr;
    bool m_modal = false;
    bool m_modeless = false;
    bool m_ended = false;
    int m_result = 0;
};
