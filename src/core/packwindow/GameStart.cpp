/*
 * Gathers what starting the game needs: the decision whether to start, where its files lie in the
 * game folder, the refusal of the demo folder, and launching the program detached.
 */
#include "packwindow/GameStart.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace tgx {

GameStartStep DecideGameStart(bool gameRunning, bool imageModified)
{
    // Running is checked first, so a running game with a modified image gives RefuseRunning.
    if (gameRunning)
        return GameStartStep::RefuseRunning;
    if (imageModified)
        return GameStartStep::AskUnsaved;
    return GameStartStep::Start;
}

QString DemoMarkerName()
{
    return QStringLiteral(".tgx-demo");
}

void RequireRealGameFolder(const QString& minecraftDir)
{
    // The folder text is joined without a separator, so it must end in "/".
    if (QFileInfo::exists(minecraftDir + DemoMarkerName()))
        throw Error(QCoreApplication::translate(
                        "GameStart", "%1 is TGX's demo game folder: there is no game in it to start.\r\n"
                                     "Choose the folder of your game under 设置 (Options) -> 杂项 -> "
                                     "\"您的MINECRAFT文件夹:\", then start it again.")
                        .arg(minecraftDir));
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
    // A missing or non-executable program gives false without an attempt; the game starts in its
    // own folder.
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(program, {}, info.absolutePath());
}

} // namespace tgx
