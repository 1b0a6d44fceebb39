// The leaderboard server end to end: the real process on a loopback port, the game's runs
// recorded in this process, submitted over HTTP, played again by the server's verifiers.
// Every case runs against SQLite and against PostgreSQL.
#include "servidor.hpp"

#include "support/corridas.hpp"
#include "support/partida.hpp"

#include "online/ajustes_online.hpp"
#include "online/repeticion.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace bolimo;
using namespace bolimo::test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Encodes bytes with the standard alphabet and '=' padding. Each full group of three bytes becomes
// four characters: "Man" is 0x4D616E, whose six-bit parts 19, 22, 5 and 46 give "TWFu". An empty
// string gives an empty string.
std::string base64(const std::string& b) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < b.size(); i += 3) {
        // The casts matter: where char is signed, a byte of 0x80 or more would widen to a negative
        // number and index outside the table. With them v stays under 2^24, so v >> 18 is at most
        // 63 and needs no mask.
        const unsigned v = (static_cast<unsigned char>(b[i]) << 16) |
                           (static_cast<unsigned char>(b[i + 1]) << 8) | static_cast<unsigned char>(b[i + 2]);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
    }
    // One byte over gives two characters and "==", two bytes over give three and "=". When the
    // length is a multiple of three, i has reached the end and neither branch runs.
    if (i + 1 == b.size()) {
        const unsigned v = static_cast<unsigned char>(b[i]) << 16;
        out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == b.size()) {
        const unsigned v =
            (static_cast<unsigned char>(b[i]) << 16) | (static_cast<unsigned char>(b[i + 1]) << 8);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
    }
    return out;
}

// The runs every case submits, recorded once: two on the flat level that score apart, and
// one on a level the server knows under another record.
struct Runs {
    // alta outscores baja on "flat". otroRegistro was played on the game's own "ajeno", which
    // differs from the server's.
    Repeticion alta, baja, otroRegistro;
    fs::path niveles; // the server's own level records
};
// Both pointers are set in SetUpTestSuite and are null again after TearDownTestSuite. The cases
// only read the recordings, and where they need a changed run they alter a copy, so one case
// cannot spoil another.
Runs* gRuns = nullptr;
Postgres* gPostgres = nullptr;

// Builds the body of a submission. puntos replaces only the claimed score and leaves the one
// inside the replay alone, so the two can be made to disagree. Without secreto the field is left
// out altogether, and the server then hands out a secret with the answer.
Json envio(const std::string& id, const std::string& nombre, const Repeticion& r,
           std::optional<int> puntos = {}, std::optional<std::string> secreto = {}) {
    Json j = {
        {"id", id}, {"name", nombre}, {"score", puntos.value_or(r.puntos)}, {"replay", base64(codifica(r))}};
    if (secreto) j["secret"] = *secreto;
    return j;
}

} // namespace

// The parameter is the name of the store, "sqlite" or "postgres", and only servidor() and the
// shared database case look at it. The recordings belong to the suite, while the folder and the
// servers belong to one case.
class Scores : public ::testing::TestWithParam<std::string> {
  public:
    // Runs once for the whole instantiated suite, so both stores are tested with the same
    // recordings. gRuns has to exist before the first recording is kept in it, and its folder
    // before the level record is written there.
    static void SetUpTestSuite() {
        gRuns = new Runs;
        gRuns->niveles = carpetaTemporal("server-levels");
        int pa = 0, pb = 0;
        auto a = grabaCorrida("flat", {{220, "up"}, {250, "x"}}, {}, &pa);
        auto b = grabaCorrida("flat", {}, {}, &pb);
        ASSERT_TRUE(a && b);
        // The rank and ghost cases need a strict order between the two runs, so a tie here would
        // make their expectations meaningless. The scripted inputs are what lifts the first run
        // above the one without any.
        ASSERT_GT(a->puntos, b->puntos);
        gRuns->alta = *a;
        gRuns->baja = *b;
        // The game plays "ajeno" as flat with one coin more; the server has plain flat under that name.
        auto j = Partida::fixture("flat");
        // The server's copy is written before the coin is added to j. In the other order both
        // sides would hold the same record, and the "another record" forgery would be an honest
        // run.
        std::ofstream(gRuns->niveles / "ajeno.json") << j.dump(1);
        j["scroll3"].push_back(entrada("OBJ", "moneda", 900, 420));
        escribeNivel("ajeno", j);
        auto c = grabaCorrida("ajeno", {});
        ASSERT_TRUE(c);
        gRuns->otroRegistro = *c;
        gPostgres = new Postgres;
    }
    static void TearDownTestSuite() {
        delete gPostgres;
        gPostgres = nullptr;
        // The folder's path is held in gRuns, so the folder has to go before the object does.
        fs::remove_all(gRuns->niveles);
        delete gRuns;
        gRuns = nullptr;
    }

