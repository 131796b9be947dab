// tgx-make-demo: makes a demo game folder for trying TGX without the game installed.
//
//   tgx-make-demo [--if-no-game] [FOLDER]
//
// FOLDER defaults to the demo folder below TGX's settings folder. With --if-no-game the demo is
// made and TGX's settings point at it only when TGX has no game folder (none set and none in
// the home folder); a real game folder is never replaced.

#include "DemoCommand.h"
#include "app/Config.h"
#include "platform/Error.h"
#include "platform/ProgramInfo.h"

#include <QCoreApplication>
#include <cstdio>

using namespace tgx;

namespace {

void Print(const QString& text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InitProgramDir();
    bool ifNoGame = false;
    QString folder;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == QLatin1String("--if-no-game")) {
            ifNoGame = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            Print(QStringLiteral("Usage: tgx-make-demo [--if-no-game] [FOLDER]"));
            return 0;
        } else {
            folder = argument;
        }
    }

    try {
        CreateConfig();
        const demo::DemoOutcome outcome = demo::RunMakeDemo(folder, ifNoGame, ProgramDir() + "imagelist.dat");
        for (const QString& file : outcome.written)
            Print(QStringLiteral("Made ") + file);
        if (outcome.keptGame)
            Print(QStringLiteral("TGX uses the game folder ") + Config().MinecraftDir);
        else if (outcome.usingDemo)
            Print(QStringLiteral("TGX uses the demo game folder ") + outcome.folder +
                  QStringLiteral(" (another folder can be set under 设置 > 杂项)"));
        else
            Print(QStringLiteral("Demo game folder: ") + outcome.folder);
        DestroyConfig();
    } catch (const Error& e) {
        std::fprintf(stderr, "tgx-make-demo: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
