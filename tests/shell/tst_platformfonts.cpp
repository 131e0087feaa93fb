#include "shell/platformfonts.h"
#include "support/testmain.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

namespace {

// Every YaHei spelling is expected to resolve to this exact family name, and the comparisons are
// exact, so case and spacing matter.
const QString kCjk = QStringLiteral("WenQuanYi Micro Hei");

// The translations a compiled catalogue holds. A .qm file is a sequence of blocks
// (tag byte, 32-bit big-endian length, data); the messages block is a sequence of
// tagged fields per message, the translations in UTF-16 big-endian.
QStringList catalogueTranslations(const QString &path, QString *error)
{
    // Whatever was collected before a failure is still returned, so callers must check error
    // rather than whether the list is empty.
    QStringList texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return texts;
    }
    const QByteArray data = file.readAll();
    const char magic[] = "\x3C\xB8\x64\x18\xCA\xEF\x9C\x95\xCD\x21\x1C\xBF\x60\xA1\xBD\xDD";
    // Any file that does not begin with these 16 bytes is rejected before any block is parsed.
    if (!data.startsWith(QByteArray(magic, 16))) {
        *error = QStringLiteral("not a catalogue");
        return texts;
    }
    // Reads four bytes at a byte offset, so every caller must first make sure four bytes remain;
    // the block loop guarantees this through its at + 5 bound.
    const auto u32 = [&data](int at) { return qFromBigEndian<quint32>(data.constData() + at); };
    int at = 16;
    // A block header is one tag byte plus a 4-byte length; trailing bytes too few to hold a header
    // are ignored without an error.
    while (at + 5 <= data.size()) {
        const quint8 tag = quint8(data[at]);
        const quint32 length = u32(at + 1);
        const int begin = at + 5;
        // The check compares unsigned values against the bytes remaining, so a huge length cannot
        // overflow begin + length; for example, with 100 bytes, begin 21 and length 80, 80 > 79
        // reports an error.
        if (length > quint32(data.size() - begin)) {
            *error = QStringLiteral("block runs past the end");
            return texts;
        }
        const int end = begin + int(length);
        // The cursor moves past the block before the tag test, so skipped blocks cost nothing
        // more.
        at = end;
        if (tag != 0x69) // messages
            continue;
        int p = begin;
        while (p < end) {
            const quint8 field = quint8(data[p++]);
            switch (field) {
            // This marker carries no payload, so the loop just reads the next field byte.
            case 1: // end of a message
                break;
            case 5: // obsolete 32-bit field
                p += 4;
                break;
            case 2: case 3: case 4: case 6: case 7: case 8: { // length-prefixed fields
                if (p + 4 > end) {
                    *error = QStringLiteral("truncated field");
                    return texts;
                }
                const quint32 size = u32(p);
                p += 4;
                // An all-ones size is taken as carrying no bytes, so nothing past the prefix is
                // read or skipped.
                if (size == 0xFFFFFFFFu)
                    break;
                if (size > quint32(end - p)) {
                    *error = QStringLiteral("field runs past its block");
                    return texts;
                }
                if (field == 3) {
                    // Each character is one big-endian UTF-16 unit, so size 6 yields 3 characters;
                    // an odd trailing byte is dropped here but still skipped below.
                    QString text(int(size / 2), Qt::Uninitialized);
                    for (int i = 0; i < text.size(); ++i)
                        text[i] = QChar(qFromBigEndian<quint16>(data.constData() + p + 2 * i));
                    texts << text;
                }
                p += int(size);
                break;
            }
            // Any field byte outside the listed cases stops the whole parse, because the length of
            // what follows is unknown.
            default:
                *error = QStringLiteral("unknown field %1").arg(field);
                return texts;
            }
        }
    }
    return texts;
}

bool hasHan(const QString &text)
{
    // Converting to UCS-4 first means a surrogate pair is classified by its full code point, not
    // by its halves.
    const QVector<uint> points = text.toUcs4();
    for (uint c : points) {
        if (QChar::script(c) == QChar::Script_Han)
            return true;
    }
    return false;
}

} // namespace

class PlatformFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void standIn_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("standIn");
        const QStringList here{"DejaVu Sans", "DejaVu Serif", kCjk, "WenQuanYi Micro Hei Mono"};
        // All four YaHei spellings, including the Chinese name and the lower-case "h", map to kCjk
        // when no YaHei is installed.
        for (const char *name : {"微软雅黑", "Microsoft YaHei", "Microsoft YaHei UI", "Microsoft Yahei"})
            QTest::newRow(qPrintable(QStringLiteral("here: %1").arg(name))) << here << name << kCjk;
        QTest::newRow("here: Segoe UI") << here << "Segoe UI" << "DejaVu Sans";
        QTest::newRow("here: not a Windows family") << here << "Arial" << "";
        QTest::newRow("here: an installed family") << here << "DejaVu Sans" << "";

        // An installed YaHei is never replaced; its Chinese name and the UI cut find it.
        const QStringList windows{"Microsoft YaHei", "Segoe UI", kCjk, "DejaVu Sans"};
        QTest::newRow("windows: Microsoft YaHei") << windows << "Microsoft YaHei" << "";
        QTest::newRow("windows: other spelling") << windows << "Microsoft Yahei" << "";
        QTest::newRow("windows: 微软雅黑") << windows << "微软雅黑" << "Microsoft YaHei";
        QTest::newRow("windows: YaHei UI") << windows << "Microsoft YaHei UI" << "Microsoft YaHei";
        QTest::newRow("windows: Segoe UI") << windows << "Segoe UI" << "";
        // The installed-family check ignores case, so "segoe ui" counts as Segoe UI being present.
        QTest::newRow("lower-case installed name") << QStringList{"segoe ui"} << "Segoe UI" << "";

        // Without kCjk, another installed CJK family is chosen; the "nothing suitable" rows show
        // that a serif-only list yields nothing.
        QTest::newRow("other CJK family") << QStringList{"Noto Sans CJK SC", "Liberation Sans"} << "Microsoft YaHei"
                                          << "Noto Sans CJK SC";
        QTest::newRow("other sans-serif") << QStringList{"Noto Sans CJK SC", "Liberation Sans"} << "Segoe UI"
                                          << "Liberation Sans";
        QTest::newRow("nothing suitable: YaHei") << QStringList{"DejaVu Serif"} << "Microsoft YaHei" << "";
        QTest::newRow("nothing suitable: Segoe UI") << QStringList{"DejaVu Serif"} << "Segoe UI" << "";
        QTest::newRow("no fonts at all") << QStringList() << "微软雅黑" << "";
    }
    void standIn()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, family);
        QFETCH(QString, standIn);
        // This overload depends only on the list passed in, never on the machine's fonts.
        QCOMPARE(PlatformFonts::standIn(installed, family), standIn);
    }

    // The test main has installed the stand-ins: each Windows family resolves to it,
    // and a second installation adds nothing.
    void familiesResolve_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("resolved");
        for (const char *name : {"微软雅黑", "Microsoft YaHei", "Microsoft YaHei UI", "Microsoft Yahei"})
            QTest::newRow(name) << name << kCjk;
        QTest::newRow("Segoe UI") << "Segoe UI" << "DejaVu Sans";
    }
    void familiesResolve()
    {
        QFETCH(QString, family);
        QFETCH(QString, resolved);
        QVERIFY2(QFontDatabase().families().contains(kCjk), "tools/deps.sh installs fonts-wqy-microhei");
        // The one-argument overload consults the real font database, unlike the rows above.
        QCOMPARE(PlatformFonts::standIn(family), resolved);
        // install() runs again after the test main's own call, so it must not add duplicates:
        // exactly one lower-case substitute is expected next.
        PlatformFonts::install();
        QCOMPARE(QFont::substitutes(family), QStringList{resolved.toLower()});
        QFont font(family);
        font.setPixelSize(15);
        // QFontInfo reports the family actually matched, not the one requested.
        QCOMPARE(QFontInfo(font).family(), resolved);
        // Style sheets name families the same way.
        QWidget widget;
        widget.setStyleSheet(QStringLiteral("font: 600 italic 11pt \"%1\";").arg(family));
        // ensurePolished applies the style sheet without showing the widget, so the weight, italic
        // and point size in it are resolved against the substitution.
        widget.ensurePolished();
        QCOMPARE(QFontInfo(widget.font()).family(), resolved);
    }

    // Every Chinese translation is drawn in the YaHei stand-in with no missing glyph.
    void chineseTextsHaveGlyphs_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::newRow("ch") << ":/language/ch.qm";
        QTest::newRow("ft") << ":/language/ft.qm";
    }
    void chineseTextsHaveGlyphs()
    {
        QFETCH(QString, catalogue);
        QString error;
        const QStringList texts = catalogueTranslations(catalogue, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Only texts with at least one Han character count, which guards against a catalogue that
        // parsed but holds nothing Chinese.
        const int chinese = int(std::count_if(texts.begin(), texts.end(), hasHan));
        QVERIFY2(chinese > 0, "the catalogue holds no Chinese translation");
        for (const char *family : {"Microsoft YaHei", "微软雅黑"}) {
            QFont font(QString::fromUtf8(family));
            font.setPixelSize(15);
            QCOMPARE(QFontInfo(font).family(), kCjk);
            const QFontMetrics metrics(font);
            // Coverage is checked two ways: inFontUcs4 asks the matched font, and QRawFont gives
            // the concrete font chosen for Simplified Chinese, whose family is checked as well.
            const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
            QVERIFY(raw.isValid());
            QCOMPARE(raw.familyName(), kCjk);
            QStringList missing;
            for (const QString &text : texts) {
                for (uint c : text.toUcs4()) {
                    // Control characters, such as line breaks inside translations, need no glyph.
                    if (QChar::category(c) == QChar::Other_Control)
                        continue;
                    if (!metrics.inFontUcs4(c) || !raw.supportsCharacter(c))
                        missing << QStringLiteral("U+%1 in \"%2\"").arg(c, 4, 16, QChar('0')).arg(text);
                }
            }
            // A character repeated within one text, or a text repeated in the catalogue, is
            // reported once.
            missing.removeDuplicates();
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
        }
    }
};

SONVERA_TEST_MAIN(PlatformFontsTest)
#include "tst_platformfonts.moc"
