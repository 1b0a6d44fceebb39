// A request to the score server, handled in this process: the routing, the JSON and form
// parsing, the checks and the store (a real SQLite file) all run. Only the replaying of a
// submitted run is quick: the verifier reads the replay for real and takes its own score.
// Input: "METHOD PATH" on the first line, then "Name: value" header lines, an empty line and
// the body.
#include "fuzz_comun.hpp"

#include "almacen.hpp"
#include "servicio.hpp"
#include "verificadores.hpp"

#include "online/repeticion.hpp"

#include <nlohmann/json.hpp>

#include <memory>

namespace {

using namespace bolimo;

class VerificadorRapido : public scores::Verificador {
  public:
    scores::Resultado verifica(const std::string& replay) override {
        scores::Resultado r;
        r.ok = true;
        std::string error;
        const auto rep = decodifica(replay, error);
        if (!rep) {
            r.error = "is " + error;
            return r;
        }
        r.jugable = r.terminada = true;
        r.puntos = rep->puntos;
        r.frames = rep->frames;
        return r;
    }
};

struct Servidor {
    std::unique_ptr<scores::Almacen> almacen;
    VerificadorRapido verificador;
    std::unique_ptr<scores::Servicio> servicio;
    Servidor() {
        almacen = scores::abreSqlite((fuzz::carpeta() / "scores.db").string());
        scores::Ajustes a;
        // No request may be turned away for its rate: every one reaches its handler.
        a.envios = a.lecturas = 1e12;
        a.rafagaEnvios = a.rafagaLecturas = 1e12;
        a.claveAnalitica = "BOLIMONINJADESKTOP01";
        servicio = std::make_unique<scores::Servicio>(*almacen, verificador, a);
    }
};
Servidor* gServidor = nullptr;

// The next line of `t` from `pos` (without its line end); false at the end.
bool linea(std::string_view t, size_t& pos, std::string_view& out) {
    if (pos > t.size()) return false;
    const size_t fin = t.find('\n', pos);
    out = t.substr(pos, fin == std::string_view::npos ? std::string_view::npos : fin - pos);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    pos = fin == std::string_view::npos ? t.size() + 1 : fin + 1;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silencia();
    gServidor = new Servidor;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view t = fuzz::texto(data, size);
    size_t pos = 0;
    std::string_view l;
    if (!linea(t, pos, l)) return 0;
    scores::Peticion p;
    const size_t sp = l.find(' ');
    if (sp == std::string_view::npos) return 0;
    p.metodo = std::string(l.substr(0, sp));
    p.ruta = std::string(l.substr(sp + 1));
    while (linea(t, pos, l) && !l.empty()) {
        const size_t dos = l.find(':');
        if (dos == std::string_view::npos) continue;
        std::string_view v = l.substr(dos + 1);
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        p.cabeceras.emplace_back(std::string(l.substr(0, dos)), std::string(v));
    }
    if (pos < t.size()) p.cuerpo = std::string(t.substr(pos));

    const scores::Contestacion c = gServidor->servicio->atiende(p);
    // Every answer has a status; an error says what it is in JSON; nothing unforeseen happens.
    if (c.estado < 100 || c.estado > 599 || c.estado == 500) std::abort();
    if (c.estado >= 400) {
        const auto j = nlohmann::json::parse(c.cuerpo, nullptr, false);
        if (!j.is_object() || !j.contains("error") || !j["error"].is_string()) std::abort();
    }
    return 0;
}
