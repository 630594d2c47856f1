#pragma once
// Helpers shared by the core tests: a scratch directory per test, whole-file access, and work
// run in a child process (to set limits there, or to run as an unprivileged user), and stored
// ingredients made up for a test.

#include "store/IngredientRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace saporel::coretest {

// A stored ingredient as the wizard would keep it: a count (a measure that is neither a volume
// nor a weight, such as "large") is its own unique measure.
inline IngredientRecord storedIngredient(const char* name, float qty1, const char* measure1, float qty2,
                                         const char* measure2, int calories) {
    IngredientRecord r;
    r.Name = name;
    r.Qty1 = qty1;
    r.Measure1 = measure1;
    r.Qty2 = qty2;
    r.Measure2 = measure2;
    r.Calories = calories;
    r.MeasureKind = computeMeasureKind(measure1, measure2);
    r.UniqueMeasure = isVolumeMeasure(measure1) || isWeightMeasure(measure1) ? 0 : -1;
    return r;
}

// A fresh directory, removed with everything in it when the test ends.
class ScratchDir {
  public:
    // In memory when the system offers it (/dev/shm): for tests that write thousands of files.
    explicit ScratchDir(bool inMemory = false) {
        const std::filesystem::path base = inMemory && ::access("/dev/shm", W_OK) == 0
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "saporel-core-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "no scratch directory under " << base;
    }
    ~ScratchDir() {
        if (m_path.empty()) return;
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // The names of everything in the directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path m_path;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// `size` bytes of a fixed pseudo-random sequence.
inline std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

inline std::string fixture(const std::string& name) {
    return readBytes(std::filesystem::path(SAPOREL_TEST_DATA) / name);
}

// Runs `work` in a forked child (limits, signal settings and a changed user stay there) and
// returns what it reported through a pipe; nothing when the child did not get to the end.
template <typename Report> std::optional<Report> runInChild(const std::function<Report()>& work) {
    static_assert(std::is_trivially_copyable_v<Report>);
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        const Report report = work();
        const ssize_t written = ::write(fds[1], &report, sizeof report);
        ::_exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
    }
    ::close(fds[1]);
    Report report{};
    const ssize_t got = ::read(fds[0], &report, sizeof report);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof report)) return std::nullopt;
    return report;
}

// In a child process run as root: becomes the unprivileged user "nobody", for whom file
// permissions count. True when the process now runs unprivileged (also when it already did).
inline bool dropRootPrivileges() {
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return false;
    return ::geteuid() == uid && ::setuid(0) != 0; // and there is no way back
}

} // namespace saporel::coretest
