#pragma once
// Runs the real game binary (BOLIMO_BINARY) as a child process with a time limit, and
// reports how it ended, its output and its peak memory. Header only: this folder builds no
// test executable.
#include "support/carpeta.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bolimo::test {

inline std::string binarioJuego() {
    if (const char* b = std::getenv("BOLIMO_BINARY")) return b;
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bolimo").string();
}

inline std::string leeFichero(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Resultado {
    int codigo = -1;      // exit code, -1 when it did not exit
    int senal = 0;        // the signal that ended it, 0 when it exited
    bool colgado = false; // still running at the time limit (then killed)
    long maxRssKb = 0;    // peak resident memory
    std::string salida;   // stdout and stderr together
    // A sanitizer's report (the sanitizer build ends with exit code 1 after one).
    bool informeSanitizer() const {
        return salida.find("ERROR: AddressSanitizer") != std::string::npos ||
               salida.find("ERROR: LeakSanitizer") != std::string::npos ||
               salida.find("runtime error:") != std::string::npos;
    }
    // Ended by itself, without a signal or a sanitizer's report.
    bool limpio() const { return !colgado && senal == 0 && !informeSanitizer(); }
    // Output lines that are not informational ("[info] ...").
    std::vector<std::string> avisos() const {
        std::vector<std::string> v;
        std::istringstream in(salida);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("[info]", 0) != 0) v.push_back(l);
        return v;
    }
};

// A game started by lanza(); sigue() tells when it has ended.
struct Proceso {
    pid_t pid = -1;
    std::filesystem::path salida;
    std::chrono::steady_clock::time_point fin;
};

// `args` follow the binary's name; the child's output goes to `salidaEn` (a file);
// `entorno` adds variables ("NAME=value").
inline Proceso lanza(const std::vector<std::string>& args, const std::filesystem::path& salidaEn,
                     int limiteSegundos, const std::vector<std::string>& entorno = {}) {
    const std::string bin = binarioJuego();
    std::vector<std::string> todo{bin};
    todo.insert(todo.end(), args.begin(), args.end());
    Proceso p;
    p.salida = salidaEn;
    p.fin = std::chrono::steady_clock::now() + std::chrono::seconds(limiteSegundos);
    p.pid = ::fork();
    if (p.pid == 0) {
        const int fd = ::open(salidaEn.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        const int nulo = ::open("/dev/null", O_RDONLY);
        if (nulo >= 0) ::dup2(nulo, 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        for (const auto& e : entorno) {
            const auto igual = e.find('=');
            if (igual != std::string::npos)
                ::setenv(e.substr(0, igual).c_str(), e.substr(igual + 1).c_str(), 1);
        }
        std::vector<char*> argv;
        for (auto& a : todo)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(bin.c_str(), argv.data());
        ::_exit(127);
    }
    return p;
}

// The result once the game has ended (or was killed at its time limit); nullopt while it runs.
inline std::optional<Resultado> sigue(Proceso& p) {
    Resultado r;
    if (p.pid <= 0) return r;
    int estado = 0;
    rusage uso{};
    pid_t w = ::wait4(p.pid, &estado, WNOHANG, &uso);
    if (w != p.pid) {
        if (std::chrono::steady_clock::now() <= p.fin) return std::nullopt;
        r.colgado = true;
        ::kill(p.pid, SIGKILL);
        ::wait4(p.pid, &estado, 0, &uso);
    }
    p.pid = -1;
    if (!r.colgado) {
        if (WIFEXITED(estado)) r.codigo = WEXITSTATUS(estado);
        if (WIFSIGNALED(estado)) r.senal = WTERMSIG(estado);
    }
    r.maxRssKb = uso.ru_maxrss;
    r.salida = leeFichero(p.salida);
    return r;
}

inline Resultado ejecuta(const std::vector<std::string>& args, const std::filesystem::path& salidaEn,
                         int limiteSegundos = 120, const std::vector<std::string>& entorno = {}) {
    Proceso p = lanza(args, salidaEn, limiteSegundos, entorno);
    for (;;) {
        if (auto r = sigue(p)) return *r;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace bolimo::test
