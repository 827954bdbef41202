// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/MessageBoxes.h"

#include "framework/WinTypes.h"
#include "framework/qt/DialogUnits.h"
#include "framework/qt/GrayLook.h"
#include "framework/qt/TemplateBuilder.h"
#include "framework/qt/Text.h"
#include "framework/qt/TitleBar.h"
#include "text/Catalogue.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace framework {

namespace {

struct Button
{
    int answer;
    const char* text;
    // Where the system look puts it: QMessageBox orders its buttons by role, as the desktop
    // does, whatever order they come in.
    QMessageBox::ButtonRole role;
};

// A kind of box: its buttons as the custom look shows them, left to right, the answer Enter
// gives and the one Escape and the close box give. Both looks follow this table.
struct BoxKind
{
    unsigned type; // the style's MB_TYPEMASK part
    std::vector<Button> buttons;
    int enterAnswer;
    int escapeAnswer;
};

constexpr Button kOk{IDOK, Catalogue::Mark("OK"), QMessageBox::AcceptRole};
constexpr Button kCancel{IDCANCEL, Catalogue::Mark("Cancel"), QMessageBox::RejectRole};
constexpr Button kYes{IDYES, Catalogue::Mark("&Yes"), QMessageBox::AcceptRole};
constexpr Button kNo{IDNO, Catalogue::Mark("&No"), QMessageBox::NoRole};

const BoxKind& KindOf(unsigned style)
{
    static const BoxKind kKinds[] = {
        // clang-format off
        {MB_OK,          {kOk},                IDOK,  IDOK},
        {MB_OKCANCEL,    {kOk, kCancel},       IDOK,  IDCANCEL},
        {MB_YESNO,       {kYes, kNo},          IDYES, IDNO},
        {MB_YESNOCANCEL, {kYes, kNo, kCancel}, IDYES, IDCANCEL},
        // clang-format on
    };
    for (const BoxKind& kind : kKinds) {
        if (kind.type == (style & MB_TYPEMASK)) {
            return kind;
        }
    }
    return kKinds[0]; // any other type shows OK alone
}

// The answer Enter gives: the kind's, unless the style names another button as the default.
int EnterAnswer(const BoxKind& kind, unsigned style)
{
    const size_t index = (style & MB_DEFMASK) >> 8; // 0 for the kind's own default
    return index > 0 && index < kind.buttons.size() ? kind.buttons[index].answer : kind.enterAnswer;
}

QMessageBox::Icon SystemIcon(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A clear square of side logical pixels, as many device pixels as the screen has: what is
// drawn on it in logical coordinates comes out sharp at any scale.
QPixmap DrawingSurface(int side, qreal devicePixelRatio)
{
    const int pixels = qRound(side * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The custom kind's button faces: a green tick for OK and Yes, a red cross for Cancel, a red
// circle for No, as the custom-control library drew them.
QPixmap Glyph(int answer, qreal devicePixelRatio)
{
    QPixmap pixmap = DrawingSurface(16, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(answer == IDOK || answer == IDYES ? QColor(0, 128, 0) : QColor(192, 0, 0), 2.5);
    painter.setPen(pen);
    if (answer == IDOK || answer == IDYES) {
        painter.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 13), QPointF(14, 3)}));
    } else if (answer == IDCANCEL) {
        painter.drawLine(QPointF(3, 3), QPointF(13, 13));
        painter.drawLine(QPointF(13, 3), QPointF(3, 13));
    } else {
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        painter.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
    }
    return pixmap;
}

// The custom kind's icons: drawn shapes in the 16 colours, not the desktop theme's.
QPixmap CustomIcon(unsigned style, qreal devicePixelRatio)
{
    QPixmap pixmap = DrawingSurface(32, devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    QString mark;
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
        painter.setBrush(QColor(255, 0, 0));
        painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        mark = QStringLiteral("X");
        break;
    case MB_ICONQUESTION:
        painter.setBrush(QColor(0, 0, 128));
        painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        mark = QStringLiteral("?");
        break;
    case MB_ICONEXCLAMATION: {
        painter.setBrush(QColor(255, 255, 0));
        QPainterPath path;
        path.moveTo(16, 1.5);
        path.lineTo(30.5, 29.5);
        path.lineTo(1.5, 29.5);
        path.closeSubpath();
        painter.drawPath(path);
        mark = QStringLiteral("!");
        break;
    }
    case MB_ICONINFORMATION:
        painter.setBrush(QColor(255, 255, 255));
        painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        mark = QStringLiteral("i");
        break;
    default:
        return {};
    }
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen((style & MB_ICONMASK) == MB_ICONEXCLAMATION ? Qt::black : Qt::white);
    painter.drawText(QRectF(0, 6, 32, 26), Qt::AlignCenter, mark);
    return pixmap;
}

// Wide enough for the window manager to show the whole caption beside its buttons: the title
// font is the desktop's, commonly its bold text font, and a box only as wide as its message
// would see its caption cut ("Da...or").
int CaptionWidth(const QString& caption)
{
    constexpr int kTitleButtons = 120;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleButtons;
}

// A name runs as long as the system lets it (a path of 4 KB, a URI of any length), and laid
// out whole one line of it makes a box wider than any screen, and takes seconds to lay out.
// So a line longer than this shows its start and end around an ellipsis, and one that cannot
// wrap (no space in it) no wider than kWidestUnbrokenLine average letters.
constexpr qsizetype kLongestShownLine = 160;
constexpr int kWidestUnbrokenLine = 60;

QString ShownText(const QString& text, const QFontMetrics& metrics)
{
    QStringList lines = text.split(u'\n');
    const int widest = metrics.averageCharWidth() * kWidestUnbrokenLine;
    for (QString& line : lines) {
        if (line.size() > kLongestShownLine) {
            const qsizetype half = kLongestShownLine / 2;
            line = line.left(half) + QChar(0x2026) + line.right(half);
        }
        if (!line.contains(u' ') && metrics.horizontalAdvance(line) > widest) {
            line = metrics.elidedText(line, Qt::ElideMiddle, widest);
        }
    }
    return lines.join(u'\n');
}

// Where a line is shown elided, the whole text stays for a screen reader, as the message's
// accessible name, and for a copy, which Ctrl+C makes of it.
void KeepWholeText(QWidget& box, QLabel* message, const QString& text, const QString& shown)
{
    if (shown == text) {
        return;
    }
    if (message != nullptr) {
        message->setAccessibleName(text);
    }
    auto* copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box,
                     [text] { QGuiApplication::clipboard()->setText(text); });
}

} // namespace

