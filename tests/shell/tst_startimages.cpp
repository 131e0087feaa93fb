#include "data/protocol.h"
#include "shell/connectwidget.h"
#include "shell/mainview.h"
#include "shell/mainwindow.h"
#include "shell/promptdialog.h"
#include "shell/startimages.h"
#include "pages/pagepattern.h"
#include "widgets/styleonshow.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QDir>
#include <QImageReader>
#include <QPixmapCache>
#include <QToolButton>

#include <memory>

namespace {

// An empty pixmap cache with the program's limit, so that it keeps every image loaded.
void emptyCache()
{
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(StartImages::CacheLimitKb);
}

// Shown, painted, and with the containers hidden at start built after the first paint.
bool shown(MainWindow &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    MainView *view = window.findChild<MainView *>();
    return QTest::qWaitFor([view] { return view->containersBuilt(); });
}

bool cached(const QString &path)
{
    QPixmap pixmap;
    return QPixmapCache::find(StartImages::cacheKey(path), &pixmap);
}

// The program's images that the pixmap cache holds decoded, sorted.
QStringList cachedImages()
{
    QStringList found;
    const QDir images(QStringLiteral(":/Image/img"));
    for (const QString &name : images.entryList(QDir::Files)) {
        if (cached(images.filePath(name)))
            found << images.filePath(name);
    }
    found.sort();
    return found;
}

// The widgets of the window whose style sheet names the image.
QList<QWidget *> namingWidgets(QWidget &window, const QString &path)
{
    QList<QWidget *> found;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (widget->styleSheet().contains(path))
            found << widget;
    }
    return found;
}

} // namespace

// The images decoded ahead of the main window: the list holds every image the window
// loads while it is built and first shown, and as it builds its hidden containers right
// after, and nothing more (an image decoded for
// nothing stays in memory for the whole run), and the style sheets and widgets get
// exactly the decoded pixmaps, the same pixels as a plain decode. The backgrounds of
// the pages hidden at start are decoded only when their page is first shown.
class StartImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowLoadsExactlyTheListedImages()
    {
        // Without the decoding ahead: what the window loads by itself is what it
        // finds in the cache afterwards, as the limit keeps every image it loads.
        TestSupport::StoreSnapshot store;
        emptyCache();
        {
            MainWindow window;
            QVERIFY(shown(window));
        }
        const QStringList loaded = cachedImages();
        QStringList expected = StartImages::paths();
        expected.sort();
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
    // As the link comes up, the images the end of the load shows are decoded: the
    // connected look and the information prompt then load nothing more.
    void theLoadsEndFindsItsImagesDecoded()
    {
        TestSupport::StoreSnapshot store;
        emptyCache();
        MainWindow window;
        QVERIFY(shown(window));
        MainView *view = window.findChild<MainView *>();
        QVERIFY(QMetaObject::invokeMethod(view, "CommunicationCheckout", Qt::DirectConnection,
                                          Q_ARG(int, CheckoutCode::SerialConnected)));
        for (const QString &path : StartImages::connectedPaths())
            QVERIFY2(cached(path), qPrintable(path));
        const QStringList before = cachedImages();

        window.findChild<ConnectWidget *>()->showConnectedLook();
        PromptDialog prompt(QStringLiteral("t"), QStringLiteral("x"), PromptType::Error, &window);
        prompt.setPrompt(QStringLiteral("t"), QStringLiteral("x"), PromptType::Info);
        prompt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        prompt.grab();
        window.grab();
        QCOMPARE(cachedImages(), before);
        QPixmapCache::clear();
    }

    // Each hidden page's background is neither decoded nor named by a style sheet until
    // its tab is first chosen; then its page has the form's sheet again and draws it.
    void hiddenPageBackgroundsWaitForTheirPage()
    {
        TestSupport::StoreSnapshot store;
        emptyCache();
        MainWindow window;
        QVERIFY(shown(window));
        for (const QString &path : PagePattern::hiddenPageBackgrounds()) {
            QVERIFY2(!cached(path), qPrintable(path));
            QVERIFY2(namingWidgets(window, path).isEmpty(), qPrintable(path));
        }
        // Microphone, effect, centre and subwoofer: the tabs 2 to 5.
        for (int tab = 2; tab <= 5; ++tab) {
            window.findChild<QToolButton *>(QStringLiteral("toolButton_%1").arg(tab))->click();
            QCoreApplication::processEvents();
            window.grab();
        }
        for (const QString &path : PagePattern::hiddenPageBackgrounds()) {
            QVERIFY2(cached(path), qPrintable(path));
            const QList<QWidget *> widgets = namingWidgets(window, path);
            QVERIFY2(!widgets.isEmpty(), qPrintable(path));
            for (QWidget *widget : widgets)
                QVERIFY2(widget->styleSheet().contains(QStringLiteral("border-image: url(") + path),
                         qPrintable(widget->objectName()));
        }
        QPixmapCache::clear();
    }

    // A held sheet comes back at the first show, not before; a sheet the program set
    // meanwhile wins; widgets that are shown already, or name other images, keep theirs.
    void heldSheets()
    {
        const QString image = QStringLiteral(":/Image/img/10.png");
        const QString named = QStringLiteral("#page{border-image: url(%1);}").arg(image);
        const QString other = QStringLiteral("border-image: url(:/Image/img/9.png);");
        QWidget shown;
        shown.setStyleSheet(named);
        shown.show();
        QWidget root;
        auto *page = new QWidget(&root);
        page->setObjectName(QStringLiteral("page"));
        page->setStyleSheet(named);
        auto *replaced = new QWidget(&root);
        replaced->setStyleSheet(named);
        auto *plain = new QWidget(&root);
        plain->setStyleSheet(other);
        root.setStyleSheet(named);

        StyleOnShow::holdImages(&shown, {image});
        StyleOnShow::holdImages(&root, {image});
        QCOMPARE(shown.styleSheet(), named);
        QCOMPARE(root.styleSheet(), QString());
        QCOMPARE(page->styleSheet(), QString());
        QCOMPARE(plain->styleSheet(), other);
        replaced->setStyleSheet(other);
        root.ensurePolished();
        QCOMPARE(page->styleSheet(), QString());

        root.show();
        QCOMPARE(root.styleSheet(), named);
        QCOMPARE(page->styleSheet(), named);
        QCOMPARE(replaced->styleSheet(), other);
        QCOMPARE(plain->styleSheet(), other);
        // Once back, a sheet stays as the program sets it.
        page->hide();
        page->setStyleSheet(QString());
        page->show();
        QCOMPARE(page->styleSheet(), QString());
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
