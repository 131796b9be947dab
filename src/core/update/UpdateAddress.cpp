/*
 * Checks the update server setting and builds the addresses used for updates: the version file's
 * folder and the download script's address with an encoded file name. IsPlainFileName rejects
 * names that could reach outside one folder.
 */
#include "update/UpdateAddress.h"

#include "platform/Error.h"

#include <QCoreApplication>

namespace tgx {

QString UpdateServerAddress(const QString& setting)
{
    QString text = setting.trimmed();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only a scheme and a host are accepted, with a port if given; a user name, path, query or
    // fragment gets the Error.
    const bool plain = url.isValid() &&
                       (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                       !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() &&
                       !url.hasFragment() && url.userInfo().isEmpty();
    if (!plain)
        throw Error(QCoreApplication::translate("UpdateAddress", "The update server \"") + setting +
                    QStringLiteral("\" is not an address of the form http://host or https://host."));
    // The result never ends in "/", so the callers' suffixes starting with "/" make exactly one
    // separator.
    return url.toString(QUrl::FullyEncoded);
}

QString VersionFolder(const QString& server)
{
    return server + QStringLiteral("/downloads/files");
}

QString VersionFileName()
{
    return QStringLiteral("tgx_version.txt");
}

QUrl DownloadAddress(const QString& server, const QString& fileName)
{
    QUrl url(server + QStringLiteral("/downloads/download.php"));
    // Encoded in full, so "&", "=", "#" and "+" in a name cannot add or change query keys.
    url.setQuery(QStringLiteral("datei=") + QString::fromLatin1(QUrl::toPercentEncoding(fileName)) +
                     QStringLiteral("&website=update"),
                 QUrl::StrictMode);
    return url;
}

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Either slash and any control character are refused, so the name cannot name a folder or
        // hide characters.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace tgx
