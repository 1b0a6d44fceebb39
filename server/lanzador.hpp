#pragma once
// Starts a bolimo-scores process for tests and benchmarks and learns its port from the first
// line it prints ("bolimo-scores: listening on http://127.0.0.1:PORT (...)"). Header only:
// the server itself does not use it.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bolimo::scores {

class ProcesoServidor {
  public:
    // `argv`: the program and its arguments (found through PATH, so "taskset" may come first);
    // `errores`: a file for its stderr ("" keeps ours). Give it "--port 0" for a free port.
    ProcesoServidor(std::vector<std::string> argv, const std::string& errores = "") {
        int p[2];
        if (argv.empty() || ::pipe(p) != 0) return;
        std::vector<char*> v;
        for (auto& s : argv)
            v.push_back(s.data());
        v.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(p[1], 1);
            if (!errores.empty()) {
                const int e = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (e >= 0) ::dup2(e, 2);
            }
            ::close(p[0]);
            ::execvp(v[0], v.data());
            ::_exit(127);
        }
        ::close(p[1]);
        if (pid_ < 0) {
            ::close(p[0]);
            return;
        }
        std::string linea;
        char c;
        while (::read(p[0], &c, 1) == 1 && c != '\n')
            linea += c;
        ::close(p[0]);
        const auto dos = linea.find("127.0.0.1:");
        if (dos != std::string::npos) puerto_ = std::atoi(linea.c_str() + dos + 10);
    }
    ~ProcesoServidor() { para(); }
    ProcesoServidor(const ProcesoServidor&) = delete;
    ProcesoServidor& operator=(const ProcesoServidor&) = delete;

    // Stops it (SIGTERM) and waits for it.
    void para() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    // 0 when it did not start listening.
    int puerto() const { return puerto_; }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int puerto_ = 0;
};

} // namespace bolimo::scores
