#pragma once
// Our settings of the online services, in their own file "online.json" of the documents
// folder (config.txt keeps its seven lines): the player's name on the boards, the secret that
// proves it (made at the first submission, never logged), the leaderboard server's address
// (empty: no server, the game plays as it always has), the ghost switch, the analytics
// consent, the push server's address and this install's push token. A damaged file is
// reported and set aside; the defaults then apply.
//
// The desktop has no platform push service to hand out a device token: the game makes a
// random one per install, the first time a push server is configured, and keeps it here.
#include "engine/files.hpp"

#include <string>

namespace bolimo {

struct AjustesOnline {
    static constexpr const char* FICHERO = "online.json";

    std::string nombre;   // the player's name on the boards
    std::string secreto;  // 64 hex digits once made; empty before the first submission
    std::string servidor; // "http://host:port", or empty
    // The file's own address, kept apart from a one-run `--scores-url`, which is never saved.
    std::string servidorGuardado;
    bool fantasma = true;     // the best run's ninja runs beside the player
    bool analitica = false;   // analytics events may go to the server
    std::string servidorPush; // the push registration server, "http://host:port", or empty
    std::string tokenPush;    // this install's push token (64 hex digits once made; never logged)

    // Reads the file; a missing one gives the defaults with a generated name (not written).
    void carga(engine::Files& docs);
    bool guarda(engine::Files& docs) const;
    // Makes the secret when there is none (and saves at once: a submission may follow).
    const std::string& dameSecreto(engine::Files& docs);
    // The same for the push token.
    const std::string& dameTokenPush(engine::Files& docs);

    // Whether the score server takes `n` as a player's name: 1 to MAX_NOMBRE letters, digits,
    // spaces, dots, dashes or underscores, with no space at either end.
    static constexpr size_t MAX_NOMBRE = 24;
    static bool nombreValido(const std::string& n);
    // "Ninja" and four digits, drawn from the system's randomness.
    static std::string nombreGenerado();
    // 32 random bytes in hex.
    static std::string secretoNuevo();
};

// The settings in force are online().AJUSTES_ONLINE (online/estado_online.hpp).
// Back to the defaults (a fresh start).
void olvidaAjustesOnline();

} // namespace bolimo
