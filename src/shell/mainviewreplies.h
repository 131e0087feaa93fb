#pragma once

#include "shell/replydispatcher.h"

#include <QObject>

class MainView;

// The main view as the reply dispatcher sees it: its signals to the link, its re-shows,
// the connect button's looks, its prompt and its restore timer. A child of the view,
// made when the first answer or status code arrives.
class MainViewReplies : public QObject, public DispatcherView
{
public:
    // The view's replies object, made on first use.
    static ReplyDispatcher &of(MainView *view);

    void send(const QByteArray &flag, const QByteArray &data) override;
    void closeLink() override;
    void reshowAll() override;
    void reshowEffect() override;
    void showConnectedLook() override;
    void showDisconnectedLook() override;
    void prompt(const QString &title, const QString &text, int type) override;
    int linkType() const override;
    void startRestoreTimer(int ms) override;
    void stopRestoreTimer() override;

private:
    explicit MainViewReplies(MainView *view);

    MainView *m_view;
    ReplyDispatcher m_dispatcher;
};
