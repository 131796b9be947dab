#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    // Widget tests run without a display; the programs of OpenGL tests (built with TGX_TEST_GL)
    // need the X11 display that the test run provides under Xvfb.
#ifndef TGX_TEST_GL
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
