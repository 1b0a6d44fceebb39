/*
 * Runs a pool of child processes that play submitted replays again, and holds both ends of the
 * conversation with them. The constructor starts the children and keeps them in libres_, which m_
 * guards; verifica takes one out, sends it a replay over a pipe, reads back a JSON answer and
 * returns the child or a replacement. In the child, bucleVerificador answers requests until its
 * input ends. Both sides frame a message as a four-byte length and then the bytes, so a side that
 * fails midway leaves the stream unusable.
 */
#include "verificadores.hpp"

#include "app/verificacion.hpp"
#include "online/repeticion.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace bolimo::scores {
namespace {

// Longest a verifier may take for one replay before it is taken for hung.
constexpr int kEsperaMs = 60000;

// Loops because write may accept part of the data, above all on a pipe; a signal that interrupts
// it is not a failure.
bool escribeTodo(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Reads exactly n bytes; with a timeout (ms, -1 none).
bool leeTodo(int fd, char* p, size_t n, int esperaMs) {
    while (n > 0) {
        // The limit applies to each wait for more bytes, so it starts again whenever some arrive.
        if (esperaMs >= 0) {
            pollfd pf{fd, POLLIN, 0};
            const int r = ::poll(&pf, 1, esperaMs);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
        }
        const ssize_t g = ::read(fd, p, n);
        if (g < 0 && errno == EINTR) continue;
        // Zero is end of file: the other side has closed its end or died.
        if (g <= 0) return false;
        p += g;
        n -= static_cast<size_t>(g);
    }
    return true;
}

bool envia(int fd, const std::string& s) {
    const uint32_t n = static_cast<uint32_t>(s.size());
    // Length goes lowest byte first: 300 is sent as 44, 1, 0, 0, and recibe rebuilds it as 44 + (1
    // << 8).
    char cab[4] = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                   static_cast<char>(n >> 24)};
    return escribeTodo(fd, cab, 4) && escribeTodo(fd, s.data(), s.size());
}

bool recibe(int fd, std::string& s, size_t max, int esperaMs) {
    unsigned char cab[4];
    if (!leeTodo(fd, reinterpret_cast<char*>(cab), 4, esperaMs)) return false;
    const uint32_t n = cab[0] | (cab[1] << 8) | (cab[2] << 16) | (static_cast<uint32_t>(cab[3]) << 24);
    // Checked before resize, so an oversized length allocates nothing. The body stays unread in
    // the pipe, and both callers then stop using that stream.
    if (n > max) return false;
    s.resize(n);
    return leeTodo(fd, s.data(), n, esperaMs);
}

} // namespace

Verificadores::Verificadores(std::string programa, std::vector<std::string> args, int cuantos)
    : programa_(std::move(programa)), args_(std::move(args)) {
    // Writing to a dead child must return an error that envia can report, not end the service. An
    // ignored signal stays ignored across exec, so the children inherit this.
    std::signal(SIGPIPE, SIG_IGN);
    for (int i = 0; i < cuantos; ++i)
        libres_.push_back(arranca());
}

Verificadores::~Verificadores() {
    std::unique_lock l(m_);
    // Those lent out come back before the service goes (the server stops first).
    for (auto& p : libres_)
        termina(p);
}

