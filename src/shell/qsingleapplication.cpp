#include "shell/qsingleapplication.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

namespace {
// How long a second copy may take to connect and to send its text.
constexpr int kConnectWaitMs = 1000;
constexpr int kWriteWaitMs = 30000;
constexpr int kReadWaitMs = 1000;

// Without XDG_RUNTIME_DIR (sudo, cron, some ssh sessions) Qt falls back to a directory
// of its own and warns on every look-up of it; the application object looks it up and
// so does the single-instance check. Looked up once before both and then set in the
// environment, it is found there afterwards: Qt warns once. Returns argc.
int &settleRuntimeDirectory(int &argc)
{
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!dir.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
    }
    return argc;
}

} // namespace

QSingleApplication::QSingleApplication(int &argc, char **argv)
    : QApplication(settleRuntimeDirectory(argc), argv)
{
    setOrganizationName(QStringLiteral("Nimbra"));
    setApplicationName(QStringLiteral("Sonverix"));
    const QString name = serverPath();
    if (name.isEmpty())
        return; // no place of this user's own: run without the check rather than share one

    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (socket.waitForConnected(kConnectWaitMs)) {
        // Another copy is listening: hand it the last argument and leave.
        QTextStream stream(&socket);
        const QStringList args = arguments();
        stream << (args.size() >= 2 ? args.last() : QString());
        stream.flush();
        socket.waitForBytesWritten(kWriteWaitMs);
        running = true;
        return;
    }

    // This is the first copy.
    server = new QLocalServer(this);
    // Only this user may connect; the directory is the user's alone as well.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, SIGNAL(newConnection()), this, SLOT(newLocalConnection()));
    if (!server->listen(name) && server->serverError() == QAbstractSocket::AddressInUseError) {
        // A server file left behind by a copy of this user that ended abnormally.
        QLocalServer::removeServer(name);
        server->listen(name);
    }
    // Any other failure: run without a server; later starts will not find this copy.
}

bool QSingleApplication::isRunning() const
{
    return running;
}

QString QSingleApplication::serverName()
{
    return organizationName() + applicationName();
}

QString QSingleApplication::serverPath()
{
    // The runtime directory belongs to the user and is closed to everyone else (Qt
    // checks its owner and access rights), so no other account can take the name
    // before us or answer in our place.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(serverName());
}

void QSingleApplication::newLocalConnection()
{
    QLocalSocket *socket = server->nextPendingConnection();
    if (!socket)
        return;
    // The text is read when it arrives, never by waiting here: a local process that
    // connects and sends nothing must not hold up the window. A connection that stays
    // silent is let go after the same second a blocking read would have waited.
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { finishConnection(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finishConnection(socket); });
    QTimer::singleShot(kReadWaitMs, socket, [this, socket] { finishConnection(socket); });
    if (socket->bytesAvailable() > 0 || socket->state() != QLocalSocket::ConnectedState)
        finishConnection(socket);
}

void QSingleApplication::finishConnection(QLocalSocket *socket)
{
    if (socket->property("finished").toBool())
        return;
    socket->setProperty("finished", true);
    socket->disconnect(this);
    QTextStream stream(socket);
    QString word;
    stream >> word; // the second copy's argument; nothing uses it
    emit activateWindow();
    socket->deleteLater();
}
