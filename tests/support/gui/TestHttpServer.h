#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace tgx::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests of the program's downloads. It answers GET
// requests from a table of paths (with their query); any other path gets 404. It runs in the
// test's own event loop, so the test must run events while the program waits for an answer.
class TestHttpServer : public QObject
{
public:
    enum class Mode {
        Whole,    // the whole body, with its length
        NoLength, // the whole body without a length; the connection's end marks the body's
        CutHalf,  // the full length announced, half the body sent, then the connection closed
        Silent,   // the request is read and never answered
    };
    struct Response
    {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Whole;
    };

    TestHttpServer();
    ~TestHttpServer() override;

    // "http://127.0.0.1:<port>"
    QString address() const;
    void set(const QString& pathAndQuery, const Response& response);
    void set(const QString& pathAndQuery, const QByteArray& body) { set(pathAndQuery, Response{200, body}); }
    // Stops listening: later connections are refused.
    void close();

    // The paths (with their query) requested so far, in order.
    QStringList requests;

private:
    void serve(QTcpSocket* socket);

    QTcpServer* m_server;
    QHash<QString, Response> m_responses;
    quint16 m_port = 0;
};

// Runs events until `done` holds or `ms` have passed; false on the timeout.
bool RunEventsUntil(const std::function<bool()>& done, int ms = 15000);

} // namespace tgx::test
