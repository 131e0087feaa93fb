/*
 * Checks the translation catalogues in two ways. First, it runs lupdate over the source tree into
 * a temporary .ts file, reads each message's context, source and comment, and lists every message
 * the loaded English catalogue cannot translate. Second, a data-driven test takes each row of
 * quotedTexts() and checks what the English and Chinese catalogues show for its source, using the
 * source itself where a catalogue has no entry. initTestCase loads both catalogues once, before
 * either test runs.
 */
#include "catalogue_texts.h"
#include "support/sourcetree.h"
#include "support/testmain.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

// The English catalogue is complete: every translatable text of the program's sources
// and forms (as lupdate finds them) has a finished English translation. Texts whose
// source is already English are listed too, with themselves as translation, so the
// rule has no exceptions. The Chinese catalogue holds only the texts it changes (the
// English sources); the traditional-Chinese one is checked for loading only.
namespace {

// One message of a .ts file. The catalogue looks messages up by all three parts, so the comment is
// needed to find an entry.
struct Message
{
    QString context;
    QString source;
    QString comment;
};

// Streams the XML. A name element sets the context for the messages that follow, and a message
// element starts a new record with that context. Source and comment fill the record, and a
// translation element appends it, so the source and comment must come before the translation. If
// the file cannot be opened, the result is empty and error is set. If the XML is bad, the messages
// read so far are returned and error is set.
QVector<Message> readMessages(const QString &tsFile, QString *error)
{
    QVector<Message> messages;
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            current = Message{context, QString(), QString()};
        else if (xml.name() == QLatin1String("source"))
            current.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            current.comment = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            messages.append(current);
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// What a catalogue shows for a text: its translation, or the source where it has none.
QString shown(const QTranslator &catalogue, const char *context, const char *source)
{
    const QString text = catalogue.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

// Turns line breaks into a backslash-n so that multi-line texts stay on one line in row names and
// failure output.
QString visible(QString text)
{
    return text.replace('\n', QLatin1String("\\n"));
}

} // namespace

class CatalogueTest : public QObject
{
    Q_OBJECT
    QTranslator m_english;
    QTranslator m_chinese;

private slots:
    // A failed load here stops the whole test, since every check depends on the catalogues.
    void initTestCase()
    {
        QVERIFY(m_english.load(QStringLiteral(":/language/en.qm")));
        QVERIFY(m_chinese.load(QStringLiteral(":/language/ch.qm")));
    }

    void everyTextHasAnEnglishTranslation()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // The temporary file holds only the current messages, without locations or obsolete
        // entries. Merged channels let the failure check below print lupdate's errors along with
        // its output.
        lupdate.start(TestSupport::lupdateProgram(),
                      {"-silent", "-locations", "none", "-no-obsolete", TestSupport::sourceDir() + "/src",
                       "-ts", extracted});
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(TestSupport::lupdateProgram() + ": " + lupdate.errorString()));
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());

        QString error;
        const QVector<Message> messages = readMessages(extracted, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Without this check, an empty scan would pass the missing check with nothing tested.
        QVERIFY2(!messages.isEmpty(), "lupdate found no texts in the sources");

        QStringList missing;
        for (const Message &m : messages) {
            const QByteArray context = m.context.toUtf8();
            const QByteArray source = m.source.toUtf8();
            const QByteArray comment = m.comment.toUtf8();
            // A null comment stands for a message without disambiguation. Passing an empty string
            // instead would name a different key.
            if (m_english.translate(context, source, comment.isEmpty() ? nullptr : comment.constData()).isEmpty())
                missing << QStringLiteral("%1: \"%2\"").arg(m.context, visible(m.source));
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable("en.ts has no finished translation for:\n" + missing.join('\n')));
    }

    void quotedTexts_data()
    {
        QTest::addColumn<int>("row");
        const QVector<QuotedText> &texts = ::quotedTexts();
        for (int i = 0; i < texts.size(); ++i) {
            // The leading index keeps data tags distinct where two rows share a context and
            // English text.
            const QString name = QStringLiteral("%1 %2: %3").arg(i).arg(texts[i].context, visible(texts[i].english));
            QTest::newRow(name.toUtf8().constData()) << i;
        }
    }
    void quotedTexts()
    {
        QFETCH(int, row);
        const QuotedText &t = ::quotedTexts().at(row);
        QCOMPARE(visible(shown(m_english, t.context, t.source)), visible(QString::fromUtf8(t.english)));
        QCOMPARE(visible(shown(m_chinese, t.context, t.source)), visible(QString::fromUtf8(t.chinese)));
    }
};

SONVERA_TEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
