// Speed of a download written to disk, beside a baseline measured in the same run: the same
// transfer read and thrown away by a plain QNetworkAccessManager.
//   build/bin/tgx_bench_update
// Both fetch 50 MB from a local HTTP server that runs in a thread of its own; they take turns at
// going first in each pair. Ours writes a new file (argument 0: the previous one is removed
// before the timed part, as a new version's download has a new name) or replaces the file of the
// last run (argument 1). Either way the file is synced to the disk before it takes its name, so
// that a download reported done survives a power cut: that costs the disk's write speed. The
// summary at the end prints ours / baseline, and beside it the floor: the baseline plus writing
// the same 50 MB from memory into a file of the same folder with plain write calls and one sync
// (and for argument 1 the rename), which is what any download that keeps its file safely must add
// to reading and discarding, unless the disk's work hides wholly behind the transfer.

#include "support/RatioReporter.h"
#include "update/HttpTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace tgx {
namespace {

constexpr qint64 kSize = 50 * 1024 * 1024;

// Answers every request with the same 50 MB body, from its own thread.
class BodyServer : public QObject
{
public:
    BodyServer()
    {
        m_body = QByteArray(kSize, Qt::Uninitialized);
        for (qint64 i = 0; i < kSize; ++i)
            m_body[i] = char((i * 131) ^ (i >> 9));
        m_thread.start();
        moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            this, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }
    ~BodyServer() override
    {
        QMetaObject::invokeMethod(
            this, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/download").arg(m_port)); }

private:
    void listen()
    {
        m_server = new QTcpServer;
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
        QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kSize) +
                                  "\r\nConnection: close\r\n\r\n");
                    socket->write(m_body);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QThread m_thread;
    QTcpServer* m_server = nullptr;
    QByteArray m_body;
    quint16 m_port = 0;
};

BodyServer& Server()
{
    static BodyServer server;
    return server;
}

QTemporaryDir& Scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void BaselineRead(QNetworkAccessManager& http)
{
    QNetworkReply* reply = http.get(QNetworkRequest(Server().url()));
    qint64 received = 0;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { received += reply->readAll().size(); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    received += reply->readAll().size();
    reply->deleteLater();
    if (received != kSize)
        std::fprintf(stderr, "baseline received %lld bytes\n", static_cast<long long>(received));
}

void OursDownload(QNetworkAccessManager& http, const QString& target)
{
    HttpTransfer transfer(&http);
    QEventLoop loop;
    QObject::connect(&transfer, &HttpTransfer::finished, &loop, &QEventLoop::quit);
    transfer.startToFile(Server().url(), target);
    if (transfer.isRunning())
        loop.exec();
    if (transfer.outcome() != HttpTransfer::Outcome::Done || QFileInfo(target).size() != kSize)
        std::fprintf(stderr, "download failed: %s\n", transfer.errorText().toLocal8Bit().constData());
}

// Per argument: plain write / baseline of the last run, for the summary.
std::map<int64_t, double>& WriteShares()
{
    static std::map<int64_t, double> shares;
    return shares;
}

// The same bytes written from memory into `target` in pieces of 1 MB, closed; with `replace`,
// written beside it, synced and renamed over it, as a replacing download does.
void PlainWrite(const QString& target, bool replace)
{
    static const QByteArray body = [] {
        QByteArray bytes(kSize, Qt::Uninitialized);
        for (qint64 i = 0; i < kSize; ++i)
            bytes[i] = char((i * 131) ^ (i >> 9));
        return bytes;
    }();
    const QString path = replace ? target + QStringLiteral(".part") : target;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    constexpr qint64 piece = 1024 * 1024;
    for (qint64 at = 0; at < kSize; at += piece) {
        if (::write(fd, body.constData() + at, size_t(std::min(piece, kSize - at))) < 0)
            break;
    }
    ::fsync(fd);
    ::close(fd);
    if (replace)
        ::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData());
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Download(benchmark::State& state)
{
    QNetworkAccessManager baselineHttp;
    QNetworkAccessManager oursHttp;
    const QString target = Scratch().filePath(QStringLiteral("tgx_0.4.2.zip"));
    const QString floorTarget = Scratch().filePath(QStringLiteral("floor.bin"));
    double baselineTotal = 0;
    double oursTotal = 0;
    double writeTotal = 0;
    bool baselineFirst = true;
    for (auto _ : state) {
        if (state.range(0) == 0)
            QFile::remove(target);
        if (baselineFirst)
            baselineTotal += Seconds([&] { BaselineRead(baselineHttp); });
        const double seconds = Seconds([&] { OursDownload(oursHttp, target); });
        if (!baselineFirst)
            baselineTotal += Seconds([&] { BaselineRead(baselineHttp); });
        baselineFirst = !baselineFirst;
        if (state.range(0) == 0)
            QFile::remove(floorTarget);
        writeTotal += Seconds([&] { PlainWrite(floorTarget, state.range(0) == 1); });
        oursTotal += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = double(state.iterations());
    state.counters["baseline_ms"] = 1e3 * baselineTotal / n;
    state.counters["ours_ms"] = 1e3 * oursTotal / n;
    state.counters["ratio"] = baselineTotal > 0 ? oursTotal / baselineTotal : 0;
    state.counters["plain_write_ms"] = 1e3 * writeTotal / n;
    // The best a download that keeps its file can do here, unless the write hides wholly behind
    // the transfer: reading and discarding, plus writing the bytes.
    state.counters["floor_ratio"] = baselineTotal > 0 ? (baselineTotal + writeTotal) / baselineTotal : 0;
    WriteShares()[state.range(0)] = baselineTotal > 0 ? writeTotal / baselineTotal : 0;
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}

BENCHMARK(BM_Download)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace
} // namespace tgx

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tgx::Server();
    tgx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n50 MB download written to disk / read and discarded (real time, paired iterations):\n");
    reporter.PrintRatio("new file", "BM_Download/0", 1.3);
    reporter.PrintRatio("replacing", "BM_Download/1");
    // Where the rest goes: writing the bytes into a file and syncing them costs this much of the
    // baseline on its own here, with no network at all (the sync at the disk's speed). A download
    // that keeps its file safely cannot go below 1 + that share unless the disk's work hides
    // wholly behind the transfer.
    for (const auto& [argument, share] : tgx::WriteShares())
        std::printf("%-10s plain write of the same 50 MB = %.3f of the baseline: floor %.3f\n",
                    argument == 0 ? "new file" : "replacing", share, 1 + share);
    benchmark::Shutdown();
    return 0;
}
