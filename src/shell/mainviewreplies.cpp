#include "shell/mainviewreplies.h"

#include "connect/communicationthread.h"
#include "eq/mainform.h"
#include "shell/connectwidget.h"
#include "shell/mainview.h"
#include "shell/promptdialog.h"
#include "ui_mainview.h"

#include <QTimer>

MainViewReplies::MainViewReplies(MainView *view)
    : QObject(view)
    , m_view(view)
    , m_dispatcher(this)
{
}

ReplyDispatcher &MainViewReplies::of(MainView *view)
{
    if (!view->replies)
        view->replies = new MainViewReplies(view);
    return view->replies->m_dispatcher;
}

void MainViewReplies::send(const QByteArray &flag, const QByteArray &data)
{
    emit m_view->CommunicationWrite(flag, data);
}

void MainViewReplies::closeLink()
{
    // The link's thread closes the port when it gets to Close(). A control used before
    // that must already see no link: it would start an exchange (and wait for its
    // answer) on a request that the closing link drops.
    CommunicationThread::instance()->markClosed();
    emit m_view->CommunicationClose();
}

void MainViewReplies::reshowAll()
{
    m_view->InitShowData();
}

void MainViewReplies::reshowEffect()
{
    m_view->buildContainers();
    m_view->ui->widget_2->InitShowData(); // puts back the filter curves its chart has, too
}

void MainViewReplies::showConnectedLook()
{
    m_view->ui->Connect_widget->showConnectedLook();
}

void MainViewReplies::showDisconnectedLook()
{
    m_view->ui->Connect_widget->showDisconnectedLook();
}

void MainViewReplies::prompt(const QString &title, const QString &text, int type)
{
    m_view->prompt->setPrompt(title, text, type);
    m_view->prompt->setModal(true);
    m_view->prompt->exec();
}

int MainViewReplies::linkType() const
{
    return CommunicationThread::instance()->linkType.load();
}

void MainViewReplies::startRestoreTimer(int ms)
{
    m_view->restoreTimer->start(ms);
}

void MainViewReplies::stopRestoreTimer()
{
    m_view->restoreTimer->stop();
}
