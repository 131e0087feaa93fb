#pragma once

#include <QString>
#include <QStringList>

// The images the main window shows at once are large (panel backgrounds of up to
// 3840 x 698 pixels) and style sheets load each of them by its resource path through
// QPixmap, which decodes a file again whenever Qt's pixmap cache does not hold it.
// StartImages decodes them once, on worker threads while the GUI thread prepares the
// rest of the start, and puts the pixmaps into the cache under the key QPixmap uses,
// so the style sheets find them there. It also raises the cache limit so that every image
// the program loads stays decoded once.
namespace StartImages {

// The resource paths decoded ahead, largest first.
const QStringList &paths();

// Starts decoding paths() on worker threads. Call on the GUI thread once the
// application object exists (Qt sets up its plugin paths while it builds that
// object, and decoding looks them up); a second call does nothing.
void begin();
// Decodes what the workers have not taken yet, waits for them and puts the pixmaps
// into the pixmap cache. Call on the GUI thread before any window is built. Without
// begin() it decodes everything here. A second call does nothing.
void finish();

// The images a load from the device shows first at its end: the connect button's
// connected look and the icon of the prompt that tells the load is complete.
const QStringList &connectedPaths();
// Decodes connectedPaths() into the pixmap cache, where they are not there yet. Called
// as the link comes up: the device's answers take hundreds of milliseconds to come,
// and the images are then ready when the load completes.
void decodeConnected();

// The key under which QPixmap(path) looks the decoded file up in QPixmapCache.
QString cacheKey(const QString &path);

// The pixmap cache limit finish() sets, in kilobytes: room for every image of the
// program that is shown, each decoded once.
constexpr int CacheLimitKb = 128 * 1024;

} // namespace StartImages
