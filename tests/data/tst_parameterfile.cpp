#include "data/alldata.h"
#include "data/parameterfile.h"
#include "support/fakedevice/fakedevicecore.h"
#include "support/hex.h"
#include "support/startblob.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QBuffer>

using TestSupport::hex;

namespace {

// Every field of the file with the values its control and the store hold, as the pages
// and the EQ table show them: a file value outside them is one the editor never writes.
struct Field
{
    QString name;
    int offset;
    int width;            // 1 or 2 bytes (high byte first)
    QVector<int> allowed; // two values: low..high; with `either`, only these two
    bool either = false;
};

QVector<Field> fields()
{
    QVector<Field> f;
    const struct
    {
        const char *channel;
        int offset;
        int bands;
    } channels[] = {{"Music", 0, 10}, {"Centre", 57, 3}, {"Subwoofer", 71, 3}, {"Microphone", 88, 10}, {"Effect", 130, 3}};
    for (const auto &c : channels) {
        for (int b = 0; b < c.bands; ++b) {
            const QString band = QStringLiteral("%1 band %2 ").arg(QLatin1String(c.channel)).arg(b);
            f.append({band + "gain", c.offset + b, 1, {0, 240}});             // -12.0 .. +12.0 dB
            f.append({band + "Q", c.offset + c.bands + b, 1, {3, 150}});      // 0.3 .. 15
            f.append({band + "frequency", c.offset + 2 * c.bands + 2 * b, 2, {0, 2855}}); // 20 Hz .. 20 kHz
        }
    }
    f.append({"music output limit", 40, 1, {0, 6}});
    f.append({"centre music volume", 54, 1, {0, 80}});
    f.append({"centre microphone volume", 55, 1, {0, 80}});
    f.append({"effect into centre", 56, 1, {0, 71}, true});
    f.append({"subwoofer high-pass", 69, 1, {0, 255}});
    f.append({"subwoofer low-pass", 70, 1, {0, 255}});
    f.append({"subwoofer volume", 83, 1, {0, 80}});
    f.append({"subwoofer volume, microphone on", 84, 1, {0, 80}});
    f.append({"subwoofer invert", 85, 1, {0, 255}, true});
    f.append({"microphone high-pass", 128, 1, {0, 155}});
    f.append({"microphone gain", 129, 1, {0, 255}});
    const int echoEcho[10] = {15, 15, 80, 80, 100, 127, 100, 127, 255, 255}; // 8, 9: no control
    const int echoRev[10] = {15, 15, 80, 80, 60, 60, 60, 40, 100, 100};
    for (int i = 0; i < 10; ++i) {
        f.append({QStringLiteral("Echo + Echo parameter %1").arg(i), 142 + i, 1, {0, echoEcho[i]}});
        f.append({QStringLiteral("Echo + Rev parameter %1").arg(i), 152 + i, 1, {0, echoRev[i]}});
    }
    f.append({"echo high-pass", 162, 2, {0, 472}});
    f.append({"echo low-pass", 164, 2, {0, 1400}});
    f.append({"reverb high-pass", 166, 2, {0, 472}});
    f.append({"reverb low-pass", 168, 2, {0, 1400}});
    f.append({"effect mode", 170, 1, {0, 4}, true});
    return f;
}

void put(QByteArray &file, const Field &field, int value)
{
    if (field.width == 2) {
        file[field.offset] = char(value >> 8);
        file[field.offset + 1] = char(value & 0xFF);
    } else {
        file[field.offset] = char(value);
    }
}

bool load(const QByteArray &file)
{
    QByteArray data = file;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return ParameterFile::load(buffer);
}

} // namespace

class ParameterFileTest : public QObject
{
    Q_OBJECT
    TestSupport::StoreSnapshot m_start;

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        m_start = TestSupport::StoreSnapshot();
    }
    void cleanup() { m_start.restore(); }

    // A file that is valid but for one field, just past the values that field takes,
    // is refused and changes nothing.
    void fieldPastItsRangeIsRefused_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("value");
        const int top[3] = {0, 0xFF, 0xFFFF};
        for (const Field &field : fields()) {
            QVector<int> past;
            if (field.allowed[0] > 0)
                past << field.allowed[0] - 1;
            if (field.allowed[1] < top[field.width])
                past << field.allowed[1] + 1;
            if (field.either && field.allowed[1] - field.allowed[0] > 1)
                past << field.allowed[0] + 1 << field.allowed[1] - 1;
            for (int value : past)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(field.name).arg(value)))
                    << field.offset << field.width << value;
        }
    }
    void fieldPastItsRangeIsRefused()
    {
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(int, value);
        QByteArray file = FakeProtocol::defaultImage();
        put(file, Field{QString(), offset, width, {}}, value);
        AllData::unpackParameters(TestSupport::startBlob());
        const QByteArray before = AllData::packParameters();
        AllData::ParameterFileData = "stale";

        QVERIFY(!load(file));

        QVERIFY(AllData::ParameterFileData.isEmpty());
        QCOMPARE(hex(AllData::packParameters()), hex(before));
    }

    // Every file the editor writes loads again: the store at start, the store holding the
    // device's own image (as after a user-mode recall), and files with every field at the
    // one or the other end of what it takes.
    void savedFileLoadsAgain_data()
    {
        QTest::addColumn<QByteArray>("image");
        QByteArray low(AllData::BlobSize, '\0');
        QByteArray high(AllData::BlobSize, '\0');
        for (const Field &field : fields()) {
            put(low, field, field.allowed[0]);
            put(high, field, field.allowed[1]);
        }
        QTest::newRow("the start store") << TestSupport::startBlob();
        QTest::newRow("the device's image") << FakeProtocol::defaultImage();
        QTest::newRow("every field at its lowest") << low;
        QTest::newRow("every field at its highest") << high;
    }
    void savedFileLoadsAgain()
    {
        QFETCH(QByteArray, image);
        AllData::unpackParameters(image);
        const QByteArray saved = AllData::packParameters();
        m_start.restore();

        QVERIFY(load(saved));

        QCOMPARE(AllData::ParameterFileData, saved);
        QCOMPARE(hex(AllData::packParameters()), hex(saved));
    }
};

SONVERA_TEST_MAIN(ParameterFileTest)
#include "tst_parameterfile.moc"
