#pragma once

#include "update/VersionFile.h"
#include "update/VersionNumbers.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QNetworkAccessManager;

namespace tgx {

class HttpTransfer;

// The update checker: fetches the update server's version file and keeps what the last check
// found until the next one. There is one, made at start-up before the settings store. A check
// runs without blocking; `checkFinished` tells its end.
class TUpdate : public QObject
{
    Q_OBJECT
public:
    // `localVersion`: this program's version text, four numbers joined by ".".
    explicit TUpdate(const QString& localVersion, QObject* parent = nullptr);
    ~TUpdate() override;

    // Starts fetching `folder` + "/" + `fileName` (folder: server address + "/downloads/files").
    // A check already running is given up for the new one.
    void Check(const QString& folder, const QString& fileName);
    bool isChecking() const;
    // How long the server may stay silent before a check fails (10 s unless changed).
    void setTimeout(int ms) { m_timeoutMs = ms; }
    int timeout() const { return m_timeoutMs; }

    QString LocalVersionText() const { return Local.Text(); }
    QString RemoteVersionText() const { return Remote.Text(); }
    // The information lines, each followed by a line break.
    QString InfoText() const;

    std::unique_ptr<QNetworkAccessManager> Http;
    QString LocalVersion;
    QStringList VersionLines;
    bool UpdateAvailable = false;
    QStringList InfoLines;
    VersionNumbers Local;
    VersionNumbers Remote;
    QString SetupUrl;
    QString ZipUrl;
    QString SetupFile;
    QString ZipFile;
    // The SHA-256 digests the version file gives, by file name.
    QHash<QString, QByteArray> Sha256;

Q_SIGNALS:
    // The check has ended: `error` says why it failed, "" when it succeeded.
    void checkFinished(const QString& error);

private:
    void interpret(const QString& folder);

    std::unique_ptr<HttpTransfer> m_transfer;
    int m_timeoutMs = 10000;
};

} // namespace tgx
