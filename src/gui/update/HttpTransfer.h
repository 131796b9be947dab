#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace tgx {

class DownloadFile;

// One HTTP GET, into memory or into a file, without blocking: the reply's data is taken as it
// arrives, and `finished` tells the end. A transfer that receives nothing for `idleTimeoutMs`
// is given up. Into a file, the data goes to a temporary file beside the target, which replaces
// the target only when the transfer is complete (and, when a digest is expected, matches it); a
// failed or cancelled transfer leaves no file behind.
class HttpTransfer : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Running, Done, Failed, Cancelled, DigestMismatch };

    explicit HttpTransfer(QNetworkAccessManager* http, QObject* parent = nullptr);
    ~HttpTransfer() override;

    void setIdleTimeout(int ms) { m_idleTimeoutMs = ms; }
    // More data than this fails the transfer (-1: no limit).
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }

    void startToMemory(const QUrl& url);
    // Raises Error when the temporary file beside `target` cannot be created. With `acceptSha256`
    // the file replaces the target only when that accepts the SHA-256 digest (raw bytes) of the data.
    void startToFile(const QUrl& url, const QString& target,
                     std::function<bool(const QByteArray&)> acceptSha256 = {});
    // Ends a running transfer as cancelled.
    void cancel();

    Outcome outcome() const { return m_outcome; }
    bool isRunning() const { return m_outcome == Outcome::Running && m_reply; }
    // Why the transfer failed, in a sentence; "" when it did not.
    QString errorText() const { return m_error; }
    // What a transfer into memory received.
    const QByteArray& data() const { return m_data; }
    const QUrl& url() const { return m_url; }

Q_SIGNALS:
    // Data arrived: bytes so far and the length the server sent (-1 when it sent none).
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void start(const QUrl& url);
    void readData();
    void replyFinished();
    void fail(Outcome outcome, const QString& reason);
    void end();

    QNetworkAccessManager* m_http;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<DownloadFile> m_file;
    std::unique_ptr<QCryptographicHash> m_hash;
    std::function<bool(const QByteArray&)> m_acceptSha256;
    QByteArray m_data;
    QByteArray m_buffer;
    QUrl m_url;
    QTimer m_idle;
    QElapsedTimer m_sinceData;
    int m_idleTimeoutMs = 10000;
    qint64 m_sizeLimit = -1;
    qint64 m_received = 0;
    qint64 m_length = -1; // announced by the server, -1 for none
    bool m_statusKnown = false;
    bool m_statusOk = true;
    Outcome m_outcome = Outcome::Done;
    QString m_error;
};

} // namespace tgx