  protected:
    // A server on a fresh store, with these extra arguments.
    std::unique_ptr<Servidor> servidor(std::vector<std::string> extra = {}, std::string* base = nullptr) {
        // Two level folders are given: the suite's own, with the records it writes itself, and the
        // fixtures'. The two verifiers are what the case with runs sent at once relies on.
        std::vector<std::string> args{"--verifiers",           "2",           "--level-dir",
                                      gRuns->niveles.string(), "--level-dir", BOLIMO_TEST_LEVELS_DIR};
        if (GetParam() == "postgres") {
            if (!gPostgres->listo()) {
                ADD_FAILURE() << gPostgres->error;
                return nullptr;
            }
            // A first call with an empty base makes a database and stores its address in base. A
            // second call with the same string finds it filled and joins that database. Without
            // base each call gets a new one.
            const std::string url = base && !base->empty() ? *base : gPostgres->nuevaBase();
            if (base) *base = url;
            args.insert(args.end(), {"--postgres", url});
        } else {
            args.insert(args.end(), {"--db", (carpeta_ / "scores.db").string()});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        auto s = std::make_unique<Servidor>(args);
        // This has to be EXPECT: the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer. The caller's own ASSERT on the port then ends the case.
        EXPECT_GT(s->puerto(), 0) << s->errores();
        return s;
    }
    void SetUp() override { carpeta_ = carpetaTemporal("scores-db"); }
    void TearDown() override {
        // A failed case keeps its folder, so the SQLite file can still be looked at. The servers
        // are locals of the test body and are gone by the time this runs, so none still uses the
        // file.
        if (!HasFailure()) fs::remove_all(carpeta_);
    }
    fs::path carpeta_;
};

// A request without an answer gives null, and a body that is not JSON gives a discarded value
// instead of a parse exception. Looking up a field in the null gives null again, so a comparison
// such as the one on "rank" fails as a normal expectation.
static Json json(const httplib::Result& r) {
    if (!r) return nullptr;
    return Json::parse(r->body, nullptr, false);
}

// The order of submissions carries the case: the lower run goes first and is rank 1 on an empty
// board, then the higher one takes rank 1 and pushes it to 2.
TEST_P(Scores, SubmittedRunsAppearWithTheirRanksAndTheBestRunIsTheGhost) {
    auto s = servidor();
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    auto r1 = c->Post("/v1/levels/flat/runs", envio("run-baja-0001", "Bea", gRuns->baja).dump(),
                      "application/json");
    ASSERT_TRUE(r1);
    ASSERT_EQ(r1->status, 201) << r1->body;
    EXPECT_EQ(json(r1)["rank"], 1);
    // The submission carried no secret, so the server made one. It has to be kept here, because
    // Bea's later runs are only taken with it.
    const std::string secretoBea = json(r1)["secret"];
    EXPECT_EQ(secretoBea.size(), 64u);
    auto r2 = c->Post("/v1/levels/flat/runs", envio("run-alta-0001", "Kai", gRuns->alta).dump(),
                      "application/json");
    ASSERT_TRUE(r2);
    ASSERT_EQ(r2->status, 201) << r2->body;
    EXPECT_EQ(json(r2)["rank"], 1);

    auto top = c->Get("/v1/levels/flat/top");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->status, 200);
    // Compared as text rather than as parsed JSON: this also fixes the order of the fields and the
    // absence of spaces, which a comparison of Json values would not notice.
    EXPECT_EQ(top->body,
              "[{\"rank\":1,\"name\":\"Kai\",\"score\":" + std::to_string(gRuns->alta.puntos) +
                  "},{\"rank\":2,\"name\":\"Bea\",\"score\":" + std::to_string(gRuns->baja.puntos) + "}]");
    auto bea = c->Get("/v1/levels/flat/players/Bea");
    ASSERT_TRUE(bea);
    EXPECT_EQ(json(bea), (Json{{"rank", 2}, {"score", gRuns->baja.puntos}, {"runs", 1}}));
    EXPECT_EQ(c->Get("/v1/levels/flat/players/Nadie")->status, 404);
    // A level without runs has an empty board, not an error. Its best run, asked for further down,
    // is a 404, as there is no replay to send.
    EXPECT_EQ(json(c->Get("/v1/levels/slide/top")), Json::array());

    // Bea's better run, with her secret, lifts her to share the top; a worse one keeps her best.
    auto r3 = c->Post("/v1/levels/flat/runs",
                      envio("run-alta-0002", "Bea", gRuns->alta, {}, secretoBea).dump(), "application/json");
    ASSERT_EQ(r3->status, 201) << r3->body;
    EXPECT_EQ(json(r3)["rank"], 1);
    // The secret is sent back only when the server made it. Here the client already showed that it
    // has it.
    EXPECT_FALSE(json(r3).contains("secret"));
    auto r4 = c->Post("/v1/levels/flat/runs",
                      envio("run-baja-0002", "Bea", gRuns->baja, {}, secretoBea).dump(), "application/json");
    ASSERT_EQ(r4->status, 201) << r4->body;
    // The score is a maximum and the run count is a total: low, high and low again leave the high
    // score and three runs, the worse last one included.
    EXPECT_EQ(json(c->Get("/v1/levels/flat/players/Bea")),
              (Json{{"rank", 1}, {"score", gRuns->alta.puntos}, {"runs", 3}}));
    // The board read before shows the change at once, and equal scores share their rank.
    auto ambos = json(c->Get("/v1/levels/flat/top"));
    // Bea now has the same score as Kai, so the ranks read 1 and 1, not 1 and 2. Which of the two
    // comes first is left open.
    ASSERT_EQ(ambos.size(), 2u);
    EXPECT_EQ(ambos[0]["rank"], 1);
    EXPECT_EQ(ambos[1]["rank"], 1);
    EXPECT_EQ(ambos[1]["score"], gRuns->alta.puntos);
    auto top2 = json(c->Get("/v1/levels/flat/top?n=1"));
    ASSERT_EQ(top2.size(), 1u);
    EXPECT_EQ(top2[0]["rank"], 1);

