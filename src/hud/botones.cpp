/*
 * Keeps the held and new-press state of the four game buttons, fed by the touch areas built here
 * or by LEEJOYSTICK writing the same records. The constructor picks a layout, creates the areas
 * and starts a per-frame update that ages each press. Touches count only after reinicia has
 * attached the handlers and until pausa or elimina detaches them. The help pictures lie beside the
 * button group in the layer, not inside it, so hiding or removing the group does not affect them.
 */
#include "hud/botones.hpp"

#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <cmath>

namespace bolimo {

namespace {
// Stand-in sizes while the art is missing.
constexpr double kBotonTableta = 180;

engine::Group& capaBotones() {
    return sesion().CAPA2 ? *sesion().CAPA2 : engine::rt().stage();
}
} // namespace

// The upper areas start at 80 and are SH2 - 40 tall, so they end exactly where the lower ones
// begin: with SH2 = 320, 80 + 280 = 360 = SH2 + 40. Changing one offset without the other opens a
// gap or an overlap.
std::array<GameButton, NBTN + 1> Botones::layoutTelefono() {
    std::array<GameButton, NBTN + 1> b{};
    b[BTN_SALTAR].x = 0, b[BTN_SALTAR].y = 80, b[BTN_SALTAR].w = sesion().SW2,
    b[BTN_SALTAR].h = sesion().SH2 - 40;
    b[BTN_RASA].x = 0, b[BTN_RASA].y = sesion().SH2 + 40, b[BTN_RASA].w = sesion().SW2,
    b[BTN_RASA].h = sesion().SH2;
    b[BTN_EMBESTIR].x = sesion().SW2, b[BTN_EMBESTIR].y = 80, b[BTN_EMBESTIR].w = sesion().SW2,
    b[BTN_EMBESTIR].h = sesion().SH2 - 40;
    b[BTN_ATACAR].x = sesion().SW2, b[BTN_ATACAR].y = sesion().SH2 + 40, b[BTN_ATACAR].w = sesion().SW2,
    b[BTN_ATACAR].h = sesion().SH2;
    return b;
}

// Positions are centres, 190 apart vertically (-45 to +145), so images of 180 leave 10 units
// between the two buttons of a column.
std::array<GameButton, NBTN + 1> Botones::layoutTableta() {
    std::array<GameButton, NBTN + 1> b{};
    b[BTN_SALTAR].img = "boton_salto.png", b[BTN_SALTAR].x = 200, b[BTN_SALTAR].y = sesion().SH2 - 45;
    b[BTN_RASA].img = "boton_sarra.png", b[BTN_RASA].x = 200, b[BTN_RASA].y = sesion().SH2 + 145;
    b[BTN_EMBESTIR].img = "boton_embiste.png", b[BTN_EMBESTIR].x = sesion().SW - 200,
    b[BTN_EMBESTIR].y = sesion().SH2 - 45;
    b[BTN_ATACAR].img = "boton_golpe.png", b[BTN_ATACAR].x = sesion().SW - 200,
    b[BTN_ATACAR].y = sesion().SH2 + 145;
    return b;
}

Botones::Botones() {
    tableta = sesion().TIPO == "TABLETA";
    btn = tableta ? layoutTableta() : layoutTelefono();
    grupo = capaBotones().add<engine::Group>();
    grupo->alpha = 0;
    // The console is played with the controller only: no touch areas there.
    if (!sesion().OUYA) {
        for (int i = 1; i <= NBTN; ++i) {
            GameButton& b = btn[static_cast<size_t>(i)];
            if (tableta) {
                auto* img = grupo->add<engine::Image>(RUTA_IMG + b.img, kBotonTableta, kBotonTableta);
                img->setReferencePoint(engine::RefPoint::Center);
                img->x = b.x;
                img->y = b.y;
                b.area = img;
            } else {
                // The colour has alpha 0: the rectangle draws nothing and exists to carry the
                // touch listener.
                auto* r = grupo->add<engine::Rect>(b.w, b.h, engine::Color{0, 0, 0, 0});
                r->setReferencePoint(engine::RefPoint::TopLeft);
                r->x = b.x;
                r->y = b.y;
                b.area = r;
            }
        }
    }
    creaAyudas();
    // Tied to the group, so removing the group in elimina is what ends this callback, which holds
    // `this`.
    engine::rt().onFrame([this] { actualiza(); }, grupo);
}

void Botones::creaAyudas() {
    // The help picture in the shown language; the console has a keyboard form too.
    auto pon = [](const std::string& nombre) {
        auto* img = capaBotones().add<engine::Image>(RUTA_IMG + nombre, sesion().SW, sesion().SH);
        img->setReferencePoint(engine::RefPoint::TopLeft);
        img->x = 0;
        img->y = 0;
        img->alpha = 0;
        return img;
    };
    ayudaMando = pon(nombreAyuda(false));
    if (sesion().OUYA) ayudaTeclado = pon(nombreAyuda(true));
    ayuda = ayudaMando;
}

void Botones::cambiaIdioma() {
    // After elimina there is no group, and new pictures would have nobody to remove them.
    if (!grupo) return;
    for (engine::Image* img : {ayudaMando, ayudaTeclado}) {
        if (!img || img->isRemoved()) continue;
        // ponAyuda may have left tweens running on the picture, so they end before it goes.
        engine::rt().cancelTweensOf(img);
        img->removeSelf();
    }
    ayuda = ayudaMando = ayudaTeclado = nullptr;
    creaAyudas();
}

Botones::~Botones() {
    // At program end the layers may already be gone with the runtime.
    if (engine::Runtime::exists()) elimina();
}

void Botones::actualiza() {
    for (int i = 1; i <= NBTN; ++i) {
        GameButton& b = btn[static_cast<size_t>(i)];
        // A press starts at 2 and reaches 0 after two updates, even if the button is still held.
        if (b.hit > 0) --b.hit;
    }
}

bool Botones::toque(int i, const engine::TouchEvent& e) {
    GameButton& b = btn[static_cast<size_t>(i)];
    using Phase = engine::TouchEvent::Phase;
    switch (e.phase) {
    case Phase::Began:
        b.down = true;
        b.hit = HIT_PULSADO;
        break;
    case Phase::Moved:
        // Only the held state is dropped; `hit` still runs out by itself. Moving back does not
        // press again, since only Began sets `down`.
        if (std::fabs(e.x - e.xStart) > TOQUE_MARGEN || std::fabs(e.y - e.yStart) > TOQUE_MARGEN)
            b.down = false;
        break;
    case Phase::Ended:
        b.down = false;
        // The buttons fade as the player uses them: from 1, eight releases bring the opacity to
        // about 0.2, because the step taken at 0.3 still passes the limit. A group at 0 stays
        // there.
        if (grupo && grupo->alpha > OPACIDAD_LIMITE) grupo->alpha -= OPACIDAD_PASO;
        break;
    case Phase::Cancelled:
        break;
    }
    return true;
}

std::string Botones::nombreAyuda(bool teclado) {
    // The suffix follows the language that idiomaTabla returns, not IDIOMA itself. A result of
    // "es" gives "botones_es.jpg", or "botonesTeclado_es.jpg" for the console's keyboard form;
    // "en" has no suffix.
    const std::string idioma = Textos::idiomaTabla(
        sesion().OUYA ? FamiliaTextos::TextosOuya : FamiliaTextos::Textos, sesion().IDIOMA);
    const std::string suf = idioma == "en" ? "" : "_" + idioma;
    if (!sesion().OUYA) return "botones" + suf + ".jpg";
    return (teclado ? "botonesTeclado" : "botonesOuya") + suf + ".jpg";
}

void Botones::ponAyuda() {
    if (sesion().TIPO != "TELEFONO" || !ayuda) return;
    auto& r = engine::rt();
    // The picture of the device the player used last.
    engine::Image* antes = ayuda;
    if (ayudaTeclado) ayuda = mandos().TECLADO_ACTIVO ? ayudaTeclado : ayudaMando;
    if (antes != ayuda) {
        // The other picture may still be showing from an earlier call; without this both would be
        // visible at once.
        r.cancelTweensOf(antes);
        antes->alpha = 0;
    }
    // A call during an earlier showing starts over; the old fade would otherwise hide the picture
    // too soon.
    r.cancelTweensOf(ayuda);
    ayuda->alpha = 1;
    ayuda->setScale(1.11);
    r.tween(ayuda, engine::TweenTo{.xScale = 1.05, .yScale = 1.05}, {.time = 3000});
    // The delay equals the first tween's time, so the burst begins when the slow shrink from 1.11
    // to 1.05 ends, and the picture is gone after 3.5 s.
    r.tween(ayuda, engine::TweenTo{.xScale = 4, .yScale = 8, .alpha = 0}, {.time = 500, .delay = 3000});
}

void Botones::reinicia() {
    for (int i = 1; i <= NBTN; ++i) {
        GameButton& b = btn[static_cast<size_t>(i)];
        b.hit = 0;
        b.down = false;
        if (b.area) b.area->setTouchListener([this, i](const engine::TouchEvent& e) { return toque(i, e); });
    }
}

void Botones::pausa() {
    if (grupo) grupo->alpha = 0;
    if (ayudaMando) ayudaMando->alpha = 0;
    if (ayudaTeclado) ayudaTeclado->alpha = 0;
    for (int i = 1; i <= NBTN; ++i) {
        GameButton& b = btn[static_cast<size_t>(i)];
        // Cleared along with the listeners: a finger still down will no longer report its release
        // here, and the button would stay held.
        b.hit = 0;
        b.down = false;
        if (b.area) b.area->setTouchListener(nullptr);
    }
}

void Botones::elimina() {
    for (auto& b : btn) {
        if (b.area) b.area->setTouchListener(nullptr);
        b.area = nullptr;
    }
    if (grupo && !grupo->isRemoved()) grupo->removeSelf();
    for (engine::Image* img : {ayudaMando, ayudaTeclado})
        if (img && !img->isRemoved()) img->removeSelf();
    // Cleared pointers let the destructor call this again after an explicit call without touching
    // removed objects.
    grupo = nullptr;
    ayuda = ayudaMando = ayudaTeclado = nullptr;
}

} // namespace bolimo
