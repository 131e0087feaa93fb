#include "data/filereplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links followed at most before a name counts as a loop (the kernel's own limit).
constexpr int kMaxLinks = 40;

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

QString systemError(const char *what, int code)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(code)));
}

QByteArray folderOf(const QByteArray &path)
{
    return QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
}

// What a replaced file keeps of the file it replaces.
struct Kept
{
    bool existing = false;
    mode_t permissions = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// The start of the hidden name of a new file beside target, ".<name>." (six letters
// follow). The folder's longest name bounds it: where ".<name>.XXXXXX", with room for
// BesideNameRoom more bytes, would be longer, the name is cut, at the start of a
// character, so that a file can be saved under any name the folder takes.
QByteArray besideStem(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    const long room = longest - 8 - BesideNameRoom; // the dots and the six letters
    if (name.size() > room) {
        int cut = int(qMax(0L, room));
        // Back to the first byte of a UTF-8 character.
        while (cut > 0 && (quint8(name.at(cut)) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    return folder + "/." + name + '.';
}

// The file a save to path writes: path itself, or the end of its links. Refuses a link
// the kernel would not follow in a shared sticky folder, a target that exists and is no
// regular file, and one that is not writable. kept tells whether the target exists and
// then holds its permission bits, owner and group.
bool resolveTarget(const QString &path, QByteArray *target, Kept *kept, QString *error)
{
    QByteArray current = QFile::encodeName(path);
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(current.constData(), &status) != 0) {
            if (errno != ENOENT)
                return fail(error, systemError("lstat", errno));
            *target = current;
            kept->existing = false;
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            if (!S_ISREG(status.st_mode))
                return fail(error, QStringLiteral("not a regular file"));
            if (::access(current.constData(), W_OK) != 0)
                return fail(error, systemError("access", errno));
            *target = current;
            kept->existing = true;
            kept->permissions = status.st_mode & 0777;
            kept->owner = status.st_uid;
            kept->group = status.st_gid;
            return true;
        }
        const QByteArray folder = folderOf(current);
        struct stat folderStatus {};
        if (::stat(folder.constData(), &folderStatus) != 0)
            return fail(error, systemError("stat", errno));
        const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
        if (shared && status.st_uid != ::geteuid() && status.st_uid != folderStatus.st_uid)
            return fail(error, QStringLiteral("another user's link in a shared folder"));
        char linked[PATH_MAX];
        const ssize_t length = ::readlink(current.constData(), linked, sizeof linked);
        if (length < 0 || size_t(length) >= sizeof linked)
            return fail(error, systemError("readlink", length < 0 ? errno : ENAMETOOLONG));
        const QByteArray next(linked, int(length));
        current = next.startsWith('/') ? next : folder + '/' + next;
    }
    return fail(error, systemError("following links", ELOOP));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// Whether an error of creating a file in a folder, or of renaming one over a file in it,
// means that the folder takes no new file from this user: no write permission on the
// folder, or a sticky folder that keeps another user's file from being replaced.
bool refusedByFolder(int code)
{
    return code == EACCES || code == EPERM;
}

// Creates a new file beside target (".<name>.XXXXXX" in its folder, besideStem) and
// writes bytes into it with every result checked; the file's path, or empty when that
// failed (and the file is gone). With kept.existing the file gets the kept owner and
// group, as far as the process may give them, and the kept permissions; else it keeps
// what any new file gets. refused (when given) tells whether the folder refused the
// new file.
QByteArray writeNew(const QByteArray &target, const QByteArray &bytes, const Kept &kept, QString *error,
                    bool *refused = nullptr)
{
    if (refused)
        *refused = false;
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray stem = besideStem(target);
    QByteArray name;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = stem;
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int code = errno;
            if (refused)
                *refused = refusedByFolder(code);
            fail(error, systemError("open", code));
            return QByteArray();
        }
    }
    if (fd < 0) {
        fail(error, systemError("open", EEXIST));
        return QByteArray();
    }
    // A file that does not take an owner or permissions (some network and FAT file
    // systems) is still written: it keeps those it was made with. Only root may give a
    // file to another user; the group alone is also the user's to give when the user is
    // in it. The owner goes first: a change of owner may clear permission bits.
    if (kept.existing) {
        if (::fchown(fd, kept.owner, kept.group) != 0)
            ::fchown(fd, uid_t(-1), kept.group);
        ::fchmod(fd, kept.permissions);
    }
    const char *failed = nullptr;
    if (!writeAll(fd, bytes))
        failed = "write";
    else if (::fsync(fd) != 0)
        failed = "fsync";
    // A close is never repeated: the descriptor is gone whatever close says.
    const int code = failed ? errno : 0;
    if (::close(fd) != 0 && !failed)
        failed = "close";
    if (failed) {
        fail(error, systemError(failed, code ? code : errno));
        ::unlink(name.constData());
        return QByteArray();
    }
    return name;
}

bool writeAllAt(int fd, const QByteArray &bytes)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes);
}

