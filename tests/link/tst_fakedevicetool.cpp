/*
 * Runs the sonvera-fakedevice program as a child process and talks to it through the real link.
 * The program prints its terminal's path as its first line, and the test hands that path to the
 * link through SONVERA_SERIAL_PORTS. It then connects over serial and checks three answers against
 * the image the program serves, which is either its default image or a parameter file named on the
 * command line. A file of the wrong size makes the program exit with code 1 and a message on
 * stderr.
 */
#include "connect/communicationthread.h"
#include "data/protocol.h"
#include "support/fakedevice/fakedevicecore.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/testmain.h"

#include <QProcess>
#include <QTemporaryDir>

using TestSupport::bytes;
using TestSupport::hex;

// The sonvera-fakedevice program: it prints the path of its terminal, and the link
// finds the device there through SONVERA_SERIAL_PORTS.
class FakeDeviceToolTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes into the test's temporary directory and returns the file's path, or an empty string
    // if opening or the full write fails.
    QString writeFile(const QString &name, const QByteArray &contents)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return QString();
        return file.fileName();
    }

private slots:
    // Runs after every test, including failed ones, so no open link or port variable carries into
    // the next test.
    void cleanup()
    {
        LinkKit::close();
        qunsetenv("SONVERA_SERIAL_PORTS");
    }

    void serves_data()
    {
        QTest::addColumn<QByteArray>("image"); // empty: no parameter file
        // Bytes 255, 254, ... differ from their neighbours, so a shifted or misplaced byte changes
        // the comparison.
        QByteArray image(FakeProtocol::ImageSize, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(255 - i);
        QTest::newRow("start image") << QByteArray();
        QTest::newRow("parameter file") << image;
    }

    void serves()
    {
        QFETCH(QByteArray, image);
        QStringList arguments{QStringLiteral("-q")};
        if (!image.isEmpty())
            arguments << writeFile(QStringLiteral("device.nb"), image);
        else
            image = FakeProtocol::defaultImage();

        QProcess tool;
        tool.start(QStringLiteral(SONVERA_FAKEDEVICE_PROGRAM), arguments);
        QVERIFY(tool.waitForStarted(3000));
        // The first line the program prints is the terminal path, so reading waits for a whole
        // line.
        QVERIFY(LinkKit::waitUntil([&] { return tool.canReadLine(); }, 3000));
        const QString path = QString::fromLocal8Bit(tool.readLine()).trimmed();
        QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path));

        LinkKit::Recorder recorder;
        qputenv("SONVERA_SERIAL_PORTS", path.toLocal8Bit());
        LinkKit::init(LinkType::Serial);
        QVERIFY(LinkKit::waitUntil([&] { return !recorder.codes.isEmpty(); }, 3000));
        // Exactly one status code is expected: serial connected, with no failure before it.
        QCOMPARE(recorder.codes, QVector<int>{CheckoutCode::SerialConnected});

        LinkKit::write(LinkKit::connectionOpen());
        LinkKit::write(LinkKit::readBlock(1));
        LinkKit::write(LinkKit::recallMode(1));
        QVERIFY(LinkKit::waitUntil([&] { return recorder.answers.size() == 3; }, 3000));
        QCOMPARE(hex(recorder.answers.at(0).left(4)), QStringLiteral("35 82 01 7F"));
        // The block 1 answer is "10 01" followed by the image's first 88 bytes, 90 bytes in all.
        QCOMPARE(hex(recorder.answers.at(1).left(90)), hex(bytes("10 01") + image.left(88)));
        // The recall answer is a four-byte header followed by the whole image: 4 + 213 = 217
        // bytes.
        QCOMPARE(hex(recorder.answers.at(2).left(217)), hex(bytes("35 82 09 01") + image));

        LinkKit::close();
        // The link is closed first; terminate() must then end the program normally with exit code
        // 0.
        tool.terminate();
        QVERIFY(tool.waitForFinished(3000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
    }

    void refusesABadFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // One byte short of and one byte past the 213 bytes that the error message names.
        QTest::newRow("too short") << QByteArray(212, '\0');
        QTest::newRow("too long") << QByteArray(214, '\0');
    }

    void refusesABadFile()
    {
        QFETCH(QByteArray, contents);
        QProcess tool;
        tool.start(QStringLiteral(SONVERA_FAKEDEVICE_PROGRAM), {writeFile(QStringLiteral("bad.nb"), contents)});
        QVERIFY(tool.waitForFinished(3000));
        QCOMPARE(tool.exitCode(), 1);
        // Nothing is printed on stdout, not even the terminal path.
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        QVERIFY(tool.readAllStandardError().contains("not 213"));
    }
};

SONVERA_TEST_MAIN(FakeDeviceToolTest)
#include "tst_fakedevicetool.moc"
