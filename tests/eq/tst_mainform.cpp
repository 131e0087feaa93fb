/*
 * Drives the five per-channel EQ containers of a main view through their real entry points. For
 * each action it checks what lands in the global AllData store, what the band table, chart and
 * channel page then show, and which frames go out. Each test starts from a fresh MainView whose
 * containers are built eagerly. A WriteRecorder sits on every container and on the page it hosts,
 * and requests(c) merges the two lists so a channel's traffic can be compared as hex strings.
 * Chart edits are fed in as the chart stack delivers them, by invoking numbered slots by name. A
 * StoreSnapshot restored in cleanup keeps store writes from leaking between tests.
 */
#include "data/alldata.h"
#include "data/wirecodec.h"
#include "eq/chartview.h"
#include "eq/eq_show.h"
#include "eq/form1.h"
#include "eq/form1rowaccess.h"
#include "eq/mainform.h"
#include "pages/centreout.h"
#include "pages/effect.h"
#include "pages/microphone.h"
#include "pages/music.h"
#include "pages/subwooferout.h"
#include "shell/mainview.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/dslider.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

// The per-channel containers inside a main view, as the program builds them: chart
// edits reach the store, the band table or the page and the device; EQ-Reset and
// EQ-BYPASS act on the visible channel.
namespace {

// The expected frames below start with this prefix and are followed by the bytes that differ from
// test to test.
const QString kHeader = QStringLiteral("A5 6B 37 32 30 34 ");

// gain is in dB as the chart reports it, not the tenths the store keeps (see bandEdit); freq and
// index are narrowed to qint16.
GEQ_Param param(float gain, float q, int freq, int index)
{
    GEQ_Param p;
    p.gain = gain;
    p.q = q;
    p.freq = qint16(freq);
    p.index = qint16(index);
    return p;
}

} // namespace

// Every slot runs between init and cleanup, so each test sees a freshly built view with new
// recorders, and a store put back to its pre-init values.
class MainFormTest : public QObject
{
    Q_OBJECT
    QTranslator m_english;
    // Taken in init before the defaults are written, so restore() in cleanup returns the globals
    // to their values before the test.
    std::unique_ptr<TestSupport::StoreSnapshot> m_store;
    std::unique_ptr<MainView> m_view;
    // Every request of a container and of the pages inside it.
    std::unique_ptr<WidgetKit::WriteRecorder> m_writes[Channel::Count];
    // Kept apart from the container's recorder; requests() appends these frames after the
    // container's, so the merged list is not in send order across the two.
    std::unique_ptr<WidgetKit::WriteRecorder> m_pageWrites[Channel::Count];

