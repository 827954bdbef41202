// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/TitleBar.h"

#include "framework/qt/Text.h"
#include "framework/qt/WaylandGlobals.h"
#include "text/Catalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace framework {

namespace {

// Qt's own title bar: the caption in a 14-pixel font, centred over the whole width, and on
// each side up to 80 pixels for the frame, the icon and the three buttons.
constexpr int kCaptionPixels = 14;
constexpr int kControlsBeside = 80;

// The program's own title bar, in its pixels: the icon, caption and buttons sit in a row with
// this room around and between them.
constexpr int kBarMargin = 4;
constexpr int kIconSize = 16;
// On a window with the program's title bar: the pixels beside its caption.
constexpr const char* kBesideCaption = "datelarkBesideCaption";

bool QtDrawsTitleBars()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION");
}

// Qt asks the compositor to draw the title bars where it offers the decoration protocol, and
// draws its own where it does not (GNOME's mutter, weston). A compositor that cannot be asked
// is left to Qt, as before.
bool QtDrawsItsOwnTitleBars()
{
    if (!QtDrawsTitleBars()) {
        return false;
    }
    const std::optional<bool> decorates = WaylandCompositorOffers("zxdg_decoration_manager_v1");
    return decorates.has_value() && !*decorates;
}

// The bar's colour, a shade off the window's towards its middle, on light and dark desktops.
QColor BarColour(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    return window.lightness() > 128 ? window.darker(112) : window.lighter(140);
}

// A button of the bar, drawn in the palette's colours; the mouse presses it, the keyboard
// passes it by, and a screen reader finds it by its name.
class TitleButton : public QAbstractButton
{
public:
    enum class Glyph
    {
        Minimize,
        Close
    };

    TitleButton(Glyph glyph, const QString& name, int size, QWidget* parent)
        : QAbstractButton(parent), m_glyph(glyph)
    {
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(name);
        setToolTip(name);
        setFixedSize(size, size);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse()) {
            const QColor bar = BarColour(palette());
            const int shade = isDown() ? 130 : 115;
            painter.setPen(Qt::NoPen);
            painter.setBrush(bar.lightness() > 128 ? bar.darker(shade) : bar.lighter(shade));
            painter.drawRoundedRect(QRectF(rect()), 3, 3);
        }
        QPen pen(palette().color(isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                                 QPalette::WindowText));
        pen.setWidthF(1.5);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const qreal half = width() * 0.18;
        const QPointF centre = QRectF(rect()).center();
        if (m_glyph == Glyph::Minimize) {
            painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, half));
        } else {
            painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
            painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
        }
    }

private:
    Glyph m_glyph;
};

// The caption, cut with an ellipsis where the window is too narrow for it; the whole of it is
// then its tooltip, and always what a screen reader reads.
class CaptionLabel : public QLabel
{
public:
    explicit CaptionLabel(QWidget* parent) : QLabel(parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setTextFormat(Qt::PlainText);
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }

    void SetCaption(const QString& caption)
    {
        m_caption = caption;
        setAccessibleName(caption);
        Elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        Elide();
    }

private:
    void Elide()
    {
        const QString shown = fontMetrics().elidedText(m_caption, Qt::ElideRight, width());
        if (shown != text()) {
            setText(shown);
        }
        setToolTip(shown == m_caption ? QString() : m_caption);
    }

    QString m_caption;
};

