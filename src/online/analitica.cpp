/*
 * Counts named events and sends them down two independent paths. anota feeds both: the current run
 * of one name, which escribeRacha turns into a log line, and the counts per day and name, which
 * haceLote turns into JSON for the callback. tick flushes either by elapsed time, and cierra
 * flushes both once and then shuts the object. Consent and the callback affect only the batch, not
 * the local log. No lock is taken, so calls must not overlap between threads.
 */
#include "online/analitica.hpp"

#include "engine/log.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace bolimo {
namespace {

// Formats in UTC. The longer of the two formats used here gives 20 characters for a four-digit
// year, which fits the buffer with its terminator.
std::string fecha(std::time_t t, const char* formato) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, formato, &tm);
    return b;
}

// A name as one field of a line: no tabs or line ends.
std::string campo(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

} // namespace

Analitica::Analitica(engine::Files& docs, Envio envio, std::string clave, std::function<bool()> consiente)
    : docs_(docs), envio_(std::move(envio)), clave_(std::move(clave)), consiente_(std::move(consiente)) {}

Analitica::~Analitica() {
    cierra();
}

void Analitica::anota(const std::string& nombre) {
    if (cerrada_ || nombre.empty()) return;
    // A different name closes the run before it: A, A, B writes a line of count 2 for A when B
    // arrives, then B starts at 1.
    if (nombre != racha_) {
        escribeRacha();
        racha_ = nombre;
        desde_ = std::time(nullptr);
        inicioRacha_ = Reloj::now();
    }
    ++cuenta_;
    if (!envio_ || !consiente()) return;
    auto& n = lote_[{fecha(std::time(nullptr), "%Y-%m-%d"), nombre}];
    ++n;
    // The size is in distinct (day, name) pairs, not events: 60 calls with one name on one day
    // fill a single entry.
    if (lote_.size() >= MAX_LOTE) haceLote();
}

void Analitica::tick() {
    if (cerrada_) return;
    if (!consiente()) lote_.clear();
    const auto t = Reloj::now();
    // Intervals use the steady clock, so changing the system time neither delays nor hurries a
    // write; the wall clock only supplies the printed time.
    if (cuenta_ > 0 && t - inicioRacha_ >= std::chrono::duration<double>(RACHA_S)) {
        escribeRacha();
        // The run goes on in a new line.
        desde_ = std::time(nullptr);
        inicioRacha_ = t;
    }
    if (!lote_.empty() && t - ultimoLote_ >= std::chrono::duration<double>(LOTE_S)) haceLote();
}

void Analitica::cierra() {
    if (cerrada_) return;
    escribeRacha();
    racha_.clear();
    if (!lote_.empty()) haceLote();
    cerrada_ = true;
}

void Analitica::escribeRacha() {
    if (cuenta_ == 0) return;
    anade(fecha(desde_, "%Y-%m-%dT%H:%M:%SZ") + "\t" + std::to_string(cuenta_) + "\t" + campo(racha_) + "\n");
    cuenta_ = 0;
}

void Analitica::haceLote() {
    ultimoLote_ = Reloj::now();
    // Asked again here because cierra can arrive without a tick since the player's last change.
    if (!consiente()) lote_.clear();
    if (lote_.empty() || !envio_) return;
    nlohmann::json eventos = nlohmann::json::array();
    int64_t total = 0;
    for (const auto& [clave, n] : lote_) {
        eventos.push_back({{"name", clave.second}, {"day", clave.first}, {"count", n}});
        total += n;
    }
    lote_.clear();
    envio_(nlohmann::json{{"key", clave_}, {"events", eventos}}.dump(), total);
}

void Analitica::anade(const std::string& linea) {
    if (docs_.readOnly()) return;
    namespace fs = std::filesystem;
    const fs::path ruta = docs_.dir() / FICHERO;
    std::error_code ec;
    const auto tam = fs::file_size(ruta, ec);
    // With 262,100 bytes in the log, a line of 60 would pass 262,144, so the log is rotated first.
    // A missing file sets ec and skips this.
    if (!ec && tam + linea.size() > MAX_LOG) {
        // Only a file of ours is turned into the older log.
        if (fs::is_regular_file(fs::symlink_status(ruta, ec))) fs::rename(ruta, docs_.dir() / ANTERIOR, ec);
        if (ec)
            engine::logWarn("analytics: " + std::string(FICHERO) + " could not be rotated: " + ec.message());
    }
    // Appending never follows a link planted at the name nor waits on a FIFO there.
    const int fd =
        ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::logWarn("analytics: cannot write " + std::string(FICHERO) + ": " + std::strerror(errno));
        return;
    }
    // Checked on the open descriptor, not the path, so the file examined is the one written to.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        engine::logWarn("analytics: " + std::string(FICHERO) +
                        " is not a regular file; events are not logged");
    } else if (::write(fd, linea.data(), linea.size()) != static_cast<ssize_t>(linea.size())) {
        engine::logWarn("analytics: writing " + std::string(FICHERO) + " failed: " + std::strerror(errno));
    }
    ::close(fd);
}

} // namespace bolimo
