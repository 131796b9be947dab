#include "app/Application.h"

#include <QApplication>

namespace tgx {

int RunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}

} // namespace tgx
