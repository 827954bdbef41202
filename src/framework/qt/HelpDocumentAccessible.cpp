// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/HelpDocumentAccessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <vector>

namespace framework {

namespace {

constexpr const char* kViewerName = "helpDocument";

// One block of the document: a heading where the document marks it as one, else a paragraph.
class BlockAccessible : public QAccessibleInterface
{
public:
    BlockAccessible(QTextBrowser& viewer, QAccessibleInterface& document, int block)
        : m_viewer(&viewer), m_document(&document), m_block(block)
    {
    }

    bool isValid() const override { return m_viewer != nullptr && Block().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_document->window(); }
    QAccessibleInterface* parent() const override { return m_document; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? Block().text().simplified() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override
    {
        return Block().blockFormat().headingLevel() > 0 ? QAccessible::Heading
                                                        : QAccessible::Paragraph;
    }

    QAccessible::State state() const override
    {
        // Scrolled out of sight too, a block is there to be read and gone to.
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    // Where the block is drawn now, on the screen.
    QRect rect() const override
    {
        if (m_viewer == nullptr) {
            return {};
        }
        QRectF place = m_viewer->document()->documentLayout()->blockBoundingRect(Block());
        place.translate(-m_viewer->horizontalScrollBar()->value(),
                        -m_viewer->verticalScrollBar()->value());
        const QRect local = place.toAlignedRect();
        return QRect(m_viewer->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

private:
    QTextBlock Block() const
    {
        return m_viewer == nullptr ? QTextBlock()
                                   : m_viewer->document()->findBlockByNumber(m_block);
    }

    QPointer<QTextBrowser> m_viewer;
    QAccessibleInterface* m_document;
    int m_block;
};

// The viewer: a document whose children are its blocks with text, in reading order.
class DocumentAccessible : public QAccessibleWidget
{
public:
    explicit DocumentAccessible(QTextBrowser& viewer)
        : QAccessibleWidget(&viewer, QAccessible::Document), m_viewer(viewer)
    {
        m_changes = QObject::connect(viewer.document(), &QTextDocument::contentsChanged,
                                     viewer.document(), [this] { Forget(); });
    }
    ~DocumentAccessible() override
    {
        QObject::disconnect(m_changes);
        Forget();
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? m_viewer.window()->windowTitle()
                                         : QAccessibleWidget::text(kind);
    }

    int childCount() const override { return static_cast<int>(Blocks().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessible::Id>& blocks = Blocks();
        return index >= 0 && index < static_cast<int>(blocks.size())
                   ? QAccessible::accessibleInterface(blocks[static_cast<size_t>(index)])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QAccessible::Id>& blocks = Blocks();
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (QAccessible::accessibleInterface(blocks[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y)) {
                return child(i);
            }
        }
        return nullptr;
    }

private:
    // Made as a reader first asks, and again after the document changed.
    const std::vector<QAccessible::Id>& Blocks() const
    {
        if (m_blocks.empty()) {
            auto* self = const_cast<DocumentAccessible*>(this);
            for (QTextBlock block = m_viewer.document()->begin(); block.isValid();
                 block = block.next()) {
                if (!block.text().trimmed().isEmpty()) {
                    m_blocks.push_back(QAccessible::registerAccessibleInterface(
                        new BlockAccessible(m_viewer, *self, block.blockNumber())));
                }
            }
        }
        return m_blocks;
    }

    void Forget()
    {
        for (const QAccessible::Id id : m_blocks) {
            QAccessible::deleteAccessibleInterface(id);
        }
        m_blocks.clear();
    }

    QTextBrowser& m_viewer;
    QMetaObject::Connection m_changes;
    mutable std::vector<QAccessible::Id> m_blocks;
};

QAccessibleInterface* DocumentFactory(const QString& className, QObject* object)
{
    auto* viewer = qobject_cast<QTextBrowser*>(object);
    if (className != QStringLiteral("QTextBrowser") || viewer == nullptr ||
        viewer->objectName() != QLatin1String(kViewerName)) {
        return nullptr;
    }
    return new DocumentAccessible(*viewer);
}

} // namespace

void ReadAsDocument(QTextBrowser& viewer)
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(DocumentFactory);
    }
    viewer.setObjectName(QLatin1String(kViewerName));
}

} // namespace framework
