// The game as the leaderboard's client: the game binary (or a whole game in this process)
// against the real server, a server that never answers, and a game killed mid-submission.
#include "servidor.hpp"

#include "support/corridas.hpp"
#include "support/registro.hpp"

#include "online/ajustes_online.hpp"
#include "online/cliente_scores.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

using namespace bolimo;
using namespace bolimo::test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::vector<fs::path> buzon(const fs::path& docs) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(docs))
        if (e.path().filename().string().rfind(ClienteScores::PREFIJO, 0) == 0) out.push_back(e.path());
    return out;
}

// Runs the game binary with these arguments in the background; SIGKILL ends it.
pid_t lanzaJuego(const std::vector<std::string>& args, const fs::path& salida) {
    std::vector<std::string> argv{std::getenv("BOLIMO_BINARY")};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> v;
    for (auto& s : argv)
        v.push_back(s.data());
    v.push_back(nullptr);
    const std::string out = salida.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execv(v[0], v.data());
        ::_exit(127);
    }
    return pid;
}

// Frames until `cond` holds, for at most `segundos` of wall time: an answer from another
// process takes real time, however fast the frames run.
bool hastaRespuesta(Partida& p, const std::function<bool()>& cond, double segundos = 30) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    while (std::chrono::steady_clock::now() < fin) {
        p.frames(1);
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

int espera(pid_t pid) {
    int st = 0;
    ::waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

} // namespace

TEST(Cliente, WithAServerThatNeverAnswersPlayGoesOnAndTheRunWaitsInTheOutbox) {
    Mudo mudo;
    const fs::path docs = carpetaTemporal("cliente-mudo");
    int puntos = 0;
    {
        Registro log;
        Partida p("flat", [&](GameOptions& o) {
            o.dataDir = docs.string();
            o.scoresUrl = mudo.url();
        });
        ASSERT_TRUE(p.hastaConstruido());
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
        puntos = sesion().MARCADORES->puntos;
        // The results panel hands the run over once it has slid in.
        EXPECT_TRUE(p.hasta([&] { return log.contiene("in the outbox"); }, 30));
        // The request is out and unanswered, and the frames go on meanwhile: the loop never waits.
        const int64_t f = p.frame();
        p.frames(90);
        EXPECT_EQ(p.frame(), f + 90);
        EXPECT_FALSE(log.contiene("delivered"));
        EXPECT_EQ(buzon(docs).size(), 1u);
    } // exit: a bounded wait, then the run stays for the next start
    ASSERT_EQ(buzon(docs).size(), 1u);

    // Next start, with the server up: the run reaches the board.
    Servidor s({"--verifiers", "1", "--level-dir", BOLIMO_TEST_LEVELS_DIR, "--db", (docs / "s.db").string()});
    ASSERT_GT(s.puerto(), 0) << s.errores();
    {
        Registro log;
        Partida p("", [&](GameOptions& o) {
            o.dataDir = docs.string();
            o.scoresUrl = s.url();
        });
        EXPECT_TRUE(hastaRespuesta(p, [&] { return log.contiene("delivered"); }))
            << "no answer from the server";
    }
    EXPECT_TRUE(buzon(docs).empty());
    auto top = Json::parse(s.cliente()->Get("/v1/levels/flat/top")->body);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["score"], puntos);
    fs::remove_all(docs);
}