    auto fantasma = c->Get("/v1/levels/flat/best");
    ASSERT_TRUE(fantasma);
    ASSERT_EQ(fantasma->status, 200);
    // The answer is the encoded replay itself, byte for byte and without base64. Kai's and Bea's
    // best runs are the same recording, so the check holds whichever of them the server picks.
    EXPECT_EQ(fantasma->body, codifica(gRuns->alta));
    EXPECT_EQ(c->Get("/v1/levels/slide/best")->status, 404);

    EXPECT_EQ(s->errores().find(secretoBea), std::string::npos) << "the secret is never logged";
}

// Every forgery has to get a 422 with a text that names its own reason. Checking the text as well
// as the status shows that each was refused for the fault it was built with and not for some other
// one.
TEST_P(Scores, ForgedRunsAreRefusedAndChangeNothing) {
    auto s = servidor();
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    struct Caso {
        const char* que;
        std::string nivel;
        Json cuerpo;
        const char* razon;
    };
    // envio takes the claimed score from the replay's header, so claim and header agree here and
    // only playing the run shows the lie. The "claimed score" case is the reverse: an honest
    // header under a claim that differs from it.
    Repeticion cabecera = gRuns->baja; // claims the high score in its header too
    cabecera.puntos = gRuns->alta.puntos;
    // The header still carries the high score, but no input is left that could reach it.
    Repeticion recortada = gRuns->alta; // the inputs that scored are gone
    recortada.eventos.clear();
    Repeticion inmune = gRuns->alta;
    inmune.inmune = true;
    Repeticion version = gRuns->alta;
    version.version = "0.1";
    const std::vector<Caso> casos = {
        {"claimed score", "flat", envio("forja-0000001", "Eva", gRuns->baja, gRuns->alta.puntos),
         "claimed score"},
        {"forged header", "flat", envio("forja-0000002", "Eva", cabecera), "not what the run scores"},
        {"inputs removed", "flat", envio("forja-0000003", "Eva", recortada), "the run"},
        {"immune ninja", "flat", envio("forja-0000004", "Eva", inmune), "immune"},
        {"another version", "flat", envio("forja-0000005", "Eva", version), "version 0.1"},
        {"another level", "slide", envio("forja-0000006", "Eva", gRuns->alta), "of level flat, not slide"},
        {"another record", "ajeno", envio("forja-0000007", "Eva", gRuns->otroRegistro),
         "another record of level ajeno"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        auto r = c->Post("/v1/levels/" + caso.nivel + "/runs", caso.cuerpo.dump(), "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 422) << r->body;
        EXPECT_NE(json(r).value("error", "").find(caso.razon), std::string::npos) << r->body;
    }
    // Covers all three levels the forgeries were sent to, both the board and Eva's own entry, so a
    // run refused in the answer but stored anyway would show.
    for (const char* nivel : {"flat", "slide", "ajeno"}) {
        EXPECT_EQ(json(c->Get(std::string("/v1/levels/") + nivel + "/top")), Json::array()) << nivel;
        EXPECT_EQ(c->Get(std::string("/v1/levels/") + nivel + "/players/Eva")->status, 404);
    }
    // Nothing was made of Eva either: her name is still free for anyone.
    auto r = c->Post("/v1/levels/flat/runs", envio("forja-0000008", "Eva", gRuns->baja).dump(),
                     "application/json");
    EXPECT_EQ(r->status, 201) << r->body;
}

TEST_P(Scores, BadRequestsGetAClearErrorAndChangeNothing) {
    // The raised burst keeps the long row of submissions from one address from being answered 429
    // before the check under test is reached. The body limit of 65536 bytes is what the 70000
    // spaces of the "too large" case exceed.
    auto s = servidor({"--max-body", "65536", "--submit-burst", "100"});
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    const auto bueno = envio("bien-0000001", "Ana", gRuns->baja);
    struct Caso {
        const char* que;
        std::string ruta, cuerpo;
        int estado;
        const char* razon;
    };
    // Each copy of the good submission gets one change, so only that change can be the reason for
    // the refusal.
    Json sinId = bueno, idMalo = bueno, nombreMalo = bueno, puntosTexto = bueno, noBase64 = bueno,
         basura = bueno;
    sinId.erase("id");
    idMalo["id"] = "x";
    nombreMalo["name"] = "<script>";
    puntosTexto["score"] = "9000";
    noBase64["replay"] = "!!!!";
    // Proper base64 around bytes that do not decode to a replay. It passes the check of the
    // field's form and fails one step later, hence 422 where "!!!!" gets 400.
    basura["replay"] = base64("BNRP not really a replay");
    const std::vector<Caso> casos = {
        {"not JSON", "/v1/levels/flat/runs", "{\"id\": ", 400, "not a JSON object"},
        {"a list", "/v1/levels/flat/runs", "[1, 2]", 400, "not a JSON object"},
        {"no id", "/v1/levels/flat/runs", sinId.dump(), 400, "\"id\""},
        {"short id", "/v1/levels/flat/runs", idMalo.dump(), 400, "\"id\""},
        {"bad name", "/v1/levels/flat/runs", nombreMalo.dump(), 400, "\"name\""},
        {"score as text", "/v1/levels/flat/runs", puntosTexto.dump(), 400, "\"score\""},
        {"not base64", "/v1/levels/flat/runs", noBase64.dump(), 400, "base64"},
        {"not a replay", "/v1/levels/flat/runs", basura.dump(), 422, "not a sound replay"},
        {"bad level", "/v1/levels/fl%20at/runs", bueno.dump(), 400, "level name"},
        {"too large", "/v1/levels/flat/runs", std::string(70000, ' '), 413, "too large"},
        {"other version", "/v2/levels/flat/runs", bueno.dump(), 404, "v2 is not served"},
        {"no such thing", "/v1/nothing", bueno.dump(), 404, "no such resource"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        auto r = c->Post(caso.ruta, caso.cuerpo, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, caso.estado) << r->body;
        EXPECT_NE(json(r).value("error", "").find(caso.razon), std::string::npos) << r->body;
    }
    // Nothing was stored by any of the refused requests. Asking for zero rows is an error rather
    // than an empty list.
    EXPECT_EQ(json(c->Get("/v1/levels/flat/top")), Json::array());
    EXPECT_EQ(c->Get("/v1/levels/flat/top?n=0")->status, 400);
    EXPECT_EQ(c->Get("/v2/levels/flat/top")->status, 404);

    // A name is its first player's: another secret, or none, is refused.
    ASSERT_EQ(c->Post("/v1/levels/flat/runs", bueno.dump(), "application/json")->status, 201);
    // The secret has the right length but is not the one the server made for Ana, and the run is
    // better than hers. If it were taken, the score checked at the end would change.
    auto ajeno = envio("bien-0000002", "Ana", gRuns->alta, {}, std::string(64, 'a'));
    auto r = c->Post("/v1/levels/flat/runs", ajeno.dump(), "application/json");
    EXPECT_EQ(r->status, 403) << r->body;
    r = c->Post("/v1/levels/flat/runs", envio("bien-0000003", "Ana", gRuns->alta).dump(), "application/json");
    EXPECT_EQ(r->status, 403) << r->body;
    // Still the low score: both refused runs were the high one.
    EXPECT_EQ(json(c->Get("/v1/levels/flat/players/Ana"))["score"], gRuns->baja.puntos);
}

// The options' name keyboard accepts exactly the names the server takes: a name it lets
// through is never refused when the first run is sent.
TEST_P(Scores, TheGamesNameRuleIsTheServers) {
    // No run is submitted here. Asking for a player is enough, because the server checks the form
    // of the name there too: a bad form is a 400 with its own text, and a good name that nobody
    // has is some other answer.
    auto s = servidor();
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    // Encodes everything but letters and digits as % and two hex digits, so a space becomes %20
    // and the byte 0xC3 becomes %C3. The loop variable is unsigned because isalnum is undefined
    // for negative values and the shifts index the hex table.
    auto ruta = [](const std::string& n) {
        static const char* hex = "0123456789ABCDEF";
        std::string r = "/v1/levels/flat/players/";
        for (unsigned char ch : n) {
            if (std::isalnum(ch)) {
                r += static_cast<char>(ch);
            } else {
                r += '%';
                r += hex[ch >> 4];
                r += hex[ch & 15];
            }
        }
        return r;
    };
    // Chosen around the edges of the rule: inner, leading and trailing spaces, a single character,
    // 24 against 25 letters, bytes beyond ASCII, punctuation and a tab. The list gives no
    // verdicts, since the case asks only that both sides agree.
    const std::vector<std::string> nombres = {"Ana",
                                              "Ninja1234",
                                              "a.b-c_d",
                                              "Ana Li",
                                              " Ana",
                                              "Ana ",
                                              "A",
                                              std::string(24, 'x'),
                                              std::string(25, 'x'),
                                              "Zo\xc3\xab",
                                              "<x>",
                                              "a+b",
                                              "semi;colon",
                                              "tab\there",
                                              "9",
                                              "..."};
    for (const auto& n : nombres) {
        SCOPED_TRACE(n);
        auto r = c->Get(ruta(n));
        ASSERT_TRUE(r);
        // Both the status and the text are needed, so that a 400 given for another reason does not
        // pass for a refused name.
        const bool rechazado = r->status == 400 && r->body.find("not a player name") != std::string::npos;
        EXPECT_EQ(bolimo::AjustesOnline::nombreValido(n), !rechazado) << r->status << " " << r->body;
    }
}

TEST_P(Scores, AResentRunIsStoredOnce) {
    auto s = servidor();
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    // The client makes its secret itself, so a resend after a lost answer still proves the name.
    const std::string secreto(64, 'c');
    const auto cuerpo = envio("una-vez-0001", "Uno", gRuns->alta, {}, secreto).dump();
    auto r1 = c->Post("/v1/levels/flat/runs", cuerpo, "application/json");
    ASSERT_EQ(r1->status, 201) << r1->body;
    auto r2 = c->Post("/v1/levels/flat/runs", cuerpo, "application/json");
    // The status tells the two apart: 201 for a run that was stored, 200 for one already there.
    // The run count below confirms that the second sending added nothing.
    ASSERT_EQ(r2->status, 200) << r2->body;
    EXPECT_EQ(json(r2)["duplicate"], true);
    EXPECT_EQ(json(c->Get("/v1/levels/flat/players/Uno"))["runs"], 1);
}

// Runs sent at once are played side by side by the two verifiers, each to what it scores
// alone: one that took something of another's game would be refused or scored wrong.
TEST_P(Scores, RunsSentAtOnceAreEachPlayedAsAlone) {
    // All clients share the loopback address and send 4 x 3 = 12 runs at once. With the limits
    // raised, none of them can be turned away for its rate.
    auto s = servidor({"--submit-rate", "1000", "--submit-burst", "1000"});
    ASSERT_TRUE(s && s->puerto() > 0);
    constexpr int kClientes = 4, kEnvios = 3;
    // Odd clients send the high run and even ones the low run, so different games are in play at
    // the same time and a mix-up would change a score.
    auto corrida = [](int h) -> const Repeticion& { return h % 2 ? gRuns->alta : gRuns->baja; };
    // Sized before the threads start, so the outer vector never moves and each thread appends only
    // to its own inner one. That is why no lock is needed, and why the statuses are read only
    // after the joins.
    std::vector<std::vector<int>> estados(kClientes);
    std::vector<std::thread> hilos;
    for (int h = 0; h < kClientes; ++h)
        hilos.emplace_back([&, h] {
            auto c = s->cliente();
            for (int i = 0; i < kEnvios; ++i) {
                const std::string id = "a-la-vez-" + std::to_string(h) + "-" + std::to_string(i);
                // The same secret for all runs of one client ('a' for client 0, 'b' for client 1).
                // Each name is thus proven from its first run, without waiting for an answer that
                // carries a secret.
                const std::string secreto(64, static_cast<char>('a' + h));
                auto r = c->Post("/v1/levels/flat/runs",
                                 envio(id, "Hilo" + std::to_string(h), corrida(h), {}, secreto).dump(),
                                 "application/json");
                // A request without an answer is noted as 0, which makes the comparison with three
                // 201s fail in the main thread.
                estados[static_cast<size_t>(h)].push_back(r ? r->status : 0);
            }
        });
    for (auto& t : hilos)
        t.join();
    auto c = s->cliente();
    for (int h = 0; h < kClientes; ++h) {
        SCOPED_TRACE("client " + std::to_string(h));
        EXPECT_EQ(estados[static_cast<size_t>(h)], std::vector<int>(kEnvios, 201));
        const Json p = json(c->Get("/v1/levels/flat/players/Hilo" + std::to_string(h)));
        EXPECT_EQ(p["score"], corrida(h).puntos);
        EXPECT_EQ(p["runs"], kEnvios);
    }
    auto fantasma = c->Get("/v1/levels/flat/best");
    ASSERT_TRUE(fantasma);
    EXPECT_EQ(fantasma->body, codifica(gRuns->alta)) << "the ghost is the track the best run made here";
}

TEST_P(Scores, SubmissionsPerAddressAreLimited) {
    // The rate is so low that nothing is expected to be regained during the loop. The burst of 2
    // then decides alone: of four submissions the first two pass and the other two get 429.
    auto s = servidor({"--submit-rate", "0.1", "--submit-burst", "2"});
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    int aceptadas = 0, limitadas = 0;
    for (int i = 0; i < 4; ++i) {
        auto r = c->Post(
            "/v1/levels/flat/runs",
            envio("ritmo-000000" + std::to_string(i), "Rita", gRuns->baja, {}, std::string(64, 'd')).dump(),
            "application/json");
        ASSERT_TRUE(r);
        // Any other status adds to neither counter, so it shows up below as a sum that is too
        // small.
        if (r->status == 429) {
            ++limitadas;
            EXPECT_TRUE(r->has_header("Retry-After"));
        } else if (r->status == 201) {
            ++aceptadas;
        }
    }
    EXPECT_EQ(aceptadas, 2);
    EXPECT_EQ(limitadas, 2);
    EXPECT_EQ(json(c->Get("/v1/levels/flat/players/Rita"))["runs"], 2);
}

TEST_P(Scores, PushTokensAndAnalyticsEventsAreAccepted) {
    // Started without an analytics key, so the events below are accepted without one.
    auto s = servidor();
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    httplib::Params campos{{"token", "abc123"}, {"appid", "7"}, {"language", "es"}, {"v", "1.0"}};
    EXPECT_EQ(c->Post("/iphone/tokens.asp", campos)->status, 204);
    EXPECT_EQ(c->Post("/v1/push/tokens",
                      Json{{"token", "abc123"}, {"appid", "7"}, {"language", "es"}, {"v", "1.0"}}.dump(),
                      "application/json")
                  ->status,
              204);
    // An empty object lacks the fields of a registration and is refused, while the same path took
    // the full one just above.
    EXPECT_EQ(c->Post("/v1/push/tokens", "{}", "application/json")->status, 400);
    auto ev = c->Post(
        "/v1/events",
        Json{{"events", {{{"name", "Inicio Juego"}, {"t", 1}}, {{"name", "NIVEL_01_01"}, {"player", "Uno"}}}}}
            .dump(),
        "application/json");
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->status, 202) << ev->body;
    // This counts the entries of the batch, one for each of the two events. An entry without a
    // name, as in the last request, is a 400.
    EXPECT_EQ(json(ev)["accepted"], 2);
    EXPECT_EQ(c->Post("/v1/events", Json{{"events", {{{"t", 1}}}}}.dump(), "application/json")->status, 400);
}

// The date in UTC as year-month-day, moved by a number of seconds: -86400 gives yesterday, so on
// 2026-03-01 the result is 2026-02-28. UTC keeps it independent of the time zone of the machine.
// The text takes 10 characters and the closing zero, which fits in b.
static std::string hoy(long desplazamiento = 0) {
    const std::time_t t = std::time(nullptr) + desplazamiento;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char b[16];
    std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
    return b;
}

// Analytics batches are added up per event name and day, once per batch id; only the key
// opens the counts; a bad batch is refused whole and changes nothing.
TEST_P(Scores, EventBatchesAreCountedPerNameAndDayOnceEach) {
    const std::string clave = "CLAVE0ANALITICA00001";
    // The many batches and count queries here are measured against the read limit, so its burst is
    // raised to keep 429 out of the results.
    auto s = servidor({"--analytics-key", clave, "--read-burst", "1000"});
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    const std::string dia = hoy();
    // Asks for the count of one name on one day with the key. A failed request gives -1, which no
    // real count equals, so the caller's expectation fails too. The name has to be encoded because
    // some contain a space.
    auto cuenta = [&](const std::string& nombre, const std::string& d) -> int64_t {
        auto r = c->Get("/v1/events/" + httplib::detail::encode_query_param(nombre) + "?day=" + d,
                        {{"X-Analytics-Key", clave}});
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "");
        return r && r->status == 200 ? json(r)["count"].get<int64_t>() : -1;
    };
    auto lote = [&](const Json& eventos, std::optional<std::string> id = {}) {
        Json j = {{"key", clave}, {"events", eventos}};
        if (id) j["id"] = *id;
        return c->Post("/v1/events", j.dump(), "application/json");
    };
    // The second event leaves out both count and day, which then stand for 1 and today. The total
    // answered is therefore 60 + 1 = 61.
    auto r = lote({{{"name", "NIVEL_01_01"}, {"count", 60}, {"day", dia}}, {{"name", "Inicio Juego"}}},
                  "lote-00000001");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 202) << r->body;
    EXPECT_EQ(json(r)["events"], 61);
    // The same batch again (its answer was lost): not counted twice. Another adds up.
    EXPECT_EQ(json(lote({{{"name", "NIVEL_01_01"}, {"count", 60}}}, "lote-00000001"))["duplicate"], true);
    EXPECT_EQ(lote({{{"name", "NIVEL_01_01"}, {"count", 5}}}, "lote-00000002")->status, 202);
    // A day far off (a wrong clock) is counted today; yesterday stays yesterday.
    EXPECT_EQ(
        lote({{{"name", "Lejos"}, {"day", "1999-01-01"}}, {{"name", "Ayer"}, {"day", hoy(-86400)}}})->status,
        202);
    // 60 from the first batch and 5 from the second. Had the repeated one been added, this would
    // be 125.
    EXPECT_EQ(cuenta("NIVEL_01_01", dia), 65);
    EXPECT_EQ(cuenta("Inicio Juego", dia), 1);
    EXPECT_EQ(cuenta("Lejos", dia), 1);
    EXPECT_EQ(cuenta("Ayer", hoy(-86400)), 1);
    // A name that was never sent has a count of zero; it is not an error.
    EXPECT_EQ(cuenta("Nunca", dia), 0);

    struct Caso {
        const char* que;
        std::string cuerpo;
        int estado;
        const char* razon;
    };
    // Always puts the right key in, so the cases built with it can fail only on their events.
    auto con = [&](const Json& eventos) { return Json{{"key", clave}, {"events", eventos}}.dump(); };
    const Json bueno = {{"name", "NIVEL_01_01"}, {"count", 1}};
    // Gets 501 events despite its name, one more than the 500 a batch may hold.
    Json quinientos = Json::array();
    for (int i = 0; i < 501; ++i)
        quinientos.push_back(bueno);
    // In the cases on a single bad field a good NIVEL_01_01 event stands ahead of the bad one. A
    // server that stored events one by one would have counted it before it met the fault.
    // "2026-13-01" has the form of a date but no such month.
    const std::vector<Caso> casos = {
        {"not JSON", "{\"events\": [", 400, "{\"events\""},
        {"no list", Json{{"key", clave}, {"events", 3}}.dump(), 400, "{\"events\""},
        {"no key", Json{{"events", {bueno}}}.dump(), 403, "analytics key"},
        {"wrong key", Json{{"key", "OTRA"}, {"events", {bueno}}}.dump(), 403, "analytics key"},
        {"bad id", Json{{"key", clave}, {"id", "x"}, {"events", {bueno}}}.dump(), 400, "\"id\""},
        {"too many", con(quinientos), 413, "at most 500"},
        {"too large", con({{{"name", std::string(70000, 'x')}}}), 413, "64 KiB"},
        {"no name", con({bueno, {{"count", 2}}}), 400, "\"name\""},
        {"empty name", con({bueno, {{"name", ""}}}), 400, "\"name\""},
        {"control character", con({bueno, {{"name", "a\nb"}}}), 400, "\"name\""},
        {"count zero", con({bueno, {{"name", "x"}, {"count", 0}}}), 400, "\"count\""},
        {"count too large", con({bueno, {{"name", "x"}, {"count", 2000000}}}), 400, "\"count\""},
        {"count as text", con({bueno, {{"name", "x"}, {"count", "3"}}}), 400, "\"count\""},
        {"not a date", con({bueno, {{"name", "x"}, {"day", "2026-13-01"}}}), 400, "\"day\""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        auto x = c->Post("/v1/events", caso.cuerpo, "application/json");
        ASSERT_TRUE(x);
        EXPECT_EQ(x->status, caso.estado) << x->body;
        EXPECT_NE(json(x).value("error", "").find(caso.razon), std::string::npos) << x->body;
    }
    // Still 60 + 5, after all the refused batches that carried this name.
    EXPECT_EQ(cuenta("NIVEL_01_01", dia), 65) << "a batch with one bad event stores none of it";

    // The counts are for the key's holder only; a name that is not text is refused clearly.
    EXPECT_EQ(c->Get("/v1/events/NIVEL_01_01")->status, 403);
    // The two bytes decode to something that is not valid UTF-8. The key is sent, so the refusal
    // is for the name and not for access.
    auto x = c->Get("/v1/events/%FF%FE", {{"X-Analytics-Key", clave}});
    ASSERT_TRUE(x);
    EXPECT_EQ(x->status, 400) << x->body;
    EXPECT_EQ(c->Get("/v1/events/NIVEL_01_01?day=ayer", {{"X-Analytics-Key", clave}})->status, 400);
    EXPECT_EQ(c->Get("/v1/events")->status, 405) << "the batches' path takes only POST";
}

// Event batches count against the address's rate like every request but submissions.
TEST_P(Scores, EventBatchesPerAddressAreLimited) {
    // With almost nothing regained in the meantime, the burst of 3 lets three batches through and
    // the fourth gets 429 with a Retry-After header.
    auto s = servidor({"--read-rate", "0.1", "--read-burst", "3"});
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    const std::string cuerpo = Json{{"events", {{{"name", "Inicio Juego"}}}}}.dump();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c->Post("/v1/events", cuerpo, "application/json")->status, 202);
    auto r = c->Post("/v1/events", cuerpo, "application/json");
    EXPECT_EQ(r->status, 429);
    EXPECT_FALSE(r->get_header_value("Retry-After").empty());
}

