/*
 * Runs one non-blocking HTTP GET per start. start resets the per-run fields and connects the
 * reply's readyRead to readData and its finished signal to replyFinished. readData fixes the
 * status and length on the first data, then drains the reply into the DownloadFile's pieces
 * (hashing them when a digest check was asked for) or, through one reused buffer, into m_data.
 * replyFinished catches a cut-off body, an HTTP or network error and a rejected digest before
 * committing the file. Success and fail both end in end(), and the Running guards keep a second
 * ending from happening.
 */
#include "update/HttpTransfer.h"

#include "platform/Error.h"
#include "update/DownloadFile.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tgx {

namespace {

constexpr qint64 kBufferSize = 256 * 1024;

// Drops any user name and password from the address, so the messages built here do not show them.
QString ShownUrl(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded);
}

} // namespace

HttpTransfer::HttpTransfer(QNetworkAccessManager* http, QObject* parent) : QObject(parent), m_http(http)
{
    m_idle.setSingleShot(true);
    // The timer is not restarted for every piece of data: when it runs out, it waits on for the
    // time left since the last piece, if any came.
    connect(&m_idle, &QTimer::timeout, this, [this] {
        // Example: with a 10000 ms timeout and the last data 7000 ms ago, left is 3000 and the
        // timer waits 3 s more; readData only restarts m_sinceData.
        const qint64 left = m_idleTimeoutMs - m_sinceData.elapsed();
        if (left > 0) {
            m_idle.start(int(left));
            return;
        }
        // The seconds are shown with up to three significant digits: 10000 ms reads as 10, 2500 ms
        // as 2.5.
        fail(Outcome::Failed, tr("The server sent nothing for %1 seconds.")
                                  .arg(QString::number(m_idleTimeoutMs / 1000.0, 'g', 3)));
    });
}

HttpTransfer::~HttpTransfer()
{
    // The reply is disconnected first, so nothing abort emits reaches this object's slots while it
    // is being destroyed; no finished signal is sent from here.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    // An unfinished file is dropped by its own destructor (nothing was committed).
}

void HttpTransfer::startToMemory(const QUrl& url)
{
    // The fields are cleared because the same object may have run a file transfer before.
    m_file.reset();
    m_hash.reset();
    m_acceptSha256 = nullptr;
    start(url);
}

void HttpTransfer::startToFile(const QUrl& url, const QString& target,
                               std::function<bool(const QByteArray&)> acceptSha256)
{
    // If making the file raises, start is never reached and no request is sent.
    m_file = std::make_unique<DownloadFile>(target);
    m_acceptSha256 = std::move(acceptSha256);
    // The hash exists only together with an acceptor; with an empty std::function the file is
    // committed unchecked.
    m_hash.reset(m_acceptSha256 ? new QCryptographicHash(QCryptographicHash::Sha256) : nullptr);
    start(url);
}

void HttpTransfer::start(const QUrl& url)
{
    m_url = url;
    m_data.clear();
    m_received = 0;
    m_length = -1;
    m_statusKnown = false;
    m_error.clear();
    m_outcome = Outcome::Running;
    QNetworkRequest request(url);
    // A redirect may not go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_http->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::readData);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::replyFinished);
    m_sinceData.start();
    m_idle.start(m_idleTimeoutMs);
}