    // Containers are found by the object names widget_0..widget_4, numbered by channel index.
    MainForm *container(int c) { return m_view->findChild<MainForm *>(QStringLiteral("widget_%1").arg(c)); }
    // The band table of channel c is the first Form1 found under its container.
    Form1 *table(int c) { return container(c)->findChild<Form1 *>(); }
    EQ_Show *charts() { return m_view->findChild<EQ_Show *>(QStringLiteral("widget_chart")); }
    QStringList requests(int c) { return m_writes[c]->frames() + m_pageWrites[c]->frames(); }
    // Used after setup steps that may send frames themselves, so a test counts only the requests
    // of the action under test.
    void clearRequests()
    {
        for (int c = 0; c < Channel::Count; ++c) {
            m_writes[c]->clear();
            m_pageWrites[c]->clear();
        }
    }
    // A chart edit as the chart stack forwards it: the selection first, then the value.
    void chartEdit(int c, int selection, const GEQ_Param &p)
    {
        // Slot names are numbered from 1, so channel 0 uses selectChang_1 and EQ_ValueChange_1.
        const QByteArray n = QByteArray::number(c + 1);
        // DirectConnection runs the slot before invokeMethod returns, so the store and widgets can
        // be checked right after; a name that does not resolve makes invokeMethod return false and
        // the QVERIFY fail.
        QVERIFY(QMetaObject::invokeMethod(charts(), "selectChang_" + n, Qt::DirectConnection, Q_ARG(int, selection)));
        QVERIFY(QMetaObject::invokeMethod(charts(), "EQ_ValueChange_" + n, Qt::DirectConnection,
                                          Q_ARG(GEQ_Param, p)));
    }
    // The container's own widgets (the band table has objects of the same names).
    template <class T>
    T *own(int c, const char *name)
    {
        // Searching under widget_eq first keeps the band table's widgets of the same name from
        // matching.
        return container(c)->findChild<QWidget *>(QStringLiteral("widget_eq"))->template findChild<T *>(QLatin1String(name));
    }
    // The channel page the container hosts.
    QWidget *page(int c)
    {
        // The page is the only direct child widget of widget_change, as
        // containersTakeTheChannelsInOrder checks; a recursive search would also find the page's
        // own children.
        return container(c)->findChild<QWidget *>(QStringLiteral("widget_change"))->findChild<QWidget *>(
            QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    void initTestCase()
    {
        // The English translation supplies the button and label texts, such as EQ-Reset and
        // EQ-BYPASS, that eqModeLabel compares against.
        QVERIFY(m_english.load(QStringLiteral(":/language/en.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    void init()
    {
        m_store.reset(new TestSupport::StoreSnapshot);
        // Every test starts from the default store values, so a data row can rely on its value
        // differing from the stored one (containerBuiltAloneShowsTheStore checks this).
        AllData::initDefaults();
        m_view.reset(new MainView);
        // The view is never painted here: its hidden containers are built on demand.
        m_view->buildContainers();
        // Recorders are attached only after the containers exist, so frames sent while the view
        // builds itself are not counted.
        for (int c = 0; c < Channel::Count; ++c) {
            m_writes[c].reset(new WidgetKit::WriteRecorder(container(c)));
            m_pageWrites[c].reset(new WidgetKit::WriteRecorder(page(c)));
        }
    }
    void cleanup()
    {
        // The recorders are released before the view that owns the widgets they were attached to.
        for (auto &w : m_writes)
            w.reset();
        for (auto &w : m_pageWrites)
            w.reset();
        m_view.reset();
        m_store->restore();
    }

    // Built in channel order, each container hosts its own channel's page and table;
    // a second view gets the five channels again.
    void containersTakeTheChannelsInOrder()
    {
        // Class names in channel order: index c names the page expected in container widget_c.
        const char *pageClass[] = {"Music", "Microphone", "Effect", "CentreOut", "SubwooferOut"};
        for (int round = 0; round < 2; ++round) {
            // Built in both rounds but examined only in the second, which shows that a second
            // MainView in the same process starts again at the first channel.
            MainView another;
            another.buildContainers();
            MainView *view = round == 0 ? m_view.get() : &another;
            for (int c = 0; c < Channel::Count; ++c) {
                auto *form = view->findChild<MainForm *>(QStringLiteral("widget_%1").arg(c));
                QVERIFY(form);
                const QList<QWidget *> pages = form->findChild<QWidget *>("widget_change")->findChildren<QWidget *>(
                    QString(), Qt::FindDirectChildrenOnly);
                // Exactly one page per container, which page() relies on.
                QCOMPARE(pages.size(), 1);
                QCOMPARE(pages.first()->metaObject()->className(), pageClass[c]);
                QVERIFY(form->findChild<Form1 *>());
            }
        }
    }

    // A container made on its own, not by the main view, builds its page and band table
    // at once: its re-show shows the store in the table, on the chart and on the page.
    void containerBuiltAloneShowsTheStore_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("slider");
        // The store field travels as its address in a quintptr, because a data column cannot hold
        // an int reference; the test writes through it.
        QTest::addColumn<quintptr>("store");
        QTest::addColumn<int>("value");
        // Each row pairs a channel with a page slider and the store value that slider shows,
        // chosen to differ from the default.
        QTest::newRow("music") << int(Channel::Music) << "Music" << "horizontalSlider"
                               << quintptr(&AllData::MusicOutLimit) << 4;
        QTest::newRow("microphone") << int(Channel::Microphone) << "Microphone" << "horizontalSlider_2"
                                    << quintptr(&AllData::MicHpfCode) << 142;
        QTest::newRow("effect") << int(Channel::Effect) << "Effect" << "horizontalSlider_1"
                                << quintptr(&AllData::ReverbHpfCode) << 300;
        QTest::newRow("centre") << int(Channel::Centre) << "CentreOut" << "horizontalSlider_1"
                                << quintptr(&AllData::CentreMusicVolume) << 9;
        QTest::newRow("subwoofer") << int(Channel::Subwoofer) << "SubwooferOut" << "horizontalSlider_3"
                                   << quintptr(&AllData::SubVolume) << 17;
    }
    void containerBuiltAloneShowsTheStore()
    {
        QFETCH(int, channel);
        QFETCH(QString, pageClass);
        QFETCH(QString, slider);
        QFETCH(quintptr, store);
        QFETCH(int, value);
        // Turns the address back into the store field, so writing stored changes the global
        // AllData value itself.
        int &stored = *reinterpret_cast<int *>(store);
        // Guards the row: if the default already equalled value, the slider check below would pass
        // without the re-show doing anything.
        QVERIFY(stored != value);
        stored = value;
        // Gain is stored in tenths of a dB, so 35 must come out as 3.5 in the table and on the
        // chart.
        AllData::EqChannels[channel].gain[0] = 35;

        // Setting the instance counter makes the next MainForm built take this channel.
        MainForm::s_instanceCount = channel;
        MainForm alone;
        const QList<QWidget *> pages =
            alone.findChild<QWidget *>("widget_change")->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(QLatin1String(pages.first()->metaObject()->className()), pageClass);
        // A container built alone holds its table as a direct child of widget_form1.
        auto *table = alone.findChild<QWidget *>("widget_form1")->findChild<Form1 *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(table);

        // Nothing has been shown before this call; the text, chart and slider checks all read what
        // InitShowData wrote.
        alone.InitShowData();
        QCOMPARE(AllData::RowAccess.gainEditAt(0, table->ui)->text(), QStringLiteral("3.5dB"));
        QCOMPARE(AllData::Charts[channel]->chartData().gain[0], 3.5f);
        QCOMPARE(pages.first()->findChild<QAbstractSlider *>(slider)->value(), value);
    }

    // A sixth container has no channel: no page, no table, no label, and it ignores edits.
    void containerPastTheFifthHasNoChannel()
    {
        // The view built in init already holds five containers, so this one comes after them.
        MainForm extra;
        QVERIFY(!extra.findChild<Form1 *>());
        QCOMPARE(extra.findChild<QWidget *>("widget_eq")->findChild<QLabel *>("label")->text(), QStringLiteral("PEQ"));
        WidgetKit::WriteRecorder writes(&extra);
        // Each entry point a channel container reacts to is called, and none of them may send a
        // frame.
        extra.InitShowData();
        extra.UpdateLanguage();
        extra.selectChang(2);
        extra.EQ_ValueChange(param(3.0f, 1.0f, 1000, 2));
        QCOMPARE(writes.count(), 0);
    }

    void eqModeLabel()
    {
        // own() is needed because the band table has a label of the same name.
        QLabel *label = own<QLabel>(Channel::Music, "label");
        m_view->UpdateLanguage();
        QCOMPARE(label->text(), QStringLiteral("PEQ"));
        // eqMode 0 shows GEQ after a re-show; 127 shows PEQ again through UpdateLanguage, so both
        // calls read the mode from the store.
        AllData::EqChannels[Channel::Music].eqMode = 0;
        container(Channel::Music)->InitShowData();
        QCOMPARE(label->text(), QStringLiteral("GEQ"));
        AllData::EqChannels[Channel::Music].eqMode = 127;
        m_view->UpdateLanguage();
        QCOMPARE(label->text(), QStringLiteral("PEQ"));
        QCOMPARE(own<QPushButton>(Channel::Music, "pushButton")->text(), QStringLiteral("EQ-Reset"));
        QCOMPARE(own<QPushButton>(Channel::Music, "pushButton_2")->text(),
                 QStringLiteral("EQ-BYPASS"));
    }

    // A band dragged on the Music chart: the store keeps whole tenths, the table shows
    // them with one decimal as everywhere else, and one request goes out, whatever the
    // gain slider showed before.
    void bandEdit_data()
    {
        QTest::addColumn<float>("gain");
        QTest::addColumn<int>("gain10");
        QTest::addColumn<int>("slider");
        QTest::addColumn<QString>("gainText");
        QTest::addColumn<QString>("gainByte");
        // gain10 is the gain rounded to whole tenths, so 2.46 becomes 25. The gain byte is gain10
        // + 120: 25 + 120 = 145 = 0x91, and -120 + 120 = 0. The slider spans 0..120 for -12..12
        // dB, so 2.5 dB shows as 72 and -2.5 dB as 47.
        QTest::newRow("2.46") << 2.46f << 25 << 72 << "2.5dB" << "91";
        QTest::newRow("-2.5") << -2.5f << -25 << 47 << "-2.5dB" << "5F";
        QTest::newRow("12") << 12.0f << 120 << 120 << "12.0dB" << "F0";
        QTest::newRow("-12") << -12.0f << -120 << 0 << "-12.0dB" << "00";
        // -0.04 rounds to 0 tenths and is shown as 0.0dB, not -0.0dB; its gain byte is 120 = 0x78.
        QTest::newRow("-0.04 is 0") << -0.04f << 0 << 60 << "0.0dB" << "78";
        QTest::newRow("0.1") << 0.1f << 1 << 60 << "0.1dB" << "79";
    }
    void bandEdit()
    {
        QFETCH(float, gain);
        QFETCH(int, gain10);
        QFETCH(int, slider);
        QFETCH(QString, gainText);
        QFETCH(QString, gainByte);
        Form1 *form1 = table(Channel::Music);
        // The test runs twice, from opposite slider ends, so a result that depended on the
        // slider's previous value would differ between passes.
        for (int start : {0, 119}) {
            // clearRequests right after this discards anything that setting the slider sent.
            AllData::RowAccess.gainSliderAt(2, form1->ui)->setValue(start);
            clearRequests();
            chartEdit(Channel::Music, 2, param(gain, 1.0f, 6300, 2));

            const EqChannel &record = AllData::EqChannels[Channel::Music];
            // The store keeps tenths of a dB, not the float the chart reported.
            QCOMPARE(record.gain[2], float(gain10));
            QCOMPARE(record.freq[2], 6300.0f);
            QCOMPARE(record.q[2], 1.0f);
            QCOMPARE(AllData::RowAccess.gainSliderAt(2, form1->ui)->value(), slider);
            QCOMPARE(AllData::RowAccess.gainEditAt(2, form1->ui)->text(), gainText);
            QCOMPARE(AllData::RowAccess.freqEditAt(2, form1->ui)->text(), QStringLiteral("6300Hz"));
            QCOMPARE(AllData::RowAccess.qEditAt(2, form1->ui)->text(), QStringLiteral("1"));
            QCOMPARE(requests(Channel::Music).size(), 1);
            // After the header come the command bytes for module 02 band 02, the Q byte 0A, the
            // gain byte and the two frequency-code bytes; startsWith leaves the final byte
            // unchecked.
            QVERIFY2(requests(Channel::Music).first().startsWith(kHeader + "08 02 01 02 0A " + gainByte + " 05 CD"),
                     qPrintable(requests(Channel::Music).first()));
            // The container recorder lists one expected answer per request; for an EQ band frame
            // to module 2 this is the acknowledgement the fake device gives in tst_fakedevice.
            QCOMPARE(m_writes[Channel::Music]->signatures(), QStringList{"35 82 02 01"});
        }
    }

    // A band dragged across the whole width of the Music chart: after every move the
    // store, the chart and the band table hold the frequency the request carries (its
    // frequency code read back), and the gain and Q the request carries.
    void chartDragStoresWhatItSends()
    {
        // A large, exposed window gives the chart real geometry for bandBox and for the mouse
        // events.
        m_view->resize(1600, 1000);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        Chartview *chart = AllData::Charts[Channel::Music];
        chart->framePicture(); // draws what the chart held back while out of sight
        const int band = 4;
        // Pressing on band 4's box selects it, and every following move then goes to that band.
        const QPoint start = chart->bandBox(band).center().toPoint();
        QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, start);
        QCOMPARE(Chartview::selectedIndex(), band);
        // Cleared after the press, so any frame the press sent stays out of the per-move checks.
        clearRequests();

        const EqChannel &r = AllData::EqChannels[Channel::Music];
        MyLineEdit *freqEdit = AllData::RowAccess.freqEditAt(band, table(Channel::Music)->ui);
        QStringList wrong;
        // x runs from 2 pixels left of the chart to 2 pixels right of it, width + 5 positions in
        // all, so both edges and the positions past them are covered.
        for (int x = -2; x <= chart->width() + 2; ++x) {
            // The y offset x % 50 - 25 lies between -27 (at x = -2, where % keeps the sign) and
            // 24, so the gain moves as well as the frequency.
            WidgetKit::moveHeld(chart, QPoint(x, start.y() + x % 50 - 25));
            WidgetKit::WriteRecorder &writes = *m_writes[Channel::Music];
            // A move that sends nothing is itself a failure: every position must produce a
            // request.
            if (writes.count() == 0) {
                wrong << QStringLiteral("x %1: nothing sent").arg(x);
                continue;
            }
            // Only the last frame of a move is checked, since the store and the widgets must match
            // what was sent last.
            const QByteArray frame = writes.frame(writes.count() - 1);
            // Byte offsets include the 6-byte header: 10 is the Q byte, 11 the gain byte (stored
            // tenths + 120), and 12..13 the big-endian frequency step that stepToHz turns back
            // into Hz.
            auto at = [&frame](int i) { return int(quint8(frame.at(i))); };
            const int hz = AllData::stepToHz((at(12) << 8) | at(13));
            // The stored, charted and displayed frequencies must all equal the Hz the sent code
            // stands for, not the Hz the mouse position asked for.
            if (r.freq[band] != float(hz) || chart->chartData().freq[band] != float(hz)
                || freqEdit->text() != QString::number(hz) + QLatin1String("Hz") || at(11) - 120 != int(r.gain[band])
                || at(10) != int(Wire::qByte(r.q[band])))
                wrong << QStringLiteral("x %1: sent %2 Hz, stored %3 Hz, chart %4 Hz, shown %5")
                             .arg(x)
                             .arg(hz)
                             .arg(double(r.freq[band]))
                             .arg(double(chart->chartData().freq[band]))
                             .arg(freqEdit->text());
            // Cleared on each move, so writes.count() reflects only this position.
            writes.clear();
        }
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, start);
        // Failures are collected instead of stopping at the first one, and at most 12 of them are
        // printed.
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 positions: ").arg(wrong.size()).arg(chart->width() + 5)
                                             + wrong.mid(0, 12).join("; ")));
    }

    // The same band edit on each channel goes to that channel's module.
    void bandEditModule_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("frame");
        // The rows differ only in the module byte (02, 03, 04, 06, 07 for channels 0..4) and the
        // last byte, which moves up by the same amount.
        QTest::newRow("Music") << 0 << "08 02 01 02 0A 91 05 CD 72";
        QTest::newRow("Microphone") << 1 << "08 03 01 02 0A 91 05 CD 73";
        QTest::newRow("Effect") << 2 << "08 04 01 02 0A 91 05 CD 74";
        QTest::newRow("Centre") << 3 << "08 06 01 02 0A 91 05 CD 76";
        QTest::newRow("Subwoofer") << 4 << "08 07 01 02 0A 91 05 CD 77";
    }
    void bandEditModule()
    {
        QFETCH(int, channel);
        QFETCH(QString, frame);
        // This is the same edit as bandEdit's 2.5 dB row, so the gain byte is 91 on every channel.
        chartEdit(channel, 2, param(2.5f, 1.0f, 6300, 2));
        QCOMPARE(requests(channel), QStringList{kHeader + frame});
        QCOMPARE(AllData::EqChannels[channel].gain[2], 25.0f);
        QCOMPARE(AllData::RowAccess.gainEditAt(2, table(channel)->ui)->text(), QStringLiteral("2.5dB"));
        // No other channel may see a request, which catches an edit routed to the wrong container.
        for (int other = 0; other < Channel::Count; ++other) {
            if (other != channel)
                QCOMPARE(requests(other), QStringList());
        }
    }

