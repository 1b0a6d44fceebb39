#pragma once
// The game's on-screen texts, one table per language, read from data/texts/.
//
// Files: data/texts/textos_LANG.json (touch builds: es, en, fr, ko, ja, zh) and
// data/texts/textosOuya_LANG.json (console build: the same six). Each file is one flat JSON object
// from key to UTF-8 text. A missing or broken file, or a missing key, is logged with the
// file's name; the text then comes from the family's English table, and failing that the
// key itself is shown, so a gap is visible on screen but never fatal.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bolimo {

// Every key of both families, in table order. pasarPagina, moverMenu and the keys that end
// in "Teclado" (the same prompt naming the keyboard's keys) or "Std" (the standard-controller
// build's buttons) exist only in the console family (they stay empty in a touch table).
// clang-format off
#define BOLIMO_TEXTOS_CLAVES(X)                                                                      \
    X(loading) X(sonido) X(salida) X(menuChapters) X(menuTreasures) X(menuGlobals) X(menuReset)      \
    X(menuPlayR) X(menuNewR) X(menuPlayL) X(menuNewL) X(pjHero) X(pjHeroine) X(pjSelect)             \
    X(pjContinue) X(pjTurnPage) X(levelName0) X(levelName1) X(levelName2) X(levelName3)              \
    X(levelName4) X(levelName5) X(levelName6) X(levelName) X(levelName01) X(levelName02)             \
    X(panelGames) X(panelScore) X(panelYenes) X(panelDeaths) X(panelTime) X(panelMenu)               \
    X(panelMenu2) X(panelPlay) X(panelCredits) X(panelTreasures) X(panelSelectChapter) X(panelOK)    \
    X(panelLevelComplete) X(panelRepeat) X(panelRecord) X(panelPausa) X(panelTxt1) X(panelTxt2)      \
    X(panelTxt3) X(panelQuit) X(panelReset) X(panelResetTxt1) X(panelResetTxt2) X(panelResetTxt3)    \
    X(panelResetCancel) X(panelResetClear) X(marcadorDeaths) X(marcadorScore) X(marcadorYenes)       \
    X(marcadorTime) X(sushi0) X(sushi1) X(sushi2) X(sushi3) X(sushi4) X(animo0) X(animo1) X(animo2)  \
    X(animo3) X(animo4) X(animo5) X(animo6) X(animo7) X(animo8) X(reliquia) X(cuentaGo)              \
    X(llegaMeta) X(tutoNombre1) X(tutoNombre2) X(tutoNombre3) X(tutoNombre4) X(tutoNombre5)          \
    X(tutoNombre6) X(tutoNombre7) X(tutoNombre8) X(tutoNombre9) X(tutoNombre10) X(tutoNombre11)      \
    X(tutoTexto1) X(tutoTexto2) X(tutoTexto3) X(tutoTexto4) X(tutoTexto5) X(tutoTexto6)              \
    X(tutoTexto7) X(tutoTexto8) X(tutoTexto9) X(tutoTexto10) X(tutoTexto11) X(tutoOK)                \
    X(pasarPagina) X(moverMenu)                                                                      \
    X(tutoTexto1Teclado) X(tutoTexto2Teclado) X(tutoTexto3Teclado) X(tutoTexto4Teclado)              \
    X(tutoTexto5Teclado) X(tutoTexto6Teclado) X(tutoTexto7Teclado) X(tutoTexto8Teclado)              \
    X(tutoTexto9Teclado) X(tutoTexto10Teclado) X(tutoTexto11Teclado)                                 \
    X(panelTxt1Teclado) X(panelTxt2Teclado) X(panelTxt3Teclado)                                      \
    X(panelTxt1Std) X(panelTxt2Std) X(panelTxt3Std)                                                  \
    X(panelTxt1StdTeclado) X(panelTxt2StdTeclado) X(panelTxt3StdTeclado)
// clang-format on

enum class FamiliaTextos {
    Textos,     // touch builds (module _textos)
    TextosOuya, // console build (module _textosOuya)
};

// One text table. Read a text as a field (`TEXTOS->panelOK`) or by a built key
// (`TEXTOS->get("animo" + std::to_string(k))`).
// The largest text table read.
inline constexpr size_t kMaxTextBytes = 1u << 20;

class Textos {
  public:
#define BOLIMO_TEXTOS_CAMPO(k) std::string k;
    BOLIMO_TEXTOS_CLAVES(BOLIMO_TEXTOS_CAMPO)
#undef BOLIMO_TEXTOS_CAMPO

    // The text of `clave`; an unknown key is logged once and gives an empty text.
    const std::string& get(std::string_view clave) const;

    // The touch family's table for IDIOMA (module _textos). Logs "idioma: " followed by
    // `idiomaDispositivo` (the device's language; IDIOMA when empty).
    static Textos dameTextos(std::string_view idiomaDispositivo = {});

    // Language of the table a family gives for a language code: "es", "ko", "ja", "fr",
    // "zh" and "zh-Hans"/"zh-Hant" → "zh", anything else "en" (both families alike).
    static std::string idiomaTabla(FamiliaTextos familia, std::string_view idioma);
    // The keys a family's tables hold, in table order.
    static const std::vector<std::string_view>& claves(FamiliaTextos familia);
    // data/texts/<family>_<lang>.json under `dir`.
    static std::filesystem::path fichero(FamiliaTextos familia, std::string_view idiomaTabla,
                                         const std::filesystem::path& dir);
    // Loads one family's table of language `idiomaTabla` from `dir` with the fallbacks
    // described at the top. dameTextos uses PATHS.data / "texts".
    static Textos carga(FamiliaTextos familia, std::string_view idiomaTabla,
                        const std::filesystem::path& dir);
};

// The console family (module _textosOuya).
struct TextosOuya {
    // The console table for IDIOMA; logs like Textos::dameTextos.
    static Textos dameTextos(std::string_view idiomaDispositivo = {});
};

// The game font for a language: `nombre` empty means the platform's default font.
struct Fuente {
    std::string nombre;
    double escala;
};
// "ko", "ja", "zh": default font at 0.75; "es": "TheRifleman" at 0.8; any other language
// (also "zh-Hans"): "TheRifleman" at 0.9.
Fuente fuentePara(std::string_view idioma);
// Sets FUENTE1 and FUENTEESCALA from IDIOMA (start-up, after the language is fixed).
void eligeFuente();

} // namespace bolimo
