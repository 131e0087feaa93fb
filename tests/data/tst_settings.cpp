#include "data/alldata.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class SettingsTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void readConfig_data()
    {
        QTest::addColumn<QByteArray>("fileContent"); // empty: no file
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("value");
        QTest::newRow("no config group") << QByteArray("[other]\nlanguage=2\n") << "a.ini"
                                         << "language" << true << "";
        QTest::newRow("value present") << QByteArray("[config]\nlanguage=2\n") << "b.ini"
                                       << "language" << true << "2";
        QTest::newRow("missing file") << QByteArray() << "missing.ini" << "language" << true << "";
        QTest::newRow("missing key") << QByteArray("[config]\nother=1\n") << "c.ini" << "language" << true << "";
        QTest::newRow("empty file name") << QByteArray() << "" << "language" << false << "";
        QTest::newRow("empty key") << QByteArray("[config]\nlanguage=2\n") << "d.ini" << "" << false << "";
    }
    void readConfig()
    {
        QFETCH(QByteArray, fileContent);
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(bool, result);
        QFETCH(QString, value);
        const QString filePath = file.isEmpty() ? QString() : path(file);
        if (!fileContent.isEmpty())
            writeFile(filePath, fileContent);
        QString read = QStringLiteral("stale");
        QCOMPARE(AllData::readConfig(filePath, key, read), result);
        QCOMPARE(read, value);
    }

    void writeThenRead()
    {
        const QString file = path(QStringLiteral("translations/user.ini"));
        QVERIFY(AllData::writeConfig(file, QStringLiteral("language"), QStringLiteral("1")));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("[config]"));
        QVERIFY(text.contains("language=1"));
        QString value;
        QVERIFY(AllData::readConfig(file, QStringLiteral("language"), value));
        QCOMPARE(value, QStringLiteral("1"));
        // On disk, not only in the settings cache of this process.
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY2(written.readAll().contains("language=1"), qPrintable(file));
    }

    void writeRefusesEmptyNames()
    {
        QVERIFY(!AllData::writeConfig(QString(), QStringLiteral("language"), QStringLiteral("1")));
        QVERIFY(!AllData::writeConfig(path(QStringLiteral("e.ini")), QString(), QStringLiteral("1")));
        QVERIFY(!QFile::exists(path(QStringLiteral("e.ini"))));
    }

    // QSettings reports a format error for a file it cannot parse, yet rewrites it with
    // the new value: the write succeeded.
    void malformedFileTakesTheValue()
    {
        const QString file = path(QStringLiteral("malformed.ini"));
        writeFile(file, "[config\nlanguage=0\n");
        QVERIFY(AllData::writeConfig(file, QStringLiteral("language"), QStringLiteral("1")));
        QString value;
        QVERIFY(AllData::readConfig(file, QStringLiteral("language"), value));
        QCOMPARE(value, QStringLiteral("1"));
    }

    // A regular file in place of the directory makes the write impossible, also as root.
    void failedWriteIsReported()
    {
        writeFile(path(QStringLiteral("afile")), "x");
        QVERIFY(!AllData::writeConfig(path(QStringLiteral("afile/user.ini")), QStringLiteral("language"),
                                      QStringLiteral("1")));
    }

    void openExistingForSaveStartsEmpty()
    {
        const QString file = path(QStringLiteral("save.nb"));
        writeFile(file, QByteArray(500, 'x'));
        std::unique_ptr<QFile> f(AllData::openDataFile(file, true));
        QVERIFY(f);
        QVERIFY(f->isOpen());
        QCOMPARE(f->size(), qint64(0));
        f->write(QByteArray(213, 'y'));
        f->close();
        QCOMPARE(QFileInfo(file).size(), qint64(213));
    }

    void openExistingForLoadKeepsContent()
    {
        const QString file = path(QStringLiteral("load.nb"));
        writeFile(file, "abcdef");
        std::unique_ptr<QFile> f(AllData::openDataFile(file, false));
        QVERIFY(f->isOpen());
        QCOMPARE(f->pos(), qint64(0));
        QCOMPARE(f->readAll(), QByteArray("abcdef"));
    }

    void openMissingCreatesAnEmptyFile()
    {
        const QString file = path(QStringLiteral("new.nb"));
        std::unique_ptr<QFile> f(AllData::openDataFile(file, false));
        QVERIFY(f->isOpen());
        QVERIFY(QFile::exists(file));
        QCOMPARE(f->size(), qint64(0));
    }

    void unopenableFileIsReturnedClosed()
    {
        std::unique_ptr<QFile> f(AllData::openDataFile(path(QStringLiteral("nodir/x.nb")), true));
        QVERIFY(f);
        QVERIFY(!f->isOpen());
    }
};

SONVERA_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
