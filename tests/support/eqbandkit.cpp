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

QString frame(int module, int band, int qByte, int gainByte, int code)
{
    const int payload[7] = {module, 0x01, band, qByte, gainByte, (code >> 8) & 0xFF, code & 0xFF};
    QByteArray bytes("\xA5k7204\x08", 7);
    int sum = 0;
    for (int b : payload) {
        bytes.append(char(b & 0xFF));
        sum += b & 0xFF;
    }
    bytes.append(char(sum & 0xFF));
    return TestSupport::hex(bytes);
}

void enter(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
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
    focus(before);
}

BandTable::~BandTable()
{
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