    // The container goes by the selection the chart reported, not by the edit's index.
    void selectionDecides_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("selection");
        // 100 and 200 are the high-pass and low-pass handle selections. The test expects none of
        // these rows to act: the named filters on these channels, a band index of 10, and no
        // selection (-1).
        QTest::newRow("Music high-pass") << 0 << 100;
        QTest::newRow("Music low-pass") << 0 << 200;
        QTest::newRow("Microphone low-pass") << 1 << 200;
        QTest::newRow("Centre high-pass") << 3 << 100;
        QTest::newRow("band 10") << 0 << 10;
        QTest::newRow("none") << 0 << -1;
    }
    void selectionDecides()
    {
        QFETCH(int, channel);
        QFETCH(int, selection);
        // A full copy of the record, so a change to band 2 shows against it; MicHpfCode is checked
        // as well because a 100 selection writes it for the Microphone.
        const EqChannel before = AllData::EqChannels[channel];
        const int micHpf = AllData::MicHpfCode;
        // The edit carries index 2, which would hit band 2 if the container followed the index
        // instead of the selection.
        chartEdit(channel, selection, param(5.0f, 2.0f, 1000, 2));
        QCOMPARE(requests(channel), QStringList());
        QCOMPARE(AllData::EqChannels[channel].gain[2], before.gain[2]);
        QCOMPARE(AllData::MicHpfCode, micHpf);
    }

    // A filter handle dragged on the chart: the code is stored and shown on the page,
    // which sends nothing itself; one request goes out.
    void handleEdit_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("hz");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("frame");
        // The Microphone row asks for 175 Hz but expects 174Hz: the page shows the Hz of the
        // stored code. The frame's data byte is the code (142 = 0x8E, 60 = 0x3C, 130 = 0x82); item
        // 02 is the high-pass and 03 the low-pass.
        QTest::newRow("Microphone high-pass") << 1 << 100 << 175 << 1 << 142 << "174Hz" << "04 03 02 8E 93";
        QTest::newRow("Subwoofer high-pass") << 4 << 100 << 80 << 0 << 60 << "80Hz" << "04 07 02 3C 45";
        QTest::newRow("Subwoofer low-pass") << 4 << 200 << 150 << 1 << 130 << "150Hz" << "04 07 03 82 8C";
    }
    void handleEdit()
    {
        QFETCH(int, channel);
        QFETCH(int, selection);
        QFETCH(int, hz);
        QFETCH(int, index);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, frame);
        // The Subwoofer codes are set wide apart, at 10 and 255, so neither handle edit is clamped
        // by the other filter.
        AllData::SubHpfCode = 10;
        AllData::SubLpfCode = 255;
        chartEdit(channel, selection, param(0.0f, 1.0f, hz, selection));
        // Picks the store field the row's handle writes: for the Microphone it is the high-pass;
        // for the Subwoofer, selection 100 is the high-pass and anything else the low-pass.
        int *stored = channel == Channel::Microphone ? &AllData::MicHpfCode
            : selection == 100                      ? &AllData::SubHpfCode
                                                    : &AllData::SubLpfCode;
        QCOMPARE(*stored, code);
        QAbstractSlider *slider = nullptr;
        QLineEdit *edit = nullptr;
        if (channel == Channel::Microphone) {
            // index picks the slider and edit pair on the page: 1 for the Microphone high-pass,
            // and 0 or 1 for the Subwoofer's two filters.
            slider = container(channel)->findChild<Microphone *>()->sliderAt(index);
            edit = container(channel)->findChild<Microphone *>()->lineEditAt(index);
        } else {
            slider = container(channel)->findChild<SubwooferOut *>()->sliderAt(index);
            edit = container(channel)->findChild<SubwooferOut *>()->lineEditAt(index);
        }
        QCOMPARE(slider->value(), code);
        QCOMPARE(edit->text(), text);
        // Only one frame is allowed, so the page updating its own slider must not send another.
        QCOMPARE(requests(channel), QStringList{kHeader + frame});
    }

    // The subwoofer's high-pass stays at or below its low-pass on the chart path too.
    void subwooferFiltersKeepTheirOrder()
    {
        // With the low-pass at 100, a high-pass move to code 255 has to be clamped.
        AllData::SubHpfCode = 10;
        AllData::SubLpfCode = 100;
        chartEdit(Channel::Subwoofer, 100, param(0.0f, 1.0f, 400, 100)); // code 255 > 100
        // The high-pass is clamped to the low-pass code, and the frame carries that 100 (0x64),
        // not 255.
        QCOMPARE(AllData::SubHpfCode, 100);
        QCOMPARE(requests(Channel::Subwoofer), QStringList{kHeader + "04 07 02 64 6D"});
        clearRequests();
        // Now the high-pass is 50 and the low-pass 100, so a low-pass move to code 10 falls below
        // the high-pass and is raised to 50 (0x32).
        AllData::SubHpfCode = 50;
        chartEdit(Channel::Subwoofer, 200, param(0.0f, 1.0f, 30, 200)); // code 10 < 50
        QCOMPARE(AllData::SubLpfCode, 50);
        QCOMPARE(requests(Channel::Subwoofer), QStringList{kHeader + "04 07 03 32 3C"});
    }

    void bypassToggles()
    {
        // Makes Music the visible channel; the buttons act on the current channel, as
        // buttonsWithChannelOutOfRange shows.
        m_view->onCHchange(Channel::Music);
        // updataChartPASS is emitted once per bypass click.
        QSignalSpy passes(container(Channel::Music), SIGNAL(updataChartPASS()));
        QPushButton *bypass = own<QPushButton>(Channel::Music, "pushButton_2");
        bypass->click();
        // 255 means on and 0 means off; the frames carry FF and 00 as the data byte.
        QCOMPARE(AllData::EqChannels[Channel::Music].bypass, 255);
        QVERIFY(AllData::Charts[Channel::Music]->isBypass());
        bypass->click();
        QCOMPARE(AllData::EqChannels[Channel::Music].bypass, 0);
        QVERIFY(!AllData::Charts[Channel::Music]->isBypass());
        QCOMPARE(requests(Channel::Music), QStringList({kHeader + "04 02 05 FF 06", kHeader + "04 02 05 00 07"}));
        QCOMPARE(passes.count(), 2);
        // Any value but 255 counts as off.
        AllData::EqChannels[Channel::Music].bypass = 7;
        // 7 counts as off, so this click turns bypass on.
        bypass->click();
        QCOMPARE(AllData::EqChannels[Channel::Music].bypass, 255);
    }

    // The buttons act on the visible channel; a channel outside 0..4 touches no record.
    void buttonsWithChannelOutOfRange()
    {
        // Channel 7 is kept as the current channel without change, which leaves the buttons no
        // record to act on.
        m_view->onCHchange(7);
        QCOMPARE(AllData::CurrentChannel, 7);
        // A raw byte copy of all EqChannels records, compared after the clicks to show that none
        // changed.
        const QByteArray before(reinterpret_cast<const char *>(AllData::EqChannels), sizeof(AllData::EqChannels));
        QSignalSpy passes(container(Channel::Music), SIGNAL(updataChartPASS()));
        own<QPushButton>(Channel::Music, "pushButton_2")->click();
        own<QPushButton>(Channel::Music, "pushButton")->click();
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(AllData::EqChannels), sizeof(AllData::EqChannels)), before);
        // The bypass click still emits updataChartPASS once, although no record changed.
        QCOMPARE(passes.count(), 1);
        for (int c = 0; c < Channel::Count; ++c)
            QCOMPARE(requests(c), QStringList());
    }

    void resetSubwoofer()
    {
        m_view->onCHchange(Channel::Subwoofer);
        EqChannel &record = AllData::EqChannels[Channel::Subwoofer];
        // Non-default values on three bands and in two page fields give the reset something to
        // undo.
        record.freq[0] = 40;
        record.gain[1] = 60;
        record.q[2] = 4;
        AllData::SubLpfCode = 20;
        AllData::SubVolume = 5;
        QSignalSpy resets(container(Channel::Subwoofer), SIGNAL(ResetChartShow()));
        own<QPushButton>(Channel::Subwoofer, "pushButton")->click();
        // A single frame resets the whole channel; no per-band frames follow it.
        QCOMPARE(requests(Channel::Subwoofer), QStringList{kHeader + "04 07 07 00 0E"});
        // The defaults are 63, 120 and 250 Hz on bands 0..2, gain 0, Q 1, low-pass code 170 and
        // volume 80.
        QCOMPARE(record.freq[0], 63.0f);
        QCOMPARE(record.freq[1], 120.0f);
        QCOMPARE(record.freq[2], 250.0f);
        QCOMPARE(record.gain[1], 0.0f);
        QCOMPARE(record.q[2], 1.0f);
        QCOMPARE(AllData::SubLpfCode, 170);
        QCOMPARE(AllData::SubVolume, 80);
        // ResetChartShow fires once, so the chart redraws from the reset record.
        QCOMPARE(resets.count(), 1);
        // Shown again: the table and the chart.
        QCOMPARE(AllData::RowAccess.freqEditAt(0, table(Channel::Subwoofer)->ui)->text(), QStringLiteral("63Hz"));
        for (int c = 0; c < Channel::Count; ++c) {
            if (c != Channel::Subwoofer)
                QCOMPARE(requests(c), QStringList());
        }
    }

    // A container re-shown alone keeps its chart's own filter curves.
    void aloneReshowKeepsFilterTypes()
    {
        // The full view re-show sets each chart's filter types first; the container's own re-show
        // afterwards must leave them unchanged.
        m_view->InitShowData();
        Chartview *effectChart = AllData::Charts[Channel::Effect];
        const int high = effectChart->highPassType();
        const int low = effectChart->lowPassType();
        container(Channel::Effect)->InitShowData();
        QCOMPARE(effectChart->highPassType(), high);
        QCOMPARE(effectChart->lowPassType(), low);
    }
};

SONVERA_TEST_MAIN(MainFormTest)
#include "tst_mainform.moc"
