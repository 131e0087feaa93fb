/*
 * Builds expected EqBand requests as hex text and a BandTable fixture. frame and afterHeader share
 * one builder: length byte 8, seven payload bytes, then their sum modulo 256. BandTable puts one
 * channel's Form1 between two line edits in a window, attaches a WriteRecorder to the table, loads
 * the table's data, shows the window active, and gives the first edit the focus.
 */
#include "support/eqbandkit.h"

#include "data/alldata.h"
#include "eq/form1.h"
#include "eq/form1rowaccess.h"
#include "support/hex.h"
#include "support/widgetkit.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace EqBandKit {

namespace {

QByteArray afterHeaderBytes(int module, int band, int qByte, int gainByte, int code)
{
    // For module 2, band 3, Q 7, gain 120 and code 1000, the payload is 02 01 03 07 78 03 E8. Its
    // sum is 368, so the check byte is 0x70.
    const int payload[7] = {module, 0x01, band, qByte, gainByte, (code >> 8) & 0xFF, code & 0xFF};
    QByteArray bytes("\x08", 1);
    int sum = 0;
    for (int b : payload) {
        bytes.append(char(b & 0xFF));
        sum += b & 0xFF;
    }
    bytes.append(char(sum & 0xFF));
    return bytes;
}

} // namespace

QString frame(int module, int band, int qByte, int gainByte, int code)
{
    // These six header bytes are the ones the fake device core looks for.
    return TestSupport::hex(QByteArray("\xA5k7204", 6) + afterHeaderBytes(module, band, qByte, gainByte, code));
}

QString afterHeader(int module, int band, int qByte, int gainByte, int code)
{
    return TestSupport::hex(afterHeaderBytes(module, band, qByte, gainByte, code));
}

BandTable::BandTable(int channel, int height)
{
    window.resize(1500, height + 60);
    before = new QLineEdit(&window);
    before->setGeometry(0, 0, 80, 24);
    table = new Form1(channel, &window);
    table->setGeometry(0, 30, 1500, height);
    after = new QLineEdit(&window);
    after->setGeometry(100, 0, 80, 24);
    writes = new WidgetKit::WriteRecorder(table);
    table->InitShowData();
    m_active = WidgetKit::showActive(&window);
    // Focusing through focus() also clears what the recorder caught while the table loaded and
    // showed.
    focus(before);
}

BandTable::~BandTable()
{
    // The recorder is deleted in the destructor body, while the table it records is still alive.
    // The window member, with its children, goes after.
    delete writes;
}

MyLineEdit *BandTable::freq(int band) const
{
    return AllData::RowAccess.freqEditAt(band, table->ui);
}

MyLineEdit *BandTable::q(int band) const
{
    return AllData::RowAccess.qEditAt(band, table->ui);
}

MyLineEdit *BandTable::gain(int band) const
{
    return AllData::RowAccess.gainEditAt(band, table->ui);
}

DSlider *BandTable::slider(int band) const
{
    return AllData::RowAccess.gainSliderAt(band, table->ui);
}

QLabel *BandTable::label(int band) const
{
    return AllData::RowAccess.bandLabelAt(band, table->ui);
}

void BandTable::focus(QWidget *widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    writes->clear();
}

} // namespace EqBandKit
