#pragma once

#include <QByteArray>
#include <QWidget>

class HSlider;
class MyLineEdit;
class QSignalMapper;

namespace Ui {
class CentreOut;
}

// The centre output's page: how much of the music and of the microphone goes to the
// centre output (two slider and edit pairs, 0..80) and whether the effect does (the
// EFF IN C button). Everything goes to the device module centre output (6).
class CentreOut : public QWidget
{
    Q_OBJECT
public:
    explicit CentreOut(QWidget *parent);
    ~CentreOut() override;

    // Shows the stored values; sends nothing.
    void InitShowData();
    // Sets the translated label texts.
    void UpdateLanguage();
    // The volume slider and edit of index 0 (music) and 1 (microphone), else null.
    HSlider *sliderAt(int index) const;
    MyLineEdit *lineEditAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void Edit_slot(int num);
    void Slider_slot(int num);
    void on_pushButton_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sendParameter(int item, int value);

    Ui::CentreOut *ui;
    QSignalMapper *sliderMapper;
    QSignalMapper *editMapper;
    bool editBusy = false;
    bool updating = false;
};
