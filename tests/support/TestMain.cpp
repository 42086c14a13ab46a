// Test entry point: one application object for every test program, a fixed locale and the
// built-in texts loaded, so each test starts from the same ground.
#include "shell/ULanguage.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    shell::Load_Default_Texts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
