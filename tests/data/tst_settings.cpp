#include "data/alldata.h"
#include "support/childrun.h"
#include "support/filefaults.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>
#include <sys/sysmacros.h>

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

    // A settings file under a name as long as the folder takes is written like any other,
    // new or over an old one, and nothing is left beside it.
    void longestNameIsWritten_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("a new file") << false;
        QTest::newRow("over an old file") << true;
    }
    void longestNameIsWritten()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = QString(251, QLatin1Char('u')) + QStringLiteral(".ini");
        const QString file = dir.filePath(name);
        if (existing)
            writeFile(file, "[config]\nlanguage=0\n\n[other]\nnote=kept\n");

        QVERIFY(AllData::writeConfig(file, QStringLiteral("language"), QStringLiteral("1")));

        QString value;
        QVERIFY(AllData::readConfig(file, QStringLiteral("language"), value));
        QCOMPARE(value, QStringLiteral("1"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
    }

    // A regular file in place of the directory makes the write impossible, also as root.
    void failedWriteIsReported()
    {
        writeFile(path(QStringLiteral("afile")), "x");
        QVERIFY(!AllData::writeConfig(path(QStringLiteral("afile/user.ini")), QStringLiteral("language"),
                                      QStringLiteral("1")));
    }

    // On a disk that fills up the settings file is never lost: either the value is written
    // and everything else kept, or the failure is reported and the old file keeps every
    // byte. Nothing is left beside it.
    void failingDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("fullFilesystem"); // else a file size limit fails the write
        QTest::addColumn<int>("freePages");
        QTest::addColumn<bool>("mayWrite"); // there may be room for the new file
        QTest::newRow("full filesystem") << true << 0 << false;
        // Room for one small file: the settings' lock file, or the new file itself.
        QTest::newRow("full filesystem, one page free") << true << 1 << true;
        // Room for the lock file, not for the settings.
        QTest::newRow("file size limit") << false << 0 << false;
    }
    void failingDiskKeepsTheOldFile()
    {
        QFETCH(bool, fullFilesystem);
        QFETCH(int, freePages);
        QFETCH(bool, mayWrite);
        QTemporaryDir tempDir;
        QVERIFY(tempDir.isValid());
        std::unique_ptr<FileFaults::SmallFilesystem> small;
        QString dir = tempDir.path();
        if (fullFilesystem) {
            small.reset(new FileFaults::SmallFilesystem(64));
            if (!small->isMounted())
                QSKIP(qPrintable(QStringLiteral("no small filesystem to fill: ") + small->skipReason()));
            dir = small->path();
        }
        const QString file = dir + QStringLiteral("/user.ini");
        const QByteArray note(200, 'a');
        const QByteArray old = "[config]\nlanguage=0\n\n[other]\nnote=" + note + "\n";
        writeFile(file, old);
        if (fullFilesystem)
            QVERIFY(small->fill(QStringLiteral("fill"), freePages));
        const QStringList before = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);

        bool written = true;
        {
            std::unique_ptr<FileFaults::FileSizeLimit> limit;
            if (!fullFilesystem) {
                limit.reset(new FileFaults::FileSizeLimit(150));
                QVERIFY(limit->isSet());
            }
            written = AllData::writeConfig(file, QStringLiteral("language"), QStringLiteral("1"));
        }

        QVERIFY(mayWrite || !written);
        if (written) {
            QString value;
            QVERIFY(AllData::readConfig(file, QStringLiteral("language"), value));
            QCOMPARE(value, QStringLiteral("1"));
            const QSettings settings(file, QSettings::IniFormat);
            QCOMPARE(settings.value(QStringLiteral("other/note")).toByteArray(), note);
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
    }

    // A share that reports its error only at fsync or close (over quota) loses what was
    // written: the write is reported as failed and the old file keeps every byte, with
    // nothing left beside it. The last row loses only QSettings' own write of the copy
    // the value is set on, which goes through an unnamed temporary file (O_TMPFILE, shown
    // as "#<inode> (deleted)"): the copy is read back before it replaces the file. The
    // fault holds in a child process.
    void lateFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("names"); // the files whose call fails; empty: all
        QTest::newRow("fsync fails") << int(FileFaults::LateFailure::Sync) << QString();
        QTest::newRow("close fails") << int(FileFaults::LateFailure::Close) << QString();
        QTest::newRow("the copy's settings write is lost") << int(FileFaults::LateFailure::Sync)
                                                           << QStringLiteral("#*");
    }
    void lateFailureKeepsTheOldFile()
    {
        QFETCH(int, call);
        QFETCH(QString, names);
        if (FileFaults::LateFailure::isChild()) {
            QVERIFY(!AllData::writeConfig(FileFaults::LateFailure::dir() + QStringLiteral("/user.ini"),
                                          QStringLiteral("language"), QStringLiteral("1")));
            return;
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("user.ini"));
        const QByteArray old = "[config]\nlanguage=0\n\n[other]\nnote=kept\n";
        writeFile(file, old);

        QString output;
        QVERIFY2(FileFaults::LateFailure::run(dir.path(), FileFaults::LateFailure::Call(call), names, &output),
                 qPrintable(output));

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"user.ini"});
    }

    // The copy the value is set on lies beside the file: a temporary directory that cannot
    // be written to does not stop the write. (TMPDIR names a file: Qt takes the path of a
    // missing directory for empty, and so the root directory.)
    void writeNeedsNoTemporaryDirectory()
    {
        const QString file = path(QStringLiteral("tmpless/user.ini"));
        const QString notADirectory = path(QStringLiteral("not a directory"));
        writeFile(notADirectory, "x");
        const QByteArray savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(notADirectory));
        const bool written = AllData::writeConfig(file, QStringLiteral("language"), QStringLiteral("1"));
        qputenv("TMPDIR", savedTmp);
        if (savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        QVERIFY(written);
        QString value;
        QVERIFY(AllData::readConfig(file, QStringLiteral("language"), value));
        QCOMPARE(value, QStringLiteral("1"));
        QCOMPARE(QDir(path(QStringLiteral("tmpless"))).entryList(QDir::Files | QDir::Hidden), QStringList{"user.ini"});
    }

    // A settings file the user may write in a folder that takes no new file from the
    // user (another user's folder, a sticky folder holding another user's file that
    // everyone may write) takes the value: it is rewritten in place and stays the only
    // file there. Written in a child that drops to an unprivileged user.
    void writeWhereTheFolderTakesNoNewFile_data()
    {
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<bool>("fileMine");
        QTest::addColumn<uint>("fileMode");
        QTest::newRow("another user's folder, my file") << 0755u << true << 0644u;
        QTest::newRow("sticky shared folder, another user's file open to all") << 01777u << false << 0666u;
    }
    void writeWhereTheFolderTakesNoNewFile()
    {
        QFETCH(uint, folderMode);
        QFETCH(bool, fileMine);
        QFETCH(uint, fileMode);
        const QString key = QStringLiteral("language");
        if (ChildRun::inChild()) {
            QVERIFY(ChildRun::dropTo(ChildRun::UnprivilegedUser, ChildRun::UnprivilegedGroup));
            QVERIFY(AllData::writeConfig(qEnvironmentVariable("SONVERA_SETTINGS_PATH"), key, QStringLiteral("1")));
            return;
        }
        if (!ChildRun::mayChangeUser())
            QSKIP("the write runs as another user, which only root can set up");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString folder = dir.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(folder));
        const QString file = folder + QStringLiteral("/user.ini");
        writeFile(file, "[config]\nlanguage=0\nother=kept\n");
        const QByteArray name = QFile::encodeName(file);
        const uint user = ChildRun::UnprivilegedUser;
        QCOMPARE(::chown(name.constData(), fileMine ? user : 0, fileMine ? ChildRun::UnprivilegedGroup : 0), 0);
        QCOMPARE(::chmod(name.constData(), fileMode), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
        struct stat before {};
        QCOMPARE(::stat(name.constData(), &before), 0);

        ChildRun::run({{QStringLiteral("SONVERA_SETTINGS_PATH"), file}});
        if (QTest::currentTestFailed())
            return;

        QString value;
        QVERIFY(AllData::readConfig(file, key, value));
        QCOMPARE(value, QStringLiteral("1"));
        QVERIFY(AllData::readConfig(file, QStringLiteral("other"), value));
        QCOMPARE(value, QStringLiteral("kept"));
        struct stat after {};
        QCOMPARE(::stat(name.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, fileMine ? uid_t(user) : uid_t(0));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"user.ini"});
    }

    // Only a regular file of a settings file's size is read or replaced: a pipe, a device
    // or a huge file in its place neither blocks, nor is read without end, nor is
    // replaced. Reading finds no value there; writing fails.
    void specialFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a named pipe") << "pipe link";
        QTest::newRow("link to a zero device") << "zero link";
        QTest::newRow("directory") << "directory";
        QTest::newRow("a file of 2 MiB") << "huge";
    }
    void specialFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("user.ini"));
        QString pipe;
        if (kind == "pipe" || kind == "pipe link") {
            pipe = kind == "pipe" ? file : dir.filePath(QStringLiteral("pipe"));
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            if (pipe != file)
                QVERIFY(QFile::link(pipe, file));
        } else if (kind == "zero link") {
            // A zero device of the test's own: the system's is never put at risk.
            const QString zero = dir.filePath(QStringLiteral("zero"));
            if (::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
                QSKIP("no device node can be made here (needs CAP_MKNOD)");
            QVERIFY(QFile::link(zero, file));
        } else if (kind == "directory") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("user.ini")));
        } else {
            writeFile(file, "[config]\nlanguage=2\n" + QByteArray(2 << 20, ' '));
        }
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        const QFileInfo info(file);
        std::unique_ptr<FileFaults::PipeWatchdog> watchdog;
        if (!pipe.isEmpty())
            watchdog.reset(new FileFaults::PipeWatchdog(pipe));

        QString value = QStringLiteral("stale");
        QVERIFY(AllData::readConfig(file, QStringLiteral("language"), value));
        QCOMPARE(value, QString());
        QVERIFY(!AllData::writeConfig(file, QStringLiteral("language"), QStringLiteral("1")));

        if (watchdog)
            QVERIFY(!watchdog->readerSeen());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
        const QFileInfo after(file);
        QCOMPARE(after.isSymLink(), info.isSymLink());
        QCOMPARE(after.isDir(), info.isDir());
        QCOMPARE(after.size(), info.size());
        if (kind == "zero link") {
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
            QVERIFY(S_ISCHR(status.st_mode));
        }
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
