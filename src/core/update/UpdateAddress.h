#pragma once

#include <QString>
#include <QUrl>

namespace tgx {

// The update server's address from the settings ("http://updates.example.org"): scheme and host,
// optionally a port; a trailing "/" is dropped. Raises Error for anything that is not a plain
// http or https address (another scheme, no host, a path, a query, user data).
QString UpdateServerAddress(const QString& setting);

// The folder of the version file on the server.
QString VersionFolder(const QString& server);
// The version file's name.
QString VersionFileName();

// The address a download is fetched from: server + "/downloads/download.php?datei=<file>&website=update",
// the file name encoded so that it stays one query value.
QUrl DownloadAddress(const QString& server, const QString& fileName);

// True for a plain file name: not empty, not "." or "..", without "/", "\" or control characters.
// A download is written only under such a name, so it never leaves its folder.
bool IsPlainFileName(const QString& name);

} // namespace tgx
