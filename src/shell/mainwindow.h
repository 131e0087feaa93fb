#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QPoint>

class MainView;
class MicrophoneEQDialog;
class MusicEQDialog;
class QStackedLayout;
class QTranslator;

namespace Ui {
class MainWindow;
}

// The program's one top-level window: frameless, 1100 x 666, its whole client area the
// main view. The program's own title bar moves, minimises, maximises, restores and
// closes it through the main view. It reloads the message catalogue on a language
// change, asks before the program ends and then tells the device the connection ends.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Keeps the program's one translator, which main() created and installed.
    void setTranslator(QTranslator *translator);

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    // 0 close, 1 minimise, 2 maximise, 3 normal; other values do nothing.
    void windowChange(int way);
    // Moves the window by pos.
    void titlePull(QPoint pos);
    // Loads catalogue num (0 Chinese, 1 English, 2 traditional Chinese) and keeps the
    // choice in the settings file.
    void LanguageChange(int num);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private:
    Ui::MainWindow *ui;
    QStackedLayout *stackedLayout;
    MainView *mainView = nullptr;
    QTranslator *translator = nullptr;
    MusicEQDialog *musicEqDialog;
    MicrophoneEQDialog *microphoneEqDialog;
};
