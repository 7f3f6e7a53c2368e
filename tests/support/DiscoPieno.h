#pragma once
// Runs f with the process's file-size limit at the given bytes, which stands in for a full
// disk: a write past it fails with EFBIG (the signal it would raise is ignored meanwhile).
#include <csignal>
#include <sys/resource.h>

namespace brelta::test {

template <class F>
auto ConDiscoPieno(F f, rlim_t byte = 16)
{
    const auto vecchioSegnale = std::signal(SIGXFSZ, SIG_IGN);
    rlimit prima{};
    getrlimit(RLIMIT_FSIZE, &prima);
    rlimit stretto = prima;
    stretto.rlim_cur = byte;
    setrlimit(RLIMIT_FSIZE, &stretto);
    struct Ripristino {
        rlimit limite;
        void (*segnale)(int);
        ~Ripristino()
        {
            setrlimit(RLIMIT_FSIZE, &limite);
            std::signal(SIGXFSZ, segnale);
        }
    } ripristino{prima, vecchioSegnale};
    return f();
}

} // namespace brelta::test
