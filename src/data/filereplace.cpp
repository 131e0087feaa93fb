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

// Creates a new file beside target (".<name>.XXXXXX" in its folder, besideStem) and
// writes bytes into it with every result checked; the file's path, or empty when that
// failed (and the file is gone). With kept.existing the file gets the kept owner and
// group, as far as the process may give them, and the kept permissions; else it keeps
// what any new file gets.
QByteArray writeNew(const QByteArray &target, const QByteArray &bytes, const Kept &kept, QString *error)
{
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
            fail(error, systemError("open", errno));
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

} // namespace

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QByteArray target;
    Kept kept;
    if (!resolveTarget(path, &target, &kept, error))
        return false;
    const QByteArray written = writeNew(target, bytes, kept, error);
    if (written.isEmpty())
        return false;
    // The name itself is replaced: rename never follows a link put there meanwhile.
    if (::rename(written.constData(), target.constData()) != 0) {
        fail(error, systemError("rename", errno));
        ::unlink(written.constData());
        return false;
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
