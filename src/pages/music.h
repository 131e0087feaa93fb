#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QSignalMapper;

namespace Ui {
class Music;
}

// The music channel's page: the music input (nine buttons), the output limit (a
// slider with a display of the level), the exciter (an ON/OFF button) and the music
// key (flatter, normal and sharper buttons). Output limit and exciter go to the
// device module music (2), key and input to the module system (8).
class Music : public QWidget
{
    Q_OBJECT
public:
    explicit Music(QWidget *parent);
    ~Music() override;

    // Shows the stored values; sends nothing.
    void InitShowData();
    // Sets the translated label and button texts.
    void UpdateLanguage();
    // The input button of mapper id index (input index + 1), null outside 0..8.
    QPushButton *inputButtonAt(int index) const;

signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);

private slots:
    void button_input_slot(int num);
    void on_horizontalSlider_valueChanged(int value);
    void on_pushButton_Failing_Tone_clicked();
    void on_pushButton_Normal_Tone_clicked();
    void on_pushButton_Raising_Tone_clicked();
    void on_pushButton_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPushButton *> inputButtons() const;
    QString keyName(int key) const;
    void showOutLimit(int value);
    void sendParameter(int module, int item, int value);

    Ui::Music *ui;
    QSignalMapper *buttonMapper;
    bool updating = false;
    int rememberedFlat = -1;  // the flat key the flatter button goes to next, -1 none
    int rememberedSharp = -1; // the sharp key the sharper button goes to next, -1 none
    QStringList keyNames;     // texts of the keys 0..10 (5, normal, is never shown)
};
