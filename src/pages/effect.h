#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>

class HSlider;
class MyLineEdit;
class QPushButton;
class QSignalMapper;
class QStackedLayout;
class mode_effect1;
class mode_effect2;

namespace Ui {
class Effect;
}

// The effect channel's page: the reverb and echo high-pass and low-pass filters (four
// slider and edit pairs, sent as two-byte values) and the effect mode (two buttons),
// with the sub-page of the chosen mode shown below the buttons. Everything goes to the
// device module effect (4). The device answers a mode change with that mode's
// parameters; the answer is stored elsewhere and then re-shown here.
class Effect : public QWidget
{
    Q_OBJECT
public:
    explicit Effect(QWidget *parent);
    ~Effect() override;

    // Shows the stored values and the sub-page of the stored mode; sends nothing.
    void InitShowData();
    // Sets the translated texts, also of both sub-pages.
    void UpdateLanguage();
    // The filter sliders and edits of index 0..3 (reverb HP, reverb LP, echo HP,
    // echo LP), null otherwise.
    HSlider *sliderAt(int index) const;
    MyLineEdit *lineEditAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_mode_slot(int num);
    void Edit_slot(int num);
    void Slider_slot(int num);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPushButton *> modeButtons() const;
    void showMode(int mode);
    void sendParameter(int index);

    Ui::Effect *ui;
    QStackedLayout *modeStack;
    mode_effect1 *echoEchoPage;
    mode_effect2 *echoRevPage;
    QSignalMapper *modeMapper;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool editBusy = false;
    bool updating = false;
};
