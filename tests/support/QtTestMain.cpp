#include <QApplication>

#include <gtest/gtest.h>

// GUI tests drive real widgets on Qt's offscreen platform; the application object must exist
// before the first widget.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
