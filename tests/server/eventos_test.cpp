// The game's analytics events and push registration, end to end: the whole game in this
// process, its documents folder, and the real server process (real SQLite) or a recording
// stand-in in front of it.
#include "online/estado_online.hpp"
#include "servidor.hpp"

#include "support/partida.hpp"
#include "support/registro.hpp"

#include "online/ajustes_online.hpp"
#include "online/analitica.hpp"
#include "online/cliente_scores.hpp"
#include "online/servicios.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

using namespace bolimo;
using namespace bolimo::test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Records every POST; passes it on to a real server when given one, else answers it itself.
class Espia {
  public:
    struct Visto {
        std::string ruta, tipo, cuerpo;
        httplib::Params campos;
    };
    explicit Espia(int destino = 0) : destino_(destino) {
        s_.Post(".*", [this](const httplib::Request& q, httplib::Response& r) {
            {
                std::lock_guard l(m_);
                vistos_.push_back({q.path, q.get_header_value("Content-Type"), q.body, q.params});
            }
            if (!destino_) {
                r.status = q.path == "/v1/events" ? 202 : 204;
                return;
            }
            httplib::Client c("127.0.0.1", destino_);
            auto x = c.Post(q.path, q.body, q.get_header_value("Content-Type"));
            r.status = x ? x->status : 502;
            if (x) r.set_content(x->body, "application/json");
        });
        puerto_ = s_.bind_to_any_port("127.0.0.1");
        hilo_ = std::thread([this] { s_.listen_after_bind(); });
    }
    ~Espia() {
        s_.stop();
        hilo_.join();
    }
    Espia(const Espia&) = delete;
    Espia& operator=(const Espia&) = delete;
    std::string url() const { return "http://127.0.0.1:" + std::to_string(puerto_); }
    std::vector<Visto> vistos(const std::string& ruta) {
        std::lock_guard l(m_);
        std::vector<Visto> out;
        for (const auto& v : vistos_)
            if (v.ruta == ruta) out.push_back(v);
        return out;
    }

  private:
    int destino_;
    httplib::Server s_;
    int puerto_ = 0;
    std::thread hilo_;
    std::mutex m_;
    std::vector<Visto> vistos_;
};

// The documents folder with these online settings.
fs::path docsCon(const std::string& nombre, const Json& online) {
    const fs::path docs = carpetaTemporal(nombre);
    std::ofstream(docs / AjustesOnline::FICHERO) << online.dump();
    return docs;
}

// Name → (sum of counts, lines) over the event log and its older part.
std::map<std::string, std::pair<int64_t, int>> leeLog(const fs::path& docs) {
    std::map<std::string, std::pair<int64_t, int>> out;
    for (const char* f : {Analitica::ANTERIOR, Analitica::FICHERO}) {
        std::ifstream in(docs / f);
        for (std::string l; std::getline(in, l);) {
            const auto a = l.find('\t'), b = l.find('\t', a + 1);
            EXPECT_TRUE(a == 20 && b != std::string::npos) << "not a line of the event log: " << l;
            if (b == std::string::npos) continue;
            auto& e = out[l.substr(b + 1)];
            e.first += std::stoll(l.substr(a + 1, b - a - 1));
            e.second += 1;
        }
    }
    return out;
}

std::vector<fs::path> lotes(const fs::path& docs) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(docs))
        if (e.path().filename().string().rfind(ClienteScores::PREFIJO_LOTE, 0) == 0) out.push_back(e.path());
    return out;
}

std::string dia(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char b[16];
    std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
    return b;
}

// What the server counted of one event, today (and yesterday, for a test that runs past midnight).
int64_t cuentaEnServidor(const Servidor& s, const std::string& nombre) {
    int64_t n = 0;
    const std::time_t t = std::time(nullptr);
    for (const std::string& d : {dia(t), dia(t - 86400)}) {
        auto r = s.cliente()->Get("/v1/events/" + httplib::detail::encode_query_param(nombre) + "?day=" + d,
                                  {{"X-Analytics-Key", online().SERVICIOS.analyticsKey}});
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
        if (r && r->status == 200) n += Json::parse(r->body)["count"].get<int64_t>();
    }
    return n;
}