class OwnTitleBar : public QWidget
{
public:
    OwnTitleBar(QWidget& window, bool minimizable) : QWidget(&window), m_window(window)
    {
        // The desktop's font, not the dialog font of the window's contents.
        setFont(QApplication::font());
        auto* row = new QHBoxLayout(this);
        row->setSpacing(kBarMargin);
        m_row = row;
        FitIcon();
        m_caption = new CaptionLabel(this);
        m_caption->SetCaption(window.windowTitle());
        const int buttonSize = m_caption->fontMetrics().height() + kBarMargin;
        row->addWidget(m_caption, 1);
        if (minimizable) {
            auto* minimize =
                new TitleButton(TitleButton::Glyph::Minimize,
                                Translated(Catalogue::Mark("Minimize")), buttonSize, this);
            connect(minimize, &QAbstractButton::clicked, this, [this] {
                m_window.setWindowState(m_window.windowState() | Qt::WindowMinimized);
            });
            row->addWidget(minimize);
        }
        auto* close = new TitleButton(TitleButton::Glyph::Close,
                                      Translated(Catalogue::Mark("Close")), buttonSize, this);
        connect(close, &QAbstractButton::clicked, &window, &QWidget::close);
        row->addWidget(close);
        setFixedHeight(buttonSize + 2 * kBarMargin);
        // With the room for an icon, which may come later.
        const int buttons = minimizable ? 2 : 1;
        window.setProperty(kBesideCaption,
                           3 * kBarMargin + kIconSize + buttons * (row->spacing() + buttonSize));
        setGeometry(0, 0, window.width(), height());
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window) {
            switch (event->type()) {
            case QEvent::Resize:
                setGeometry(0, 0, m_window.width(), height());
                break;
            case QEvent::WindowTitleChange:
                m_caption->SetCaption(m_window.windowTitle());
                break;
            case QEvent::WindowIconChange:
                FitIcon();
                update();
                break;
            case QEvent::ActivationChange:
                // The caption of a window in the background is paler, as the desktop's are.
                m_caption->setForegroundRole(m_window.isActiveWindow() ? QPalette::WindowText
                                                                       : QPalette::PlaceholderText);
                update();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), BarColour(palette()));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, height() - 1, width(), height() - 1);
        const QRect icon(kBarMargin, (height() - kIconSize) / 2, kIconSize, kIconSize);
        m_window.windowIcon().paint(&painter, icon);
    }

    // A drag on the bar moves the window, as the compositor does it.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_window.windowHandle() != nullptr) {
            m_window.windowHandle()->startSystemMove();
            return;
        }
        QWidget::mousePressEvent(event);
    }

private:
    QWidget& m_window;
    // Room for the icon left of the caption, where the window has one (a message box before
    // the main window has set the program's has none).
    void FitIcon()
    {
        const int left = m_window.windowIcon().isNull() ? kBarMargin : 2 * kBarMargin + kIconSize;
        m_row->setContentsMargins(left, kBarMargin, kBarMargin, kBarMargin);
    }

    QHBoxLayout* m_row = nullptr;
    CaptionLabel* m_caption = nullptr;
};

} // namespace

int WidthForTitle(const QWidget& window)
{
    if (!window.isWindow() || window.windowTitle().isEmpty()) {
        return 0;
    }
    if (const QVariant beside = window.property(kBesideCaption); beside.isValid()) {
        QFont bold = QApplication::font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + beside.toInt();
    }
    if (!QtDrawsTitleBars()) {
        return 0;
    }
    QFont font = QGuiApplication::font();
    font.setPixelSize(kCaptionPixels);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 2 * kControlsBeside;
}

void UseOwnTitleBarIfQtOffersMaximize(QWidget& window)
{
    const Qt::WindowFlags flags = window.windowFlags();
    if (!window.isWindow() || flags.testFlag(Qt::WindowMaximizeButtonHint) ||
        flags.testFlag(Qt::FramelessWindowHint) || !QtDrawsItsOwnTitleBars()) {
        return;
    }
    // Qt gives a window that asks for any button of the title bar its frame back.
    constexpr Qt::WindowFlags kTitleBarHints =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    window.setWindowFlags((flags & ~kTitleBarHints) | Qt::FramelessWindowHint);
    auto* bar = new OwnTitleBar(window, flags.testFlag(Qt::WindowMinimizeButtonHint));
    // First among the window's children, where a screen reader begins to read.
    bar->lower();
    const QMargins margins = window.contentsMargins();
    window.setContentsMargins(margins.left(), margins.top() + bar->height(), margins.right(),
                              margins.bottom());
}

} // namespace framework
