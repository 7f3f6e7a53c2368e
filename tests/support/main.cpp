// Shared test entry: widget tests run on the offscreen platform unless told otherwise.
#include "support/Ripristino.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    brelta::test::installaRipristino();
    return RUN_ALL_TESTS();
}
