#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The desktop tests need widgets on the test desktop's X server. Without a
// display they skip, and Qt must then not try to reach one: it would abort
// before any test could say why.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The standard defaults domain lives in a fresh folder, never in the
    // user's own settings.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
