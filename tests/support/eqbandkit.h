#pragma once

#include <QString>
#include <QWidget>

class DSlider;
class Form1;
class MyLineEdit;
class QLabel;
class QLineEdit;

namespace WidgetKit {
class WriteRecorder;
}

// Helpers for tests of the EQ band editors.
namespace EqBandKit {

// The EqBand request a device expects, as "A5 6B ..." text: the header, length 8,
// module, item 01, band, Q byte, gain byte, the frequency code high byte first and the
// sum of the payload bytes.
QString frame(int module, int band, int qByte, int gainByte, int code);
// The same request without the header: from the length byte on ("08 02 01 ...").
QString afterHeader(int module, int band, int qByte, int gainByte, int code);


// The band table of one channel in an active window of its own, between two other
// focusable widgets (as in the program, the table's tab chain is part of a bigger
// one), re-shown from the store. writes records what the table sends.
class BandTable
{
public:
    explicit BandTable(int channel, int height = 250);
    ~BandTable();
    BandTable(const BandTable &) = delete;
    BandTable &operator=(const BandTable &) = delete;

    bool isActive() const { return m_active; }

    MyLineEdit *freq(int band) const;
    MyLineEdit *q(int band) const;
    MyLineEdit *gain(int band) const;
    DSlider *slider(int band) const;
    QLabel *label(int band) const;

    // Gives the widget the focus, then forgets what the table sent on the way.
    void focus(QWidget *widget);

    QWidget window;
    Form1 *table;
    QLineEdit *before;
    QLineEdit *after;
    WidgetKit::WriteRecorder *writes;

private:
    bool m_active = false;
};

} // namespace EqBandKit