// The whole content of the open file fd from its start, up to limit bytes; false when a
// read fails or the file holds more.
bool readAllAt(int fd, qint64 limit, QByteArray *content)
{
    content->clear();
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (content->size() + n > limit)
            return false;
        content->append(buffer, int(n));
    }
}

// The old content is put back, as far as the disk lets it, after a failed rewrite.
void putBack(int fd, const QByteArray &old)
{
    if (::ftruncate(fd, 0) == 0 && writeAllAt(fd, old))
        ::fsync(fd);
}

// Rewrites the existing regular file target in place, for a folder that takes no new
// file while the file itself is the user's to write (a folder of another user, a sticky
// folder holding another user's file that everyone may write). The old content is read
// first; the file is cut, written, synchronised and read back, and only a file that
// holds the bytes is a success. After a failure the old content is written back.
bool rewriteInPlace(const QByteArray &target, const QByteArray &bytes, QString *error)
{
    // Larger old files are not kept for a put-back: no file of the program comes near.
    constexpr qint64 kMaxKept = 16 << 20;
    // Without O_CREAT: a sticky folder refuses to create-open another user's file
    // (fs.protected_regular) but lets it be opened for writing. O_NONBLOCK keeps a pipe
    // put in the file's place from holding the open; the type is checked on the file.
    const int fd = ::open(target.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(error, systemError("open", errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(error, QStringLiteral("not a regular file"));
    }
    QByteArray old;
    if (!readAllAt(fd, kMaxKept, &old)) {
        const int code = errno;
        ::close(fd);
        return fail(error, systemError("read", code ? code : EFBIG));
    }
    const char *failed = nullptr;
    QByteArray back;
    if (::ftruncate(fd, 0) != 0)
        failed = "ftruncate";
    else if (!writeAllAt(fd, bytes))
        failed = "write";
    else if (::fsync(fd) != 0)
        failed = "fsync";
    else if (!readAllAt(fd, bytes.size(), &back) || back != bytes)
        failed = "read back";
    const int code = failed ? (errno ? errno : EIO) : 0;
    if (failed)
        putBack(fd, old);
    if (::close(fd) != 0 && !failed) {
        // The bytes are synchronised and read back; a share may still lose them here.
        const int closeCode = errno;
        const int again = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (again >= 0) {
            putBack(again, old);
            ::close(again);
        }
        return fail(error, systemError("close", closeCode));
    }
    if (failed)
        return fail(error, systemError(failed, code));
    return true;
}

} // namespace

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QByteArray target;
    Kept kept;
    if (!resolveTarget(path, &target, &kept, error))
        return false;
    // A folder that takes no new file, or keeps the old one from being replaced, leaves
    // the file to be rewritten in place; anywhere else the new file replaces it whole.
    bool refused = false;
    const QByteArray written = writeNew(target, bytes, kept, error, &refused);
    if (written.isEmpty())
        return refused && kept.existing && rewriteInPlace(target, bytes, error);
    // The name itself is replaced: rename never follows a link put there meanwhile.
    if (::rename(written.constData(), target.constData()) != 0) {
        const int code = errno;
        fail(error, systemError("rename", code));
        ::unlink(written.constData());
        return refusedByFolder(code) && kept.existing && rewriteInPlace(target, bytes, error);
    }
    // The new name on the disk too, where the folder can be synchronised; the file is
    // in place either way, so the result does not change the outcome.
    const int folder = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

QString writeFileBeside(const QString &path, const QByteArray &bytes, QString *error)
{
    return QFile::decodeName(writeNew(QFile::encodeName(path), bytes, Kept(), error));
}
