#pragma once

#include <QApplication>
#include <QtTest>

// The QtTest main of every test executable. Unlike QTEST_MAIN it
//  - runs on the offscreen platform unless a platform is set,
//  - fixes the style (Fusion) and the application font, so pixels are stable,
//  - maps the Windows font families onto installed ones (PlatformFonts::install),
//  - fails the running test (and the executable) on any "QObject::connect:" warning,
//    because a mistyped signal or slot string fails only at run time.
namespace TestSupport {

void prepareEnvironment();
void prepareApplication(QApplication &app);
int run(QObject *testObject, int argc, char **argv);

// Number of "QObject::connect:" warnings seen so far in this process.
int connectWarningCount();

} // namespace TestSupport

#define SONVERA_TEST_MAIN(TestObject)                             \
    int main(int argc, char *argv[])                              \
    {                                                             \
        TestSupport::prepareEnvironment();                        \
        QApplication app(argc, argv);                             \
        TestSupport::prepareApplication(app);                     \
        TestObject tc;                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                \
        return TestSupport::run(&tc, argc, argv);                 \
    }
