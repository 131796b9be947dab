/*
 * Picks the demo folder and checks the configured game folder. It then either makes the demo
 * (repointing the settings when no game folder exists) or leaves everything as it is.
 */
#include "DemoCommand.h"

#include "DemoGame.h"
#include "app/Config.h"

#include <QDir>

namespace tgx::demo {

DemoOutcome RunMakeDemo(const QString& folder, bool ifNoGame, const QString& imageListFile)
{
    DemoOutcome outcome;
    const QString chosen =
        folder.isEmpty() ? Config().AppDataDir + QStringLiteral("demo/.minecraft/") : folder;
    outcome.folder = QDir(chosen).absolutePath() + QLatin1Char('/');

    const QString current = Config().MinecraftDir;
    const bool hasGame = !current.isEmpty() && QDir(current).exists();
    const bool currentIsDemo = hasGame && QDir(current).absolutePath() == QDir(outcome.folder).absolutePath();
    // Only ifNoGame can stop the run; without it the demo is made even when a real game folder is
    // set. A game folder that is the demo folder itself does not stop the run, so a rerun fills in
    // missing archives.
    if (ifNoGame && hasGame && !currentIsDemo) {
        outcome.keptGame = true;
        return outcome;
    }

    outcome.written = MakeDemoGame(outcome.folder, DemoCatalogue(imageListFile));
    if (ifNoGame && !hasGame) {
        Config().SetMinecraftDir(outcome.folder);
        Config().SaveSettings();
    }
    outcome.usingDemo = ifNoGame && (currentIsDemo || !hasGame);
    return outcome;
}

} // namespace tgx::demo
