#include "app/Application.h"

#include <QApplication>

static void initResources() { Q_INIT_RESOURCE(tgx); }

namespace tgx {

int RunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    initResources();
    return 0;
}

} // namespace tgx
