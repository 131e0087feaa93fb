#include "promptfit_table.h"
#include "shell/promptdialog.h"
#include "support/testmain.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTranslator>

// Every prompt message, in every catalogue and at 96 and 100 dpi, is shown whole in the
// prompt's label: word-wrapped into its 291 x 41 area, at the 11-point pixel size when
// it fits there and otherwise at the largest smaller size that does (never below 9 px).
// Whether a text fits is judged by a label of the prompt's kind, not by the dialog's
// own measure. The message tables are in promptfit_<area>.cpp.
namespace {

const char *const kLanguages[] = {"en", "ch", "ft"};

QFont messageFont(int pixelSize)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(pixelSize);
    return font;
}

// Whether a word-wrapping plain-text label of the prompt's width shows the text whole.
bool labelShowsWhole(const QString &text, int pixelSize)
{
    QLabel label;
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setFont(messageFont(pixelSize));
    label.setText(text);
    const QSize area = PromptFit::LabelArea;
    const int width = QFontMetrics(label.font())
                          .boundingRect(QRect(0, 0, area.width(), 2000), Qt::TextWordWrap, text)
                          .width();
    return label.heightForWidth(area.width()) <= area.height() && width <= area.width();
}

QString visible(QString text)
{
    return text.replace('\n', QLatin1String("\\n"));
}

} // namespace

class PromptFitTest : public QObject
{
    Q_OBJECT
    QTranslator m_catalogues[3];

    QString shown(int language, const PromptFitText &row) const
    {
        const QString text = m_catalogues[language].translate(row.context, row.source);
        return text.isEmpty() ? QString::fromUtf8(row.source) : text;
    }

private slots:
    void initTestCase()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_catalogues[i].load(QStringLiteral(":/language/%1.qm").arg(kLanguages[i])));
        QCOMPARE(QFontInfo(messageFont(15)).family(), QStringLiteral("WenQuanYi Micro Hei"));
        QVERIFY(!promptFitTexts().isEmpty());
    }

    void messageFits_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("dpi");
        const QVector<PromptFitText> &texts = promptFitTexts();
        for (int i = 0; i < texts.size(); ++i) {
            for (int language = 0; language < 3; ++language) {
                for (int dpi : {96, 100}) {
                    const QString name = QStringLiteral("%1 %2 %3dpi: %4")
                                             .arg(i)
                                             .arg(kLanguages[language])
                                             .arg(dpi)
                                             .arg(visible(shown(language, texts[i])));
                    QTest::newRow(name.toUtf8().constData()) << i << language << dpi;
                }
            }
        }
    }
    void messageFits()
    {
        QFETCH(int, row);
        QFETCH(int, language);
        QFETCH(int, dpi);
        const QString text = shown(language, promptFitTexts().at(row));
        const int partSize = dpi * 11 / 72;
        const int size = PromptFit::pixelSize(messageFont(partSize), text, partSize);
        QVERIFY2(labelShowsWhole(text, size), qPrintable(QStringLiteral("cut at %1 px").arg(size)));
        if (labelShowsWhole(text, partSize))
            QCOMPARE(size, partSize);
        else
            QVERIFY2(size < partSize && !labelShowsWhole(text, size + 1),
                     qPrintable(QStringLiteral("%1 px is not the largest size that fits").arg(size)));
        QVERIFY(size >= PromptFit::MinimumPixelSize);

        // The dialog itself, at the screen's resolution.
        if (dpi != int(QGuiApplication::primaryScreen()->logicalDotsPerInch()))
            return;
        PromptDialog dialog(QStringLiteral("错误提示"), QStringLiteral("错误文本"), PromptType::Error);
        for (int type : {int(PromptType::Error), int(PromptType::Info), int(PromptType::Confirm)}) {
            dialog.setPrompt(QStringLiteral("t"), text, type);
            QLabel *label = dialog.findChild<QLabel *>(QStringLiteral("label"));
            QCOMPARE(label->font().pixelSize(), size);
            QCOMPARE(label->font().family(), QStringLiteral("Microsoft YaHei"));
            QCOMPARE(label->size(), PromptFit::LabelArea);
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        }
    }

    // A message too long for any size stops at the floor; the next short message is
    // shown at the full size again, and so is a message set by the constructor.
    void sizeFollowsEachMessage()
    {
        const int partSize = int(QGuiApplication::primaryScreen()->logicalDotsPerInch() * 11 / 72);
        const QString endless = QStringLiteral("请检查设备状态以及USB接口是否松动，").repeated(8);
        QCOMPARE(PromptFit::pixelSize(messageFont(partSize), endless, partSize), PromptFit::MinimumPixelSize);
        QCOMPARE(PromptFit::pixelSize(messageFont(partSize), endless, 8), 8);

        PromptDialog dialog(QStringLiteral("t"), endless, PromptType::Confirm);
        QLabel *label = dialog.findChild<QLabel *>(QStringLiteral("label"));
        QCOMPARE(label->font().pixelSize(), PromptFit::MinimumPixelSize);
        QCOMPARE(label->text(), endless);
        dialog.setPrompt(QStringLiteral("t"), QStringLiteral("OK?"), PromptType::Confirm);
        QCOMPARE(label->font().pixelSize(), partSize);
        dialog.setPrompt(QStringLiteral("t"), endless, PromptType::Info);
        QCOMPARE(label->font().pixelSize(), PromptFit::MinimumPixelSize);
        dialog.setPrompt(QStringLiteral("t"), QString(), PromptType::Error);
        QCOMPARE(label->font().pixelSize(), partSize);
    }
};

SONVERA_TEST_MAIN(PromptFitTest)
#include "tst_promptfit.moc"
