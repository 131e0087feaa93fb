#pragma once

#include <QApplication>

class QLocalServer;
class QLocalSocket;

// The application object of the editor. Its constructor makes sure only one copy of
// the program runs: it connects to the local server of a running copy and, when one
// answers, hands it the last command-line argument and reports isRunning(); otherwise
// it becomes the running copy and serves the name itself. The server lives in the
// user's runtime directory, so a copy meets only the copies of its own user.
class QSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QSingleApplication(int &argc, char **argv);

    bool isRunning() const;

    // The name of the local server: organisation name followed by application name.
    static QString serverName();
    // Where the server lives: serverName() in the user's runtime directory; empty when
    // the user has none, and then the program runs without the check.
    static QString serverPath();

signals:
    // A second copy has connected and sent its text.
    void activateWindow();

private slots:
    void newLocalConnection();

private:
    // Reads the text of one second copy, then lets the connection go.
    void finishConnection(QLocalSocket *socket);

    QLocalServer *server = nullptr;
    bool running = false;
};
