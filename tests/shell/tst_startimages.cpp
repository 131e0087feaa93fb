#include "shell/mainwindow.h"
#include "shell/startimages.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QDir>
#include <QImageReader>
#include <QPixmapCache>

#include <memory>

// The images decoded ahead of the main window: the style sheets and widgets get
// exactly those pixmaps, the same pixels as a plain decode, and the list holds every
// image the window loads while it is built and first shown, and nothing more.
class StartImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StartImages::begin();
        StartImages::finish();
    }

    void loadingFindsTheDecodedPixmap()
    {
        for (const QString &path : StartImages::paths()) {
            QPixmap decoded;
            QVERIFY2(QPixmapCache::find(StartImages::cacheKey(path), &decoded), qPrintable(path));
            const QPixmap loaded(path);
            QCOMPARE(loaded.cacheKey(), decoded.cacheKey());
            QCOMPARE(decoded.toImage(), QPixmap::fromImage(QImageReader(path).read()).toImage());
        }
    }

    void theWindowLoadsExactlyTheDecodedImages()
    {
        TestSupport::StoreSnapshot store;
        // The window decodes nothing else, and each of its images stays in the cache.
        QCOMPARE(QPixmapCache::cacheLimit(), StartImages::CacheLimitKb);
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
        QCOMPARE(loaded, expected);
    }
};

SONVERA_TEST_MAIN(StartImagesTest)
#include "tst_startimages.moc"
