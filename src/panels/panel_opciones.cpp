#include "panels/panel_opciones.hpp"

#include "engine/log.hpp"
#include "hud/marcadores.hpp"
#include "panels/textos_opciones.hpp"
#include "shell/desktop_settings.hpp"
#include "shell/idioma.hpp"
#include "shell/libro.hpp"

#include <algorithm>

namespace bolimo {

namespace {
PanelOpciones* gActual = nullptr;

constexpr double kPrimeraFila = 200, kTalla = 30;
// The rows close up as they grow in number, the last one clear of the OK button.
constexpr double kPasoFila = std::min(36.0, (456 - kPrimeraFila) / (PanelOpciones::NumFilas - 1));
constexpr double kEtiquetaX = 350, kValorX = 650;
constexpr const char* kClaves[] = {"optMusic",  "optEffects",  "optDisplay",  "optPicture", "optScaling",
                                   "optRumble", "optFlashing", "optControls", "optLanguage"};

std::string t(const char* clave, const char* ingles) {
    return textoOpcion(clave, ingles);
}
} // namespace

PanelOpciones::PanelOpciones(bool sobreLibro)
    : Panel({.tag = "panelOpciones", .fuera = SH + 10, .joyPanel = sobreLibro}), sobreLibro_(sobreLibro) {
    gActual = this;
}

PanelOpciones* PanelOpciones::actual() {
    return gActual;
}

void PanelOpciones::construye() {
    poneTitulo(t("optTitle", "- OPTIONS -"));
    static const char* const ingles[] = {"Music",  "Effects",  "Display",  "Picture", "Scaling",
                                         "Rumble", "Flashing", "Controls", "Language"};
    etiquetas.clear();
    valores.clear();
    for (int f = 0; f < NumFilas; ++f) {
        const double fy = kPrimeraFila + kPasoFila * f;
        etiquetas.push_back(rotulo(t(kClaves[f], ingles[f]), kEtiquetaX, fy, kTalla, MARRON));
        auto* v = rotulo("", kValorX, fy, kTalla, MARRON);
        valores.push_back(v);
        hazBoton(v, [this, f] {
            fila = f;
            cambia(+1);
        });
    }
    botonTexto("panelOK", SW2, 50, [this] { cierra(); });
    // Touches that miss a row stay on this panel rather than reach the one beneath.
    if (fondo) fondo->setTouchListener([](const engine::TouchEvent&) { return true; });
    if (sobreLibro_ && !rehaciendo()) {
        if (MENU) MENU->pausa(true);
        if (MARCADORES) MARCADORES->desactivaGfxMenu();
    }
    pinta();
    if (!rehaciendo()) engine::logInfo("panelOpciones: open");
}

std::string PanelOpciones::valor(int f) const {
    if (!AJUSTES) return "-";
    const DesktopSettings& a = *AJUSTES;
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
        return VIBRACION ? "ON" : "OFF";
    case Destellos:
        return a.flashing == "full"    ? t("optFlashFull", "Full")
               : a.flashing == "pulse" ? t("optFlashPulse", "Soft pulse")
                                       : t("optFlashNone", "None");
    case Controles: {
        const bool propios = !a.keys.empty() || !a.pad.empty();
        return propios ? t("optReset", "Reset to defaults") : t("optDefaults", "Defaults");
    }
    case Idioma:
        return IDIOMAS[std::max(0, indiceIdioma(IDIOMA))].nombre;
    default:
        return "";
    }
}

void PanelOpciones::pinta() {
    for (int f = 0; f < NumFilas; ++f) {
        const engine::Color c = f == fila ? NARANJA : MARRON;
        etiquetas[static_cast<size_t>(f)]->setColor(c);
        valores[static_cast<size_t>(f)]->setText(valor(f));
        valores[static_cast<size_t>(f)]->setColor(c);
    }
}

void PanelOpciones::cambia(int paso) {
    if (!AJUSTES || !puedeElegir()) return;
    DesktopSettings& a = *AJUSTES;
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
        VIBRACION = !VIBRACION;
        if (VIBRACION && SOUND) SOUND->vibra();
        break;
    case Destellos: {
        static const char* const orden[] = {"full", "pulse", "none"};
        int i = 0;
        while (i < 3 && a.flashing != orden[i])
            ++i;
        a.flashing = orden[((i % 3) + (paso > 0 ? 1 : 2)) % 3];
        break;
    }
    case Controles:
        a.keys.clear();
        a.pad.clear();
        break;
    case Idioma: {
        const int i = std::max(0, indiceIdioma(IDIOMA));
        a.language = IDIOMAS[(i + paso + NUM_IDIOMAS) % NUM_IDIOMAS].codigo;
        if (CAMBIA_IDIOMA) {
            CAMBIA_IDIOMA(a.language);
        } else {
            IDIOMA = a.language;
            rehaz();
        }
        // Its name may need the new font, which the panel takes when it is laid out again.
        valores[Idioma]->isVisible = false;
        break;
    }
    default:
        break;
    }
    if (APLICA_AJUSTES) APLICA_AJUSTES();
    suena(&Sonido::snd_boton);
    pinta();
}

void PanelOpciones::mando() {
    if (JOY_HIT[B_DOWN] == 1 && fila < NumFilas - 1) {
        ++fila;
        pinta();
    } else if (JOY_HIT[B_UP] == 1 && fila > 0) {
        --fila;
        pinta();
    } else if (JOY_HIT[B_LEFT] == 1) {
        cambia(-1);
    } else if (JOY_HIT[B_RIGHT] == 1 || JOY_HIT[B_O] == 1) {
        cambia(+1);
    } else if (JOY_HIT[B_A] == 1 || JOY_HIT[B_START] == 1) {
        cierra();
    }
}

void PanelOpciones::cierra() {
    if (!elige()) return;
    if (AJUSTES && AJUSTES_FICHERO) AJUSTES_FICHERO->save(*AJUSTES);
    engine::logInfo("panelOpciones: closed");
}

void PanelOpciones::alEliminar() {
    if (gActual == this) gActual = nullptr;
    if (sobreLibro_) {
        if (MENU) MENU->pausa(false);
        if (MARCADORES) MARCADORES->activaGfxMenu();
        if (MENU) MENU->cargaAcciones();
    }
}

} // namespace bolimo
