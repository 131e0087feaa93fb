/*
 * Tests ReplyDispatcher against a RecordingView. Each device answer given to communicationData,
 * and each link status code given to communicationCheckout, is judged by three things it leaves:
 * the ordered calls it made on the view (recorded as event strings and sent frames), the AllData
 * Busy and Restoring flags, and the stored values. A snapshot of the defaults is taken once and
 * restored before every test, so each test starts from the same store. The dispatch table covers
 * every kind of answer, the status codes, and reads with stray bytes before or after an answer.
 * The other tests feed hand-built blocks and mode answers cut from a packed parameter blob and
 * compare what gets stored, byte for byte.
 */
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/promptdialog.h"
#include "shell/replydispatcher.h"
#include "support/hex.h"
#include "support/recordingview.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QTranslator>

using TestSupport::bytes;
using TestSupport::hex;
using TestSupport::RecordingView;

namespace {

// The open request as RecordingView records sent frames in hex; requestFrames expects it first, as
// the answer to status 2.
const QString kOpen = "A5 6B 37 32 30 34 02 01 7F";
// The read-request frame for block n; n fills one hex digit after "0", so this only spells blocks
// 1 to 9, which covers the five blocks.
QString readFrame(int n)
{
    return QStringLiteral("A5 6B 37 32 30 34 05 00 00 10 0%1 08").arg(n);
}
// The event the view records when the dispatcher asks for block n: "send " plus the reply
// signature built for that read, not the frame itself.
QString readEvent(int n)
{
    return "send " + hex(AllData::buildSignature(n, CommandType::ReadBlock, -1, -1));
}

// Builds an answer of exactly length bytes: the head, then fill up to length. For example,
// withLength("10 05", 32) is 10 05 followed by 30 zero bytes. length counts the head's bytes too.
QByteArray withLength(const char *head, int length, char fill = 0)
{
    QByteArray reply = bytes(head);
    reply.append(QByteArray(length - reply.size(), fill));
    return reply;
}

// A store in which every blob field holds a value of its own (in range).
void fillDistinctStore()
{
    // Each EQ field gets a value from its channel and band. Gain (c*10+b)%240-119 spans -119..120,
    // so channel 1 band 2 gives -107. Q (3+(c*7+b)%140)/10 spans 0.3..14.2. Freq is step
    // 100+c*500+b*37 passed through stepToHz.
    for (int c = 0; c < Channel::Count; ++c) {
        EqChannel &ch = AllData::EqChannels[c];
        for (int b = 0; b < 10; ++b) {
            ch.gain[b] = static_cast<float>((c * 10 + b) % 240 - 119);
            ch.q[b] = static_cast<float>(3 + (c * 7 + b) % 140) / 10.0f;
            ch.freq[b] = static_cast<float>(AllData::stepToHz(100 + c * 500 + b * 37));
        }
    }
    // Every scalar gets a value of its own, so a byte stored in the wrong place shows in the hex
    // comparisons of the packed blob.
    AllData::MusicOutLimit = 5;
    AllData::CentreMusicVolume = 61;
    AllData::CentreMicVolume = 62;
    AllData::EffInC = 71;
    AllData::SubHpfCode = 33;
    AllData::SubLpfCode = 201;
    AllData::SubVolume = 63;
    AllData::SubMicOnVolume = 64;
    AllData::SubInvert = 255;
    AllData::MicHpfCode = 150;
    AllData::MicGain = 77;
    // Echo parameters 20..29 and reverb parameters 40..49 keep the two sets apart;
    // modeDataStoresTheBlob checks 29 and 40.
    for (int i = 0; i < 10; ++i) {
        AllData::EchoEchoParams[i] = 20 + i;
        AllData::EchoRevParams[i] = 40 + i;
    }
    AllData::EchoHpfCode = 471;
    AllData::EchoLpfPos = 1399;
    AllData::ReverbHpfCode = 300;
    AllData::ReverbLpfPos = 777;
    AllData::EffectMode = 4;
}

} // namespace

class ReplyDispatcherTest : public QObject
{
    Q_OBJECT
    QTranslator m_english;
    // Snapshot of the defaults, created in initTestCase and deleted in cleanupTestCase.
    TestSupport::StoreSnapshot *m_start = nullptr;

private slots:
    void initTestCase()
    {
        // Defaults go in first, so the snapshot taken next holds them and init can put them back
        // before each test.
        AllData::initDefaults();
        m_start = new TestSupport::StoreSnapshot;
        QVERIFY(m_english.load(QStringLiteral(":/language/en.qm")));
        QCoreApplication::installTranslator(&m_english);
    }
    void cleanupTestCase() { delete m_start; }
    void init()
    {
        // The restore undoes whatever the previous test stored. Language is set after it, so every
        // test runs with Language 1 unless a row sets 0.
        m_start->restore();
        AllData::Language = 1;
    }

