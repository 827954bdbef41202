// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TEdit.h"

#include "framework/ModuleResources.h"
#include "framework/WinTypes.h"
#include "framework/qt/ControlWidget.h"
#include "framework/qt/Text.h"
#include "text/Cp1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char16_t kParagraphBreak = u'\u2029'; // between the blocks of a document
constexpr char16_t kLineBreak = u'\u2028';      // Shift+Enter inside a block

bool IsBreak(QChar c)
{
    return c == QChar(kParagraphBreak) || c == QChar(kLineBreak);
}

// Whether the edit refuses a character: one the code page lacks, and the control characters
// (a name with a tab or a line feed in it is not what anyone meant to type).
bool Refused(char32_t codePoint, bool multiLine)
{
    if (codePoint < 0x20) {
        return !(multiLine && codePoint == '\t');
    }
    return !IsCp1252Representable(codePoint);
}

// The characters of text that the edit takes, in order; the refused ones are left out, a
// character outside the basic plane (a surrogate pair) as a whole. Line breaks stay when
// multiLine. When at is given, it moves from a position in text to the same place in the result.
QString KeptCharacters(const QString& text, bool multiLine, int* at = nullptr)
{
    QString kept;
    kept.reserve(text.size());
    int keptBefore = 0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype units = 1;
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        const bool keep = (multiLine && IsBreak(text[i])) || !Refused(codePoint, multiLine);
        if (keep) {
            kept += text.mid(i, units);
            if (at != nullptr && i < *at) {
                keptBefore += static_cast<int>(units);
            }
        }
        i += units;
    }
    if (at != nullptr) {
        *at = keptBefore;
    }
    return kept;
}

// Characters as a document stores them: a line break is CR LF.
int StoredLength(const QString& text)
{
    int length = 0;
    for (const QChar c : text) {
        length += IsBreak(c) ? 2 : 1;
    }
    return length;
}

// A line edit's whole text after each change: refused characters are dropped and what does not
// fit is cut from the end of the insertion, so a paste keeps the part that fits, as the old
// edits did. The cursor follows.
class LineValidator : public QValidator
{
public:
    LineValidator(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

    State validate(QString& text, int& cursor) const override
    {
        int at = cursor;
        QString kept = KeptCharacters(text, false, &at);
        const int excess = static_cast<int>(kept.size()) - m_limit;
        if (excess > 0) {
            const int from = at >= excess ? at - excess : 0;
            kept.remove(from, at - from);
            at = from;
            kept.truncate(m_limit);
        }
        text = kept;
        cursor = at;
        return Acceptable;
    }

private:
    int m_limit;
};

// The same for a multi-line edit, applied to the range each change added. A fix-up forgets the
// undo history, as a line edit's validator does: undoing the fix-up alone would bring back the
// refused text, only to have it refused again.
class MultiLineFilter : public QObject
{
public:
    MultiLineFilter(QPlainTextEdit& edit, int limit) : QObject(&edit), m_edit(edit), m_limit(limit)
    {
        connect(edit.document(), &QTextDocument::contentsChange, this,
                [this](int from, int removed, int added) {
                    (void)removed;
                    Filter(from, added);
                });
    }

private:
    void Filter(int from, int added)
    {
        if (m_filtering) {
            return;
        }
        QTextDocument& document = *m_edit.document();
        const int end = document.characterCount() - 1; // the last block's end mark is no text
        const int first = std::clamp(from, 0, end);
        QTextCursor range(&document);
        range.setPosition(first);
        range.setPosition(std::clamp(from + added, first, end), QTextCursor::KeepAnchor);
        const QString inserted = range.selectedText();
        QString kept = KeptCharacters(inserted, true);
        int stored =
            StoredLength(document.toRawText()) - StoredLength(inserted) + StoredLength(kept);
        while (stored > m_limit && !kept.isEmpty()) {
            qsizetype units = 1;
            if (kept.size() >= 2 && kept.back().isLowSurrogate()) {
                units = 2;
            }
            stored -= StoredLength(kept.right(units));
            kept.chop(units);
        }
        if (kept == inserted) {
            return;
        }
        m_filtering = true;
        range.insertText(kept);
        document.clearUndoRedoStacks();
        m_filtering = false;
    }

