#include "editor/ExternalEdit.h"

#include "app/Utils.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace tgx {

QString TileTempFile(const QString& tmpDir, const QString& relPath, int tile)
{
    return tmpDir + RemoveExtension(QFileInfo(relPath).fileName()) + QLatin1Char('_') +
           QString::number(tile) + QStringLiteral(".png");
}

QString FindEditorProgram(const QString& path)
{
    if (path.trimmed().isEmpty())
        return QString();
    // A name with a folder part is a path; a bare name is looked up on PATH.
    if (path.contains(QLatin1Char('/'))) {
        const QFileInfo file(path);
        return file.exists() && !file.isDir() ? path : QString();
    }
    return QStandardPaths::findExecutable(path);
}

} // namespace tgx
