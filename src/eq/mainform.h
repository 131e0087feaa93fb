#pragma once

#include "eq/eqchartdata.h"

#include <QByteArray>
#include <QWidget>

class CentreOut;
class Effect;
class Form1;
class Microphone;
class Music;
class QStackedLayout;
class SubwooferOut;

namespace Ui {
class MainForm;
}

// The container of one channel: its EQ band table, the PEQ/GEQ label with EQ-Reset and
// EQ-BYPASS, and below them the channel's parameter page. Containers take the channels
// 0..4 in the order they are built. Edits made on the channel's chart arrive here: the
// container stores them, shows them in the band table or on the page, and sends them.
class MainForm : public QWidget
{
    Q_OBJECT

public:
    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    // Builds the channel's page and band table, once, and shows the store and the
    // language in them. Until then the container holds only its own labels and buttons.
    void build();
    bool isBuilt() const { return built; }

    // Re-shows the channel from the store; sends nothing.
    void InitShowData();
    // Re-sets the texts after a language change.
    void UpdateLanguage();

    // The channel the next container takes.
    static int s_instanceCount;

signals:
    void ResetChartShow();
    void updataChartPASS();
    void CommunicationWrite(QByteArray flag, QByteArray data);

public slots:
    // The selection the chart reported last (-1 none, 0..30 a band, 100/200 a handle).
    void selectChang(int num);
    // An edit made on the chart, applied to what selectChang() reported.
    void EQ_ValueChange(GEQ_Param Param);

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void showEqModeLabel();
    void applyBandEdit(int band, const GEQ_Param &param);
    void applyHandleEdit(int handle, const GEQ_Param &param);
    void sendValue(int module, int item, int value);

    Ui::MainForm *ui;
    QStackedLayout *pageLayout;
    QStackedLayout *tableLayout;
    Music *music = nullptr;
    Microphone *microphone = nullptr;
    Effect *effect = nullptr;
    CentreOut *centreOut = nullptr;
    SubwooferOut *subwooferOut = nullptr;
    int channel;
    Form1 *form1 = nullptr;
    int selected = -1;
    bool built = false;
    bool reshowMissed = false; // InitShowData() ran before build()
    bool languageSet = false;  // UpdateLanguage() has run
};
