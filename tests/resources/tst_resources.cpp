#include "data/alldata.h"
#include "support/sourcetree.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

namespace {

// Every image of the collection with its pixel size (for the icon: its largest image).
const QMap<QString, QSize> &imageSizes()
{
    static const QMap<QString, QSize> sizes = {
        {"Title.png", {4584, 122}},          {"white_min.png", {12, 12}},
        {"white_max.png", {12, 12}},         {"white_close.png", {12, 12}},
        {"white_restore.png", {12, 12}},     {"0329.ico", {256, 256}},
        {"Logo.png", {540, 102}},            {"Putton_left.png", {323, 243}},
        {"Putton_Middle.png", {320, 243}},   {"Putton_right.png", {323, 243}},
        {"Putton_ON.png", {334, 252}},       {"connect_close.png", {282, 95}},
        {"connect_open.png", {305, 102}},    {"Backgroud_connect.png", {642, 257}},
        {"error1.png", {256, 256}},          {"devices1.png", {512, 512}},
        {"ModeButton_ON.png", {212, 177}},   {"ModeButton_OFF.png", {206, 170}},
        {"EDIT_ON.png", {396, 72}},          {"EDIT_OFF.png", {396, 72}},
        {"ButtonBackgroud.png", {3840, 698}}, {"Modeback.png", {1260, 1419}},
        {"down_white.png", {744, 442}},      {"encore.png", {220, 226}},
        {"Button.png", {800, 475}},          {"true.png", {61, 61}},
        {"false.png", {69, 68}},             {"SliderBackGroud.png", {183, 398}},
        {"witeline.png", {674, 10}},         {"7.png", {439, 142}},
        {"8.png", {351, 459}},               {"9.png", {489, 237}},
        {"10.png", {3840, 674}},             {"111111.png", {2060, 565}},
        {"left.png", {1165, 565}},           {"middle.png", {1297, 564}},
        {"right.png", {639, 836}},           {"MICleft.png", {532, 186}},
        {"MICright.png", {483, 169}},
    };
    return sizes;
}

const QString kImagePrefix = QStringLiteral(":/Image/img/");

// Paths that the sources name but that must stay absent: the on/off switch's default
// state images, so that its image look draws nothing until images are set.
const QSet<QString> kAbsentOnPurpose = {QStringLiteral(":/image/btncheckoff1.png"),
                                        QStringLiteral(":/image/btncheckon1.png")};

// The largest image a file holds (icons hold several), or an invalid size.
QSize largestImage(const QString &path)
{
    QImageReader reader(path);
    QSize largest;
    const int count = qMax(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            return QSize();
        const QImage image = reader.read();
        if (image.isNull())
            return QSize();
        if (image.width() * image.height() > largest.width() * largest.height())
            largest = image.size();
    }
    return largest;
}

// Every resource path (":/...") that a source, form or style sheet of the project
// names, with the files that name it.
QMap<QString, QStringList> namedResourcePaths()
{
    QMap<QString, QStringList> paths;
    const QRegularExpression pattern(QStringLiteral(":/[A-Za-z0-9_]+(?:/[A-Za-z0-9_.-]+)+"));
    const QStringList filters = {"*.cpp", "*.h", "*.ui", "*.qss", "*.css"};
    for (const char *dir : {"src", "resources"}) {
        QDirIterator it(TestSupport::sourceDir() + '/' + dir, filters, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto match = pattern.globalMatch(text);
            while (match.hasNext())
                paths[match.next().captured(0)].append(QDir(TestSupport::sourceDir()).relativeFilePath(file.fileName()));
        }
    }
    return paths;
}

constexpr uint kIconGlyphs[] = {0xE614, 0xE73C, 0xE67B};

} // namespace

class ResourcesTest : public QObject
{
    Q_OBJECT
    TestSupport::StoreSnapshot m_start;

private slots:
    void cleanup() { m_start.restore(); }

