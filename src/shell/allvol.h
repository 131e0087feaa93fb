#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;

namespace Ui {
class Allvol;
}

// The master volumes of music, microphone and effect: three knobs (0..80), each with a
// name label and a value box. Turning a knob shows, stores and sends the volume;
// InitShowData() re-shows the stored three without sending.
class Allvol : public QWidget
{
    Q_OBJECT

public:
    explicit Allvol(QWidget *parent = nullptr);
    ~Allvol() override;

    void InitShowData();

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void on_widget_eff_valueChanged(int value);
    void on_widget_mic_valueChanged(int value);
    void on_widget_mus_valueChanged(int value);

protected:
    // The labels' font follows the height: height / 5 pixels, bold.
    void resizeEvent(QResizeEvent *event) override;

private:
    void volumeChanged(int value, int module, int item, int &stored, QLabel *box);

    Ui::Allvol *ui;
    char updating;
};
