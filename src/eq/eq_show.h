#pragma once

#include "eq/eqchartdata.h"

#include <QWidget>

class Chartview;

namespace Ui {
class EQ_Show;
}

// The stack of the five EQ charts, one per channel (stack index = channel). It
// publishes them in AllData::Charts, forwards each chart's edits and selections as
// numbered signals (n = channel + 1), re-applies the per-channel chart settings and
// shows the chart of the chosen channel.
class EQ_Show : public QWidget
{
    Q_OBJECT

public:
    explicit EQ_Show(QWidget *parent = nullptr);
    ~EQ_Show() override;

    // Re-applies EQ mode, filter types, handles and selection of every chart; sends nothing.
    void InitShowData();
    // Shows the chart of channel; other values change nothing.
    void showChannel(int channel);
    // Sets every chart's "EQ BYPASS" banner from its channel's bypass value.
    void refreshBypassBanners();
    // The chart of channel 0..4, else null.
    Chartview *chartAt(int channel) const;

    // Re-applies one channel's settings of InitShowData() to its chart (AllData::Charts)
    // but the EQ mode and the selection: filter types, handles and the subwoofer's filter
    // frequencies. A container re-show calls this after its chart's refresh, which left
    // both filter curves Butterworth12 and the store's handle switches on it, so that a
    // container built or re-shown on its own (the Effect container after an effect-mode
    // answer) leaves its chart as the full re-show does.
    static void applyChannelSettings(int channel);

signals:
    void EQ_ValueChange_1(GEQ_Param param);
    void selectChang_1(int index);
    void EQ_ValueChange_2(GEQ_Param param);
    void selectChang_2(int index);
    void EQ_ValueChange_3(GEQ_Param param);
    void selectChang_3(int index);
    void EQ_ValueChange_4(GEQ_Param param);
    void selectChang_4(int index);
    void EQ_ValueChange_5(GEQ_Param param);
    void selectChang_5(int index);

private:
    Ui::EQ_Show *ui;
};