// A push registration needs its four fields, each of its form; a bad one stores nothing.
TEST_P(Scores, PushRegistrationsAreChecked) {
    auto s = servidor({"--read-burst", "1000"});
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    // A registration with four good fields. Each case changes one of them, so the status depends
    // on that field alone.
    const httplib::Params bueno{
        {"token", std::string(64, 'f')}, {"appid", "7"}, {"language", "es"}, {"v", "1.0"}};
    struct Caso {
        const char* campo;
        std::string valor;
        int estado;
    };
    // An empty value means that the field is left out. The accepted rows keep the checks from
    // being too strict: punctuation in a token, a language with a script part and a version
    // without a dot all have to pass.
    const std::vector<Caso> casos = {
        {"token", "", 400},
        {"token", "con espacio", 400},
        {"token", std::string(257, 'a'), 400},
        {"token", "a:b.c-d_e", 204},
        {"appid", "x7", 400},
        {"appid", "123456789", 400},
        {"language", "e", 400},
        {"language", "espanol-de-espana", 400},
        {"language", "zh-Hans", 204},
        {"v", "1.0; DROP", 400},
        {"v", "2", 204},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " = " + caso.valor.substr(0, 20));
        httplib::Params p = bueno;
        // Params can hold several values under one key, so the good value has to be erased first;
        // emplace alone would add a second one beside it.
        p.erase(caso.campo);
        if (!caso.valor.empty()) p.emplace(caso.campo, caso.valor);
        auto r = c->Post("/iphone/tokens.asp", p);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, caso.estado) << r->body;
        if (caso.estado >= 400) {
            // The error has to name the field that was changed.
            EXPECT_NE(json(r).value("error", "").find(caso.campo), std::string::npos) << r->body;
        }
    }
}

