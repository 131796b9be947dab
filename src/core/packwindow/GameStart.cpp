#include "packwindow/GameStart.h"

#include <QFileInfo>
#include <QProcess>

namespace tgx {

GameStartStep DecideGameStart(bool gameRunning, bool imageModified)
{
    if (gameRunning)
        return GameStartStep::RefuseRunning;
    if (imageModified)
        return GameStartStep::AskUnsaved;
    return GameStartStep::Start;
}

QString GameOptionsFile(const QString& minecraftDir)
{
    return minecraftDir + QStringLiteral("options.txt");
}

QString GameProgram(const QString& minecraftDir)
{
    return minecraftDir + QStringLiteral("minecraft");
}

bool StartGameProgram(const QString& program)
{
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(program, {}, info.absolutePath());
}

} // namespace tgx