// The push tokens the server keeps: token → {appid, language, v}.
std::map<std::string, std::vector<std::string>> tokens(const fs::path& db) {
    std::map<std::string, std::vector<std::string>> out;
    sqlite3* d = nullptr;
    if (sqlite3_open_v2(db.c_str(), &d, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(d);
        return out;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(d, "SELECT token, appid, language, v FROM push_tokens", -1, &s, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto col = [&](int i) {
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            };
            out[col(0)] = {col(1), col(2), col(3)};
        }
    sqlite3_finalize(s);
    sqlite3_close(d);
    return out;
}

// Frames until `cond` holds, for at most `segundos` of wall time.
bool hastaQue(Partida& p, const std::function<bool()>& cond, double segundos = 30) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    while (std::chrono::steady_clock::now() < fin) {
        p.frames(1);
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The locale the device reports, for the life of this object.
class Locale {
  public:
    explicit Locale(const char* lang) {
        for (const char* v : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            const char* antes = std::getenv(v);
            antes_.emplace_back(v, antes ? std::optional<std::string>(antes) : std::nullopt);
            ::unsetenv(v);
        }
        ::setenv("LANG", lang, 1);
    }
    ~Locale() {
        for (const auto& [v, antes] : antes_)
            antes ? ::setenv(v.c_str(), antes->c_str(), 1) : ::unsetenv(v.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> antes_;
};

std::unique_ptr<Servidor> servidorEn(const fs::path& docs) {
    return std::make_unique<Servidor>(std::vector<std::string>{
        "--verifiers", "1", "--level-dir", BOLIMO_TEST_LEVELS_DIR, "--db", (docs / "s.db").string(),
        "--analytics-key", online().SERVICIOS.analyticsKey});
}

const std::string kEventoFinal = "analytics: event \"flat\"";

} // namespace

// Every event of a launch is in the local log; the finish's run-out, one event a frame, is
// one line whose count is the number of frames. A new launch adds to the log.
TEST(Eventos, TheLocalLogCountsEveryEventAndARunOutIsOneLine) {
    const fs::path docs = carpetaTemporal("eventos-log");
    int64_t finales = 0;
    {
        Registro log;
        Partida p("flat", [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
        finales = log.cuenta(kEventoFinal);
    }
    ASSERT_GT(finales, 10) << "the run-out lasts more than a few frames";
    auto l = leeLog(docs);
    EXPECT_EQ(l["Inicio Juego"], std::make_pair(int64_t{1}, 1));
    EXPECT_EQ(l["flat"].first, finales);
    EXPECT_LE(l["flat"].second, 2) << "a run-out is coalesced, not a line a frame";
    EXPECT_TRUE(lotes(docs).empty()) << "no server, no consent: nothing waits to be sent";

    {
        Partida p("", [&](GameOptions& o) { o.dataDir = docs.string(); });
    }
    EXPECT_EQ(leeLog(docs)["Inicio Juego"].first, 2);
    EXPECT_EQ(leeLog(docs)["flat"].first, finales);
    fs::remove_all(docs);
}

// Past its bound the log becomes the older part and a new one starts: the counts of both
// together are all the events. A link planted at the log's name is never written through.
TEST(Eventos, TheLogIsRotatedAtItsBoundAndNeverFollowsALink) {
    const fs::path docs = carpetaTemporal("eventos-gira");
    {
        std::ofstream out(docs / Analitica::FICHERO);
        for (size_t n = 0; n < Analitica::MAX_LOG; n += 35)
            out << "2026-01-01T00:00:00Z\t1\tNIVEL_01_01\n";
    }
    const int64_t antes = leeLog(docs)["NIVEL_01_01"].first;
    {
        Partida p("", [&](GameOptions& o) { o.dataDir = docs.string(); });
    }
    EXPECT_TRUE(fs::exists(docs / Analitica::ANTERIOR));
    EXPECT_LT(fs::file_size(docs / Analitica::FICHERO), 100u);
    auto l = leeLog(docs);
    EXPECT_EQ(l["NIVEL_01_01"].first, antes);
    EXPECT_EQ(l["Inicio Juego"].first, 1);

    fs::remove(docs / Analitica::FICHERO);
    std::ofstream(docs / "fuera.txt") << "mine";
    fs::create_symlink(docs / "fuera.txt", docs / Analitica::FICHERO);
    {
        Registro log;
        {
            Partida p("", [&](GameOptions& o) { o.dataDir = docs.string(); });
        }
        EXPECT_TRUE(log.contiene("analytics: cannot write"));
    }
    EXPECT_EQ(leeFichero(docs / "fuera.txt"), "mine");
    fs::remove_all(docs);
}

// With the player's consent the events reach the server, in batches of at most MAX_LOTE
// entries, each carrying the analytics key; the counts add up to every event made.
TEST(Eventos, WithConsentEventsReachTheServerInBoundedBatches) {
    const fs::path dirServidor = carpetaTemporal("eventos-srv");
    auto s = servidorEn(dirServidor);
    ASSERT_GT(s->puerto(), 0) << s->errores();
    Espia espia(s->puerto());
    const fs::path docs = docsCon("eventos-si", {{"server", espia.url()}, {"analytics", true}});
    int64_t finales = 0;
    Registro log;
    {
        Partida p("flat", [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
        finales = log.cuenta(kEventoFinal);
        // More names than one batch takes.
        for (int i = 0; i < 250; ++i)
            analytics::logEvent("Prueba_" + std::to_string(i));
        p.frames(1);
    } // exit: the last batch goes, and the client waits a bounded time for it
    ASSERT_GT(finales, 10);
    EXPECT_FALSE(log.contiene(online().SERVICIOS.analyticsKey)) << "the analytics key is never logged";

    const auto vistos = espia.vistos("/v1/events");
    ASSERT_GE(vistos.size(), 3u);
    int64_t prueba = 0, final = 0;
    for (const auto& v : vistos) {
        const auto j = Json::parse(v.cuerpo);
        EXPECT_EQ(j["key"], online().SERVICIOS.analyticsKey);
        EXPECT_LE(j["events"].size(), Analitica::MAX_LOTE);
        for (const auto& e : j["events"]) {
            const std::string n = e["name"];
            if (n.rfind("Prueba_", 0) == 0) prueba += e["count"].get<int64_t>();
            if (n == "flat") final += e["count"].get<int64_t>();
        }
    }
    EXPECT_EQ(prueba, 250);
    EXPECT_EQ(final, finales);
    EXPECT_TRUE(lotes(docs).empty()) << "every batch was answered for";
    EXPECT_EQ(cuentaEnServidor(*s, "flat"), finales);
    EXPECT_EQ(cuentaEnServidor(*s, "Inicio Juego"), 1);
    EXPECT_EQ(cuentaEnServidor(*s, "Prueba_0") + cuentaEnServidor(*s, "Prueba_249"), 2);
    // The log has them all the same.
    EXPECT_EQ(leeLog(docs)["flat"].first, finales);
    fs::remove_all(docs);
    fs::remove_all(dirServidor);
}

// Without consent nothing goes, not even the batches an earlier, consenting launch left.
TEST(Eventos, WithoutConsentNothingIsSent) {
    Espia espia;
    const fs::path docs = docsCon("eventos-no", {{"server", espia.url()}});
    std::ofstream(docs / (std::string(ClienteScores::PREFIJO_LOTE) + "viejo.json")) << Json{
        {"what", "batch of 1 event(s)"},
        {"body", Json{{"events", {{{"name", "Inicio Juego"}, {"count", 1}}}}}.dump()}}.dump();
    {
        Partida p("flat", [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
        p.frames(30);
    }
    EXPECT_TRUE(espia.vistos("/v1/events").empty());
    EXPECT_TRUE(lotes(docs).empty()) << "the batch left behind is deleted, not kept";
    EXPECT_EQ(leeLog(docs)["Inicio Juego"].first, 1) << "the local log still has the events";
    fs::remove_all(docs);
}

// The desktop's own token goes to the push server with the device's language, which is not
// the one the game shows; the server keeps one row per install, however often it registers.
TEST(Eventos, TheTokenGoesToThePushServerInTheDeviceLanguage) {
    Locale espanol("es_ES.UTF-8");
    const fs::path dirServidor = carpetaTemporal("push-srv");
    auto s = servidorEn(dirServidor);
    ASSERT_GT(s->puerto(), 0) << s->errores();
    const fs::path db = dirServidor / "s.db";
    const fs::path docs = docsCon("push-es", {{"push_server", s->url() + "/"}});
    Registro log;
    for (int vez = 0; vez < 2; ++vez) {
        Partida p("", [&](GameOptions& o) {
            o.dataDir = docs.string();
            o.lang = "en";
        });
        EXPECT_EQ(sesion().IDIOMA, "en") << "the game shows English";
        if (vez == 0) {
            EXPECT_TRUE(hastaQue(p, [&] { return !tokens(db).empty(); })) << s->errores();
        }
    }
    const std::string token = Json::parse(leeFichero(docs / AjustesOnline::FICHERO))["push_token"];
    EXPECT_EQ(token.size(), 64u);
    EXPECT_FALSE(log.contiene(token)) << "the token is never logged";
    const auto t = tokens(db);
    ASSERT_EQ(t.size(), 1u) << "one install, one token";
    ASSERT_TRUE(t.count(token));
    EXPECT_EQ(t.at(token), (std::vector<std::string>{"7", "es", "1.0"}));
    fs::remove_all(docs);
    fs::remove_all(dirServidor);
}

// No push server configured: no registration is sent anywhere (not to the leaderboard server
// either), and a registration event that comes all the same is only logged.
TEST(Eventos, NoPushServerSendsNothing) {
    Espia espia;
    const fs::path docs = docsCon("push-no", {{"server", espia.url()}, {"analytics", true}});
    Registro log;
    {
        Partida p("", [&](GameOptions& o) { o.dataDir = docs.string(); });
        p.frames(5);
        push::entrega({"remoteRegistration", "de-la-plataforma", {}});
        p.frames(5);
    }
    EXPECT_TRUE(log.contiene(online().SERVICIOS.pushPath, "not sent: no push server configured"));
    EXPECT_TRUE(espia.vistos("/iphone/tokens.asp").empty());
    EXPECT_FALSE(Json::parse(leeFichero(docs / AjustesOnline::FICHERO)).contains("push_token"));
    fs::remove_all(docs);
}

// A server that takes the connection and never answers, for the batches and the push token
// both: the frames go on, and the batches wait on disk and reach the server at the next start.
TEST(Eventos, AServerThatNeverAnswersKeepsTheFramesGoingAndTheBatchesWait) {
    Mudo mudo;
    const fs::path docs =
        docsCon("eventos-mudo", {{"server", mudo.url()}, {"analytics", true}, {"push_server", mudo.url()}});
    {
        Partida p("flat", [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.hastaEstado(EstadoJuego::pausa));
        for (int i = 0; i < 150; ++i)
            analytics::logEvent("Espera_" + std::to_string(i));
        const int64_t f = p.frame();
        p.frames(90);
        EXPECT_EQ(p.frame(), f + 90);
    }
    EXPECT_FALSE(lotes(docs).empty());

    const fs::path dirServidor = carpetaTemporal("eventos-mudo-srv");
    auto s = servidorEn(dirServidor);
    ASSERT_GT(s->puerto(), 0) << s->errores();
    Json online = Json::parse(leeFichero(docs / AjustesOnline::FICHERO));
    online["server"] = s->url();
    online["push_server"] = "";
    std::ofstream(docs / AjustesOnline::FICHERO) << online.dump();
    {
        Partida p("", [&](GameOptions& o) { o.dataDir = docs.string(); });
        EXPECT_TRUE(hastaQue(p, [&] { return lotes(docs).empty(); }));
    }
    EXPECT_EQ(cuentaEnServidor(*s, "Espera_0") + cuentaEnServidor(*s, "Espera_149"), 2);
    EXPECT_EQ(cuentaEnServidor(*s, "Inicio Juego"), 2) << "both launches";
    fs::remove_all(docs);
    fs::remove_all(dirServidor);
}

// Offline for long, the outbox keeps at most MAX_LOTES batches: the oldest go first, and the
// client says so.
TEST(Eventos, TheBatchesWaitingAreBounded) {
    Mudo mudo;
    const fs::path docs = carpetaTemporal("eventos-tope");
    Registro log;
    {
        engine::Files files(docs);
        ClienteScores c(files, mudo.url(), true);
        for (size_t i = 0; i < ClienteScores::MAX_LOTES + 5; ++i)
            c.encolaLote(Json{{"events", {{{"name", "Lote_" + std::to_string(i)}}}}}.dump(), 1);
        EXPECT_EQ(lotes(docs).size(), ClienteScores::MAX_LOTES);
        c.cierra(100);
    }
    EXPECT_EQ(log.cuenta("the oldest (batch of 1 event(s)) is dropped"), 5);
    // What stays is the newest.
    bool ultimo = false;
    for (const auto& f : lotes(docs))
        ultimo = ultimo || leeFichero(f).find("Lote_24") != std::string::npos;
    EXPECT_TRUE(ultimo);
    fs::remove_all(docs);
}

// The consent is read as the game runs (the options panel changes it): only what is counted
// while the player agrees goes, and withdrawing it deletes what still waits to be sent.
TEST(Eventos, TheConsentIsReadWhileTheGameRuns) {
    Espia espia;
    const fs::path docs = docsCon("eventos-cambia", {{"server", espia.url()}});
    {
        Partida p("", [&](GameOptions& o) { o.dataDir = docs.string(); });
        ASSERT_TRUE(p.hasta([] { return analytics::iniciado(); }, 600));
        // Each event with the consent as it is then; "Durante" is withdrawn before its batch.
        const std::vector<std::pair<const char*, bool>> pasos = {
            {"Antes", false}, {"Durante", true}, {"Despues", false}, {"Luego", true}};
        for (const auto& [evento, consiente] : pasos) {
            online().AJUSTES_ONLINE.analitica = consiente;
            p.frames(2);
            analytics::logEvent(evento);
            p.frames(2);
        }
    }
    std::set<std::string> enviados;
    for (const auto& v : espia.vistos("/v1/events")) {
        const Json j = Json::parse(v.cuerpo);
        for (const auto& e : j["events"])
            enviados.insert(e["name"].get<std::string>());
    }
    EXPECT_EQ(enviados, (std::set<std::string>{"Luego"}));
    fs::remove_all(docs);

    Mudo mudo;
    const fs::path otra = docsCon("eventos-retira", {{"server", mudo.url()}, {"analytics", true}});
    {
        Partida p("", [&](GameOptions& o) { o.dataDir = otra.string(); });
        ASSERT_TRUE(p.hasta([] { return analytics::iniciado(); }, 600));
        for (size_t i = 0; i < 3 * Analitica::MAX_LOTE; ++i)
            analytics::logEvent("Retira_" + std::to_string(i));
        p.frames(1);
        ASSERT_EQ(lotes(otra).size(), 3u);
        online().AJUSTES_ONLINE.analitica = false;
        p.frames(2);
        EXPECT_EQ(lotes(otra).size(), 1u) << "only the one on its way stays";
    }
    fs::remove_all(otra);
}
