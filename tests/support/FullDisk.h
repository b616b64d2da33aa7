// A full disk for the files this process writes, while the object lives: a write beyond a few
// bytes is cut short (as a disk that runs out of space cuts it). Pipes and sockets are not
// files and are left alone; stdout redirected to a file is cut too.
#pragma once

#include <sys/resource.h>

#include <csignal>

class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes = 8)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit tiny = m_saved;
        tiny.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_saved {};
};
