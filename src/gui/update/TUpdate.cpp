/*
 * Runs the update check. Check clears the last findings and starts an in-memory fetch of the
 * version file, with a size limit. When it ends, the handler calls interpret, which parses the
 * local version and the file into the public fields, then emits checkFinished with "" or the
 * reason. m_transfer owns the transfer from Check until that handler hands it to deleteLater.
 */
#include "update/TUpdate.h"

#include "platform/Error.h"
#include "update/HttpTransfer.h"

#include <QNetworkAccessManager>

namespace tgx {

TUpdate::TUpdate(const QString& localVersion, QObject* parent)
    : QObject(parent), Http(std::make_unique<QNetworkAccessManager>()), LocalVersion(localVersion)
{
}

TUpdate::~TUpdate() = default;

bool TUpdate::isChecking() const
{
    return m_transfer && m_transfer->isRunning();
}

void TUpdate::Check(const QString& folder, const QString& fileName)
{
    // The names and the remote version stay until a line of the new file replaces them.
    UpdateAvailable = false;
    SetupUrl.clear();
    ZipUrl.clear();
    InfoLines.clear();
    VersionLines.clear();
    Sha256.clear();

    // Replacing m_transfer destroys a running transfer; its destructor aborts the reply without
    // emitting finished, so the old check never reports.
    m_transfer = std::make_unique<HttpTransfer>(Http.get());
    m_transfer->setIdleTimeout(m_timeoutMs);
    m_transfer->setSizeLimit(kVersionFileLimit);
    HttpTransfer* transfer = m_transfer.get();
    // folder is captured by value, because interpret builds the download addresses from it after
    // the reply.
    connect(transfer, &HttpTransfer::finished, this, [this, transfer, folder] {
        QString error;
        if (transfer->outcome() != HttpTransfer::Outcome::Done) {
            error = transfer->errorText();
        } else {
            try {
                interpret(folder);
            } catch (const Error& e) {
                error = e.message();
            }
        }
        // The transfer goes once its signal has returned.
        m_transfer.release()->deleteLater();
        Q_EMIT checkFinished(error);
    });
    transfer->startToMemory(QUrl(folder + QStringLiteral("/") + fileName));
}

void TUpdate::interpret(const QString& folder)
{
    Local = RaiseWithPrefix(tr("This program's own version: "),
                            [this] { return ParseVersionNumbers(LocalVersion); });
    const VersionFile file = ReadVersionFile(m_transfer->data());
    VersionLines = file.Lines;
    if (file.HasVersion)
        Remote = file.Version;
    if (file.HasSetup) {
        SetupFile = file.SetupFile;
        SetupUrl = folder + QStringLiteral("/") + SetupFile;
    }
    if (file.HasZip) {
        ZipFile = file.ZipFile;
        ZipUrl = folder + QStringLiteral("/") + ZipFile;
    }
    InfoLines = file.InfoLines;
    Sha256 = file.Sha256;
    // If the file has no version line, Remote keeps its last value and is compared as it stands.
    UpdateAvailable = IsNewerVersion(Remote, Local);
}

QString TUpdate::InfoText() const
{
    QString text;
    for (const QString& line : InfoLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace tgx
