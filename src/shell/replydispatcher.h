#pragma once

#include "connect/linkframing.h"

#include <QByteArray>
#include <QString>

// What the reply dispatcher needs of the main view: sending, closing the link,
// re-showing the panels, the connect button's looks, the modal prompt, the link's
// type and the restore timer. MainView implements it; tests give their own.
class DispatcherView
{
public:
    virtual ~DispatcherView() = default;

    virtual void send(const QByteArray &flag, const QByteArray &data) = 0; // CommunicationWrite
    virtual void closeLink() = 0;                                          // CommunicationClose
    virtual void reshowAll() = 0;          // every panel and page re-shows the store
    virtual void reshowEffect() = 0;       // the Effect channel's container re-shows
    virtual void showConnectedLook() = 0;  // the connect button as connected
    virtual void showDisconnectedLook() = 0;
    // Shows the one modal prompt (setPrompt, setModal, exec) and returns when it is closed.
    virtual void prompt(const QString &title, const QString &text, int type) = 0;
    virtual int linkType() const = 0;
    virtual void startRestoreTimer(int ms) = 0;
    virtual void stopRestoreTimer() = 0;
};

// The only reader of device answers: stores what an answer carries in AllData, drives
// the connection sequence (open, then blocks 1..5), finishes user-mode recalls, the
// effect-mode switch and the factory restore, turns link status codes into flag
// changes and prompts. It keeps no state of its own: AllData::Busy, AllData::Restoring
// and the restore timer are all there is.
class ReplyDispatcher
{
public:
    explicit ReplyDispatcher(DispatcherView *view) : m_view(view) {}

    // One answer the link accepted.
    void communicationData(const QByteArray &reply);
    // One link status code.
    void communicationCheckout(int num);
    // The timed recall of the current user mode after a factory reset.
    void sendFirstData();

    // The lengths of whole answers: parameter blocks 1..5 (index 0 unused), a
    // user-mode answer and an effect-mode answer.
    static int blockLength(int block) { return LinkFraming::blockLength(block); }
    static constexpr int ModeDataLength = LinkFraming::ModeDataComplete;
    static constexpr int EffectModeLength = LinkFraming::EffectModeComplete;

private:
    void prefixReply(const QByteArray &reply);
    void blockReply(const QByteArray &reply);
    void modeData(const QByteArray &reply);
    void effectModeAnswer(const QByteArray &reply);
    void loadComplete(const QByteArray &reply);
    void readBlock(int block);
    void endRestore();
    // The link status codes that end an exchange unfinished.
    static bool isFailure(int num);

    DispatcherView *m_view;
};