TEST_P(Scores, ServersSharingOneDatabaseShowOneBoard) {
    std::string base;
    auto a = servidor({}, &base);
    if (GetParam() == "sqlite") base.clear();
    ASSERT_TRUE(a && a->puerto() > 0);
    // SQLite: the same file; PostgreSQL: the same database.
    std::unique_ptr<Servidor> b;
    // With PostgreSQL base now holds the address the first server was given, and passing it on
    // joins the second to that database. With SQLite the second server is started directly on the
    // case's file, with one verifier and only the fixtures' levels.
    if (GetParam() == "postgres") {
        b = servidor({}, &base);
    } else {
        b = std::make_unique<Servidor>(std::vector<std::string>{"--verifiers", "1", "--level-dir",
                                                                BOLIMO_TEST_LEVELS_DIR, "--db",
                                                                (carpeta_ / "scores.db").string()});
    }
    ASSERT_TRUE(b && b->puerto() > 0) << b->errores();
    ASSERT_EQ(a->cliente()
                  ->Post("/v1/levels/flat/runs", envio("comparte-0001", "Dos", gRuns->alta).dump(),
                         "application/json")
                  ->status,
              201);
    // The run went in through the first server and is read through the second, so it can only have
    // come by way of the store.
    auto top = json(b->cliente()->Get("/v1/levels/flat/top"));
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["name"], "Dos");
}

