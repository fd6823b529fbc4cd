#include "state_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvpad {

namespace {

std::string withErrno(const std::string& what) { return what + ": " + std::strerror(errno); }

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Follows symbolic links to the path they finally name, which may be missing.
bool resolveLinks(const std::string& path, std::string& out, std::string* error) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = p;
            return true;  // a missing path or another error shows when it is opened
        }
        char buf[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n < 0) return fail(error, withErrno(p + ": readlink"));
        if (static_cast<size_t>(n) == sizeof buf) return fail(error, p + ": link target too long");
        std::string to(buf, static_cast<size_t>(n));
        if (to.empty()) return fail(error, p + ": empty symbolic link");
        if (to[0] != '/') {
            // Relative to the folder of the link.
            size_t slash = p.rfind('/');
            if (slash != std::string::npos) to = p.substr(0, slash + 1) + to;
        }
        p = to;
    }
    return fail(error, path + ": too many levels of symbolic links");
}

const char* typeName(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR: return "a directory";
    case S_IFIFO: return "a FIFO";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    default: return "something else";
    }
}

std::string notRegular(const std::string& path, mode_t mode) {
    return path + ": not a regular file (" + typeName(mode) + ")";
}

// Replace: rename over target. Create: put it in place only when target is
// still missing (another writer may have created it meanwhile).
enum class Place { Replace, Create };
enum class Written { Done, Exists, Failed };

// Writes text into a new file beside target, under a name no other writer
// uses, and puts it in place. On Done, *locked is that file, flock()ed.
Written writeVersion(const std::string& target, const std::string& text, std::optional<mode_t> mode, Place place,
                     int* locked, std::string* error) {
    static std::atomic<unsigned> counter{0};
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        fail(error, withErrno(tmp + ": open"));
        return Written::Failed;
    }
    auto failed = [&](const char* what) {
        fail(error, withErrno(tmp + ": " + what));
        ::close(fd);
        ::unlink(tmp.c_str());
        return Written::Failed;
    };
    // Nobody else knows this file yet: the lock is taken at once, and the
    // file is never in place unlocked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return failed("lock");
    if (mode && ::fchmod(fd, *mode & 07777) != 0) return failed("chmod");
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed("write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return failed("fsync");
    if (place == Place::Create) {
        if (::link(tmp.c_str(), target.c_str()) == 0) {
            ::unlink(tmp.c_str());
            *locked = fd;
            return Written::Done;
        }
        if (errno == EEXIST) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return Written::Exists;
        }
        // A file system without hard links: the rename below is the best it has.
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) return failed("rename");
    *locked = fd;
    return Written::Done;
}

std::optional<mode_t> modeOf(int fd) {
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0) return st.st_mode;
    return std::nullopt;
}

// Names tried for a copy of a broken file: TARGET.bad, TARGET.bad.1, ...
constexpr int kBadCopies = 100;

// The whole file from its start; false on a read error (errno says which).
bool readAll(int fd, std::string& out) {
    out.clear();
    char buf[65536];
    for (off_t at = 0;;) {
        ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<size_t>(n));
        at += n;
    }
}

}  // namespace

bool StateFile::open(const std::string& path, ControllerState& out, std::string* warning, std::string* error) {
    close();
    path_ = path;
    if (!resolveLinks(path, target_, error)) return false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        struct stat st {};
        if (::stat(target_.c_str(), &st) != 0) {
            if (errno != ENOENT) return fail(error, withErrno(path_));
            // Missing: created with the factory state, locked before it appears.
            int fd = -1;
            Written w = writeVersion(target_, stateToJson(factoryState()), std::nullopt, Place::Create, &fd, error);
            if (w == Written::Exists) continue;
            if (w == Written::Failed) return false;
            fd_ = fd;
            out = factoryState();
            return true;
        }
        // Checked before opening: opening a device or a FIFO can block or
        // act on the device.
        if (!S_ISREG(st.st_mode)) return fail(error, notRegular(path_, st.st_mode));
        int fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            return fail(error, withErrno(path_ + ": open"));
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return fail(error, notRegular(path_, opened.st_mode));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) return fail(error, path_ + ": in use by another virtual controller");
            errno = e;
            return fail(error, withErrno(path_ + ": lock"));
        }
        // Locked, but perhaps a version that was replaced after open():
        // then the holder has the new one.
        struct stat named {};
        if (::stat(target_.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        if (load(out, warning, error)) return true;
        close();
        return false;
    }
    return fail(error, path_ + ": keeps changing while it is opened");
}

bool StateFile::load(ControllerState& out, std::string* warning, std::string* error) {
    std::string text, why;
    // A file that cannot be read is not known to be broken: it stays where
    // it is, untouched, and the controller does not start on it.
    if (!readAll(fd_, text)) return fail(error, withErrno(path_ + ": cannot read"));
    if (parseState(text, out, why)) return true;
    // Keep the broken file for inspection, under a name no earlier copy (or
    // anything else) holds. Copied, so that the file stays in place (and
    // held) until its replacement is.
    std::string bad, err;
    bool kept = false;
    for (int n = 0; n < kBadCopies && !kept; ++n) {
        bad = target_ + ".bad" + (n > 0 ? "." + std::to_string(n) : std::string());
        int badFd = -1;
        const Written w = writeVersion(bad, text, modeOf(fd_), Place::Create, &badFd, &err);
        if (w == Written::Failed) break;
        if (w == Written::Done) {
            ::close(badFd);
            kept = true;
        }
    }
    if (!kept) {
        if (err.empty()) err = "every name up to " + bad + " is taken";
        return fail(error, path_ + ": corrupt state (" + why + ") and could not be kept as " + target_ + ".bad: " + err);
    }
    if (warning) *warning = path_ + ": corrupt state (" + why + "); kept as " + bad + ", factory defaults used";
    out = factoryState();
    return save(out, error);
}

bool StateFile::save(const ControllerState& s, std::string* error) {
    if (fd_ < 0) return fail(error, "no state file is open");
    // Something else put in its place meanwhile is not replaced.
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(error, notRegular(path_, st.st_mode));
    int fd = -1;
    if (writeVersion(target_, stateToJson(s), modeOf(fd_), Place::Replace, &fd, error) != Written::Done) return false;
    ::close(fd_);  // releases the old version, which is no longer in place
    fd_ = fd;
    return true;
}

void StateFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool saveStateFile(const std::string& path, const ControllerState& s, std::string* error) {
    std::string target;
    if (!resolveLinks(path, target, error)) return false;
    struct stat st {};
    std::optional<mode_t> mode;
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail(error, notRegular(path, st.st_mode));
        mode = st.st_mode;
    }
    int fd = -1;
    if (writeVersion(target, stateToJson(s), mode, Place::Replace, &fd, error) != Written::Done) return false;
    ::close(fd);
    return true;
}

}  // namespace kvpad
