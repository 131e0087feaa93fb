/*
 * Checks the global store in AllData: the values it holds at start, what initDefaults writes into
 * the five EQ channel records and the icon font, which channel resetEqDefaults picks and which
 * fields it rewrites, and the button style sheets. Test functions change the globals freely.
 * cleanup restores the snapshot that m_start took when the test object was built, so each function
 * starts from the program's start values whatever ran before it. The _data slots supply rows that
 * the matching test reads back with QFETCH.
 */
#include "data/alldata.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QFile>
#include <QFontDatabase>
#include <QHostAddress>

#include <cstring>

namespace {

// Compares the raw bytes of ch with a value-initialised EqChannel, so the channel passes only when
// every float, int and array element is stored as zero.
bool isAllZero(const EqChannel &ch)
{
    static const EqChannel zero = {};
    return std::memcmp(&ch, &zero, sizeof ch) == 0;
}

} // namespace

class StoreTest : public QObject
{
    Q_OBJECT
    TestSupport::StoreSnapshot m_start;

private slots:
    // Runs after each test function, so changes such as EchoEchoParams[4] = 9 or an unregistered
    // font do not reach the next function.
    void cleanup() { m_start.restore(); }

    // Makes one row per integer the snapshot helper lists. The hash names the twelve that start
    // non-zero, and value(name, 0) makes every other listed integer expect 0.
    void startValues_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("expected");
        const QHash<QByteArray, int> nonZero = {
            {"MusicMaxVolume", 80}, {"MusicInput", 1},    {"MusicKey", 5},       {"MicHpfCode", 10},
            {"MicMaxVolume", 80},   {"EffectMaxVolume", 80}, {"SubHpfCode", 10}, {"SubLpfCode", 255},
            {"PanelLock", 255},     {"Block5Byte15", 1},  {"CurrentMode", 1},    {"WindowState", 3},
        };
        for (const TestSupport::StoreInt &i : TestSupport::storeInts())
            QTest::newRow(i.name.constData()) << i.name << nonZero.value(i.name, 0);
    }
    // Finds the row's name in storeInts again and compares through its value pointer. A name that
    // is not found compares nothing.
    void startValues()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, expected);
        for (const TestSupport::StoreInt &i : TestSupport::storeInts()) {
            if (i.name == name)
                QCOMPARE(*i.value, expected);
        }
    }

    void otherStartValues()
    {
        QCOMPARE(AllData::Busy, false);
        QCOMPARE(AllData::Restoring, false);
        QCOMPARE(AllData::DevicePort, QStringLiteral("8080"));
        QHostAddress address;
        // The address only has to parse as IPv4; its exact text is not pinned.
        QVERIFY(address.setAddress(AllData::DeviceAddress));
        QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
        QVERIFY(AllData::ParameterFileData.isEmpty());
        QVERIFY(AllData::Version.isEmpty());
        for (const EqChannel &ch : AllData::EqChannels)
            QVERIFY(isAllZero(ch));
    }

    void initDefaultsFillsEveryRecord()
    {
        // Setting a non-zero parameter first means the final check proves that initDefaults clears
        // EchoEchoParams, rather than finding it already zero.
        AllData::EchoEchoParams[4] = 9;
        AllData::initDefaults();
        // Rows are channels 0 to 4 and hold each channel's own first seven frequencies. Bands 7 to
        // 9 and the 21 third-octave bands 10 to 30 are the same for every channel, giving 31 bands
        // in all.
        const float band0to6[5][7] = {{57, 134, 400, 1000, 2500, 6300, 16000},
                                      {57, 134, 400, 1000, 2500, 6300, 16000},
                                      {100, 1001, 6300, 400, 629, 1001, 2500},
                                      {100, 1001, 6300, 400, 629, 1001, 2500},
                                      {63, 120, 250, 400, 629, 1001, 2500}};
        const float thirdOctave[21] = {200,  250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000,
                                       2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
        // bandCount per channel after initDefaults: 7 for channels 0 and 1, and 3 for the rest.
        const int bandCounts[5] = {7, 7, 3, 3, 3};
        for (int c = 0; c < 5; ++c) {
            const EqChannel &ch = AllData::EqChannels[c];
            for (int b = 0; b < 7; ++b)
                QCOMPARE(ch.freq[b], band0to6[c][b]);
            QCOMPARE(ch.freq[7], 6300.0f);
            QCOMPARE(ch.freq[8], 10000.0f);
            QCOMPARE(ch.freq[9], 16000.0f);
            for (int b = 0; b < 21; ++b)
                QCOMPARE(ch.freq[10 + b], thirdOctave[b]);
            for (int b = 0; b < 31; ++b) {
                QCOMPARE(ch.gain[b], 0.0f);
                QCOMPARE(ch.q[b], 1.0f);
                QCOMPARE(ch.reserved[b], 0);
            }
            QCOMPARE(ch.hpfFreq, 50.0f);
            QCOMPARE(ch.lpfFreq, 20000.0f);
            QCOMPARE(ch.spareA, 1);
            QCOMPARE(ch.spareB, 0);
            QCOMPARE(ch.bandCount, bandCounts[c]);
            for (quint8 flag : ch.handleFlags)
                QCOMPARE(int(flag), 1);
            QCOMPARE(ch.channelIndex, c);
            QCOMPARE(ch.bypass, 0);
            QCOMPARE(ch.eqMode, 127);
        }
        QCOMPARE(AllData::EchoEchoParams[4], 0);
    }

    void iconFontTakesTheResourceFamilyAtTenPoints()
    {
        // Resetting to a default QFont first means the family and size checked afterwards can only
        // come from initDefaults. The font database check shows that the family was registered,
        // not only named.
        AllData::IconFont = QFont();
        AllData::initDefaults();
        QCOMPARE(AllData::IconFont.family(), QStringLiteral("SonveraIcons"));
        QCOMPARE(AllData::IconFont.pointSize(), 10);
        QVERIFY(QFontDatabase().families().contains(AllData::IconFont.family()));
    }

    // With the resource collection unregistered the font file is missing.
    void missingIconFontLeavesTheDefaultFont()
    {
        // The constructor unregisters the sonvera resources and the destructor registers them
        // again, so a failing check that returns early still leaves the resources in place for
        // later tests.
        struct Unregistered
        {
            Unregistered() { Q_CLEANUP_RESOURCE(sonvera); }
            ~Unregistered() { Q_INIT_RESOURCE(sonvera); }
        } unregistered;
        QVERIFY(!QFile::exists(QStringLiteral(":/form/form/iconfont.ttf")));
        AllData::IconFont = QFont();
        AllData::initDefaults();
        QCOMPARE(AllData::IconFont, QFont());
        // initDefaults still fills the EQ records when the font file is missing.
        QCOMPARE(AllData::EqChannels[Channel::Music].bandCount, 7);
    }

    void resetEqDefaults_data()
    {
        // channel is the argument and current is CurrentChannel. resetChannel is the channel
        // expected to be reset, or -1 for none. A channel of -1 picks CurrentChannel; 5 and -2
        // reset nothing.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("resetChannel");
        QTest::newRow("music") << 0 << 0 << 0;
        QTest::newRow("microphone") << 1 << 0 << 1;
        QTest::newRow("effect") << 2 << 0 << 2;
        QTest::newRow("centre") << 3 << 0 << 3;
        QTest::newRow("subwoofer") << 4 << 0 << 4;
        QTest::newRow("current channel") << -1 << 4 << 4;
        QTest::newRow("current microphone") << -1 << 1 << 1;
        QTest::newRow("five does nothing") << 5 << 0 << -1;
        QTest::newRow("minus two does nothing") << -2 << 0 << -1;
    }
    void resetEqDefaults()
    {
        QFETCH(int, channel);
        QFETCH(int, current);
        QFETCH(int, resetChannel);
        // These reset frequencies differ from initDefaults in places. Channel 1 band 6 is 10000
        // instead of 16000, and channels 2 to 4 use 630 and 1000 where initDefaults gives 629 and
        // 1001.
        const float resetFreq[5][7] = {{57, 134, 400, 1000, 2500, 6300, 16000},
                                       {57, 134, 400, 1000, 2500, 6300, 10000},
                                       {100, 1001, 6300, 400, 630, 1000, 2500},
                                       {100, 1001, 6300, 400, 630, 1000, 2500},
                                       {63, 120, 250, 400, 630, 1000, 2500}};
        AllData::initDefaults();
        // Filling every field with markers (11, 22, 3.3, 44, 255, 0) lets any value that moved off
        // its marker show exactly what the reset touched.
        for (EqChannel &ch : AllData::EqChannels) {
            for (int b = 0; b < 31; ++b) {
                ch.freq[b] = 11;
                ch.gain[b] = 22;
                ch.q[b] = 3.3f;
            }
            ch.hpfFreq = 44;
            ch.bypass = 255;
            ch.eqMode = 0;
        }
        AllData::CurrentChannel = current;
        AllData::SubHpfCode = AllData::SubLpfCode = AllData::SubVolume = AllData::SubMicOnVolume = 55;

        AllData::resetEqDefaults(channel);

        for (int c = 0; c < 5; ++c) {
            const EqChannel &ch = AllData::EqChannels[c];
            const bool reset = c == resetChannel;
            for (int b = 0; b < 31; ++b) {
                // Only frequencies 0 to 6 are reset, but gain and Q are reset up to bandCount. For
                // example, channel 2 gets freq[5] = 1000 back while gain[5] stays 22, because its
                // bandCount is 3.
                const bool defaultFreq = reset && b < 7;
                const bool defaultGainQ = reset && b < ch.bandCount;
                QCOMPARE(ch.freq[b], defaultFreq ? resetFreq[c][b] : 11.0f);
                QCOMPARE(ch.gain[b], defaultGainQ ? 0.0f : 22.0f);
                QCOMPARE(ch.q[b], defaultGainQ ? 1.0f : 3.3f);
            }
            // hpfFreq, bypass and eqMode keep their markers in every row, reset or not.
            QCOMPARE(ch.hpfFreq, 44.0f);
            QCOMPARE(ch.bypass, 255);
            QCOMPARE(ch.eqMode, 0);
        }
        // Only a subwoofer reset rewrites the four Sub values; every other row leaves them at 55.
        const bool sub = resetChannel == 4;
        QCOMPARE(AllData::SubHpfCode, sub ? 0 : 55);
        QCOMPARE(AllData::SubLpfCode, sub ? 170 : 55);
        QCOMPARE(AllData::SubVolume, sub ? 80 : 55);
        QCOMPARE(AllData::SubMicOnVolume, sub ? 30 : 55);
    }

    void resetWithTenBandsRestoresBands7to9()
    {
        AllData::initDefaults();
        EqChannel &music = AllData::EqChannels[Channel::Music];
        // With bandCount raised to 10, the reset restores bands 7 to 9 to the initDefaults
        // frequencies, beyond the seven the table covers. gain[9] is zeroed because 9 < bandCount.
        music.bandCount = 10;
        music.freq[7] = music.freq[8] = music.freq[9] = 1;
        music.gain[9] = 50;
        AllData::resetEqDefaults(Channel::Music);
        QCOMPARE(music.freq[7], 6300.0f);
        QCOMPARE(music.freq[8], 10000.0f);
        QCOMPARE(music.freq[9], 16000.0f);
        QCOMPARE(music.gain[9], 0.0f);
    }

    void styleSheets()
    {
        // The strings are pinned exactly, whitespace included. The tab before the second color in
        // the first three sheets, and its absence in the last, are both part of the expectation.
        QCOMPARE(AllData::EditOnStyle,
                 QStringLiteral("QPushButton {border: 1px solid #FA8C00;border-image: url(:/Image/img/EDIT_ON.png);"
                                "border-radius:3px;color:#1E1E1E;\tcolor: rgb(255, 255, 255);}"));
        QCOMPARE(AllData::EditOffStyle,
                 QStringLiteral("QPushButton {border: 1px solid #0097FB;border-image: url(:/Image/img/EDIT_OFF.png);"
                                "border-radius:3px;color:#1E1E1E;\tcolor: rgb(255, 255, 255);}"));
        QCOMPARE(AllData::ModeOnStyle,
                 QStringLiteral("QPushButton {border: 1px solid #FA8C00;border-image: url(:/Image/img/ModeButton_ON.png);"
                                "border-radius:3px;color:#1E1E1E;\tcolor: rgb(255, 255, 255);}"));
        QCOMPARE(AllData::ModeOffStyle,
                 QStringLiteral("QPushButton {border: 1px solid #FA8C00;border-image: url(:/Image/img/ModeButton_OFF.png);"
                                "border-radius:3px;color:#1E1E1E;color: rgb(255, 255, 255);}"));
    }
};

// The moc include below is needed because StoreTest declares Q_OBJECT inside this .cpp file.
SONVERA_TEST_MAIN(StoreTest)
#include "tst_store.moc"