TEST(Cliente, AGameKilledMidSubmissionDeliversTheRunExactlyOnceAfterARestart) {
    const fs::path docs = carpetaTemporal("cliente-kill");
    Servidor s({"--verifiers", "1", "--level-dir", BOLIMO_TEST_LEVELS_DIR, "--db", (docs / "s.db").string()});
    ASSERT_GT(s.puerto(), 0) << s.errores();

    // Between the game and the server: passes the submission on, then holds the answer back
    // until the game is dead (the worst moment: stored on the server, not known to the game).
    std::mutex m;
    std::condition_variable cv;
    bool pasado = false, suelta = false;
    httplib::Server proxy;
    proxy.Post(R"(/v1/levels/([^/]+)/runs)", [&](const httplib::Request& req, httplib::Response& res) {
        auto r = s.cliente()->Post(req.path, req.body, "application/json");
        std::unique_lock l(m);
        pasado = r && r->status == 201;
        cv.notify_all();
        cv.wait_for(l, std::chrono::seconds(60), [&] { return suelta; });
        res.status = r ? r->status : 502;
        if (r) res.set_content(r->body, "application/json");
    });
    const int puertoProxy = proxy.bind_to_any_port("127.0.0.1");
    std::thread hilo([&] { proxy.listen_after_bind(); });

    const fs::path guion = docs / "guion.txt";
    std::ofstream(guion) << "250 pad 0000100000000\n252 pad 0000000000000\n280 pad 1000000000000\n"
                            "282 pad 0000000000000\n";
    const pid_t juego =
        lanzaJuego({"--headless", "--test-build", "--level", "flat", "--level-dir", BOLIMO_TEST_LEVELS_DIR,
                    "--frames", "100000000", "--script", guion.string(), "--data-dir", docs.string(),
                    "--scores-url", "http://127.0.0.1:" + std::to_string(puertoProxy)},
                   docs / "juego1.txt");
    {
        std::unique_lock l(m);
        EXPECT_TRUE(cv.wait_for(l, std::chrono::seconds(120), [&] { return pasado; }))
            << leeFichero(docs / "juego1.txt");
    }
    ::kill(juego, SIGKILL);
    espera(juego);
    {
        std::lock_guard l(m);
        suelta = true;
        cv.notify_all();
    }
    proxy.stop();
    hilo.join();
    ASSERT_EQ(buzon(docs).size(), 1u) << "the run waits in the outbox";
    const std::string nombre = Json::parse(leeFichero(docs / AjustesOnline::FICHERO))["name"];

    // Restart, straight to the server: the run is sent again and kept once.
    const pid_t otra = lanzaJuego({"--headless", "--test-build", "--frames", "30", "--data-dir",
                                   docs.string(), "--scores-url", s.url()},
                                  docs / "juego2.txt");
    EXPECT_EQ(espera(otra), 0);
    EXPECT_TRUE(buzon(docs).empty()) << leeFichero(docs / "juego2.txt");
    auto yo = Json::parse(s.cliente()->Get("/v1/levels/flat/players/" + nombre)->body);
    EXPECT_EQ(yo["runs"], 1);
    EXPECT_EQ(Json::parse(s.cliente()->Get("/v1/levels/flat/top")->body).size(), 1u);
    if (!::testing::Test::HasFailure()) fs::remove_all(docs);
}

TEST(Cliente, NoServerNoOutboxAndARefusedRunIsNotSentAgain) {
    const fs::path docs = carpetaTemporal("cliente-sin");
    {
        Partida p("flat", [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.hastaConstruido());
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
    }
    EXPECT_TRUE(buzon(docs).empty());
    EXPECT_TRUE(fs::exists(repeticiones::rutaMejorRun(docs, "flat")))
        << "the local best is kept all the same";

    // A server that knows another record of the level refuses the run: it is dropped, not resent.
    const fs::path otros = docs / "niveles";
    fs::create_directories(otros);
    auto j = Partida::fixture("flat");
    j["scroll3"].push_back(entrada("OBJ", "moneda", 900, 420));
    std::ofstream(otros / "flat.json") << j.dump();
    Servidor s({"--verifiers", "1", "--level-dir", otros.string(), "--db", (docs / "s.db").string()});
    ASSERT_GT(s.puerto(), 0) << s.errores();
    Registro log;
    {
        Partida p("flat", [&](GameOptions& o) {
            o.dataDir = docs.string();
            o.scoresUrl = s.url();
        });
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
        EXPECT_TRUE(hastaRespuesta(p, [&] { return log.contiene("refused"); }));
    }
    EXPECT_TRUE(log.contiene("refused the run of flat", "another record"));
    EXPECT_TRUE(buzon(docs).empty());
    fs::remove_all(docs);
}
