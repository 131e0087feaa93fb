#include "data/alldata.h"
#include "pages/microphone.h"
#include "pages/music.h"
#include "pages/subwooferout.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/pagekit.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/hslider.h"
#include "widgets/mylineedit.h"

#include <QPushButton>

// The pages' requests reach the device through the link: each page's own
// CommunicationWrite is queued to the link's worker thread, which sends the frames to
// a fake device on loopback TCP.
class PageLinkTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeDevice> device;
    std::unique_ptr<LinkKit::Recorder> recorder;

    QStringList received() const
    {
        QStringList list;
        for (const QByteArray &frame : LinkKit::distinct(device->frameBytes(FakeDevice::SetValue)))
            list << TestSupport::hex(frame);
        return list;
    }
    bool waitFor(const QString &last)
    {
        return LinkKit::waitUntil([&] { return !received().isEmpty() && received().constLast() == last; }, 5000);
    }

private slots:
    void init()
    {
        PageKit::resetStore();
        device.reset(new FakeDevice(FakeDevice::Tcp));
        recorder.reset(new LinkKit::Recorder);
        QVERIFY(LinkKit::open(*device, *recorder));
    }
    void cleanup()
    {
        LinkKit::close();
        recorder.reset();
        device.reset();
    }

    void microphoneTypedEntry()
    {
        Microphone page(nullptr);
        QVERIFY(PageKit::showPage(&page));
        page.InitShowData();
        WidgetKit::typeInto(page.lineEditAt(1), QStringLiteral("151"));
        QVERIFY2(waitFor("A5 6B 37 32 30 34 04 03 02 82 87"), qPrintable(received().join(" | ")));
        QCOMPARE(received().size(), 1);
    }

    void subwooferVolume()
    {
        SubwooferOut page(nullptr);
        page.InitShowData();
        page.sliderAt(2)->setValue(50);
        QVERIFY2(waitFor("A5 6B 37 32 30 34 04 07 05 32 3E"), qPrintable(received().join(" | ")));
    }

    // Requests still waiting in the link may be replaced by a later one for the same
    // item, so only the order and the last one are fixed.
    void musicKeys()
    {
        Music page(nullptr);
        page.InitShowData();
        auto *sharper = page.findChild<QPushButton *>("pushButton_Raising_Tone");
        for (int i = 0; i < 3; ++i)
            sharper->click();
        QVERIFY2(waitFor("A5 6B 37 32 30 34 04 08 0A 08 1A"), qPrintable(received().join(" | ")));
        const QStringList all = {"A5 6B 37 32 30 34 04 08 0A 06 18", "A5 6B 37 32 30 34 04 08 0A 07 19",
                                 "A5 6B 37 32 30 34 04 08 0A 08 1A"};
        int at = -1;
        for (const QString &frame : received()) {
            const int k = all.indexOf(frame);
            QVERIFY2(k > at, qPrintable(received().join(" | ")));
            at = k;
        }
    }
};

SONVERA_TEST_MAIN(PageLinkTest)
#include "tst_pagelink.moc"
