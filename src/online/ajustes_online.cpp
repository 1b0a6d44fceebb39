/*
 * Loads the online settings from JSON, checks them, and writes them back whole. carga() starts
 * from the defaults and accepts the file entirely or not at all; the secret and the push token are
 * made on first request and saved then. guarda() writes what is in memory, so carga() has to run
 * first or the defaults replace the stored values.
 */
#include "online/ajustes_online.hpp"
#include "online/estado_online.hpp"

#include "engine/log.hpp"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <random>

namespace bolimo {

void olvidaAjustesOnline() {
    online().AJUSTES_ONLINE = AjustesOnline{};
}

bool AjustesOnline::nombreValido(const std::string& n) {
    // The empty test comes first because front() and back() need a character. The length is
    // counted in bytes.
    if (n.empty() || n.size() > MAX_NOMBRE || n.front() == ' ' || n.back() == ' ') return false;
    // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

std::string AjustesOnline::nombreGenerado() {
    std::random_device rd;
    // The remainder is 0 to 8999, so the number is 1000 to 9999 and always has four digits.
    return "Ninja" + std::to_string(1000 + rd() % 9000);
}

std::string AjustesOnline::secretoNuevo() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 16; ++i) {
        // Each draw gives four digits from its low 16 bits, lowest first: a draw ending in 0x1a2b
        // adds "b2a1". Sixteen draws make 64 digits.
        const unsigned v = rd();
        for (int k = 0; k < 4; ++k)
            s += hex[(v >> (4 * k)) & 15];
    }
    return s;
}

void AjustesOnline::carga(engine::Files& docs) {
    *this = AjustesOnline{};
    auto texto = docs.readAll(FICHERO);
    bool bueno = false;
    if (texto) {
        auto j = nlohmann::json::parse(*texto, nullptr, false);
        auto cadena = [&](const char* k, std::string& dst, size_t max) {
            // An absent key keeps its default and counts as good; only a wrong type or an overlong
            // string fails the file.
            if (!j.contains(k)) return true;
            if (!j[k].is_string() || j[k].get<std::string>().size() > max) return false;
            dst = j[k].get<std::string>();
            return true;
        };
        auto logico = [&](const char* k, bool& dst) {
            if (!j.contains(k)) return true;
            if (!j[k].is_boolean()) return false;
            dst = j[k].get<bool>();
            return true;
        };
        // is_object() leads the chain because it also turns away text that did not parse.
        bueno = j.is_object() && cadena("name", nombre, 24) && cadena("secret", secreto, 128) &&
                cadena("server", servidor, 512) && logico("ghost", fantasma) &&
                logico("analytics", analitica) && cadena("push_server", servidorPush, 512) &&
                cadena("push_token", tokenPush, 128);
        // The chain may have filled some fields before one failed, so everything is reset again. A
        // 25-character name ends here, while a short one with a "!" only loses the name below.
        if (!bueno) {
            *this = AjustesOnline{};
            std::error_code ec;
            std::filesystem::rename(docs.dir() / FICHERO, docs.dir() / (std::string(FICHERO) + ".bad"), ec);
            engine::logWarn(std::string("online settings: ") + FICHERO +
                            " is not a settings object of this game; set aside as " + FICHERO +
                            ".bad, the defaults apply");
        }
    }
    // A new name is written with the first thing worth keeping (the secret): a game that
    // never talks to a server leaves no file of ours.
    // A name the server would refuse (edited by hand) gives way to a new one.
    if (!nombre.empty() && !nombreValido(nombre)) {
        engine::logWarn("online settings: the name in " + std::string(FICHERO) +
                        " is not one the score server takes; a new one is used");
        nombre.clear();
    }
    if (nombre.empty()) nombre = nombreGenerado();
    // guarda() writes this copy, so a later change to `servidor` alone does not reach the file.
    servidorGuardado = servidor;
}

bool AjustesOnline::guarda(engine::Files& docs) const {
    nlohmann::ordered_json j = {
        {"name", nombre},         {"secret", secreto},      {"server", servidorGuardado},
        {"ghost", fantasma},      {"analytics", analitica}, {"push_server", servidorPush},
        {"push_token", tokenPush}};
    return docs.writeWhole(FICHERO, j.dump(2) + "\n");
}

const std::string& AjustesOnline::dameSecreto(engine::Files& docs) {
    // Saving writes all the fields, so a generated name becomes permanent here as well.
    if (secreto.empty()) {
        secreto = secretoNuevo();
        guarda(docs);
    }
    return secreto;
}

const std::string& AjustesOnline::dameTokenPush(engine::Files& docs) {
    // Drawn separately, so the token and the secret are independent values.
    if (tokenPush.empty()) {
        tokenPush = secretoNuevo();
        guarda(docs);
    }
    return tokenPush;
}

} // namespace bolimo