Verificadores::Proceso Verificadores::arranca() {
    int a[2], b[2];
    // Close-on-exec keeps a later child from inheriting the pipe ends of earlier ones, which would
    // hide the end of file when one side closes.
    if (::pipe2(a, O_CLOEXEC) != 0 || ::pipe2(b, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot start a verifier: ") + std::strerror(errno));
    std::vector<std::string> argv{programa_, "--verifier"};
    argv.insert(argv.end(), args_.begin(), args_.end());
    // Made before the fork: between fork and exec the child only calls the system.
    std::vector<char*> v;
    for (auto& s : argv)
        v.push_back(s.data());
    // v points into the strings of argv, which must not change from here to execv.
    v.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::string("cannot start a verifier: ") + std::strerror(errno));
    // Standard input is copied first because a[0] may itself be fd 3. If exec fails, the child
    // exits and verifica finds its pipe closed.
    if (pid == 0) {
        // Requests on fd 0, answers on fd 3; the game's own output goes to stderr.
        ::dup2(a[0], 0);
        ::dup2(b[1], 3);
        ::dup2(2, 1);
        ::execv(programa_.c_str(), v.data());
        ::_exit(127);
    }
    ::close(a[0]);
    ::close(b[1]);
    return Proceso{pid, a[1], b[0]};
}

void Verificadores::termina(Proceso& p) {
    if (p.aHijo >= 0) ::close(p.aHijo);
    if (p.deHijo >= 0) ::close(p.deHijo);
    // Cleared so that a second call on the same Proceso does nothing.
    p.aHijo = p.deHijo = -1;
    if (p.pid > 0) {
        ::kill(p.pid, SIGKILL);
        ::waitpid(p.pid, nullptr, 0);
    }
    p.pid = -1;
}

Resultado Verificadores::verifica(const std::string& replay) {
    Proceso p;
    {
        std::unique_lock l(m_);
        // With every child lent out, callers block here until one is returned.
        cv_.wait(l, [&] { return !libres_.empty(); });
        p = libres_.back();
        libres_.pop_back();
    }
    Resultado r;
    std::string respuesta;
    // Done without the lock, so several replays can be verified at once. An answer over 65536
    // bytes counts as a failure.
    if (envia(p.aHijo, replay) && recibe(p.deHijo, respuesta, 1 << 16, kEsperaMs)) {
        auto j = nlohmann::json::parse(respuesta, nullptr, false);
        // A parse failure gives a discarded value here, not an exception, and that is no object.
        if (j.is_object()) {
            r.ok = true;
            r.jugable = j.value("jugable", false);
            r.terminada = j.value("terminada", false);
            r.puntos = j.value("puntos", 0L);
            r.frames = j.value("frames", 0L);
            r.muertes = j.value("muertes", 0L);
            r.trofeo = j.value("trofeo", 0L);
            r.error = j.value("error", std::string());
            r.replay = deBase64(j.value("replay", std::string())).value_or(std::string());
        }
    }
    std::unique_lock l(m_);
    if (!r.ok) {
        // Died, hung or talked nonsense: a fresh one takes its place.
        termina(p);
        r.error = "the verifier failed";
        try {
            p = arranca();
        } catch (const std::exception&) {
            cv_.notify_one();
            return r;
        }
    }
    libres_.push_back(p);
    cv_.notify_one();
    return r;
}

int bucleVerificador(int salida) {
    const std::filesystem::path docs =
        std::filesystem::temp_directory_path() / ("bolimo-verifier-" + std::to_string(::getpid()));
    std::filesystem::create_directories(docs);
    std::string pedido;
    while (recibe(0, pedido, Repeticion::MAX_BYTES, -1)) {
        nlohmann::json j;
        std::string error;
        auto r = decodifica(pedido, error);
        if (!r) {
            j = {{"jugable", false}, {"terminada", false}, {"error", error}};
        } else if (auto no = compruebaRepeticion(*r)) {
            // A refusal is still a valid answer: verifica sets ok, leaves the missing numbers at 0
            // and keeps the child.
            j = {{"jugable", false}, {"terminada", false}, {"error", *no}};
        } else {
            const Veredicto v = juegaRepeticion(*r, docs);
            // The ghost others will race is the one the game made here, not the one sent.
            Repeticion propia = *r;
            propia.fantasma = v.fantasma;
            // Base64 because JSON strings must be valid UTF-8 and a coded replay is raw bytes.
            j = {{"replay", aBase64(codifica(propia))},
                 {"jugable", true},
                 {"terminada", v.terminada},
                 {"puntos", v.puntos},
                 {"frames", v.frames},
                 {"muertes", v.muertes},
                 {"trofeo", v.trofeo},
                 {"error", v.error}};
        }
        if (!envia(salida, j.dump())) break;
    }
    std::error_code ec;
    std::filesystem::remove_all(docs, ec);
    return 0;
}

} // namespace bolimo::scores
