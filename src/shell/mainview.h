#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QWidget>

class MainForm;
class MainViewReplies;
class PromptDialog;
class QResizeEvent;
class QShowEvent;
class QSignalMapper;
class QTimer;
class QToolButton;

namespace Ui {
class MainView;
}

// Everything below the window frame: the title bar, the five channel tabs, the master
// volumes, the connect button, the stack of per-channel EQ containers, the control
// panel and the stack of EQ charts. The view wires these to each other, to the device
// link and to the main window, switches the visible channel, fans the re-show and the
// language change out to every panel and scales the tab font with its height.
class MainView : public QWidget
{
    Q_OBJECT

public:
    explicit MainView(QWidget *parent = nullptr);
    ~MainView() override;

    // Re-sets every text of the view, its panels and pages after a language change.
    void UpdateLanguage();

    // The view builds the container of the channel it shows at once and the other four
    // one by one once its window has been painted (MainForm::build()). This builds every
    // container not built yet; a re-show or a switch of channel does so first.
    void buildContainers();
    bool containersBuilt() const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
    void CommunicationClose();
    void windowChange(int way);
    void titlePull(QPoint pos);
    void ChangeLanguage(int num);

public slots:
    // Re-shows every panel from the store; sends nothing.
    void InitShowData();
    // Shows the channel of tab index (0..4); other values only set the current channel.
    void onCHchange(int index);
    // Every chart shows or hides its bypass banner.
    void ChartPASS();

private slots:
    void SendFirstData();
    void on_tabWidget_currentChanged(int index);
    void CommunicationData(QByteArray data);
    void CommunicationCheckout(int num);
    void refreshData();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStore();
    void buildNextContainer();
    void showTabsUnselected();
    QToolButton *tab(int index) const;
    QList<MainForm *> containers() const;

    Ui::MainView *ui;
    QSignalMapper *tabMapper;
    PromptDialog *prompt;
    QTimer *restoreTimer;
    // The reply dispatcher's view of this one (mainviewreplies.cpp), made on first use.
    friend class MainViewReplies;
    MainViewReplies *replies = nullptr;
};