TEST_P(Scores, ABoardAnswerIsKeptWithinItsBoundAndARunStoredHereDropsIt) {
    // Three servers on one store: A keeps board answers ten minutes, C never, B is the other writer.
    std::string base;
    // This first call fills base when the store is PostgreSQL, and the two after it join the same
    // database. With SQLite base stays empty and all three open the case's scores.db.
    auto a = servidor({"--board-cache-ms", "600000"}, &base);
    ASSERT_TRUE(a && a->puerto() > 0);
    auto b = servidor({}, &base);
    auto c = servidor({"--board-cache-ms", "0"}, &base);
    ASSERT_TRUE(b && b->puerto() > 0 && c && c->puerto() > 0);
    auto nombres = [](const httplib::Result& r) {
        std::vector<std::string> v;
        for (const auto& f : json(r))
            v.push_back(f["name"]);
        return v;
    };
    using V = std::vector<std::string>;
    const std::string ruta = "/v1/levels/flat/top";
    // This read is needed: it makes A keep the empty board. Without it A would have nothing kept,
    // and its next read would already show Dos.
    EXPECT_EQ(nombres(a->cliente()->Get(ruta)), V{});
    EXPECT_EQ(nombres(c->cliente()->Get(ruta)), V{});
    // An ASSERT inside this lambda leaves only the lambda, so a failed submission is recorded but
    // the case goes on.
    auto envia = [&](Servidor& s, const std::string& id, const std::string& quien, const Repeticion& r) {
        auto res = s.cliente()->Post("/v1/levels/flat/runs", envio(id, quien, r).dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 201) << res->body;
    };
    envia(*b, "cache-run-0001", "Dos", gRuns->alta);
    // A run stored elsewhere: A may show its kept answer within its bound; C, with none, shows it.
    EXPECT_EQ(nombres(a->cliente()->Get(ruta)), V{});
    EXPECT_EQ(nombres(c->cliente()->Get(ruta)), (V{"Dos"}));
    // A run stored through A drops what A kept, and the next answer is the whole board.
    envia(*a, "cache-run-0002", "Uno", gRuns->baja);
    // Dos was stored through B and Uno through A, and both appear. A therefore reads the store
    // again instead of adding its own run to the old answer.
    EXPECT_EQ(nombres(a->cliente()->Get(ruta)), (V{"Dos", "Uno"}));
    // A shorter list is asked for right after the whole one, and it has to be cut to one row
    // rather than answered with what was kept for the full board.
    EXPECT_EQ(nombres(a->cliente()->Get(ruta + "?n=1")), (V{"Dos"}));
}