    void imagesHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (auto it = imageSizes().cbegin(); it != imageSizes().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }
    void imagesHaveTheirSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QVERIFY2(QFile::exists(kImagePrefix + name), "missing from the collection");
        QCOMPARE(largestImage(kImagePrefix + name), size);
    }

    // A misspelt path in a style sheet fails silently at run time; catch it here.
    void everyNamedResourceExists()
    {
        const QMap<QString, QStringList> paths = namedResourcePaths();
        QVERIFY2(paths.contains(":/form/form/iconfont.ttf"), "the scan found none of the known paths");
        QStringList faults;
        for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
            const QString &path = it.key();
            const QString where = it.value().join(", ");
            if (kAbsentOnPurpose.contains(path)) {
                if (QFile::exists(path))
                    faults << path + " (named in " + where + ") must not be in the collection";
                continue;
            }
            if (!QFile::exists(path))
                faults << path + " (named in " + where + ") is not in the collection";
            else if (path.startsWith(kImagePrefix) && !imageSizes().contains(path.mid(kImagePrefix.size())))
                faults << path + " (named in " + where + ") has no size in this test's table";
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Every look-up of an image by its path (the style sheets make thousands at start)
    // builds a cache key from the file's time; a file without one spares the conversion
    // to local time, which costs system calls each time.
    void collectionFilesCarryNoTime()
    {
        QStringList timed;
        int files = 0;
        for (const char *dir : {":/Image", ":/form", ":/language"}) {
            QDirIterator it(QString::fromLatin1(dir), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                ++files;
                if (QFileInfo(path).lastModified().isValid())
                    timed << path;
            }
        }
        QVERIFY(files > 30);
        QVERIFY2(timed.isEmpty(), qPrintable(timed.join(", ")));
    }

    void logoIconHoldsSixSizes()
    {
        QImageReader reader(kImagePrefix + "0329.ico");
        QCOMPARE(reader.imageCount(), 6);
        QSet<int> sides;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QVERIFY(image.hasAlphaChannel());
            sides.insert(image.width());
        }
        QCOMPARE(sides, (QSet<int>{256, 128, 64, 48, 32, 16}));
    }

    void catalogueFilesAreInTheCollection_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *lang : {"ch", "en", "ft"})
            QTest::newRow(lang) << QStringLiteral(":/language/%1.qm").arg(lang);
    }
    void catalogueFilesAreInTheCollection()
    {
        QFETCH(QString, path);
        QTranslator translator;
        QVERIFY(translator.load(path));
        QVERIFY(!translator.isEmpty());
    }

    // The buttons that show the icon glyphs get them from this font, not from a fallback.
    void iconFontCarriesTheButtonGlyphs()
    {
        AllData::IconFont = QFont();
        AllData::initDefaults();
        QCOMPARE(QFontInfo(AllData::IconFont).family(), AllData::IconFont.family());

        QFile file(QStringLiteral(":/form/form/iconfont.ttf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qreal em = 64;
        const QRawFont raw(file.readAll(), em);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), AllData::IconFont.family());

        QSet<quint32> glyphs;
        for (uint code : kIconGlyphs) {
            const QString where = QString::number(code, 16).toUpper();
            QVERIFY2(raw.supportsCharacter(code), qPrintable("U+" + where));
            const QString text = QString::fromUcs4(&code, 1);
            const QVector<quint32> index = raw.glyphIndexesForString(text);
            QCOMPARE(index.size(), 1);
            QVERIFY2(index[0] != 0, qPrintable("U+" + where + " maps to the missing-glyph box"));
            glyphs.insert(index[0]);
            // A real drawing that fits the line: not empty, not a dot, not clipped.
            const QRectF box = raw.pathForGlyph(index[0]).boundingRect();
            QVERIFY2(box.width() > em / 2 && box.height() > em / 2, qPrintable("U+" + where));
            QVERIFY2(box.top() >= -raw.ascent() && box.bottom() <= raw.descent(), qPrintable("U+" + where));
        }
        QCOMPARE(glyphs.size(), 3);
        // The check above means something: a code point the font lacks is reported as such.
        QVERIFY(!raw.supportsCharacter(uint(0xE000)));
    }
};

SONVERA_TEST_MAIN(ResourcesTest)
#include "tst_resources.moc"
