#pragma once
// A disk that fills up, for window tests of failed writes: the file-size limit of this process
// lowered for as long as the object lives, so a write beyond it fails with "File too large" (as
// root a read-only directory refuses nothing).

#include <csignal>
#include <sys/resource.h>

namespace saporel::test {

class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{bytes, m_previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace saporel::test
