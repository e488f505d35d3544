/*
 * Implements the test server: each accepted socket gathers its request bytes across readyRead
 * calls in a dynamic property until the headers end. It then gets one reply from the path's
 * response queue and is closed.
 */
#include "TestHttpServer.h"

#include <QTcpSocket>

TestHttpServer::TestHttpServer(QObject *parent)
    : QObject(parent)
{
    m_limit.setSingleShot(true);
    // The limit is two minutes; its timeout closes the listening server, not sockets already
    // accepted.
    m_limit.setInterval(120'000);
    connect(&m_limit, &QTimer::timeout, &m_server, &QTcpServer::close);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool TestHttpServer::start()
{
    m_limit.start();
    // Port 0 lets the system pick a free port, which url() reads back through serverPort().
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void TestHttpServer::setResponses(const QString &path, const QList<Response> &responses)
{
    m_responses.insert(path, responses);
}

void TestHttpServer::answer(QTcpSocket *socket)
{
    // A request may arrive in pieces, so what has come so far is kept on the socket until a blank
    // line ends the headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = QString::fromLatin1(requestLine.value(1));
    m_requests << path;

    QList<Response> &queue = m_responses[path];
    // A path with no queue gets 404, a single response left repeats for every later request, and
    // otherwise the first one is taken off the queue.
    const Response response = queue.isEmpty()     ? Response{404, "not found", false, {}}
                              : queue.size() == 1 ? queue.first()
                                                  : queue.takeFirst();
    if (response.drop) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Content-Length and Connection: close tell the client where the body ends.
    QByteArray reply = "HTTP/1.0 " + QByteArray::number(response.status) + " Status\r\n"
                       + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(response.body.size())
                       + "\r\nConnection: close\r\n";
    if (!response.location.isEmpty())
        reply += "Location: " + response.location + "\r\n";
    socket->write(reply + "\r\n" + response.body);
    socket->disconnectFromHost();
}
