// GoogleTest entry point for tests that need a QApplication (offscreen by default).
#include <QApplication>
#include <gtest/gtest.h>

#include "app/conventions.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    tirvolo::ApplyProgramStyle();  // as the program does
    return RUN_ALL_TESTS();
}
