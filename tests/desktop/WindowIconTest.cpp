// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt/WindowIcon.h"
#include "framework/qt/IconPixmap.h"
#include "support/TestResources.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr const char* kDesktopId = "org.example.FrameworkTest";

// The hicolor folder of a data folder of its own, the only one, holding one 64 x 64 picture of a
// single colour, so that what the icon draws tells where it came from.
class WindowIconTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid());
        m_savedPaths = QIcon::themeSearchPaths();
        m_savedTheme = QIcon::themeName();
        m_savedName = QGuiApplication::desktopFileName();
        m_savedHome = qgetenv("XDG_DATA_HOME");
        m_savedDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", m_data.path().toLocal8Bit());
        const QString theme = m_themes.filePath("hicolor");
        ASSERT_TRUE(QDir().mkpath(theme + "/64x64/apps"));
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(kThemeColour);
        ASSERT_TRUE(picture.save(theme + "/64x64/apps/" + kDesktopId + ".png"));
        // Qt's own theme lookup finds nothing here: what is drawn comes from the data folder.
        QIcon::setThemeSearchPaths({m_data.filePath("elsewhere")});
        QIcon::setThemeName("hicolor");
    }

    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_savedHome);
        qputenv("XDG_DATA_DIRS", m_savedDirs);
        QIcon::setThemeSearchPaths(m_savedPaths);
        QIcon::setThemeName(m_savedTheme);
        QGuiApplication::setDesktopFileName(m_savedName);
    }

    static QImage Drawn(const QIcon& icon, int size)
    {
        return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
    }

    static constexpr QRgb kThemeColour = 0xFF1E90FF;
    static constexpr QRgb kSmallColour = 0xFFFF8C00;
    QTemporaryDir m_data;
    QDir m_themes{m_data.filePath("icons")};
    QStringList m_savedPaths;
    QByteArray m_savedHome;
    QByteArray m_savedDirs;
    QString m_savedTheme;
    QString m_savedName;
};

TEST_F(WindowIconTest, TheProgramsIconComesFromTheThemeUnderTheDesktopName)
{
    QGuiApplication::setDesktopFileName(kDesktopId);
    const QImage drawn = Drawn(desktop::WindowIcon(kTestIcon), 64);
    ASSERT_EQ(drawn.size(), QSize(64, 64));
    EXPECT_EQ(drawn.pixel(32, 32), kThemeColour);
}

// Each size the theme has a picture for is drawn from that picture, not scaled from another.
TEST_F(WindowIconTest, EachInstalledPictureIsDrawnAtItsOwnSize)
{
    QGuiApplication::setDesktopFileName(kDesktopId);
    const QString small = m_themes.filePath("hicolor/16x16/apps");
    ASSERT_TRUE(QDir().mkpath(small));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(kSmallColour);
    ASSERT_TRUE(picture.save(small + "/" + kDesktopId + ".png"));
    const QIcon icon = desktop::WindowIcon(kTestIcon);
    EXPECT_EQ(Drawn(icon, 16).pixel(8, 8), kSmallColour);
    EXPECT_EQ(Drawn(icon, 64).pixel(32, 32), kThemeColour);
}

// A Wayland compositor never asks a window for its icon: nothing is read until a size is.
TEST_F(WindowIconTest, APictureIsReadOnlyWhenItsSizeIsFirstAskedFor)
{
    QGuiApplication::setDesktopFileName(kDesktopId);
    const QIcon icon = desktop::WindowIcon(kTestIcon);
    QImage later(64, 64, QImage::Format_ARGB32);
    later.fill(kSmallColour);
    ASSERT_TRUE(later.save(m_themes.filePath("hicolor/64x64/apps/") + kDesktopId + ".png"));

    EXPECT_EQ(Drawn(icon, 64).pixel(32, 32), kSmallColour);
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{64, 64}}));
}

// Where nothing asks a window for its icon (offscreen, Wayland), the pictures are not even
// looked for: the icon looks when it is first drawn.
TEST_F(WindowIconTest, ThePicturesAreLookedForOnlyWhenTheIconIsFirstDrawn)
{
    const QString later = QStringLiteral("org.example.Later");
    QGuiApplication::setDesktopFileName(later);
    const QIcon icon = desktop::WindowIcon(kTestIcon);
    EXPECT_FALSE(icon.isNull());
    const QString folder = m_themes.filePath("hicolor/48x48/apps");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(kSmallColour);
    ASSERT_TRUE(picture.save(folder + "/" + later + ".png"));

    EXPECT_EQ(Drawn(icon, 48).pixel(24, 24), kSmallColour);
}

TEST_F(WindowIconTest, TheBuiltInPictureStandsInWithoutAThemeEntry)
{
    const QImage builtIn = Drawn(QIcon(framework::IconPixmap(kTestIcon)), 32);
    const struct
    {
        const char* why;
        QString desktopId;
    } cases[] = {
        {"no desktop name", QString()},
        {"a name the theme does not know", QStringLiteral("org.example.Other")},
    };
    for (const auto& c : cases) {
        QGuiApplication::setDesktopFileName(c.desktopId);
        EXPECT_EQ(Drawn(desktop::WindowIcon(kTestIcon), 32), builtIn) << c.why;
    }
}

// A window comes up with the built-in picture and takes the theme's once it is on the screen,
// so that reading the theme holds back no part of its first paint.
TEST_F(WindowIconTest, AWindowShowsTheThemesIconOnceItIsOnTheScreen)
{
    QGuiApplication::setDesktopFileName(kDesktopId);
    QWidget window;
    window.resize(100, 50);
    desktop::SetWindowIconOnceShown(window, kTestIcon);
    const QImage builtIn = Drawn(QIcon(framework::IconPixmap(kTestIcon)), 32);
    EXPECT_EQ(Drawn(window.windowIcon(), 32), builtIn);
    window.show();
    EXPECT_EQ(Drawn(window.windowIcon(), 32), builtIn) << "before it was painted";
    EXPECT_TRUE(
        WaitFor([&] { return Drawn(window.windowIcon(), 64).pixel(32, 32) == kThemeColour; }));
}

} // namespace
