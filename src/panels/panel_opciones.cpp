/*
 * Shows twelve settings through eight fixed pairs of labels and edits them in place. Input sets
 * fila, cambia() alters the value behind that row, and pinta() moves the window that starts at
 * primera_ and rereads the visible values through valor(). Changes go into the shared session and
 * online state at once, while cierra() writes the files. While another panel is on top, tapado()
 * turns input away and mando() notes that a repaint is due. The order of Fila ties together the
 * two text tables and the desktop check in cambia().
 */
#include "panels/panel_opciones.hpp"
#include "online/estado_online.hpp"

#include "engine/log.hpp"
#include "hud/marcadores.hpp"
#include "online/ajustes_online.hpp"
#include "online/grabadora.hpp"
#include "panels/panel_controles.hpp"
#include "panels/panel_nombre.hpp"
#include "panels/textos_opciones.hpp"
#include "shell/desktop_settings.hpp"
#include "shell/idioma.hpp"
#include "shell/libro.hpp"

#include <algorithm>

namespace bolimo {

namespace {
PanelOpciones* gActual = nullptr;

// VISIBLES rows at this step fit above the OK button; more scroll.
constexpr double kPrimeraFila = 200, kPasoFila = 36, kTalla = 30;
// The columns stand 300 apart, and pinta() limits each text to 250, which keeps a label from
// running into its value.
constexpr double kEtiquetaX = 350, kValorX = 650;
constexpr const char* kClaves[] = {"optMusic",    "optEffects", "optDisplay",  "optPicture",
                                   "optScaling",  "optRumble",  "optFlashing", "optControls",
                                   "optLanguage", "optName",    "optGhost",    "optSharing"};
constexpr const char* kIngles[] = {"Music",    "Effects",  "Display",  "Picture", "Scaling", "Rumble",
                                   "Flashing", "Controls", "Language", "Name",    "Ghost",   "Share data"};
// Checks the lengths, not the order: a new row must go at the same position in Fila and in both
// tables, or the labels name the wrong settings.
static_assert(std::size(kClaves) == PanelOpciones::NumFilas && std::size(kIngles) == PanelOpciones::NumFilas);

std::string t(const char* clave, const char* ingles) {
    return textoOpcion(clave, ingles);
}
} // namespace

PanelOpciones::PanelOpciones(bool sobreLibro)
    : Panel({.tag = "panelOpciones", .fuera = sesion().SH + 10, .joyPanel = sobreLibro}),
      sobreLibro_(sobreLibro) {
    // From here on actual() finds this panel, and PanelPausa::mando() leaves the controller's
    // buttons alone until alEliminar() clears it.
    gActual = this;
}

PanelOpciones* PanelOpciones::actual() {
    return gActual;
}

void PanelOpciones::construye() {
    poneTitulo(t("optTitle", "- OPTIONS -"));
    // A fixed set of places; pinta() puts the rows that show now into them.
    etiquetas.clear();
    valores.clear();
    // The touch handler works out its row when touched, not when built, so it stays right after
    // scrolling: with primera_ at 4, place 2 is row 6, Destellos.
    for (int i = 0; i < VISIBLES; ++i) {
        const double fy = kPrimeraFila + kPasoFila * i;
        auto* e = rotulo("", kEtiquetaX, fy, kTalla, MARRON);
        etiquetas.push_back(e);
        auto* v = rotulo("", kValorX, fy, kTalla, MARRON);
        valores.push_back(v);
        hazBoton(v, [this, i] {
            if (tapado()) return;
            fila = primera_ + i;
            cambia(+1);
        });
    }
    // Moves the choice a page beyond the visible rows and lets pinta() scroll after it. Down from
    // the top gives max(0, 7) + 8 = 15, cut to row 11, and the window then starts at 4; up from
    // there gives 4 - 8, raised to row 0.
    const Flechas flechas = flechasDeLista(kPrimeraFila, kPasoFila, VISIBLES, [this](int sentido) {
        if (tapado()) return;
        if (sentido < 0)
            fila = std::max(0, std::min(fila, primera_) - VISIBLES);
        else
            fila = std::min(NumFilas - 1, std::max(fila, primera_ + VISIBLES - 1) + VISIBLES);
        pinta();
    });
    flechaArriba_ = flechas.arriba;
    flechaAbajo_ = flechas.abajo;
    botonTexto("panelOK", sesion().SW2, 50, [this] {
        if (!tapado()) cierra();
    });
    // Touches that miss a row stay on this panel rather than reach the one beneath.
    if (fondo) fondo->setTouchListener([](const engine::TouchEvent&) { return true; });
    // Done on the first build only. A new layout in another language finds the book already
    // paused, and alEliminar() wakes it once.
    if (sobreLibro_ && !rehaciendo()) {
        if (sesion().MENU) sesion().MENU->pausa(true);
        if (sesion().MARCADORES) sesion().MARCADORES->desactivaGfxMenu();
    }
    pinta();
    if (!rehaciendo()) engine::logInfo("panelOpciones: open");
}

// The last open panel is the top one. An empty list counts as not covered.
bool PanelOpciones::tapado() const {
    const auto p = Panel::abiertos();
    return !p.empty() && p.back() != this;
}

std::string PanelOpciones::valor(int f) const {
    // Stands in where start-up made no desktop settings, so the rows still have something to show.
    static const DesktopSettings porDefecto;
    const DesktopSettings& a = sesion().AJUSTES ? *sesion().AJUSTES : porDefecto;
    switch (f) {
    case Musica:
        return std::to_string(a.musicVolume) + "%";
    case Efectos:
        return std::to_string(a.effectsVolume) + "%";
    case Pantalla:
        return a.fullscreen ? t("optFullscreen", "Full screen") : t("optWindow", "Window");
    case Imagen:
        return a.keepAspect ? t("optKeepShape", "Keep shape") : t("optStretch", "Stretch");
    case Suavizado:
        return a.smooth ? t("optSmooth", "Smooth") : t("optSharp", "Sharp pixels");
    case Vibracion:
        return sesion().VIBRACION ? "ON" : "OFF";
    case Destellos:
        return a.flashing == "full"    ? t("optFlashFull", "Full")
               : a.flashing == "pulse" ? t("optFlashPulse", "Soft pulse")
                                       : t("optFlashNone", "None");
    case Controles: {
        // One changed key or pad binding is enough to count as custom.
        const bool propios = !a.keys.empty() || !a.pad.empty();
        return propios ? t("optCustom", "Custom") : t("optDefaults", "Defaults");
    }
    case Idioma:
        // A language code that is not in the list gives a negative index, raised here to the first
        // language.
        return IDIOMAS[std::max(0, indiceIdioma(sesion().IDIOMA))].nombre;
    case Nombre:
        return online().AJUSTES_ONLINE.nombre; // the secret is never shown
    case Fantasma:
        return online().AJUSTES_ONLINE.fantasma ? "ON" : "OFF";
    case Analitica:
        return online().AJUSTES_ONLINE.analitica ? "ON" : "OFF";
    default:
        return "";
    }
}

void PanelOpciones::pinta() {
    // fila is public and may be set from outside, so it is brought into range before it is used.
    // primera_ changes nowhere else, which keeps it between 0 and 4 and every primera_ + i inside
    // the tables.
    fila = std::clamp(fila, 0, NumFilas - 1);
    if (fila < primera_) primera_ = fila;
    // Scrolls just far enough to make the choice the last visible row: fila 9 gives 9 - 8 + 1 = 2,
    // so rows 2 to 9 show.
    if (fila >= primera_ + VISIBLES) primera_ = fila - VISIBLES + 1;
    for (int i = 0; i < VISIBLES; ++i) {
        const int f = primera_ + i;
        const engine::Color c = f == fila ? NARANJA : MARRON;
        auto* e = etiquetas[static_cast<size_t>(i)];
        auto* v = valores[static_cast<size_t>(i)];
        e->setText(t(kClaves[f], kIngles[f]));
        v->setText(valor(f));
        e->setColor(c);
        v->setColor(c);
        for (auto* txt : {e, v}) {
            // The labels are reused for other rows, so the scale left by the previous text is
            // undone before measuring.
            txt->setScale(1);
            if (txt->contentWidth() > 250) txt->setScale(250 / txt->contentWidth());
        }
    }
    flechaArriba_->isVisible = primera_ > 0;
    flechaAbajo_->isVisible = primera_ + VISIBLES < NumFilas;
}

// Most rows break out of the switch to the shared end, which applies the settings, plays the sound
// and repaints. Those that open a panel return early, as nothing has changed yet.
void PanelOpciones::cambia(int paso) {
    if (!puedeElegir() || tapado()) return;
    // The desktop's settings exist only where start-up made them; the rest work without.
    static DesktopSettings sinFichero;
    const bool escritorio = sesion().AJUSTES != nullptr;
    DesktopSettings& a = escritorio ? *sesion().AJUSTES : sinFichero;
    // Relies on the order of Fila: the rows above Vibracion exist only with desktop settings. A
    // new row that needs them belongs above it.
    if (!escritorio && fila < Vibracion) return;
    // Integer division drops to a multiple of ten, so a value from a hand-edited file falls into
    // step: 75 going up is 85 / 10 * 10 = 80. The clamp stops it at 0 and 100.
    auto volumen = [paso](int& v) { v = std::clamp((v + 10 * paso) / 10 * 10, 0, 100); };
    switch (fila) {
    case Musica:
        volumen(a.musicVolume);
        break;
    case Efectos:
        volumen(a.effectsVolume);
        break;
    case Pantalla:
        a.fullscreen = !a.fullscreen;
        break;
    case Imagen:
        a.keepAspect = !a.keepAspect;
        break;
    case Suavizado:
        a.smooth = !a.smooth;
        break;
    case Vibracion:
        sesion().VIBRACION = !sesion().VIBRACION;
        // A short buzz on switching on lets the player feel the setting.
        if (sesion().VIBRACION && sesion().SOUND) sesion().SOUND->vibra();
        break;
    case Destellos: {
        static const char* const orden[] = {"full", "pulse", "none"};
        int i = 0;
        while (i < 3 && a.flashing != orden[i])
            ++i;
        // A step back is written as two forward so the sum stays positive: from "full", (0 + 2) %
        // 3 = 2 is "none". A value not in the list leaves i at 3, which counts as 0.
        a.flashing = orden[((i % 3) + (paso > 0 ? 1 : 2)) % 3];
        break;
    }
    case Controles:
        suena(&Sonido::snd_boton);
        PanelControles::create();
        return;
    case Nombre:
        suena(&Sonido::snd_boton);
        // Runs if the name is accepted, with this panel still waiting beneath; the lambda keeps a
        // pointer to it, so it must still exist then. The name changes in memory, and online_
        // makes cierra() write it.
        PanelNombre::create(online().AJUSTES_ONLINE.nombre, [this](const std::string& n) {
            online().AJUSTES_ONLINE.nombre = n;
            online_ = true;
            pinta();
        });
        return;
    case Fantasma:
        online().AJUSTES_ONLINE.fantasma = !online().AJUSTES_ONLINE.fantasma;
        online_ = true;
        break;
    case Analitica:
        online().AJUSTES_ONLINE.analitica = !online().AJUSTES_ONLINE.analitica;
        online_ = true;
        break;
    case Idioma: {
        const int i = std::max(0, indiceIdioma(sesion().IDIOMA));
        // Wraps at both ends; adding NUM_IDIOMAS keeps a step back from the first language from
        // going negative.
        a.language = IDIOMAS[(i + paso + NUM_IDIOMAS) % NUM_IDIOMAS].codigo;
        // The hook, when set, takes over the whole change; otherwise the session's language is set
        // here and the layout redone.
        if (CAMBIA_IDIOMA) {
            CAMBIA_IDIOMA(a.language);
        } else {
            sesion().IDIOMA = a.language;
            rehaz();
        }
        // Its name may need the new font, which the panel takes when it is laid out again.
        if (fila >= primera_ && fila < primera_ + VISIBLES)
            valores[static_cast<size_t>(fila - primera_)]->isVisible = false;
        break;
    }
    default:
        break;
    }
    if (escritorio && sesion().APLICA_AJUSTES) sesion().APLICA_AJUSTES();
    suena(&Sonido::snd_boton);
    pinta();
}

void PanelOpciones::mando() {
    if (tapado()) {
        // What changed beneath shows when it closes (the controls row's value); the chevrons
        // beside the list would show beside the panel on top.
        repinta_ = true;
        flechaArriba_->isVisible = flechaAbajo_->isVisible = false;
        return;
    }
    if (repinta_) {
        repinta_ = false;
        pinta();
    }
    // The choice stops at the first and last rows instead of wrapping.
    if (mandos().JOY_HIT[B_DOWN] == 1 && fila < NumFilas - 1) {
        ++fila;
        pinta();
    } else if (mandos().JOY_HIT[B_UP] == 1 && fila > 0) {
        --fila;
        pinta();
    } else if (mandos().JOY_HIT[B_LEFT] == 1) {
        cambia(-1);
    } else if (mandos().JOY_HIT[B_RIGHT] == 1 || mandos().JOY_HIT[B_O] == 1) {
        cambia(+1);
    } else if (mandos().JOY_HIT[B_A] == 1 || mandos().JOY_HIT[B_START] == 1) {
        cierra();
    }
}

// Both keys are reported as handled even when cierra() declines because a panel is on top.
bool PanelOpciones::tecla(const engine::KeyEvent& e) {
    if (e.phase != engine::KeyEvent::Phase::Down || (e.name != "back" && e.name != "f1")) return false;
    cierra();
    return true;
}

void PanelOpciones::cierra() {
    // tapado() is tested first, so a close refused because of a panel on top does not use up this
    // panel's one choice.
    if (tapado() || !elige()) return;
    // The desktop file is written on every close where it exists, the online one only after a
    // change.
    if (sesion().AJUSTES && sesion().AJUSTES_FICHERO) sesion().AJUSTES_FICHERO->save(*sesion().AJUSTES);
    // A watched run writes nothing of the player's.
    if (online_ && online().DOCUMENTOS_ONLINE && !repeticiones::reproduciendo())
        online().AJUSTES_ONLINE.guarda(*online().DOCUMENTOS_ONLINE);
    engine::logInfo("panelOpciones: closed");
}

void PanelOpciones::alEliminar() {
    // Cleared only if it still points here, so a panel opened since then keeps its place.
    if (gActual == this) gActual = nullptr;
    // Undoes what construye() did to the book. It happens on removal rather than in cierra(), so
    // it also covers a panel that goes away without being closed by the player.
    if (sobreLibro_) {
        if (sesion().MENU) sesion().MENU->pausa(false);
        if (sesion().MARCADORES) sesion().MARCADORES->activaGfxMenu();
        if (sesion().MENU) sesion().MENU->cargaAcciones();
    }
}

} // namespace bolimo
