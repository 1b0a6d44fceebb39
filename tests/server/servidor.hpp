#pragma once
// The leaderboard server as tests meet it: the real bolimo-scores process on a free loopback
// port, with a real SQLite file or a real PostgreSQL cluster started in a scratch folder.
#include "server/lanzador.hpp"
#include "support/binario.hpp"
#include "support/carpeta.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bolimo::test {

// A PostgreSQL cluster of its own in a scratch folder (initdb, pg_ctl), trusting local
// connections. PostgreSQL refuses to run as root: then the cluster belongs to "postgres".
class Postgres {
  public:
    Postgres() {
        namespace fs = std::filesystem;
        for (const auto& d : fs::directory_iterator("/usr/lib/postgresql", ec_))
            if (fs::exists(d.path() / "bin" / "initdb")) bin_ = d.path() / "bin";
        if (bin_.empty()) {
            error = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
            return;
        }
        dir_ = carpetaTemporal("pg");
        puerto_ = 20000 + static_cast<int>(::getpid() % 20000);
        if (::geteuid() == 0) {
            como_ = "runuser -u postgres -- ";
            fs::permissions(dir_, fs::perms::all, ec_);
            std::system(("chown -R postgres " + dir_.string()).c_str());
        }
        // The server's log is made by the server's user; initdb's output goes to another file.
        const std::string datos = (dir_ / "data").string(), log = (dir_ / "server.log").string();
        const std::string logInit = (dir_ / "initdb.log").string();
        if (!corre(como_ + (bin_ / "initdb").string() + " -A trust -U postgres -D " + datos + " > " +
                   logInit + " 2>&1")) {
            error = "initdb failed: " + leeFichero(logInit);
            return;
        }
        for (int intento = 0; intento < 5; ++intento, ++puerto_) {
            const std::string opciones = "-c listen_addresses=127.0.0.1 -p " + std::to_string(puerto_) +
                                         " -k " + dir_.string() + " -c fsync=off";
            if (corre(como_ + (bin_ / "pg_ctl").string() + " -D " + datos + " -l " + log + " -w -t 30 -o '" +
                      opciones + "' start > /dev/null 2>&1")) {
                arrancado_ = true;
                return;
            }
        }
        error = "the PostgreSQL server did not start: " + leeFichero(log);
    }
    ~Postgres() {
        if (arrancado_)
            corre(como_ + (bin_ / "pg_ctl").string() + " -D " + (dir_ / "data").string() +
                  " -m immediate stop > /dev/null 2>&1");
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec_);
    }
    Postgres(const Postgres&) = delete;
    Postgres& operator=(const Postgres&) = delete;

    bool listo() const { return arrancado_; }
    // A fresh, empty database; its URL.
    std::string nuevaBase() {
        const std::string nombre = "scores" + std::to_string(++bases_);
        corre((bin_ / "createdb").string() + " -h 127.0.0.1 -p " + std::to_string(puerto_) + " -U postgres " +
              nombre);
        return url(nombre);
    }
    std::string url(const std::string& base) const {
        return "postgresql://postgres@127.0.0.1:" + std::to_string(puerto_) + "/" + base;
    }
    std::string error;

  private:
    static bool corre(const std::string& cmd) { return std::system(cmd.c_str()) == 0; }
    std::filesystem::path bin_, dir_;
    std::string como_;
    int puerto_ = 0, bases_ = 0;
    bool arrancado_ = false;
    std::error_code ec_;
};

// A port that takes connections and never answers (the kernel completes them; no one reads).
class Mudo {
  public:
    Mudo() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        puerto_ = ntohs(a.sin_port);
    }
    ~Mudo() { ::close(fd_); }
    Mudo(const Mudo&) = delete;
    Mudo& operator=(const Mudo&) = delete;
    std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

  private:
    int fd_ = -1;
    int puerto_ = 0;
};

// One bolimo-scores process in a scratch folder of its own; stopped (SIGTERM) when this goes.
class Servidor {
  public:
    explicit Servidor(std::vector<std::string> args)
        : dir_(carpetaTemporal("scores")), err_(dir_ / "stderr.txt"),
          proceso_(argv(std::move(args)), err_.string()) {}
    ~Servidor() {
        para();
        std::error_code ec;
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir_, ec);
    }
    Servidor(const Servidor&) = delete;
    Servidor& operator=(const Servidor&) = delete;

    void para() { proceso_.para(); }
    int puerto() const { return proceso_.puerto(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto()); }
    std::unique_ptr<httplib::Client> cliente() const {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", puerto());
        c->set_read_timeout(60, 0);
        return c;
    }
    // What the server wrote on stderr so far.
    std::string errores() const { return leeFichero(err_); }
    const std::filesystem::path& carpeta() const { return dir_; }

  private:
    static std::vector<std::string> argv(std::vector<std::string> args) {
        std::vector<std::string> v{BOLIMO_SCORES_PATH, "--port", "0"};
        v.insert(v.end(), args.begin(), args.end());
        return v;
    }
    std::filesystem::path dir_, err_;
    scores::ProcesoServidor proceso_;
};

} // namespace bolimo::test
