#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery runs the binary at build time without the test's
    // environment, so widget tests default to the offscreen platform; the
    // desktop tests set QT_QPA_PLATFORM=xcb themselves. Without a display
    // those skip, and Qt must then not try to reach one: it would abort
    // before any test could say why.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The standard defaults domain of every test lives in a fresh folder, never
    // in the user's own settings.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
