/*
 * Reads the movement numbers and character boxes from one JSON file. Both public functions go
 * through lee(), which checks the whole file first, so they can read their values without further
 * tests. The result is all or nothing: one bad number anywhere makes both fall back to their
 * defaults.
 */
#include "player/fisica.hpp"

#include "engine/log.hpp"
#include "shell/globals.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace bolimo {

namespace {

// lee() checks just the names in these two lists; a key read further down must be listed here, or
// it would be read unchecked.
const char* const CLAVES_SALTO[] = {"VEL_SALTO", "VEL_DOBLESALTO", "GRAVEDAD", "GRAVEDAD2"};
const char* const CLAVES_CAJA[] = {"alto", "ancho", "cabeza", "tobillo"};

void avisa(const std::string& porque) {
    engine::logOnce(engine::LogLevel::Error, "fisica",
                    porque + "; the ninja uses its built-in movement numbers");
}

// The whole file, checked: every number present and positive. nullopt after a message.
std::optional<nlohmann::json> lee() {
    const auto file = sesion().PATHS.data / "fisica.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        avisa(file.string() + " is missing");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // catches.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        avisa(file.string() + " is not a JSON object");
        return std::nullopt;
    }
    auto numeros = [&](const nlohmann::json& o, const std::string& donde, auto& claves) {
        if (!o.is_object()) {
            avisa(file.string() + ": " + donde + " is not an object");
            return false;
        }
        for (const char* k : claves) {
            // Zero is refused as well as negative numbers, so a gravity of 0 rejects the file.
            if (!o.contains(k) || !o[k].is_number() || o[k].get<double>() <= 0) {
                avisa(file.string() + ": " + donde + "." + k + " is not a positive number");
                return false;
            }
        }
        return true;
    };
    // A missing "salto" becomes a null value, which the lambda reports as not an object.
    if (!numeros(j.value("salto", nlohmann::json()), "salto", CLAVES_SALTO)) return std::nullopt;
    const auto pers = j.value("personajes", nlohmann::json());
    if (!pers.is_object()) {
        avisa(file.string() + ": personajes is not an object");
        return std::nullopt;
    }
    // Every character is checked, not just the one in play.
    for (const auto& [nombre, caja] : pers.items())
        if (!numeros(caja, "personajes." + nombre, CLAVES_CAJA)) return std::nullopt;
    return j;
}

} // namespace

Fisica cargaFisica() {
    Fisica f;
    // Without a valid file, f keeps the defaults of its struct.
    if (auto j = lee()) {
        const auto& s = (*j)["salto"];
        f.VEL_SALTO = s["VEL_SALTO"].get<double>();
        f.VEL_DOBLESALTO = s["VEL_DOBLESALTO"].get<double>();
        f.GRAVEDAD = s["GRAVEDAD"].get<double>();
        f.GRAVEDAD2 = s["GRAVEDAD2"].get<double>();
    }
    return f;
}

CajaPersonaje cajaPersonaje(const std::string& personaje, const CajaPersonaje& porDefecto) {
    auto j = lee();
    // The character test comes before the [] below, because j is const-like data here and a name
    // that is absent must give porDefecto, not an empty entry.
    if (!j || !(*j)["personajes"].contains(personaje)) return porDefecto;
    const auto& c = (*j)["personajes"][personaje];
    return {c["alto"].get<double>(), c["ancho"].get<double>(), c["cabeza"].get<double>(),
            c["tobillo"].get<double>()};
}

} // namespace bolimo