int ShowSystemMessageBox(QWidget* owner, const QString& text, const QString& caption,
                         unsigned style)
{
    QMessageBox box(SystemIcon(style), caption, QString(), QMessageBox::NoButton, owner);
    const QString shown = ShownText(text, QFontMetrics(box.font()));
    box.setText(shown);
    KeepWholeText(box, box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")), text, shown);
    // QMessageBox sizes itself to its layout's least width, which a row as wide as the caption
    // then holds.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(
            new QSpacerItem(CaptionWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    const BoxKind& kind = KindOf(style);
    const int enterAnswer = EnterAnswer(kind, style);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const Button& button : kind.buttons) {
        QPushButton* added = box.addButton(Translated(button.text), button.role);
        buttons.emplace_back(added, button.answer);
        if (button.answer == enterAnswer) {
            box.setDefaultButton(added);
        }
        if (button.answer == kind.escapeAnswer) {
            box.setEscapeButton(added);
        }
    }
    UseOwnTitleBarIfQtOffersMaximize(box);
    box.exec();
    for (const auto& [button, id] : buttons) {
        if (box.clickedButton() == button) {
            return id;
        }
    }
    return kind.escapeAnswer;
}

int ShowCustomMessageBox(QWidget* owner, const QString& text, const QString& caption,
                         unsigned style)
{
    GrayDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint);
    box.setWindowTitle(caption);
    box.setFont(DialogFont("MS Sans Serif", 8));
    ApplyGrayLook(box);
    auto* layout = new QVBoxLayout(&box);
    auto* body = new QHBoxLayout;
    const qreal ratio = box.devicePixelRatioF();
    const QPixmap icon = CustomIcon(style, ratio);
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(&box);
        iconLabel->setPixmap(icon);
        iconLabel->setAlignment(Qt::AlignTop);
        body->addWidget(iconLabel);
    }
    const QString shown = ShownText(text, QFontMetrics(box.font()));
    auto* message = new QLabel(shown, &box);
    message->setTextFormat(Qt::PlainText);
    KeepWholeText(box, message, text, shown);
    body->addWidget(message, 1);
    layout->addLayout(body);
    auto* row = new QHBoxLayout;
    row->addStretch();
    const BoxKind& kind = KindOf(style);
    int result = kind.escapeAnswer;
    for (const Button& answer : kind.buttons) {
        auto* button =
            new QPushButton(QIcon(Glyph(answer.answer, ratio)), Translated(answer.text), &box);
        button->setMinimumWidth(76);
        if (answer.answer == EnterAnswer(kind, style)) {
            button->setDefault(true);
            button->setFocus();
        }
        const int id = answer.answer;
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &result, id] {
            result = id;
            box.done(id);
        });
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    layout->addSpacerItem(
        new QSpacerItem(CaptionWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UseOwnTitleBarIfQtOffersMaximize(box);
    box.exec();
    return result;
}

} // namespace framework
