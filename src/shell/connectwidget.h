#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

namespace Ui {
class ConnectWidget;
}

// The main view's connect button: a status label beside a push button drawn as a slide
// switch. A click with no link open asks the link to probe the serial ports
// (CommunicationStart(1)); a click while linked sends the connection-close request and
// shows the disconnected look at once. A click while the link is up but the button shows
// the disconnected look (no load completed on that link) connects afresh, probing the
// ports again. Nothing happens while a network link is open or while AllData::Busy is
// set; a click that acts sets AllData::Busy.
// The widget shows the disconnected look itself; the reply dispatcher asks for the
// connected look when a connection is complete, and for the disconnected one when the
// serial port was lost.
class ConnectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ConnectWidget(QWidget *parent = nullptr);
    ~ConnectWidget() override;

    // The label after a language change: "Connect" on a serial link, else "Not \nConnect".
    void UpdateLanguage();
    void setLabelText(const QString &text);
    void setButtonText(const QString &text);
    void setButtonStyleSheet(const QString &styleSheet);
    // Style sheet, label and button text of the disconnected look.
    // Each look through the three setters: style sheet, label text, button text.
    void showConnectedLook();
    void showDisconnectedLook();

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationStart(int);

private slots:
    void on_pushButton_clicked();

protected:
    // The font follows the height: height / 6 pixels, bold.
    void resizeEvent(QResizeEvent *event) override;

private:
    bool showsConnectedLook() const;

    Ui::ConnectWidget *ui;
};
