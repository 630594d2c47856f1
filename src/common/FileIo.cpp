#include "common/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace saporel {

namespace {

int openRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    const auto parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// ".Ing.dat.tmp-": the temporary files of one data file are this prefix and a process id.
std::string temporaryPrefix(const std::filesystem::path& file) {
    // Built piece by piece: g++ 12 at -O3 reports a false -Wrestrict for the one-line form.
    std::string prefix = ".";
    prefix += file.filename().string();
    prefix += ".tmp-";
    return prefix;
}

} // namespace

FileResult FileResult::failure(int err) {
    FileResult result;
    result.ok = false;
    result.error = err;
    result.reason = std::system_category().message(err);
    return result;
}

FileResult readOrCreateFile(const std::filesystem::path& file, std::string& bytes) {
    bytes.clear();
    int fd = openRetry(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = openRetry(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return FileResult::failure(errno);
        ::close(fd);
        return FileResult::success();
    }
    if (fd < 0) return FileResult::failure(errno);

    // Read straight into a string of the file's size (one allocation, the data touched once);
    // should the file have grown meanwhile, the string grows with it.
    struct stat st {};
    std::size_t capacity = 65536;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1; // +1 to see the end in one read
    bytes.resize(capacity);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            bytes.clear();
            return FileResult::failure(err);
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    ::close(fd);
    return FileResult::success();
}

FileResult writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path directory = directoryOf(file);
    std::string tempName = temporaryPrefix(file);
    tempName += std::to_string(::getpid());
    const std::filesystem::path temp = directory / tempName;

    int fd = openRetry(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        // A stale temporary file left by an earlier run with the same process id goes;
        // anything else at that path (a directory) is left alone and the write fails.
        struct stat st {};
        if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(temp.c_str()) == 0)
            fd = openRetry(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        else
            errno = EEXIST;
    }
    if (fd < 0) return FileResult::failure(errno);

    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return FileResult::failure(err);
    };

    // The replacement keeps the permissions of the file it replaces.
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    if (!writeAll(fd, bytes)) return fail(errno);
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return FileResult::failure(err);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return FileResult::failure(err);
    }
    // Make the rename itself durable. The new content is in place whatever this returns.
    const int dirFd = openRetry(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return FileResult::success();
}

FileResult deleteFile(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return FileResult::failure(errno);
    return FileResult::success();
}

std::vector<std::filesystem::path> removeLeftoverTemporaries(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> removed;
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directoryOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        // Only what a save can have left: a plain file, never a link or a directory.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(it->path());
    }
    return removed;
}

} // namespace saporel
