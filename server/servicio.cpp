/*
 * Answers a game's HTTP API: score boards, run submissions, achievements, push tokens and event
 * counts. A request reaches despacha from the HTTP library or from atiende, and goes to the first
 * route that fits its path and method. The handlers, the health check aside, spend a rate-limit
 * token and check the input before they turn to the store or the verifier. They run side by side
 * on pool threads and share the store, the verifier, the limiters and the settings. An error left
 * without a body gets one from completaError. abre has to succeed before sirve, which blocks until
 * para is called.
 */
#include "servicio.hpp"

#include "online/logros.hpp"
#include "online/repeticion.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <regex>
#include <unordered_map>
#include <vector>

namespace bolimo::scores {
namespace {

using Json = nlohmann::ordered_json;
using Reloj = std::chrono::steady_clock;

// ---------------------------------------------------------------- small helpers

bool nombreNivel(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    // The cast is needed here and in the checks below: std::isalnum is undefined for a negative
    // value, which a byte above 0x7f is wherever char is signed.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// No space at either end, so "Ana" and "Ana " cannot become two players. A slash is refused too,
// so a name accepted here fits in the single path segment the routes capture.
bool nombreJugador(const std::string& s) {
    if (s.empty() || s.size() > 24 || s.front() == ' ' || s.back() == ' ') return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

// Used for the id of a run and for that of an event batch. The client picks the id, and sending
// the same one again is what lets the store recognise a repeat.
bool idEnvio(const std::string& s) {
    if (s.size() < 8 || s.size() > 64) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

bool secreto(const std::string& s) {
    if (s.size() < 32 || s.size() > 128) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool tokenPush(const std::string& s) {
    if (s.empty() || s.size() > 256) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != ':' && c != '-' && c != '_')
            return false;
    return true;
}

// The value stays text and is not converted, so leading zeros survive and no length can overflow a
// number.
bool soloCifras(const std::string& s, size_t max) {
    if (s.empty() || s.size() > max) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "es", "pt-BR", "zh-Hans": two or three letters, then at most one subtag.
bool idiomaValido(const std::string& s) {
    static const std::regex r("[A-Za-z]{2,3}(-[A-Za-z0-9]{2,8})?");
    return s.size() <= 16 && std::regex_match(s, r);
}

bool versionValida(const std::string& s) {
    // The length limit is the longest text the pattern can match: four groups of 4 digits and 3
    // dots, 4 * 4 + 3 = 19. It is tested first, so the regex does not run on longer input.
    static const std::regex r("[0-9]{1,4}(\\.[0-9]{1,4}){0,3}");
    return s.size() <= 19 && std::regex_match(s, r);
}

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces. 9 marks a byte that
        // cannot start a character, such as a stray 0x80 or 0xff.
        size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
        // A sequence cut off by the end of the string fails here, before s[i + k] could read past
        // it.
        if (n == 9 || i + n >= s.size()) return false;
        // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for n of 1, 2 or 3.
        // For the bytes c3 b1, n is 1, cp starts at 3 and becomes (3 << 6) | 0x31 = 0xf1.
        uint32_t cp = n == 0 ? c : c & (0x3f >> n);
        for (size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // The smallest code point that needs n continuation bytes. c0 80 decodes to 0, which is
        // below 0x80, so it is refused as overlong.
        static constexpr uint32_t minimo[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimo[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += n + 1;
    }
    return true;
}

bool nombreEvento(const std::string& s) {
    if (s.empty() || s.size() > 64 || !utf8(s)) return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool diaValido(const std::string& s) {
    // The fixed width and zero padding make text order the same as date order, which eventos
    // relies on when it compares days with < and >.
    static const std::regex r("[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])");
    return s.size() == 10 && std::regex_match(s, r);
}

std::string diaUtc(std::time_t t) {
    std::tm tm{};
    // gmtime_r fills the caller's tm, while gmtime would share one static buffer between the
    // pool's threads.
    gmtime_r(&t, &tm);
    char b[16];
    std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
    return b;
}

constexpr size_t kMaxLote = 64 * 1024;  // bytes of an event batch
constexpr int64_t kMaxCuenta = 1000000; // one event's count in a batch

std::string hex(const unsigned char* p, size_t n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += d[p[i] >> 4];
        s += d[p[i] & 15];
    }
    return s;
}

// The digest is taken over the text as sent, so the same hex digits in another letter case count
// as a different secret. The result is 64 hex digits, and this is the form in which handlers pass
// a secret to the store.
std::string sha256(const std::string& s) {
    unsigned char h[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), h, &n, EVP_sha256(), nullptr);
    return hex(h, n);
}

// 32 random bytes give 64 hex digits, within the 32 to 128 that secreto accepts, so the client can
// send the secret back unchanged. A failure throws, and despacha turns that into a 500.
std::string secretoNuevo() {
    unsigned char b[32];
    if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("no randomness for a secret");
    return hex(b, sizeof b);
}

// ---------------------------------------------------------------- rate limits

// A token bucket per address and kind of request.
class Limites {
  public:
    // porSegundo has to be above zero, as the wait is divided by it, and rafaga at least 1, or no
    // bucket would ever hold the whole token a request costs.
    Limites(double porSegundo, double rafaga) : ritmo_(porSegundo), rafaga_(rafaga) {}
    // True when the address may go on; else the seconds until it may.
    bool admite(const std::string& dir, double& espera) {
        const auto t = Reloj::now();
        std::lock_guard l(m_);
        if (cubos_.size() > 100000) cubos_.clear(); // a flood of addresses: start over
        // A new address starts with a full bucket. For a known one try_emplace changes nothing and
        // returns the existing entry.
        auto [it, nuevo] = cubos_.try_emplace(dir, Cubo{rafaga_, t});
        Cubo& c = it->second;
        if (!nuevo) {
            // Tokens are added when a request comes, for the time since the last one, so no timer
            // is needed. The cap at rafaga_ keeps a long silence from saving up more than one
            // burst.
            c.fichas = std::min(rafaga_, c.fichas + ritmo_ * std::chrono::duration<double>(t - c.t).count());
            c.t = t;
        }
        if (c.fichas >= 1) {
            c.fichas -= 1;
            return true;
        }
        // The time until the missing part of a token has grown back: with 0.4 tokens at 2 per
        // second it is (1 - 0.4) / 2 = 0.3 seconds. A refused request costs no token.
        espera = (1 - c.fichas) / ritmo_;
        return false;
    }

  private:
    struct Cubo {
        double fichas;
        Reloj::time_point t;
    };
    double ritmo_, rafaga_;
    std::mutex m_;
    std::unordered_map<std::string, Cubo> cubos_;
};

void responde(httplib::Response& res, int estado, const Json& j) {
    res.status = estado;
    // A text from the request that is not UTF-8 must not turn an answer into a failure.
    res.set_content(j.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}
// Returns void so that a handler, void as well, can answer and leave in one statement: return
// falla(...).
void falla(httplib::Response& res, int estado, const std::string& error) {
    responde(res, estado, {{"error", error}});
}

} // namespace

// The boards as last answered, per level and length: a board is read far more often than it
// changes. A run stored here drops its level's entries; another server sharing the database
// may change a board unseen, so an entry also ages out.
class CacheTops {
  public:
    std::optional<std::string> busca(const std::string& nivel, int n) {
        std::lock_guard l(m_);
        auto it = e_.find(clave(nivel, n));
        if (it == e_.end() || Reloj::now() - it->second.t > kEdad) return std::nullopt;
        return it->second.json;
    }
    void pon(const std::string& nivel, int n, std::string json) {
        std::lock_guard l(m_);
        if (e_.size() > 10000) e_.clear();
        e_[clave(nivel, n)] = {std::move(json), Reloj::now()};
    }
    void olvida(const std::string& nivel) {
        std::lock_guard l(m_);
        for (auto it = e_.begin(); it != e_.end();)
            it = it->first.compare(0, nivel.size() + 1, nivel + "/") == 0 ? e_.erase(it) : std::next(it);
    }

  private:
    static constexpr std::chrono::milliseconds kEdad{1000};
    static std::string clave(const std::string& nivel, int n) { return nivel + "/" + std::to_string(n); }
    struct Entrada {
        std::string json;
        Reloj::time_point t;
    };
    std::mutex m_;
    std::unordered_map<std::string, Entrada> e_;
};

struct Servicio::Impl {
    CacheTops tops;
    // Both are references to the caller's objects, which must outlive the service.
    Almacen& almacen;
    Verificador& verificador;
    Ajustes ajustes;
    httplib::Server http;
    // Keep these declared after ajustes: members are initialised in declaration order, and the
    // limiters read their rates from it. aj has been moved from by then.
    Limites envios, lecturas;

    Impl(Almacen& a, Verificador& v, Ajustes aj)
        : almacen(a), verificador(v), ajustes(std::move(aj)), envios(ajustes.envios, ajustes.rafagaEnvios),
          lecturas(ajustes.lecturas, ajustes.rafagaLecturas) {}

    // True means the request was refused and the 429 is already written, so the caller must return
    // without touching res.
    bool limita(Limites& l, const httplib::Request& req, httplib::Response& res) {
        double espera = 0;
        if (l.admite(req.remote_addr, espera)) return false;
        // Rounded up to whole seconds, so a client that obeys does not come back early: a wait of
        // 0.3 is sent as 1.
        res.set_header("Retry-After", std::to_string(static_cast<int>(std::ceil(espera))));
        falla(res, 429, "too many requests from this address; try again later");
        return true;
    }

    // One of our routes: method, path pattern, handler.
    using Manejador = void (Impl::*)(const httplib::Request&, const std::smatch&, httplib::Response&);
    struct Ruta {
        const char* metodo;
        std::regex patron;
        Manejador f;
    };
    // Filled in the constructor and only read afterwards. Pool threads go through it without a
    // lock, so no route may be added once requests are being served.
    std::vector<Ruta> rutas;

    // Routes the request to its handler: the store's failures become 503, anything
    // unforeseen 500; no route, 404 (or 405 when the path is served for another method).
    void despacha(const httplib::Request& req, httplib::Response& res) {
        bool otroMetodo = false;
        for (const auto& r : rutas) {
            // The captures point into req.path, so they are valid only as long as the request.
            // Handlers copy what they need into strings.
            std::smatch m;
            if (!std::regex_match(req.path, m, r.patron)) continue;
            // A route of another method does not end the search, because the same path may be
            // listed again further down, as the achievements path is for POST and GET. HEAD is
            // served by the GET route.
            if (req.method != r.metodo && !(req.method == "HEAD" && std::string_view(r.metodo) == "GET")) {
                otroMetodo = true;
                continue;
            }
            try {
                (this->*r.f)(req, m, res);
            } catch (const ErrorAlmacen& e) {
                // The detail goes to the server's stderr only, and the client gets a fixed text.
                std::fprintf(stderr, "bolimo-scores: %s\n", e.what());
                falla(res, 503, "the store is not available");
            } catch (const std::exception& e) {
                std::fprintf(stderr, "bolimo-scores: %s\n", e.what());
                falla(res, 500, "internal error");
            }
            return;
        }
        // The body stays empty here, and completaError supplies the message afterwards.
        res.status = otroMetodo ? 405 : 404;
    }

    // Takes no rate-limit token and asks neither the store nor the verifier, so a 200 says only
    // that requests are being routed.
    void salud(const httplib::Request&, const std::smatch&, httplib::Response& res) {
        responde(res, 200, {{"ok", true}});
    }

    void top(const httplib::Request& req, const std::smatch& m, httplib::Response& res) {
        if (limita(lecturas, req, res)) return;
        const std::string nivel = m[1];
        if (!nombreNivel(nivel)) return falla(res, 400, "not a level name");
        int n = 10;
        if (req.has_param("n")) {
            const std::string t = req.get_param_value("n");
            char* fin = nullptr;
            const long v = std::strtol(t.c_str(), &fin, 10);
            // *fin is not zero when something follows the number, as in "10x". A number too large
            // for long comes back from strtol as LONG_MAX and fails the upper limit.
            if (t.empty() || *fin || v < 1 || v > 100)
                return falla(res, 400, "n must be a whole number from 1 to 100");
            n = static_cast<int>(v);
        }
        Json a = Json::array();
        for (const auto& f : almacen.top(nivel, n))
            a.push_back({{"rank", f.rank}, {"name", f.name}, {"score", f.score}});
        responde(res, 200, a);
    }

    void jugador(const httplib::Request& req, const std::smatch& m, httplib::Response& res) {
        if (limita(lecturas, req, res)) return;
        const std::string nivel = m[1], nombre = m[2];
        if (!nombreNivel(nivel)) return falla(res, 400, "not a level name");
        if (!nombreJugador(nombre)) return falla(res, 400, "not a player name");
        // Empty when the store has no place for this name on the level, which is answered with 404
        // and not with a rank of zero.
        auto p = almacen.posicion(nivel, nombre);
        if (!p) return falla(res, 404, "no run of this player on this level");
        responde(res, 200, {{"rank", p->rank}, {"score", p->score}, {"runs", p->runs}});
    }

    void mejor(const httplib::Request& req, const std::smatch& m, httplib::Response& res) {
        if (limita(lecturas, req, res)) return;
        const std::string nivel = m[1];
        if (!nombreNivel(nivel)) return falla(res, 400, "not a level name");
        auto r = almacen.mejorReplay(nivel);
        if (!r) return falla(res, 404, "no run on this level yet");
        res.status = 200;
        res.set_content(*r, "application/octet-stream");
    }

    // The checks run from cheap to dear: fields, base64, the decoded replay, the owner of the
    // name, and last the verifier. Nothing is stored until the verifier has confirmed the score.
    void envio(const httplib::Request& req, const std::smatch& m, httplib::Response& res) {
        if (limita(envios, req, res)) return;
        const std::string nivel = m[1];
        if (!nombreNivel(nivel)) return falla(res, 400, "not a level name");
        // With false as the third argument a syntax error gives a discarded value instead of an
        // exception, so bad JSON ends as a 400 and not as the 500 despacha gives for an exception.
        Json j = Json::parse(req.body, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return falla(res, 400, "the body is not a JSON object");
        // Gives nothing both for a missing key and for a value that is not a string, so the checks
        // below treat the two alike.
        auto texto = [&](const char* k) -> std::optional<std::string> {
            auto it = j.find(k);
            if (it == j.end() || !it->is_string()) return std::nullopt;
            return it->get<std::string>();
        };
        const auto id = texto("id"), nombre = texto("name"), replay64 = texto("replay");
        auto sec = texto("secret");
        if (!id || !idEnvio(*id)) return falla(res, 400, "\"id\" must be 8 to 64 letters, digits or dashes");
        if (!nombre || !nombreJugador(*nombre))
            return falla(res, 400,
                         "\"name\" must be 1 to 24 letters, digits, spaces, dots, dashes or underscores");
        if (sec && !secreto(*sec)) return falla(res, 400, "\"secret\" must be 32 to 128 hex digits");
        // A value written with a fraction, such as 1200.0, is parsed as floating point and
        // refused, even though it is whole.
        if (!j.contains("score") || !j["score"].is_number_integer())
            return falla(res, 400, "\"score\" must be a whole number");
        const int64_t dice = j["score"].get<int64_t>();
        if (!replay64) return falla(res, 400, "\"replay\" must be the replay in base64");
        const auto bytes = deBase64(*replay64);
        if (!bytes) return falla(res, 400, "\"replay\" is not base64");
        std::string error;
        const auto r = decodifica(*bytes, error);
        if (!r) return falla(res, 422, "the replay is " + error);
        // The level named in the path has to be the one the replay was recorded on, or a run could
        // be entered on another level's board.
        if (r->nivel != nivel)
            return falla(res, 422, "the replay is of level " + r->nivel + ", not " + nivel);
        if (r->inmune) return falla(res, 422, "a run of the immune ninja proves nothing");
        // This compares the claim with the score written in the replay, which costs little. The
        // score that counts is the one the verifier works out below.
        if (r->puntos != dice)
            return falla(res, 422,
                         "the claimed score " + std::to_string(dice) + " is not the replay's " +
                             std::to_string(r->puntos));

        // Who: a known name needs its own secret; a new name takes the one sent (or one made here).
        bool nuevo = false;
        // When no secret was sent, a fresh one is made up. For a name already taken it does not
        // match the owner's, so the request ends in the 403 below.
        if (!sec) {
            sec = secretoNuevo();
            nuevo = true;
        }
        const std::string hash = sha256(*sec);
        // Asked before the verifier runs, so that no run is played again for a name the sender
        // does not own. A name the store does not know passes.
        if (!almacen.jugador(*nombre, hash, false) && almacen.existeJugador(*nombre))
            return falla(res, 403, "this name belongs to another player");

        const Resultado v = verificador.verifica(*bytes);
        // No verdict could be reached, which says nothing about the run: a 503 invites another
        // try, while the 422 answers below refuse the run itself.
        if (!v.ok) return falla(res, 503, "the run could not be verified now; try again later");
        if (!v.jugable) return falla(res, 422, v.error);
        if (!v.terminada)
            return falla(res, 422, "the replay " + (v.error.empty() ? "does not finish" : v.error));
        if (v.puntos != dice)
            return falla(res, 422,
                         "the claimed score " + std::to_string(dice) + " is not what the run scores (" +
                             std::to_string(v.puntos) + ")");

        // Asked again, now with true, because other requests are handled while the verifier works
        // and the name may have gone to someone else since the first check.
        const auto quien = almacen.jugador(*nombre, hash, true);
        if (!quien) return falla(res, 403, "this name belongs to another player");
        // The score and frames are the verifier's, not the client's. Its replay is kept when it
        // returns one, otherwise the bytes that were sent.
        Run run{*id, *quien, nivel, v.puntos, v.frames, v.replay.empty() ? *bytes : v.replay};
        const bool guardada = almacen.guardaRun(run);
        if (guardada) {
            tops.olvida(nivel);
            // What the run showed when played here: what achievements are granted from.
            almacen.anotaHecho(*quien, {nivel, v.muertes, v.trofeo});
        }
        // Read after saving, so the answer gives the player's standing as the store now has it,
        // not necessarily the score of the run just sent.
        const auto p = almacen.posicion(nivel, *nombre);
        Json out = {{"rank", p ? p->rank : 0}, {"score", p ? p->score : 0}, {"runs", p ? p->runs : 0}};
        // Sent only when it was made here, and the client has to keep it: the store was given the
        // hash alone, so the secret cannot be read back later.
        if (nuevo) out["secret"] = *sec;
        if (!guardada) out["duplicate"] = true;
        // 201 for a run that was stored, 200 for one the store did not take as new, which also
        // carries "duplicate".
        responde(res, guardada ? 201 : 200, out);
    }

    // The achievements held now, worked out from the player's proven runs alone.
    std::vector<std::string> merecidos(int64_t quien) {
        // The rules in logros take their own fact type, so each row from the store is converted
        // first.
        std::vector<logros::Hecho> h;
        for (const auto& x : almacen.hechos(quien))
            h.push_back({x.nivel, static_cast<long>(x.muertes), static_cast<long>(x.trofeo)});
        return logros::cumplidos(h);
    }

    // A claim is granted only when the proven runs bear it out; the rest are refused, each
    // with its reason. Granting is kept, so a later claim need not prove it again.
    void pideLogros(const httplib::Request& req, const std::smatch& m, httplib::Response& res) {
        if (limita(envios, req, res)) return;
        const std::string nombre = m[1];
        if (!nombreJugador(nombre)) return falla(res, 400, "not a player name");
        Json j = Json::parse(req.body, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return falla(res, 400, "the body is not a JSON object");
        if (!j.contains("secret") || !j["secret"].is_string() || !secreto(j["secret"].get<std::string>()))
            return falla(res, 400, "\"secret\" must be 32 to 128 hex digits");
        if (!j.contains("achievements") || !j["achievements"].is_array() || j["achievements"].size() > 16)
            return falla(res, 400, "\"achievements\" must be a list of at most 16 names");
        for (const auto& a : j["achievements"])
            if (!a.is_string() || a.get<std::string>().empty() || a.get<std::string>().size() > 32)
                return falla(res, 400, "each achievement is a name of 1 to 32 characters");
        // Looked up with false, as in envio's first check. Only envio passes true, after a run has
        // been verified.
        const auto quien = almacen.jugador(nombre, sha256(j["secret"].get<std::string>()), false);
        // No match has two causes: the name exists but the secret is not its own, which gives 403,
        // or the name is unknown, which gives 404.
        if (!quien) {
            if (almacen.existeJugador(nombre)) return falla(res, 403, "this name belongs to another player");
            return falla(res, 404, "no proven run of this player yet");
        }
        // Worked out once for the whole request, then each claimed name is looked up in it.
        const auto bien = merecidos(*quien);
        Json rechazados = Json::array();
        for (const auto& a : j["achievements"]) {
            const std::string id = a.get<std::string>();
            if (std::find(bien.begin(), bien.end(), id) != bien.end())
                almacen.guardaLogro(*quien, id);
            else
                rechazados.push_back({{"id", id},
                                      {"reason", logros::conocido(id) ? "no proven run bears it out"
                                                                      : "no such achievement"}});
        }
        // Read after the loop, so "granted" lists everything the store holds for the player,
        // including earlier grants and not just the names in this request.
        responde(res, 200, {{"granted", almacen.logros(*quien)}, {"refused", rechazados}});
    }

    void dameLogros(const httplib::Request& req, const std::smatch& m, httplib::Response& res) {
        if (limita(lecturas, req, res)) return;
        const std::string nombre = m[1];
        if (!nombreJugador(nombre)) return falla(res, 400, "not a player name");
        // No secret is asked for: anyone who knows a player's name may read the achievements.
        const auto quien = almacen.idJugador(nombre);
        if (!quien) return falla(res, 404, "no such player");
        responde(res, 200, {{"granted", almacen.logros(*quien)}});
    }

    // A push token registration, as form fields (the game's POST) or JSON. One row per token:
    // an install that registers again only refreshes it.
    void token(const httplib::Request& req, const std::smatch&, httplib::Response& res) {
        if (limita(lecturas, req, res)) return;
        std::string token, appid, idioma, v;
        // find and not an exact comparison, because the header may carry a parameter, as in
        // "application/json; charset=utf-8".
        if (req.get_header_value("Content-Type").find("application/json") != std::string::npos) {
            Json j = Json::parse(req.body, nullptr, false);
            if (j.is_discarded() || !j.is_object()) return falla(res, 400, "the body is not a JSON object");
            auto t = [&](const char* k) {
                return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : "";
            };
            token = t("token"), appid = t("appid"), idioma = t("language"), v = t("v");
        } else {
            // An absent form field reads as an empty string, just as a missing or non-string key
            // does in the JSON branch, so one check below covers both.
            token = req.get_param_value("token"), appid = req.get_param_value("appid");
            idioma = req.get_param_value("language"), v = req.get_param_value("v");
        }
        if (token.empty() || appid.empty() || idioma.empty() || v.empty())
            return falla(res, 400, "token, appid, language and v are needed");
        if (!tokenPush(token))
            return falla(res, 400,
                         "\"token\" must be 1 to 256 letters, digits, dots, colons, dashes or underscores");
        if (!soloCifras(appid, 8)) return falla(res, 400, "\"appid\" must be 1 to 8 digits");
        if (!idiomaValido(idioma))
            return falla(res, 400, "\"language\" must be a language code such as \"es\" or \"zh-Hans\"");
        if (!versionValida(v)) return falla(res, 400, "\"v\" must be a version such as \"1.0\"");
        almacen.guardaToken(token, appid, idioma, v);
        // Set only after the store call has returned. If that throws, despacha answers 503 or 500
        // instead.
        res.status = 204;
    }

    // A batch of analytics counts: {"key", "events": [{"name", "count", "day"}, ...]}. The whole
    // batch is checked before anything is stored; it is stored whole or not at all.
    void eventos(const httplib::Request& req, const std::smatch&, httplib::Response& res) {
        if (limita(lecturas, req, res)) return;
        // Tighter than the limit on request bodies, which by default is 768 KiB, and tested before
        // parsing.
        if (req.body.size() > kMaxLote) return falla(res, 413, "an event batch may have at most 64 KiB");
        Json j = Json::parse(req.body, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("events") || !j["events"].is_array())
            return falla(res, 400, "the body must be {\"events\": [...]}");
        if (!ajustes.claveAnalitica.empty() && (!j.contains("key") || !j["key"].is_string() ||
                                                j["key"].get<std::string>() != ajustes.claveAnalitica))
            return falla(res, 403, "not the game's analytics key");
        // Stays empty when the batch has no id, and is handed to the store like that.
        std::string id;
        if (j.contains("id")) {
            if (!j["id"].is_string() || !idEnvio(j["id"].get<std::string>()))
                return falla(res, 400, "\"id\" must be 8 to 64 letters, digits or dashes");
            id = j["id"].get<std::string>();
        }
        const auto& a = j["events"];
        if (a.size() > 500) return falla(res, 413, "at most 500 events at a time");
        // Read once, so that every event of the batch is measured against the same moment and the
        // same "today", even if midnight passes meanwhile.
        const std::time_t ahora = std::time(nullptr);
        const std::string hoy = diaUtc(ahora);
        std::vector<CuentaEvento> cuentas;
        // Cannot overflow: at most 500 events of at most 1000000 each make 500000000.
        int64_t total = 0;
        for (const auto& e : a) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
                !nombreEvento(e["name"].get<std::string>()))
                return falla(res, 400, "each event needs a \"name\" of 1 to 64 printable characters");
            int64_t n = 1;
            if (e.contains("count")) {
                // The type is tested before the value is read: get would throw on a string, and
                // the client would see a 500 instead of this 400.
                if (!e["count"].is_number_integer() || e["count"].get<int64_t>() < 1 ||
                    e["count"].get<int64_t>() > kMaxCuenta)
                    return falla(res, 400, "\"count\" must be a whole number from 1 to 1000000");
                n = e["count"].get<int64_t>();
            }
            // The day the events came, as the game says it; no more than a year back or a day
            // ahead of this server's clock (a wrong clock counts them today).
            std::string dia = hoy;
            if (e.contains("day")) {
                if (!e["day"].is_string() || !diaValido(e["day"].get<std::string>()))
                    return falla(res, 400, "\"day\" must be a date YYYY-MM-DD");
                const std::string d = e["day"].get<std::string>();
                // A malformed day refuses the batch, but a well-formed one out of range is only
                // replaced by today. With the server at 2024-03-01, "2024-03-02" is kept and
                // "2024-03-03" counts on 2024-03-01.
                if (d >= diaUtc(ahora - 366 * 86400) && d <= diaUtc(ahora + 86400)) dia = d;
            } else if (e.contains("t") && e["t"].is_number_integer()) {
                // Without a "day", "t" may give the moment in seconds since 1970, and its UTC day
                // is used within the same range. A "t" that is not an integer is ignored and the
                // event counts today.
                const int64_t t = e["t"].get<int64_t>();
                if (t >= ahora - 366 * 86400 && t <= ahora + 86400) dia = diaUtc(static_cast<std::time_t>(t));
            }
            cuentas.push_back({e["name"].get<std::string>(), dia, n});
            total += n;
        }
        // "accepted" is the number of entries and "events" the sum of their counts: two entries
        // with counts 3 and 4 give 2 and 7. A duplicate batch reports the same figures, with the
        // mark added.
        Json out = {{"accepted", a.size()}, {"events", total}};
        if (!almacen.sumaEventos(id, cuentas)) out["duplicate"] = true;
        responde(res, 202, out);
    }

    // One event's count on one day, for whoever holds the analytics key.
    void cuentaEvento(const httplib::Request& req, const std::smatch& m, httplib::Response& res) {
        if (limita(lecturas, req, res)) return;
        // Has to come before the comparison below: a missing header reads as an empty string,
        // which would equal an empty key and open the counts.
        if (ajustes.claveAnalitica.empty()) return falla(res, 404, "no analytics key is set on this server");
        if (req.get_header_value("X-Analytics-Key") != ajustes.claveAnalitica)
            return falla(res, 403, "not the game's analytics key");
        const std::string nombre = m[1];
        if (!nombreEvento(nombre)) return falla(res, 400, "not an event name");
        // Defaults to today in UTC, the same day eventos gives to events that name none.
        const std::string dia =
            req.has_param("day") ? req.get_param_value("day") : diaUtc(std::time(nullptr));
        if (!diaValido(dia)) return falla(res, 400, "\"day\" must be a date YYYY-MM-DD");
        responde(res, 200, {{"name", nombre}, {"day", dia}, {"count", almacen.cuentaEvento(nombre, dia)}});
    }
};

// What every answer of an error gets when its handler left no body: a clear message.
void completaError(const httplib::Request& req, httplib::Response& res) {
    static const std::regex version(R"(^/v(\d+)/.*)");
    // A handler's own message is more exact than anything below, so an answer that has a body is
    // left alone.
    if (!res.body.empty()) return;
    std::smatch m;
    // The version is tested before the general 404: /v2/levels/x/top is told that v2 is not
    // served, while an unknown path under /v1/ falls through to "no such resource".
    if (res.status == 404 && std::regex_match(req.path, m, version) && m[1] != "1")
        return falla(res, 404, "API version v" + m[1].str() + " is not served; this server speaks v1");
    if (res.status == 413) return falla(res, 413, "the request body is too large");
    if (res.status == 404) return falla(res, 404, "no such resource");
    if (res.status == 405) return falla(res, 405, "method not allowed here");
    if (res.status == 400) return falla(res, 400, "bad request");
    falla(res, res.status, "error");
}

Servicio::Servicio(Almacen& almacen, Verificador& verificador, Ajustes ajustes)
    : impl_(std::make_unique<Impl>(almacen, verificador, std::move(ajustes))) {
    auto& s = impl_->http;
    // The lambdas below hold this plain pointer. That works because Impl owns both the server and
    // the routes, so the handlers cannot outlive it.
    Impl* i = impl_.get();
    // Zero or a negative setting becomes one thread, since a pool without workers would never
    // answer.
    const int hilos = std::max(1, i->ajustes.hilos);
    // The HTTP library takes ownership of the pool and deletes it when it stops listening.
    s.new_task_queue = [hilos] { return new httplib::ThreadPool(static_cast<size_t>(hilos)); };
    s.set_payload_max_length(i->ajustes.maxCuerpo);
    // 10 seconds and 0 microseconds. A connection holds a pool thread while it is served, so a
    // stalled client would otherwise keep that thread from others.
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    const auto ruta = [i](const char* metodo, const char* patron, Impl::Manejador f) {
        i->rutas.push_back({metodo, std::regex(patron), f});
    };
    // The captures are positional: the first group becomes m[1] in the handler, the second m[2],
    // so a pattern and its handler have to change together. [^/]+ keeps a name within one path
    // segment.
    ruta("GET", R"(/v1/levels/([^/]+)/top)", &Impl::top);
    ruta("GET", R"(/v1/levels/([^/]+)/players/([^/]+))", &Impl::jugador);
    ruta("GET", R"(/v1/levels/([^/]+)/best)", &Impl::mejor);
    ruta("POST", R"(/v1/levels/([^/]+)/runs)", &Impl::envio);
    ruta("POST", R"(/v1/players/([^/]+)/achievements)", &Impl::pideLogros);
    ruta("GET", R"(/v1/players/([^/]+)/achievements)", &Impl::dameLogros);
    ruta("POST", "/v1/push/tokens", &Impl::token);
    ruta("POST", "/iphone/tokens.asp", &Impl::token);
    ruta("POST", "/v1/events", &Impl::eventos);
    ruta("GET", R"(/v1/events/([^/]+))", &Impl::cuentaEvento);
    ruta("GET", "/v1/health", &Impl::salud);
    // The HTTP layer hands every request to our own routing, which a request handled in this
    // process goes through as well.
    const auto todo = [i](const httplib::Request& q, httplib::Response& r) { i->despacha(q, r); };
    // No route uses PUT, DELETE or PATCH, yet they are handed on as well, so that despacha can
    // answer 405 where the path exists for another method.
    s.Get(".*", todo);
    s.Post(".*", todo);
    s.Put(".*", todo);
    s.Delete(".*", todo);
    s.Patch(".*", todo);
    // Anything else: an unknown version, or no such resource.
    s.set_error_handler([](const httplib::Request& req, httplib::Response& res) { completaError(req, res); });
    // One line per request: method, path and status, never a body (secrets travel there).
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // Answers below 400 leave no line.
        if (res.status >= 400)
            std::fprintf(stderr, "bolimo-scores: %s %s %d\n", req.method.c_str(), req.path.c_str(),
                         res.status);
    });
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Servicio::~Servicio() = default;

bool Servicio::abre(std::string& error) {
    auto& a = impl_->ajustes;
    // Port 0 asks the system for any free port. puerto_ then holds the one it chose, so puerto()
    // is meaningful only after abre has returned true.
    if (a.puerto == 0) {
        puerto_ = impl_->http.bind_to_any_port(a.host);
        if (puerto_ <= 0) {
            error = "cannot listen on " + a.host;
            return false;
        }
        return true;
    }
    if (!impl_->http.bind_to_port(a.host, a.puerto)) {
        error = "cannot listen on " + a.host + ":" + std::to_string(a.puerto);
        return false;
    }
    puerto_ = a.puerto;
    return true;
}

void Servicio::sirve() {
    // Blocks the calling thread, so para has to be called from another one.
    impl_->http.listen_after_bind();
}

void Servicio::para() {
    impl_->http.stop();
}

// Shares the routes, limiters and store with the socket server, so a request made here counts
// against the same limits. It does not pass through the server's logger.
Contestacion Servicio::atiende(const Peticion& p) {
    // What the HTTP layer does before a handler: the query and a form body into parameters,
    // the size limit of a body.
    httplib::Request req;
    httplib::Response res;
    req.method = p.metodo;
    req.target = p.ruta;
    const auto q = p.ruta.find('?');
    // false leaves a plus sign in the path as it is, while %20 still becomes a space. With no '?'
    // q is npos and substr takes the whole text. The detail functions are internal to the HTTP
    // library, so check them when upgrading it.
    req.path = httplib::detail::decode_url(p.ruta.substr(0, q), false);
    if (q != std::string::npos) httplib::detail::parse_query_text(p.ruta.substr(q + 1), req.params);
    for (const auto& [k, v] : p.cabeceras)
        req.headers.emplace(k, v);
    // The key of the rate limiters: callers that leave the default address all draw on one bucket.
    req.remote_addr = p.direccion;
    if (p.cuerpo.size() > impl_->ajustes.maxCuerpo) {
        res.status = 413;
    } else {
        req.body = p.cuerpo;
        // Only a form body is split into parameters, and they join those of the query. token reads
        // its fields from there.
        if (req.get_header_value("Content-Type").find("application/x-www-form-urlencoded") == 0)
            httplib::detail::parse_query_text(req.body, req.params);
        impl_->despacha(req, res);
    }
    // The HTTP server would call this through its error handler, which a request without a socket
    // never reaches.
    if (res.status >= 400) completaError(req, res);
    return {res.status, res.get_header_value("Content-Type"), res.body};
}

} // namespace bolimo::scores
