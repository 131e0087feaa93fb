#pragma once

#include <QObject>
#include <QPointer>

class QSingleApplication;
class QWidget;

// Brings the running copy's window forward when a second copy of the program starts
// (QSingleApplication::activateWindow()): a minimised window comes back as it was
// before (normal, or maximised), is raised above the others and gets the focus.
class WindowRaiser : public QObject
{
    Q_OBJECT

public:
    // A child of app; follows app's activateWindow() for as long as window lives.
    WindowRaiser(QSingleApplication *app, QWidget *window);

public slots:
    void raiseWindow();

private:
    QPointer<QWidget> window;
};
