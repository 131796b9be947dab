/*
 * Serves canned HTTP responses on the loopback interface for download tests. The constructor
 * listens on a free port and ties each new socket's readyRead to serve. serve gathers the request
 * head across reads, answers once per connection from the table filled by set, logs the requested
 * path and closes. RunEventsUntil spins a local event loop so the server can answer while a test
 * waits.
 */
#include "support/gui/TestHttpServer.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tgx::test {

namespace {

QByteArray StatusLine(int status)
{
    // For 404 this gives "HTTP/1.1 404 Not Found\r\n". A status outside these three, such as 302,
    // gets the phrase "Status".
    const char* phrase = status == 200   ? "OK"
                         : status == 404 ? "Not Found"
                         : status == 500 ? "Internal Server Error"
                                         : "Status";
    return "HTTP/1.1 " + QByteArray::number(status) + " " + phrase + "\r\n";
}

} // namespace

TestHttpServer::TestHttpServer() : m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, which is why serverPort is read only after listen.
    m_server->listen(QHostAddress::LocalHost, 0);
    m_port = m_server->serverPort();
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            // Parenting the socket to the server deletes any socket still open along with it; a
            // socket that disconnects is deleted earlier through deleteLater.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

TestHttpServer::~TestHttpServer() = default;

QString TestHttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void TestHttpServer::set(const QString& pathAndQuery, const Response& response)
{
    m_responses.insert(pathAndQuery, response);
}

void TestHttpServer::close()
{
    m_server->close();
}

void TestHttpServer::serve(QTcpSocket* socket)
{
    // One request per connection: the request line and headers, up to the empty line.
    const QByteArray head = socket->property("pending").toByteArray() + socket->readAll();
    // A head split over several reads is kept in the socket's "pending" property until its blank
    // line arrives.
    const bool complete = head.contains("\r\n\r\n");
    socket->setProperty("pending", complete ? QByteArray() : head);
    // The "answered" flag means any later data on the same connection gets no reply.
    if (!complete || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);

    // From "GET /a?x=1 HTTP/1.1" the second word, "/a?x=1", is the key. The method is not checked,
    // and a line with fewer than two words looks up the empty path.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
    requests.append(path);
    const auto it = m_responses.constFind(path);
    const Response response = it != m_responses.constEnd() ? *it : Response{404, "not found", Mode::Whole};
    // A Silent request is still recorded in requests, but nothing is written and the socket stays
    // open.
    if (response.mode == Mode::Silent)
        return;

    QByteArray answer = StatusLine(response.status);
    if (response.mode != Mode::NoLength)
        answer += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    answer += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    // With a 10-byte body, CutHalf announces 10 bytes and sends 5, so the client sees the
    // connection end early.
    answer += response.mode == Mode::CutHalf ? response.body.left(response.body.size() / 2) : response.body;
    socket->write(answer);
    // The socket closes after the queued answer is written; for NoLength that close is what ends
    // the body.
    socket->disconnectFromHost();
}

bool RunEventsUntil(const std::function<bool()>& done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(2);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // Checked once more after the loop, so a condition met right at the timeout still returns
    // true.
    return done();
}

} // namespace tgx::test
