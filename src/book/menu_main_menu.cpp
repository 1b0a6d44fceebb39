/*
 * Draws the main menu and turns controller presses and touches into choices. The constructor takes
 * the list from entradas() once and builds one text per entry in the same order, so txtEntradas[i]
 * belongs to entradas_[i] and to number i + 1. The controller comes in through porFrame and
 * touches through toque; for an entry both end in actua, which runs the entry's function and then
 * redraws if the menu still exists. Choices that open a panel release the spread's actions first,
 * this menu among them. pinta brings the texts and icons in line with the current settings and
 * selection.
 */
#include "book/menu_main_menu.hpp"

#include "book/menu_comic.hpp"
#include "book/paneles_menu.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "hud/sonido.hpp"
#include "online/servicios.hpp"
#include "panels/panel_opciones.hpp"
#include "panels/panel_tablas.hpp"
#include "panels/textos_opciones.hpp"
#include "shell/comic.hpp"
#include "shell/config.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <algorithm>

namespace bolimo {
namespace {

const engine::Color kAzul{0, 75, 150, 255};
const engine::Color kCian{0, 150, 150, 255};
const engine::Color kCeleste{0, 175, 250, 255};
// The notebook turns and grows about its own centre, which rests here on the desk page; the
// poses move it from there.
constexpr double kCentroX = 236, kCentroY = 318;
constexpr double kAgendaX = 0, kAgendaY = 0;
// Offsets from the notebook's centre: the line of the first entry and the widest gap between
// lines. Five entries at the full gap sit at -95, -45, 5, 55 and 105.
constexpr double kPrimeraEntrada = -95, kPasoEntradas = 50;

// Returns a reference, so the fallback used without TEXTOS is a static string that outlives the
// call.
const std::string& texto(const std::string& clave) {
    static const std::string vacio;
    return sesion().TEXTOS ? sesion().TEXTOS->get(clave) : vacio;
}

void suenaBoton() {
    if (sesion().SOUND) sesion().SOUND->play(sesion().SOUND->snd_boton);
}

} // namespace

// The functions capture no menu pointer, at most their own number, so a copy can still run while
// the menu it came from is being removed.
std::vector<MenuMainMenu::Entrada> MenuMainMenu::entradas() {
    std::vector<Entrada> e;
    for (const char* clave : {"menuChapters", "menuTreasures", "menuGlobals", "menuReset"}) {
        // Taken before the push, so the first four entries get 1 to 4, the numbers abrePanel
        // switches on.
        const int i = static_cast<int>(e.size()) + 1;
        e.push_back({clave, [i](bool mando) { abrePanel(i, mando); }, {}});
    }
    if (sesion().JOYSTICKStandar) {
        e.push_back({"sonido",
                     [](bool mando) {
                         // Heard when sound goes off by the controller and when it comes on by touch.
                         if (mando) suenaBoton();
                         cambiaSonido();
                         if (!mando) suenaBoton();
                     },
                     [] { return texto("sonido") + (sesion().SONIDO ? "ON" : "OFF"); }});
        e.push_back({"salida",
                     [](bool mando) {
                         if (mando) suenaBoton();
                         dialogoSalida();
                     },
                     {}});
    }
    // The desktop's options come after the entries every build has.
    e.push_back({"",
                 [](bool mando) {
                     suenaBoton();
                     if (sesion().MENU) sesion().MENU->liberaAcciones();
                     if (mando) mandos().JOY_PANEL = true;
                     PanelOpciones::create(true);
                 },
                 [] { return textoOpcion("menuOptions", "Options"); }});
    return e;
}

MenuMainMenu* MenuMainMenu::create(ComicPage& p) {
    auto* m = capaAcciones().add<MenuMainMenu>(p);
    m->arranca();
    // The constructor leaves the menu in its hidden pose, so without this call it would stay
    // transparent.
    m->fadeIn();
    return m;
}

MenuMainMenu::MenuMainMenu(ComicPage& p) : AccionPagina(p), entradas_(entradas()) {
    tag = "menuMainMenu";
    // Hidden pose (see far: it is also transparent there).
    x = kCentroX - 120;
    // Position, tilt, size and opacity match the end of fadeOut, so the first entrance looks like
    // one that follows a finished fadeOut.
    y = kCentroY - 500;
    rotation = 30;
    setScale(3);
    alpha = 0;

    agenda = add<engine::Image>(engine::loadTexture(RUTA_IMG + "menu_agenda.png", 380, 480));
    agenda->x = kAgendaX;
    agenda->y = kAgendaY;
    const double talla = 40 * sesion().FUENTEESCALA;
    titulo = add<engine::Text>(texto("panelMenu2"), sesion().FUENTE1, talla);
    titulo->x = kAgendaX;
    titulo->y = kAgendaY - 165;
    titulo->alpha = 0.9;
    titulo->setColor(kAzul);
    // The options entry is one more than the notebook was laid out for: on the builds where it
    // would run off the page (standard controller) or onto the icons (touch), the lines close up.
    const double ultimaY = !sesion().OUYA ? 60 : sesion().JOYSTICKStandar ? 160 : 105;
    // With neither flag set there are 5 entries and (60 + 95) / 4 gives a gap of 38.75. With OUYA
    // and JOYSTICKStandar there are 7 and (160 + 95) / 6 gives 42.5. With OUYA alone (105 + 95) /
    // 4 is exactly the full 50. The size check keeps a single entry from dividing by zero.
    const double paso =
        entradas_.size() > 1
            ? std::min(kPasoEntradas, (ultimaY - kPrimeraEntrada) / double(entradas_.size() - 1))
            : kPasoEntradas;
    for (size_t i = 0; i < entradas_.size(); ++i) {
        // Left blank here; pinta, at the end of the constructor, writes the text and the colour.
        auto* t = add<engine::Text>("", sesion().FUENTE1, talla);
        t->x = kAgendaX;
        t->y = kAgendaY + kPrimeraEntrada + paso * static_cast<double>(i);
        t->alpha = 0.9;
        const int n = static_cast<int>(i) + 1;
        if (!sesion().OUYA || sesion().JOYSTICKStandar)
            t->setTouchListener([this, t, n](const engine::TouchEvent& e) { return toque(e, t, n); });
        txtEntradas.push_back(t);
    }
    // The icons get negative numbers so that toque can tell them from the entries, which count
    // from 1. Where this block is skipped the crosses stay null, which is why pinta tests them.
    if (!sesion().OUYA) {
        auto icono = [this](const char* nombre, double dx, int n) {
            auto* im = add<engine::Image>(engine::loadTexture(RUTA_IMG + nombre, 96, 96));
            im->x = kAgendaX + dx;
            im->y = kAgendaY + 145;
            im->alpha = 0.9;
            im->setScale(0.8);
            im->setTouchListener([this, im, n](const engine::TouchEvent& e) { return toque(e, im, n); });
            return im;
        };
        icoSonido = icono("menu_sonido.png", -115, -1);
        icoVibracion = icono("menu_vibracion.png", -20, -2);
        icoOF = icono("menu_of.png", 75, -3);
        // A cross takes the place and scale of its icon. The third icon gets none, because it
        // opens a screen and has no on or off state.
        auto tachado = [this](engine::Image* sobre) {
            auto* im = add<engine::Image>(engine::loadTexture(RUTA_IMG + "menu_tachado.png", 96, 96));
            im->x = sobre->x;
            im->y = sobre->y;
            im->setScale(0.8);
            return im;
        };
        tachadoSonido = tachado(icoSonido);
        tachadoVibracion = tachado(icoVibracion);
    }
    pinta();
}

void MenuMainMenu::fadeIn() {
    if (eliminada()) return;
    // Ends a fade still running, so that two tweens do not pull the same pose in different
    // directions; the new one starts from wherever the notebook is.
    engine::rt().cancel(fundido_);
    fundido_ = engine::rt().tween(
        this,
        engine::TweenTo{
            .x = kCentroX, .y = kCentroY, .xScale = 1.0, .yScale = 1.0, .rotation = -20.0, .alpha = 1.0},
        {.time = 250});
}

// Replaces the base version, which changes the opacity alone. The centre goes from (236, 318) to
// (116, -182) while the size triples and the tilt swings from -20 to 30 degrees.
void MenuMainMenu::fadeOut() {
    if (eliminada()) return;
    engine::rt().cancel(fundido_);
    fundido_ = engine::rt().tween(this,
                                  engine::TweenTo{.x = kCentroX - 120,
                                                  .y = kCentroY - 500,
                                                  .xScale = 3.0,
                                                  .yScale = 3.0,
                                                  .rotation = 30.0,
                                                  .alpha = 0.0},
                                  {.time = 250});
}

void MenuMainMenu::alEliminar() {
    // The pending timer calls back into this menu, so it is cancelled before the group goes.
    engine::rt().cancel(reactiva_);
}

void MenuMainMenu::pinta() {
    for (size_t i = 0; i < txtEntradas.size(); ++i) {
        const Entrada& e = entradas_[i];
        // A rotulo takes the place of the key's text and is called at each redraw, so the sound
        // entry's ON or OFF follows the setting.
        txtEntradas[i]->setText(e.rotulo ? e.rotulo() : texto(e.clave));
        txtEntradas[i]->setColor(static_cast<int>(i) + 1 == btn_selecciona ? kCian : kAzul);
    }
    if (tachadoSonido) tachadoSonido->isVisible = !sesion().SONIDO;
    if (tachadoVibracion) tachadoVibracion->isVisible = !sesion().VIBRACION;
}

void MenuMainMenu::selecciona(int i) {
    // The range is not checked here; porFrame keeps i between 1 and the number of entries.
    btn_selecciona = i;
    pinta();
    // At most one move of the selection every 200 ms.
    activar = false;
    engine::rt().cancel(reactiva_);
    reactiva_ = engine::rt().timer(
        200, [this] { activarJoystick(); }, 1, this);
}

void MenuMainMenu::porFrame() {
    // 1.
    if (mandos().JOY_PANEL || !libroQuieto()) return;
    const int ultima = static_cast<int>(entradas_.size());
    // 2.
    if (activar) {
        // The selection stops at both ends instead of wrapping: with 5 entries, down on the fifth
        // does nothing and starts no pause.
        if (mandos().JOY_HIT[B_DOWN] == 1) {
            if (btn_selecciona < ultima) selecciona(btn_selecciona + 1);
        } else if (mandos().JOY_HIT[B_UP] == 1) {
            if (btn_selecciona > 1) selecciona(btn_selecciona - 1);
        } else if (mandos().JOY_HIT[B_A] == 1) {
            // The pause after a move holds back A as well, but not O, which is read outside this
            // block and acts on the selection as it stands after any move in this frame.
            dialogoSalida();
        }
    }
    // 3.
    if (mandos().JOY_HIT[B_O] == 1) actua(btn_selecciona, true);
}

void MenuMainMenu::actua(int i, bool mando) {
    if (eliminada() || i < 1 || i > static_cast<int>(entradas_.size())) return;
    // Copied: opening a panel removes this menu.
    auto fn = entradas_[static_cast<size_t>(i) - 1].actua;
    fn(mando);
    // For entries that leave the menu in place, such as sound, whose label has just changed.
    if (!eliminada()) pinta();
}

// The order matters: the spread's actions go before the panel exists, and panels 2 to 4 have the
// global data loaded before they are built. Choosing 3 by touch plays the button sound, releases
// the actions, loads the globals, leaves JOY_PANEL as it was and creates PanelPuntosGlobales.
void MenuMainMenu::abrePanel(int i, bool mando) {
    // 1.
    suenaBoton();
    // 2. The panel gives the spread's actions back when it closes.
    if (sesion().MENU) sesion().MENU->liberaAcciones();
    // 3.
    if (i >= 2 && sesion().COMIC) sesion().COMIC->cargaGlobales();
    // 4.
    if (mando) mandos().JOY_PANEL = true;
    switch (i) {
    case 1:
        PanelSeleccionCapitulo::create();
        break;
    case 2:
        PanelTrofeos::create();
        break;
    case 3:
        PanelPuntosGlobales::create();
        break;
    case 4:
        PanelReset::create();
        break;
    default:
        break;
    }
}

// Changes the setting and the menu music but draws nothing, so the redraw is left to the caller:
// actua for the entry, toque for the icon.
void MenuMainMenu::cambiaSonido() {
    if (sesion().SONIDO) {
        sesion().SONIDO = false;
        if (sesion().SOUND) sesion().SOUND->musicStop();
    } else {
        sesion().SONIDO = true;
        if (sesion().SOUND) sesion().SOUND->musicPlay("music_menu.mp3", 1);
    }
}

void MenuMainMenu::cambiaVibracion() {
    sesion().VIBRACION = !sesion().VIBRACION;
    // Redraws here, so toque needs no pinta of its own for this icon.
    pinta();
    suenaBoton();
    if (sesion().SOUND) sesion().SOUND->vibra();
}

void MenuMainMenu::dialogoSalida() {
    engine::rt().showDialog("Bolimo Ninja", "Close Application?", {"Yes", "No"}, [](int b) {
        // The buttons are counted from 1 in the order given, so 1 is Yes; any other result leaves
        // the game running with nothing saved.
        if (b != 1) return;
        if (sesion().CONFIG) sesion().CONFIG->save();
        engine::rt().quit(0);
    });
}

// n: entry 1.., or -1 sound, -2 vibration, -3 leaderboards icon. Touches pass on to the book.
bool MenuMainMenu::toque(const engine::TouchEvent& e, engine::DisplayObject* o, int n) {
    if (!libroQuieto() || eliminada()) return false;
    auto* t = dynamic_cast<engine::Text*>(o);
    // Entries rest at scale 1 and icons at 0.8, so a press shows them at 1.125 and 0.9.
    const double normal = t ? 1 : 0.8;
    auto reposo = [&] {
        o->setScale(normal);
        if (t) t->setColor(n == btn_selecciona ? kCian : kAzul);
    };
    using Ph = engine::TouchEvent::Phase;
    switch (e.phase) {
    case Ph::Began:
        if (t) t->setColor(kCeleste);
        o->setScale(normal * 1.125);
        break;
    case Ph::Moved:
    case Ph::Cancelled:
        // Moving drops the pressed look but does not cancel the press; the distance at the end of
        // the touch decides that.
        reposo();
        break;
    case Ph::Ended:
        // The look is restored before acting, since the action may remove the menu and this object
        // with it.
        reposo();
        // A finger lifted 15 units to the side still chooses; at 25 it was a drag and nothing is
        // chosen.
        if (esArrastre(e)) break;
        if (n > 0) {
            actua(n, false);
        } else if (n == -1) {
            cambiaSonido();
            suenaBoton();
            pinta();
        } else if (n == -2) {
            cambiaVibracion();
        } else {
            suenaBoton();
            engine::logInfo("OF");
            // Our leaderboard screen, with its level chooser; it gives the spread's actions back.
            if (sesion().MENU) sesion().MENU->liberaAcciones();
            PanelTablas::create(PanelTablas::Desde::Menu, "",
                                [](Repeticion r) { miraRepeticion(std::move(r)); });
        }
        break;
    }
    return false;
}

} // namespace bolimo