void HttpTransfer::readData()
{
    if (!m_reply || m_outcome != Outcome::Running)
        return;
    m_sinceData.start();
    if (!m_statusKnown) {
        // The answer's head has come with its first data.
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A reply without a status attribute gives 0 and counts as success. A 404 sets m_statusOk
        // to false, so its body is read and thrown away.
        m_statusOk = status == 0 || (status >= 200 && status <= 299);
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        m_length = length.isValid() ? length.toLongLong() : -1;
        m_statusKnown = true;
    }
    // Only a successful answer's body is the file; an error page is not kept.
    if (!m_statusOk) {
        // Reading clears the error page out of the reply; replyFinished reports the status later.
        m_reply->readAll();
        return;
    }
    bool arrived = false;
    // Room is reserved only on the first data and only with a positive announced length; 0 or -1
    // skips it.
    if (m_file && m_received == 0 && m_length > 0) {
        // The whole file's room is taken before the first data.
        try {
            m_file->reserve(m_length);
        } catch (const Error& e) {
            fail(Outcome::Failed, e.message());
            return;
        }
    }
    // Straight into the file's next piece, or into one buffer used again and again: no memory is
    // taken and given back for every piece.
    if (!m_file && m_buffer.isEmpty())
        m_buffer.resize(kBufferSize);
    // Drains everything the reply holds now; a read of 0 (nothing buffered) or -1 ends the loop.
    for (;;) {
        char* buffer = nullptr;
        qint64 capacity = 0;
        if (m_file) {
            try {
                buffer = m_file->pieceBuffer();
            } catch (const Error& e) {
                fail(Outcome::Failed, e.message());
                return;
            }
            capacity = DownloadFile::kPieceSize;
        } else {
            buffer = m_buffer.data();
            capacity = m_buffer.size();
        }
        const qint64 size = m_reply->read(buffer, capacity);
        if (size <= 0)
            break;
        arrived = true;
        m_received += size;
        // The limit is checked after counting, so one read that crosses it fails the transfer.
        // Example: with a limit of 65536 and 60000 bytes received, a 10000-byte read makes 70000
        // and fails.
        if (m_sizeLimit >= 0 && m_received > m_sizeLimit) {
            fail(Outcome::Failed, tr("The server sent more than %1 KB for \"%2\".")
                                      .arg(m_sizeLimit / 1024)
                                      .arg(ShownUrl(m_url)));
            return;
        }
        if (m_file) {
            if (m_hash)
                m_hash->addData(QByteArrayView(buffer, size));
            m_file->queuePiece(size);
        } else {
            m_data.append(buffer, size);
        }
    }
    if (arrived)
        Q_EMIT progress(m_received, m_length);
}

void HttpTransfer::replyFinished()
{
    if (!m_reply || m_outcome != Outcome::Running)
        return;
    // Takes what came with the last readyRead so that m_received is final. readData may itself
    // fail the transfer, which the next check catches.
    readData();
    if (m_outcome != Outcome::Running)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body shorter than its announced length was cut off (the connection closed early).
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Example: Content-Length 5000 with 4200 bytes received fails here even when the reply reports
    // no error.
    if (status >= 200 && status <= 299 && length.isValid() && m_received < length.toLongLong()) {
        fail(Outcome::Failed, tr("The transfer of \"%1\" broke off after %2 of %3 bytes.")
                                  .arg(ShownUrl(m_url))
                                  .arg(m_received)
                                  .arg(length.toLongLong()));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        QString reason;
        // A non-2xx status gives the code and the server's phrase, as in "The server answered 404
        // Not Found"; any other failure gives Qt's error string.
        if (status != 0 && (status < 200 || status > 299)) {
            const QString phrase = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            reason = tr("The server answered %1%2 for \"%3\".")
                         .arg(status)
                         .arg(phrase.isEmpty() ? QString() : QStringLiteral(" ") + phrase)
                         .arg(ShownUrl(m_url));
        } else {
            reason = tr("Could not fetch \"%1\": %2").arg(ShownUrl(m_url), m_reply->errorString());
        }
        fail(Outcome::Failed, reason);
        return;
    }
    if (m_file) {
        if (m_hash && !m_acceptSha256(m_hash->result())) {
            fail(Outcome::DigestMismatch,
                 tr("The downloaded file does not have the expected SHA-256 digest."));
            return;
        }
        try {
            m_file->commit();
        } catch (const Error& e) {
            m_file.reset();
            fail(Outcome::Failed, e.message());
            return;
        }
        m_file.reset();
    }
    // Set before end, so isRunning and outcome are settled when finished is emitted.
    m_outcome = Outcome::Done;
    end();
}

void HttpTransfer::cancel()
{
    if (m_outcome == Outcome::Running)
        fail(Outcome::Cancelled, tr("The transfer was cancelled."));
}

void HttpTransfer::fail(Outcome outcome, const QString& reason)
{
    // A cancel after the end, or a second error, cannot overwrite the first outcome or emit
    // finished again.
    if (m_outcome != Outcome::Running)
        return;
    m_outcome = outcome;
    m_error = reason;
    // The unfinished file object is dropped with its data; m_data is cleared so a failed memory
    // transfer shows no partial body.
    m_file.reset();
    m_data.clear();
    end();
}

void HttpTransfer::end()
{
    m_idle.stop();
    m_hash.reset();
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        // Cleared and disconnected before abort, so nothing abort emits gets into readData or
        // replyFinished.
        m_reply = nullptr;
        reply->disconnect(this);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
    // Emitted last, with all state settled; receivers read outcome and errorText and may schedule
    // this object's deletion.
    Q_EMIT finished();
}

} // namespace tgx