    QPlainTextEdit& m_edit;
    int m_limit;
    bool m_filtering = false;
};

QLineEdit* LineOf(const TEdit& edit)
{
    return qobject_cast<QLineEdit*>(framework::WidgetOf(&edit));
}

QPlainTextEdit* PlainOf(const TEdit& edit)
{
    return qobject_cast<QPlainTextEdit*>(framework::WidgetOf(&edit));
}

// A document's text as a record stores it: every line break CR LF.
QString StoredForm(const QString& rawText)
{
    QString text;
    text.reserve(rawText.size());
    for (const QChar c : rawText) {
        if (IsBreak(c)) {
            text += u"\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

TEdit::TEdit(TWindow* parent, int id, int bufferSize)
    : TControl(parent, id), m_bufferSize(bufferSize)
{
}

void TEdit::BindText(char* field, size_t width)
{
    m_field = field;
    m_fieldWidth = width;
}

bool TEdit::IsMultiLine() const
{
    if (framework::WidgetOf(this) != nullptr) {
        return PlainOf(*this) != nullptr;
    }
    return (Attr.Style & ES_MULTILINE) != 0;
}

void TEdit::Attached()
{
    QWidget* widget = framework::WidgetOf(this);
    const bool isEdit = qobject_cast<QLineEdit*>(widget) != nullptr ||
                        qobject_cast<QPlainTextEdit*>(widget) != nullptr;
    if (!isEdit) {
        framework::ControlWidget<QLineEdit>(*this, "an edit");
    }
    if (m_field != nullptr && m_fieldWidth != static_cast<size_t>(m_bufferSize)) {
        std::fprintf(stderr,
                     "%s: edit %d has a buffer of %d bytes but is bound to a field of %zu\n",
                     GetModuleResources().programName, GetId(), m_bufferSize, m_fieldWidth);
        std::abort();
    }
    const int limit = m_bufferSize > 0 ? m_bufferSize - 1 : 0;
    if (QLineEdit* line = LineOf(*this)) {
        line->setValidator(new LineValidator(limit, line));
    } else if (QPlainTextEdit* plain = PlainOf(*this)) {
        new MultiLineFilter(*plain, limit);
    }
    if (!m_text.empty()) {
        SetWindowText(m_text.c_str());
    }
}

void TEdit::SetWindowText(const char* text)
{
    m_text = text == nullptr ? "" : text;
    const QString shown = framework::FromAnsi(m_text);
    if (QLineEdit* line = LineOf(*this)) {
        line->setText(shown);
        // A value longer than the field reads from its start, as the old edits showed it.
        line->setCursorPosition(0);
    } else if (QPlainTextEdit* plain = PlainOf(*this)) {
        plain->setPlainText(shown);
    }
}

std::string TEdit::GetWindowText() const
{
    if (const QLineEdit* line = LineOf(*this)) {
        return framework::ToAnsi(line->text());
    }
    if (const QPlainTextEdit* plain = PlainOf(*this)) {
        // The raw text: the plain-text form would turn no-break spaces into blanks.
        return framework::ToAnsi(StoredForm(plain->document()->toRawText()));
    }
    return m_text;
}

void TEdit::Transfer(TransferDirection direction)
{
    if (m_field == nullptr) {
        return;
    }
    if (direction == TransferDirection::SetData) {
        SetWindowText(std::string(FieldText(m_field, m_fieldWidth)).c_str());
    } else {
        SetFieldText(m_field, m_fieldWidth, GetWindowText());
    }
}

std::string TEdit::Type(const std::string& utf8Text)
{
    const QString typed =
        QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    if (QLineEdit* line = LineOf(*this)) {
        line->end(false);
        line->insert(typed);
    } else if (QPlainTextEdit* plain = PlainOf(*this)) {
        plain->moveCursor(QTextCursor::End);
        plain->insertPlainText(typed);
    }
    return GetWindowText();
}
