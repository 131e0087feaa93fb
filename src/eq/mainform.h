#pragma once

#include "eq/eqchartdata.h"

#include <QByteArray>
#include <QList>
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
// 0..4 in the order they are constructed, and build their page and band table then.
// Edits made on the channel's chart arrive here: the container stores them, shows them
// in the band table or on the page, and sends them.
class MainForm : public QWidget
{
    Q_OBJECT

public:
    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    // While one exists, containers constructed leave their page and band table to
    // build(): the main view builds the container it shows at once and the others
    // once its window has been painted.
    class BuildLater
    {
    public:
        BuildLater() { ++s_buildLater; }
        ~BuildLater() { --s_buildLater; }
        BuildLater(const BuildLater &) = delete;
        BuildLater &operator=(const BuildLater &) = delete;
    };

    // Builds the channel's page and band table, once (the constructor does, unless a
    // BuildLater asked it not to). Built later, they take the places in the Tab order
    // and get the re-show and the language they would have had from the constructor.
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
    void placeInTabOrder(const QList<QWidget *> &built);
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
    static int s_buildLater;
    bool built = false;
    bool constructed = false;
    bool reshowMissed = false; // InitShowData() ran before build()
    bool languageSet = false;  // UpdateLanguage() has run
};
