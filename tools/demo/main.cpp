// tgx-make-demo: makes a demo game folder for trying TGX without the game installed.
//
//   tgx-make-demo [--if-no-game] [FOLDER]
//
// FOLDER defaults to the demo folder below TGX's settings folder. With --if-no-game the demo is
// made and TGX's settings point at it only when TGX has no game folder (none set and none in
// the home folder); a real game folder is never replaced.

#include "DemoGame.h"
#include "app/Config.h"
#include "app/Messages.h"
#include "platform/Error.h"
#include "platform/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace tgx;

namespace {

// Start-up messages of the settings store (such as the missing game folder) are expected here.
class QuietMessages : public Messages
{
public:
    void error(const QString&) override {}
    void information(const QString&) override {}
    MessageAnswer warning(const QString&, MessageButtons) override { return MessageAnswer::No; }
};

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

    QuietMessages quiet;
    setMessages(&quiet);
    try {
        CreateConfig();
        if (folder.isEmpty())
            folder = Config().AppDataDir + QStringLiteral("demo/.minecraft/");
        folder = QDir(folder).absolutePath() + QLatin1Char('/');

        const QString current = Config().MinecraftDir;
        const bool hasGame = !current.isEmpty() && QDir(current).exists();
        if (ifNoGame && hasGame && QDir(current).absolutePath() != QDir(folder).absolutePath()) {
            Print(QStringLiteral("TGX uses the game folder ") + current);
            DestroyConfig();
            return 0;
        }

        const QStringList written =
            demo::MakeDemoGame(folder, demo::DemoCatalogue(ProgramDir() + "imagelist.dat"));
        for (const QString& file : written)
            Print(QStringLiteral("Made ") + file);
        if (ifNoGame && !hasGame) {
            Config().SetMinecraftDir(folder);
            Config().SaveSettings();
            Print(QStringLiteral("TGX now uses the demo game folder ") + folder +
                  QStringLiteral(" (change it under 设置 > 杂项)"));
        } else if (!ifNoGame) {
            Print(QStringLiteral("Demo game folder: ") + folder);
        }
        DestroyConfig();
    } catch (const Error& e) {
        std::fprintf(stderr, "tgx-make-demo: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
