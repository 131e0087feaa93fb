#include "data/alldata.h"
#include "data/parameterfile.h"
#include "support/blobfields.h"
#include "support/fakedevice/fakedevicecore.h"
#include "support/hex.h"
#include "support/startblob.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QBuffer>

#include <algorithm>

using TestSupport::BlobField;
using TestSupport::hex;
using TestSupport::asWritten;

namespace {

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

    // The store keeps every value a field's bytes can carry: gains as tenths of a dB,
    // Q as tenths, frequency codes as Hz, page values as they come. So a file with any
    // one field at the ends of its control, just past them or at the ends of its bytes
    // is taken, and the store it gives packs back into the same bytes.
    void anyFieldValueLoads_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        const QVector<BlobField> &fields = TestSupport::blobFields();
        for (int f = 0; f < fields.size(); ++f) {
            const BlobField &field = fields[f];
            QVector<int> values{0, field.low, field.high, field.top()};
            if (field.low > 0)
                values << field.low - 1;
            if (field.high < field.top())
                values << field.high + 1;
            if (field.either && field.high - field.low > 1)
                values << field.low + 1 << field.high - 1;
            std::sort(values.begin(), values.end());
            values.erase(std::unique(values.begin(), values.end()), values.end());
            for (int value : values)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(field.name).arg(value))) << f << value;
        }
    }
    void anyFieldValueLoads()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        QByteArray file = FakeProtocol::defaultImage();
        TestSupport::putField(file, TestSupport::blobFields().at(field), value);
        AllData::ParameterFileData = "stale";

        QVERIFY(load(file));

        QCOMPARE(AllData::ParameterFileData, file);
        QCOMPARE(hex(AllData::packParameters()), hex(file));
        QVERIFY2(TestSupport::imageDifferences(file).isEmpty(),
                 qPrintable(TestSupport::imageDifferences(file).join("; ")));
    }

    // The bytes no field holds are ignored: the file is taken, whatever they hold, and
    // the store gets the fields alone.
    void unheldBytesAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("fill");
        QTest::newRow("5A") << QByteArray("\x5A");
        QTest::newRow("FF") << QByteArray("\xFF");
        QTest::newRow("counting") << QByteArray();
    }
    void unheldBytesAreIgnored()
    {
        QFETCH(QByteArray, fill);
        QByteArray file = FakeProtocol::defaultImage();
        for (int i = 0; i < file.size(); ++i) {
            if (TestSupport::isUnheldByte(i))
                file[i] = fill.isEmpty() ? char(i) : fill.at(0);
        }

        QVERIFY(load(file));

        QCOMPARE(hex(AllData::packParameters()), hex(asWritten(file)));
    }

    // Every file the editor writes loads again: the store at start, the store holding the
    // device's own image (as after a user-mode recall), and files with every field at the
    // one or the other end of its control or of its bytes.
    void savedFileLoadsAgain_data()
    {
        QTest::addColumn<QByteArray>("image");
        QByteArray low(AllData::BlobSize, '\0');
        QByteArray high(AllData::BlobSize, '\0');
        QByteArray top(AllData::BlobSize, '\0');
        for (const BlobField &field : TestSupport::blobFields()) {
            TestSupport::putField(low, field, field.low);
            TestSupport::putField(high, field, field.high);
            TestSupport::putField(top, field, field.top());
        }
        QTest::newRow("the start store") << TestSupport::startBlob();
        QTest::newRow("the device's image") << FakeProtocol::defaultImage();
        QTest::newRow("every field at its lowest") << low;
        QTest::newRow("every field at its highest") << high;
        QTest::newRow("every field at the top of its bytes") << top;
        QTest::newRow("every byte zero") << QByteArray(AllData::BlobSize, '\0');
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

    // A refused file changes nothing. Each is a file the store takes but for its own
    // fault, so that nothing else in it could have refused it.
    void wrongSizeIsRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = FakeProtocol::defaultImage();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("212 bytes") << good.left(212);
        QTest::newRow("214 bytes") << good + '\0';
        QTest::newRow("two files") << good + good;
    }
    void wrongSizeIsRefused()
    {
        QFETCH(QByteArray, file);
        // The file's own fault alone: cut or filled to 213 bytes from a good file, it loads.
        QByteArray fitted = file.left(AllData::BlobSize);
        fitted += FakeProtocol::defaultImage().mid(fitted.size());
        QVERIFY(load(fitted));
        m_start.restore();
        AllData::unpackParameters(TestSupport::startBlob());
        const QByteArray before = AllData::packParameters();
        AllData::ParameterFileData = "stale";

        QVERIFY(!load(file));

        QVERIFY(AllData::ParameterFileData.isEmpty());
        QCOMPARE(hex(AllData::packParameters()), hex(before));
    }
};

SONVERA_TEST_MAIN(ParameterFileTest)
#include "tst_parameterfile.moc"