TEST_P(Scores, AchievementsAreGrantedOnlyFromProvenRuns) {
    // A deathless run of a book level (the flat fixture under that name, on both sides).
    static const std::optional<Repeticion> libro = [] {
        auto j = Partida::fixture("flat");
        std::ofstream(gRuns->niveles / "NIVEL_05_05.json") << j.dump(1);
        escribeNivel("NIVEL_05_05", j);
        return grabaCorrida("NIVEL_05_05", {});
    }();
    ASSERT_TRUE(libro);
    auto s = servidor();
    ASSERT_TRUE(s && s->puerto() > 0);
    auto c = s->cliente();
    const std::string secreto(64, 'b'), otro(64, 'c');
    // Asks for achievements in a player's name. The secret is a parameter so that the case can
    // also try one that is not the player's.
    auto pide = [&](const std::string& quien, const std::string& sec, const Json& ids) {
        return c->Post("/v1/players/" + quien + "/achievements",
                       Json{{"secret", sec}, {"achievements", ids}}.dump(), "application/json");
    };
    // Uma does not exist for the server until a run of hers has been stored, so this is a 404 and
    // not a refusal of the achievement.
    EXPECT_EQ(pide("Uma", secreto, {"flawless"})->status, 404) << "no proven run yet";

    // A deathless run on a level outside the book proves no achievement.
    ASSERT_EQ(c->Post("/v1/levels/flat/runs", envio("logro-flat-01", "Uma", gRuns->baja, {}, secreto).dump(),
                      "application/json")
                  ->status,
              201);
    // The player is known now, so the request itself succeeds, but the list of what was granted is
    // empty.
    auto r = pide("Uma", secreto, {"flawless"});
    ASSERT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(json(r)["granted"], Json::array());

    ASSERT_EQ(c->Post("/v1/levels/NIVEL_05_05/runs",
                      envio("logro-libro-01", "Uma", *libro, {}, secreto).dump(), "application/json")
                  ->status,
              201);
    for (int vez = 0; vez < 2; ++vez) { // granting again changes nothing
        r = pide("Uma", secreto, {"flawless", "relics", "all_levels"});
        ASSERT_EQ(r->status, 200) << r->body;
        // Of the three asked for, the one proven run covers only "flawless"; the other two come
        // back as refused. The second pass has to give the same lists, although "flawless" is
        // already held by then.
        EXPECT_EQ(json(r)["granted"], Json::array({"flawless"}));
        EXPECT_EQ(json(r)["refused"].size(), 2u);
    }
    // Read without a secret and holding one entry after two grants, so the repeated request did
    // not store it twice.
    EXPECT_EQ(json(c->Get("/v1/players/Uma/achievements")), (Json{{"granted", {"flawless"}}}));
    EXPECT_EQ(pide("Uma", otro, {"flawless"})->status, 403) << "another's secret";
    EXPECT_EQ(c->Get("/v1/players/Nadie/achievements")->status, 404);
}

// Runs every case once per store. The strings are what GetParam() is compared with in servidor(),
// and the last argument also makes them the ending of the case names, so one store can be picked
// with a test filter.
INSTANTIATE_TEST_SUITE_P(Almacenes, Scores, ::testing::Values("sqlite", "postgres"),
                         [](const auto& caso) { return caso.param; });
