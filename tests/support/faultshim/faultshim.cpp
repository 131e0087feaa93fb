// A preloaded library (LD_PRELOAD) that makes one folder behave like a network share over
// its quota: writes are accepted, and the error comes only when the file is synchronised
// or closed. For every file open for writing directly in $SONVERA_LATE_FAULT_DIR (and,
// with $SONVERA_LATE_FAULT_NAME set, whose name matches that glob), the call named by
// $SONVERA_LATE_FAULT_CALL ("fsync", which covers fdatasync too, or "close") cuts the file
// to 0 bytes, as the server drops what it could not store, and fails with EDQUOT. A
// failing close still closes the descriptor, as Linux always does. Every other call goes
// to the C library unchanged; without $SONVERA_LATE_FAULT_DIR the library does nothing.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FdCall = int (*)(int);

FdCall next(const char *name)
{
    return reinterpret_cast<FdCall>(dlsym(RTLD_NEXT, name));
}

bool fails(const char *call, int fd)
{
    const char *dir = std::getenv("SONVERA_LATE_FAULT_DIR");
    const char *which = std::getenv("SONVERA_LATE_FAULT_CALL");
    if (!dir || !*dir || !which || std::strcmp(which, call) != 0)
        return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return false;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const size_t dirLength = std::strlen(dir);
    if (std::strncmp(path, dir, dirLength) != 0 || path[dirLength] != '/')
        return false;
    const char *name = path + dirLength + 1;
    if (std::strchr(name, '/'))
        return false;
    const char *pattern = std::getenv("SONVERA_LATE_FAULT_NAME");
    return !pattern || !*pattern || fnmatch(pattern, name, 0) == 0;
}

int lose(int fd)
{
    if (ftruncate(fd, 0) != 0)
        return -1;
    errno = EDQUOT;
    return -1;
}

} // namespace

extern "C" {

int fsync(int fd)
{
    static const FdCall real = next("fsync");
    return fails("fsync", fd) ? lose(fd) : real(fd);
}

int fdatasync(int fd)
{
    static const FdCall real = next("fdatasync");
    return fails("fsync", fd) ? lose(fd) : real(fd);
}

int close(int fd)
{
    static const FdCall real = next("close");
    if (!fails("close", fd))
        return real(fd);
    lose(fd);
    real(fd);
    errno = EDQUOT;
    return -1;
}

} // extern "C"
