#include "shell/mainwindow.h"
#include "shell/startimages.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QDir>
#include <QImageReader>
#include <QPixmapCache>

#include <memory>

// The images decoded ahead of the main window: the list holds every image the window
// loads while it is built and first shown, and nothing more (an image decoded for
// nothing stays in memory for the whole run), and the style sheets and widgets get
// exactly the decoded pixmaps, the same pixels as a plain decode.
class StartImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowLoadsExactlyTheListedImages()
    {
        // Without the decoding ahead: what the window loads by itself is what it
        // finds in the cache afterwards, as the limit keeps every image it loads.
        TestSupport::StoreSnapshot store;
        QPixmapCache::clear();
        QPixmapCache::setCacheLimit(StartImages::CacheLimitKb);
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
        }
        QStringList loaded;
        const QDir images(QStringLiteral(":/Image/img"));
        for (const QString &name : images.entryList(QDir::Files)) {
            QPixmap pixmap;
            if (QPixmapCache::find(StartImages::cacheKey(images.filePath(name)), &pixmap))
                loaded << images.filePath(name);
        }
        QStringList expected = StartImages::paths();
        expected.sort();
        loaded.sort();
        for (const QString &path : expected) {
            if (!loaded.contains(path))
                qWarning("decoded ahead but not loaded: %s", qPrintable(path));
        }
        for (const QString &path : loaded) {
            if (!expected.contains(path))
                qWarning("loaded but not decoded ahead: %s", qPrintable(path));
        }
        QCOMPARE(loaded, expected);
        QPixmapCache::clear();
    }
    void loadingFindsTheDecodedPixmap()
    {
        StartImages::begin();
        StartImages::finish();
        QCOMPARE(QPixmapCache::cacheLimit(), StartImages::CacheLimitKb);
        for (const QString &path : StartImages::paths()) {
            QPixmap decoded;
            QVERIFY2(QPixmapCache::find(StartImages::cacheKey(path), &decoded), qPrintable(path));
            const QPixmap loaded(path);
            QCOMPARE(loaded.cacheKey(), decoded.cacheKey());
            QCOMPARE(decoded.toImage(), QPixmap::fromImage(QImageReader(path).read()).toImage());
        }
    }

};

SONVERA_TEST_MAIN(StartImagesTest)
#include "tst_startimages.moc"
