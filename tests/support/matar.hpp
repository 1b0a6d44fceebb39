#pragma once
// Crash safety of saves: a child process saves over and over and is killed with SIGKILL at
// a moment of the parent's choosing, many times; after every kill the caller checks what
// is on disk. Header only: this folder builds no test executable.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bolimo::test {

// `guarda(i)` is the child's i-th save (it runs in the child only, which never returns);
// `comprueba(k)` runs in the parent after the k-th kill. Kill times spread over the first
// `maxMs` milliseconds of each child's life, from a fixed seed.
inline void mataDuranteGuardados(int veces, int maxMs, const std::function<void(long)>& guarda,
                                 const std::function<void(int)>& comprueba) {
    std::mt19937 azar(1234);
    std::uniform_int_distribution<int> espera(0, maxMs * 1000);
    for (int k = 0; k < veces; ++k) {
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            for (long i = 0;; ++i)
                guarda(i);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(espera(azar)));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "kill " << k;
        comprueba(k);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

} // namespace bolimo::test
