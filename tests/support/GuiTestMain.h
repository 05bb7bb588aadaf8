#pragma once
// The main of a Qt Test program: the test environment of every test program
// (temporary HOME and XDG folders), the offscreen platform so that no
// display is needed, one application object, then the test class.
#include <QApplication>
#include <QTest>

#include "QtTestRun.h"
#include "TestEnvironment.h"

#define FQ_GUI_TEST_MAIN_ON(platform, TestClass, ApplicationClass) \
    int main(int argc, char** argv) {                              \
        const fq::test::TestEnvironmentScope environment;          \
        if (*(platform)) qputenv("QT_QPA_PLATFORM", platform);     \
        ApplicationClass application(argc, argv);                 \
        TestClass tests;                                           \
        return fq::test::RunQtTests(tests, argc, argv);            \
    }

#define FQ_GUI_TEST_MAIN_WITH(TestClass, ApplicationClass) FQ_GUI_TEST_MAIN_ON("offscreen", TestClass, ApplicationClass)
#define FQ_GUI_TEST_MAIN(TestClass) FQ_GUI_TEST_MAIN_WITH(TestClass, QApplication)
// On the system's own platform, for what only its real windows do (drops
// from the file manager, the shell's menus); Wine runs them without a display.
#define FQ_NATIVE_GUI_TEST_MAIN(TestClass) FQ_GUI_TEST_MAIN_ON("", TestClass, QApplication)