    // What one answer or status code does: the calls on the view in order, and the
    // flags after it.
    void dispatch_data()
    {
        QTest::addColumn<QByteArray>("reply"); // empty: a status code instead
        // The status code given to communicationCheckout when reply is empty; answer rows put 0
        // here.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("busyBefore");
        QTest::addColumn<bool>("restoringBefore");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("language");
        // The exact ordered list of calls the RecordingView recorded; an empty list means the
        // input was ignored.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("busyAfter");
        QTest::addColumn<bool>("restoringAfter");

        const QByteArray none;
        const int serial = LinkType::Serial;
        const QStringList nothing;
        // Returns the QTestData reference so each row is one chained << statement.
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

        // Status 2 and status 1 both stop the timer and send the open request. On serial and
        // network links alike they keep Busy and clear Restoring.
        row("status 2 opens the connection") << none << 2 << true << true << serial << 1
            << QStringList{"stopTimer", "send 35 82 01 7F"} << true << false;
        row("status 1 opens the connection") << none << 1 << true << false << int(LinkType::Network) << 1
            << QStringList{"stopTimer", "send 35 82 01 7F"} << true << false;
        // The open acknowledgement starts the read of block 1. Each block 1..4 at the device's
        // length asks for the next, so a load runs open, 1, 2, 3, 4, 5.
        row("open acknowledged: block 1") << bytes("35 82 01 7F") << 0 << true << false << serial << 1
            << QStringList{readEvent(1)} << true << false;
        // The close acknowledgement stops the timer, closes the link and clears Busy and
        // Restoring.
        row("close acknowledged") << bytes("35 82 01 00") << 0 << true << true << serial << 1
            << QStringList{"stopTimer", "close"} << false << false;
        row("connection item 05 ignored") << bytes("35 82 01 05") << 0 << true << false << serial << 1
            << nothing << true << false;
        row("block 1 asks for block 2") << withLength("10 01", 90) << 0 << true << false << serial << 1
            << QStringList{readEvent(2)} << true << false;
        row("block 2 asks for block 3") << withLength("10 02", 44) << 0 << true << false << serial << 1
            << QStringList{readEvent(3)} << true << false;
        row("block 3 asks for block 4") << withLength("10 03", 43) << 0 << true << false << serial << 1
            << QStringList{readEvent(4)} << true << false;
        row("block 4 asks for block 5") << withLength("10 04", 44) << 0 << true << false << serial << 1
            << QStringList{readEvent(5)} << true << false;
        // Block 5 ends the load. It re-shows everything, shows the connected look on serial only,
        // then prompts; both flags end false.
        row("block 5 on serial") << withLength("10 05", 32) << 0 << true << false << serial << 1
            << QStringList{"reshowAll", "connectedLook",
                           "prompt Info Connection Complete! |      Device connection complete!"}
            << false << false;
        row("block 5 on network") << withLength("10 05", 32) << 0 << true << false << int(LinkType::Network) << 1
            << QStringList{"reshowAll", "prompt Info Connection Complete! |      Device connection complete!"}
            << false << false;
        // With Restoring set, block 5 gives the restore prompt, in the same wording for Language 0
        // and 1.
        row("block 5 ends a restore") << withLength("10 05", 32) << 0 << true << true << serial << 1
            << QStringList{"reshowAll", "prompt Info Restore success！ | succeed restore factory setting！"}
            << false << false;
        row("block 5 ends a restore, Chinese wording") << withLength("10 05", 32) << 0 << false << true << serial
            << 0 << QStringList{"reshowAll", "prompt Info Restore success！ | succeed restore factory setting！"}
            << false << false;
        // Block numbers outside 1..5 are ignored and leave the flags as they were.
        row("block 0 ignored") << withLength("10 00", 44) << 0 << true << false << serial << 1 << nothing << true
            << false;
        row("block 6 ignored") << withLength("10 06", 44) << 0 << true << false << serial << 1 << nothing << true
            << false;
        // The factory-reset acknowledgement starts an 800 timer and sets Restoring; the load that
        // follows then ends with the restore prompt.
        row("factory reset acknowledged") << bytes("35 82 08 FF") << 0 << false << false << serial << 1
            << QStringList{"timer 800"} << false << true;
        row("system item 0C ignored") << bytes("35 82 08 0C") << 0 << true << false << serial << 1 << nothing
            << true << false;
        // Mode data for mode 3, the CurrentMode set in dispatch, re-shows and prompts. Language 0
        // changes only the title.
        row("mode data") << withLength("35 82 09 03", 217) << 0 << true << false << serial << 1
            << QStringList{"reshowAll", "prompt Info Load！ | Load User Mode complete!"} << false << false;
        row("mode data, Chinese wording") << withLength("35 82 09 03", 217) << 0 << true << false << serial << 0
            << QStringList{"reshowAll", "prompt Info Call complete! | Load User Mode complete!"} << false << false;
        // During a restore, mode data asks for block 5 instead of prompting, and clears Busy while
        // keeping Restoring.
        row("mode data in a restore reads block 5") << withLength("35 82 09 03", 217) << 0 << true << true
            << serial << 1 << QStringList{readEvent(5)} << false << true;
        // Mode 05 is not the CurrentMode, so the answer is ignored.
        row("mode data of a mode not asked for") << withLength("35 82 09 05", 217) << 0 << true << false << serial
            << 1 << nothing << true << false;
        // The effect-mode answer is 14 bytes: head 35 82 04 1B and ten parameters. It re-shows the
        // effect screen and prompts.
        row("effect-mode answer") << withLength("35 82 04 1B", 14) << 0 << true << false << serial << 1
            << QStringList{"reshowEffect", "prompt Info Call complete! | Effect Mode Call complete!"} << false
            << false;
        row("effect item 02 ignored") << bytes("35 82 04 02") << 0 << true << false << serial << 1 << nothing
            << true << false;
        // Unlike the other prompts, the save answer leaves Busy set.
        row("save to position answered") << bytes("35 82 12 01") << 0 << true << false << serial << 1
            << QStringList{"prompt Info Save successfully! | Succeed!"} << true << false;
        // Acknowledgements that need no action, and heads that match no answer (even a single
        // byte), change nothing.
        row("music acknowledgement ignored") << bytes("35 82 02 02") << 0 << true << true << serial << 1
            << nothing << true << true;
        row("upload acknowledgement ignored") << bytes("35 82 13 D5") << 0 << true << false << serial << 1
            << nothing << true << false;
        row("35 00 ignored") << bytes("35 00 01 7F") << 0 << true << false << serial << 1 << nothing << true
            << false;
        row("00 82 ignored") << bytes("00 82 01 7F") << 0 << true << false << serial << 1 << nothing << true
            << false;
        row("other first byte ignored") << bytes("42 10 01") << 0 << true << false << serial << 1 << nothing
            << true << false;
        row("one byte ignored") << bytes("35") << 0 << true << false << serial << 1 << nothing << true << false;

        // A failure that ends an exchange the user started or a restore first re-shows the
        // store: a load ended early has stored the blocks it got without showing them.
        row("status 404") << none << 404 << true << true << serial << 1
            << QStringList{"reshowAll", "stopTimer", "disconnectedLook",
                           "prompt Error Device no response! | USB Connection Error!"}
            << false << false;
        // Shared by four -1 rows that differ only in the flags they start with.
        const QString noReply =
            "prompt Error Device no response! | Please check the device status and whether the USB interface is loose!";
        // For -1, reshowAll comes only when Busy or Restoring was set; the row after an edit, with
        // both false, gets just the prompt.
        row("status -1") << none << -1 << true << true << serial << 1 << QStringList{"reshowAll", noReply} << false
            << false;
        row("status -1 in a load") << none << -1 << true << false << serial << 1 << QStringList{"reshowAll", noReply}
            << false << false;
        row("status -1 in a restore") << none << -1 << false << true << serial << 1
            << QStringList{"reshowAll", noReply} << false << false;
        // An edit that was never answered: the screens already show the store.
        row("status -1 after an edit") << none << -1 << false << false << serial << 1 << QStringList{noReply}
            << false << false;
        // Status 404 also stops the timer and shows the disconnected look, whether or not an
        // exchange was under way.
        row("status 404 after an edit") << none << 404 << false << false << serial << 1
            << QStringList{"stopTimer", "disconnectedLook", "prompt Error Device no response! | USB Connection Error!"}
            << false << false;
        row("status -2") << none << -2 << true << true << serial << 1
            << QStringList{"reshowAll", "prompt Error Connection failed! | Connection failed!Please check whether the "
                                        "data connection is good!"}
            << false << false;
        row("status -3") << none << -3 << true << true << serial << 1
            << QStringList{"reshowAll", "prompt Error Connection failed! | Connection failed!Please check whether the "
                                        "network is in good condition!"}
            << false << false;
        // Status -11 gives the network wording on either link; reshowAll again depends only on the
        // flags.
        row("status -11") << none << -11 << true << true << serial << 1
            << QStringList{"reshowAll",
                           "prompt Error Device no response! | Please check the network status and device status!"}
            << false << false;
        row("status -11 after an edit") << none << -11 << false << false << int(LinkType::Network) << 1
            << QStringList{"prompt Error Device no response! | Please check the network status and device status!"}
            << false << false;
        // Status 0 and status 3 do nothing and keep both flags set.
        row("status 0") << none << 0 << true << true << serial << 1 << nothing << true << true;
        row("status 3") << none << 3 << true << true << serial << 1 << nothing << true << true;

        // The link hands on a read from the start of the answer it matched: the reply is
        // read from its first bytes, and nothing behind them is taken for an answer.
        row("ack with mode data behind") << bytes("35 82 02 06") + withLength("35 82 09 05", 217) << 0 << true
            << false << serial << 1 << nothing << true << false;
        // Only the first acknowledgement, 35 82 07 05, is read, and it is ignored, so the block 5
        // behind it is never stored.
        row("two acks with block 5 behind") << bytes("35 82 07 05 35 82 02 06") + withLength("10 05", 32) << 0
            << true << false << serial << 1 << nothing << true << false;
        row("ack with the open acknowledgement behind") << bytes("35 82 02 06 35 82 01 7F") << 0 << true << false
            << serial << 1 << nothing << true << false;
        row("ack with cut mode data behind") << bytes("35 82 02 06") + withLength("35 82 09 05", 100) << 0 << true
            << false << serial << 1 << nothing << true << false;
        row("ack with a cut effect answer behind") << bytes("35 82 02 06 35 82 04 1B 01 02") << 0 << true << false
            << serial << 1 << nothing << true << false;
        row("ack with a whole block 3 behind") << bytes("35 82 02 06") + withLength("10 03", 43) << 0 << true
            << false << serial << 1 << nothing << true << false;
        // An open acknowledgement followed by stray bytes still starts the block 1 read; the bytes
        // behind it are dropped.
        row("open acknowledgement with a block head behind") << bytes("35 82 01 7F AA 10 03") << 0 << true << false
            << serial << 1 << QStringList{readEvent(1)} << true << false;
        // Bytes in front keep the read from starting with an answer head, so the answer behind
        // them is never found.
        row("noise with block 1 behind") << bytes("00 FF 10 42") + withLength("10 01", 90) << 0 << true << false
            << serial << 1 << nothing << true << false;
        row("noise with the open acknowledgement behind") << bytes("AA 35 55 35 82 01 7F") << 0 << true << false
            << serial << 1 << nothing << true << false;
        row("noise with an ack and mode data behind") << bytes("01 35 82 02 06") + withLength("35 82 09 05", 217)
            << 0 << true << false << serial << 1 << nothing << true << false;
        row("noise with a cut block behind") << bytes("AA") + withLength("10 02", 30) << 0 << true << false
            << serial << 1 << nothing << true << false;
    }
    // The flags and the mode are put in AllData before the dispatcher is built, which is all it
    // reads of the row's starting state.
    void dispatch()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, code);
        QFETCH(bool, busyBefore);
        QFETCH(bool, restoringBefore);
        QFETCH(int, link);
        QFETCH(int, language);
        QFETCH(QStringList, events);
        QFETCH(bool, busyAfter);
        QFETCH(bool, restoringAfter);

        AllData::Busy = busyBefore;
        AllData::Restoring = restoringBefore;
        AllData::Language = language;
        AllData::CurrentMode = 3; // the mode the recalls of these rows asked for
        RecordingView view;
        // The link type chooses whether block 5 also asks for the connected look.
        view.link = link;
        ReplyDispatcher dispatcher(&view);
        // An empty reply selects the status-code path; no row feeds both paths.
        if (reply.isEmpty())
            dispatcher.communicationCheckout(code);
        else
            dispatcher.communicationData(reply);

        QCOMPARE(view.events, events);
        QCOMPARE(AllData::Busy, busyAfter);
        QCOMPARE(AllData::Restoring, restoringAfter);
    }

    // The requests carry exactly the frames the device expects.
    void requestFrames()
    {
        RecordingView view;
        ReplyDispatcher dispatcher(&view);
        // Status 2 sends kOpen. Blocks 1..4 at blockLength(n) ask for blocks 2..5. The open
        // acknowledgement then asks for block 1, so the read frames run 2, 3, 4, 5, 1.
        dispatcher.communicationCheckout(2);
        for (int n = 1; n <= 4; ++n)
            dispatcher.communicationData(withLength(QByteArray("10 0" + QByteArray::number(n)).constData(),
                                                    ReplyDispatcher::blockLength(n)));
        dispatcher.communicationData(bytes("35 82 01 7F"));
        // CurrentMode is 6 only for sendFirstData. Its recall frame therefore carries 06, and the
        // recorded event is the reply signature 35 82 09 06.
        AllData::CurrentMode = 6;
        dispatcher.sendFirstData();
        // view.sent holds the frames as sent on the link, while view.events holds reply
        // signatures.
        QCOMPARE(view.sent, (QStringList{kOpen, readFrame(2), readFrame(3), readFrame(4), readFrame(5),
                                         readFrame(1), "A5 6B 37 32 30 34 05 09 06 10 01 08"}));
        QCOMPARE(view.events.last(), QStringLiteral("send 35 82 09 06"));
        // The timed recall does not mark the exchange as the user's.
        QCOMPARE(AllData::Busy, false);
    }

    // A user-mode answer stores the whole blob as the file loader decodes it.
    void modeDataStoresTheBlob()
    {
        // The blob is packed from the distinct store and the defaults are then restored, so any
        // distinct value found afterwards came from the answer.
        fillDistinctStore();
        const QByteArray blob = AllData::packParameters();
        m_start->restore();
        // With Restoring set, mode data asks for block 5 rather than prompting, as in the dispatch
        // rows.
        AllData::Restoring = true; // no prompt
        AllData::CurrentMode = 3;
        RecordingView view;
        ReplyDispatcher(&view).communicationData(bytes("35 82 09 03") + blob);
        // The first 171 bytes of the repacked store are compared as hex strings, so a mismatch
        // prints the bytes themselves.
        QCOMPARE(hex(AllData::packParameters().left(171)), hex(blob.left(171)));
        // Mode and both parameter sets are checked by the values fillDistinctStore wrote: 4, 20+9
        // and 40+0.
        QCOMPARE(AllData::EffectMode, 4);
        QCOMPARE(AllData::EchoEchoParams[9], 29);
        QCOMPARE(AllData::EchoRevParams[0], 40);
    }

    // Blocks 1..3 store their slices of the blob; block 3 routes its parameters by the
    // mode it carries.
    void blocksStoreTheirSlices_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Echo + Rev") << 4;
        QTest::newRow("Echo + Echo") << 0;
        QTest::newRow("unknown mode 7") << 7;
    }
    void blocksStoreTheirSlices()
    {
        QFETCH(int, mode);
        fillDistinctStore();
        AllData::EffectMode = mode;
        // The blob is packed with the row's effect mode in the store.
        const QByteArray blob = AllData::packParameters();
        m_start->restore();

        // Block 3 is laid out as a 2-byte head, blob bytes 130..141, parameters 1..10, ten unread
        // 0x77 bytes, then blob bytes 162..170. That gives 2+12+10+10+9 = 43, the block 3 length
        // used in dispatch.
        QByteArray block3 = bytes("10 03") + blob.mid(130, 12);
        for (int i = 0; i < 10; ++i)
            block3.append(char(i + 1));
        block3.append(QByteArray(10, char(0x77))); // never read
        block3.append(blob.mid(162, 9));
        QCOMPARE(block3.size(), 43);

        RecordingView view;
        ReplyDispatcher dispatcher(&view);
        // Block 1 carries blob bytes 0..87 (90 with the head) and block 2 carries bytes 88..129
        // (44 with the head), the lengths the dispatch rows use.
        dispatcher.communicationData(bytes("10 01") + blob.mid(0, 88));
        dispatcher.communicationData(bytes("10 02") + blob.mid(88, 42));
        dispatcher.communicationData(block3);

        const QByteArray stored = AllData::packParameters();
        // Bytes 142..161 are left out: there block 3 carries its own parameters 1..10 and the
        // unread filler, not the blob.
        QCOMPARE(hex(stored.mid(0, 142)), hex(blob.mid(0, 142)));
        QCOMPARE(hex(stored.mid(162, 9)), hex(blob.mid(162, 9)));
        QCOMPARE(AllData::EffectMode, mode);
        // Mode 4 fills the reverb set and mode 0 the echo set; the other set, and both sets for
        // mode 7, keep the defaults this test expects to be 0.
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(AllData::EchoRevParams[i], mode == 4 ? i + 1 : 0);
            QCOMPARE(AllData::EchoEchoParams[i], mode == 0 ? i + 1 : 0);
        }
    }

    // Block 5 stores the system values unsigned, eqMode into all five channels.
    void block5StoresSystemValues()
    {
        // Bytes 2 to 24 each hold their own index, so each stored value names the position it came
        // from (MusicVolume 2, CurrentMode 11). Seven 0x66 bytes pad the answer to 32.
        QByteArray reply = bytes("10 05");
        for (int i = 2; i <= 24; ++i)
            reply.append(char(i));
        reply.append(QByteArray(7, char(0x66)));
        // Stored as 255 rather than -1, 0xFF at 18, 21 and 24 shows the bytes are taken unsigned.
        reply[18] = char(0xFF); // Mute
        reply[21] = char(0xFF); // Exciter
        reply[24] = char(0xFF); // PanelLock
        RecordingView view;
        ReplyDispatcher(&view).communicationData(reply);

        // Pairs of stored value and expected byte, read after the call. Byte 22 is absent here
        // because it is checked as every channel's eqMode.
        const int expected[][2] = {
            {AllData::MusicVolume, 2},  {AllData::MusicMaxVolume, 3},  {AllData::MusicPowerOnVolume, 4},
            {AllData::MicVolume, 5},    {AllData::MicMaxVolume, 6},    {AllData::MicPowerOnVolume, 7},
            {AllData::EffectVolume, 8}, {AllData::EffectMaxVolume, 9}, {AllData::EffectPowerOnVolume, 10},
            {AllData::CurrentMode, 11}, {AllData::Block5Byte12, 12},   {AllData::Block5Byte13, 13},
            {AllData::Block5Byte14, 14}, {AllData::Block5Byte15, 15},  {AllData::Block5Byte16, 16},
            {AllData::Block5Byte17, 17}, {AllData::Mute, 255},         {AllData::MicFeedback, 19},
            {AllData::MusicInput, 20},  {AllData::Exciter, 255},       {AllData::MusicKey, 23},
            {AllData::PanelLock, 255},
        };
        for (const auto &pair : expected)
            QCOMPARE(pair[0], pair[1]);
        for (const EqChannel &channel : AllData::EqChannels)
            QCOMPARE(channel.eqMode, 22);
    }

    // A short answer handed over directly reads its missing bytes as 0.
    void shortBlock5StoresZeros()
    {
        // These start nonzero, so reading 0 afterwards shows the missing bytes were stored as 0
        // rather than skipped.
        AllData::MusicVolume = 30;
        AllData::PanelLock = 255;
        RecordingView view;
        ReplyDispatcher(&view).communicationData(bytes("10 05"));
        QCOMPARE(AllData::MusicVolume, 0);
        QCOMPARE(AllData::PanelLock, 0);
        QCOMPARE(AllData::EqChannels[3].eqMode, 0);
    }

    // The effect-mode answer fills the parameter set of the current mode only.
    void effectModeAnswerRoutes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Echo + Rev") << 4;
        QTest::newRow("Echo + Echo") << 0;
        QTest::newRow("unknown mode 7") << 7;
    }
    void effectModeAnswerRoutes()
    {
        QFETCH(int, mode);
        AllData::EffectMode = mode;
        RecordingView view;
        // Ten parameter bytes 01..09 FF follow the head; the final FF must come back as 255.
        ReplyDispatcher(&view).communicationData(bytes("35 82 04 1B 01 02 03 04 05 06 07 08 09 FF"));
        for (int i = 0; i < 10; ++i) {
            const int value = i == 9 ? 255 : i + 1;
            QCOMPARE(AllData::EchoRevParams[i], mode == 4 ? value : 0);
            QCOMPARE(AllData::EchoEchoParams[i], mode == 0 ? value : 0);
        }
        // The answer fills the parameter sets but leaves EffectMode as it was.
        QCOMPARE(AllData::EffectMode, mode);
        QCOMPARE(view.events.first(), QStringLiteral("reshowEffect"));
    }
};

SONVERA_TEST_MAIN(ReplyDispatcherTest)
#include "tst_replydispatcher.moc"
