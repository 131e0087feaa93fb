#pragma once

#include "shell/replydispatcher.h"

#include <QStringList>

namespace TestSupport {

// A main view for the reply dispatcher that records what it is asked, in order, as
// short texts ("send 35 82 01 7F", "reshowAll", "prompt Info <title> | <text>").
class RecordingView : public DispatcherView
{
public:
    QStringList events;
    QStringList sent; // frames, as hex
    int link;

    RecordingView();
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
};

} // namespace TestSupport
