#include "shell/startimages.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Besides the GUI thread, which sets up the fonts meanwhile and then decodes too.
const unsigned MaxWorkers = 3;

struct Decoding
{
    std::vector<QImage> images; // one per path, filled by the workers
    std::atomic<int> next{0};   // the next path to take
    std::vector<std::thread> workers;
};

Decoding *g_decoding = nullptr;
bool g_finished = false;

QImage decode(const QString &path)
{
    return QImageReader(path).read();
}

// Takes the next image not yet taken and decodes it into its slot, until none is left.
void decodeRemaining(Decoding *decoding, const QStringList &list)
{
    for (int i = decoding->next++; i < list.size(); i = decoding->next++)
        decoding->images[size_t(i)] = decode(list[i]);
}

// Qt's key for a file's pixmap (QPixmap::load): the prefix, the absolute path, then
// the modification time in seconds, the size and the pixmap type (0, not a bitmap), each
// written byte by byte from the lowest, low hexadecimal digit first.
template <typename T>
void appendHex(QString &key, T value)
{
    static const char digits[] = "0123456789abcdef";
    for (unsigned i = 0; i < sizeof(T); ++i) {
        const unsigned byte = (static_cast<unsigned long long>(value) >> (8 * i)) & 0xff;
        key += QLatin1Char(digits[byte & 0xf]);
        key += QLatin1Char(digits[byte >> 4]);
    }
}

} // namespace

namespace StartImages {

const QStringList &paths()
{
    // Every image the main window loads while it is built and first shown, and right
    // after as it builds the channel containers hidden at start; largest first so that
    // the workers end together. Nothing more: a decoded image stays in the
    // cache for the whole run, and the images that are drawn only later (the switch's,
    // the hidden language selector's arrow, the backgrounds of hidden pages) are decoded
    // when they are first drawn.
    static const QStringList list = [] {
        QStringList names = {
            "ButtonBackgroud.png", "Modeback.png", "middle.png", "Title.png", "right.png", "8.png",
            "Backgroud_connect.png", "9.png", "Putton_Middle.png", "Putton_ON.png", "Putton_right.png",
            "SliderBackGroud.png", "error1.png", "encore.png", "7.png", "connect_close.png",
            "EDIT_OFF.png", "EDIT_ON.png", "ModeButton_ON.png", "ModeButton_OFF.png", "false.png", "witeline.png",
        };
        for (QString &name : names)
            name.prepend(QLatin1String(":/Image/img/"));
        return names;
    }();
    return list;
}

const QStringList &connectedPaths()
{
    static const QStringList list = {
        QStringLiteral(":/Image/img/connect_open.png"),
        QStringLiteral(":/Image/img/devices1.png"),
    };
    return list;
}

void decodeConnected()
{
    // QPixmap::load looks the file up in the cache first and keeps what it decodes there.
    QPixmap pixmap;
    for (const QString &path : connectedPaths())
        pixmap.load(path);
}

void begin()
{
    if (g_decoding || g_finished)
        return;
    Decoding *decoding = g_decoding = new Decoding;
    const QStringList &list = paths();
    decoding->images.resize(size_t(list.size()));
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned workers = cores > 1 ? std::min(MaxWorkers, cores - 1) : 1;
    for (unsigned w = 0; w < workers; ++w) {
        // Each thread writes only the slots it took; the vector does not grow.
        decoding->workers.emplace_back([&list, decoding] { decodeRemaining(decoding, list); });
    }
}

void finish()
{
    if (g_finished)
        return;
    g_finished = true;
    QPixmapCache::setCacheLimit(CacheLimitKb);
    const std::unique_ptr<Decoding> decoding(g_decoding);
    g_decoding = nullptr;
    if (decoding) {
        decodeRemaining(decoding.get(), paths()); // the GUI thread helps instead of waiting
        for (std::thread &worker : decoding->workers)
            worker.join();
    }
    const QStringList &list = paths();
    for (int i = 0; i < list.size(); ++i) {
        QImage image = decoding ? std::move(decoding->images[size_t(i)]) : decode(list[i]);
        if (!image.isNull())
            QPixmapCache::insert(cacheKey(list[i]), QPixmap::fromImage(std::move(image)));
    }
}

QString cacheKey(const QString &path)
{
    const QFileInfo info(path);
    QString key = QLatin1String("qt_pixmap") + info.absoluteFilePath();
    appendHex(key, static_cast<unsigned>(info.lastModified().toSecsSinceEpoch()));
    appendHex(key, static_cast<unsigned long long>(info.size()));
    appendHex(key, static_cast<unsigned>(0)); // QPlatformPixmap::PixmapType
    return key;
}

} // namespace StartImages
