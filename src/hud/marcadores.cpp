/*
 * Keeps the counters and clock of an attempt and writes them to the texts and sprite of the
 * in-play display. Play calls the counting methods, while a one-second tick moves `segundos` from
 * below zero through the countdown into play time. The per-frame controller check and the button
 * touches both end in abrePausa or pasaLibro, depending on which display is visible. Fields and
 * texts are not linked: code that changes a counter must also refresh what shows it.
 */
#include "hud/marcadores.hpp"

#include "engine/log.hpp"
#include "hud/mensaje.hpp"
#include "hud/sonido.hpp"
#include "shell/globals.hpp"
#include "shell/libro.hpp"
#include "shell/textos.hpp"

#include <cmath>

namespace bolimo {
namespace {

void suena(const std::string& clave) {
    if (sesion().SOUND) sesion().SOUND->play(clave);
}

void vibra() {
    if (sesion().SOUND) sesion().SOUND->vibra();
}

// First kind: swells and fades where it stands (countdown).
Mensaje* anuncia(const std::string& texto, double x, double y, double tam, engine::Color c, double ms) {
    return Mensaje::create(texto, x, y, sesion().FUENTE1, tam, c.r, c.g, c.b, ms);
}

// The countdown's digits and "GO!" have a dark edge, so they read over sky and soil alike.
constexpr double kTamCuenta = 100, kBordeCuenta = 4;
constexpr double kTamPuntos = 50;
constexpr const char* DIGITOS = "0123456789";
void cuentaAtras(const std::string& texto) {
    // The message or its text may be absent, so both are tested before the edge is set.
    // preparaCuenta uses the same size and edge constants, which keeps the prepared digits in step
    // with these.
    if (Mensaje* m =
            anuncia(texto, sesion().SW2, sesion().SH2, kTamCuenta, engine::Color{255, 0, 0, 255}, 1000);
        m && m->texto)
        m->texto->setOutline(kBordeCuenta * sesion().FUENTEESCALA);
}

// Second kind: rises and fades (points where they were won).
void sube(const std::string& texto, double x, double y, double tam, engine::Color c, double ms) {
    Mensaje2::create(texto, x, y, sesion().FUENTE1, tam, c.r, c.g, c.b, ms);
}

const std::string& texto(const char* clave) {
    // The function returns a reference, so the empty fallback must outlive the call. Without
    // TEXTOS captions are blank.
    static const std::string vacio;
    return sesion().TEXTOS ? sesion().TEXTOS->get(clave) : vacio;
}

constexpr engine::Color kBlanco{255, 255, 255, 255};
constexpr engine::Color kAmarillo{255, 255, 150, 255};
constexpr engine::Color kRojo{255, 0, 0, 255};

// Where things stand on the screen.
constexpr double kYTitulo = 55, kYValor = 85; // a counter's caption and its value below it
constexpr double kXMuertes = 75, kXPuntos = 230, kXExtras = 685, kXTiempo = 800;
constexpr double kYSushi = 100;
constexpr double kXPausa = 915, kYPausa = 82;
constexpr double kXAgenda = 918, kYAgenda = 40, kEscalaAgenda = 0.9;

} // namespace

Marcadores::Marcadores() {
    // Without the layers (never in the game) it still builds, on the stage: every operation
    // may then be called safely.
    grupo = (sesion().CAPA2 ? *sesion().CAPA2 : engine::rt().stage()).add<engine::Group>();
    grupo->tag = "marcadores";
    gfxJuego = grupo->add<engine::Group>();
    gfxMenu = grupo->add<engine::Group>();
    gfxJuego->isVisible = false;
    gfxMenu->isVisible = false;

    // The translucent band across the top: one copy mirrored on the top edge, one 80 down.
    for (int i = 0; i < 2; ++i) {
        auto* rampa =
            gfxJuego->add<engine::Image>(engine::loadTexture(RUTA_IMG + "rampaMarcadores.png", 16, 80));
        rampa->alpha = 0.25;
        rampa->x = sesion().SW2;
        rampa->y = i == 0 ? 0 : 80;
        rampa->xScale = 100;
        rampa->yScale = i == 0 ? -1 : 1;
    }

    const double cap = 20 * sesion().FUENTEESCALA, val = 40 * sesion().FUENTEESCALA;
    // Builds a caption with its value below and returns only the value, the part that changes in
    // play. Both enter rotulos_ with their unscaled sizes, because cambiaIdioma multiplies by
    // FUENTEESCALA again.
    auto contador = [&](double x, const char* clave, const char* inicial) {
        auto* t = gfxJuego->add<engine::Text>(texto(clave), sesion().FUENTE1, cap);
        t->x = x;
        t->y = kYTitulo;
        t->setColor(kBlanco);
        auto* v = gfxJuego->add<engine::Text>(inicial, sesion().FUENTE1, val);
        rotulos_.push_back({t, clave, 20});
        rotulos_.push_back({v, nullptr, 40});
        v->x = x;
        v->y = kYValor;
        v->setColor(kAmarillo);
        return v;
    };
    txtMuertes = contador(kXMuertes, "marcadorDeaths", "000");
    txtPuntos = contador(kXPuntos, "marcadorScore", "0000000");
    txtExtras = contador(kXExtras, "marcadorYenes", "00");
    txtTiempo = contador(kXTiempo, "marcadorTime", "00:00");

    // Four frames stand for 0 to 3 sushi, so the frame is always the stock plus 1.
    sprSushi =
        gfxJuego->add<engine::Sprite>(engine::loadSheet(RUTA_IMG + "sushiMarcador.png", 4, 256, 128), 4);
    sprSushi->x = sesion().SW2;
    sprSushi->y = kYSushi;
    sprSushi->setFrame(1);

    // On the console btnPausa stays null, and the pause panel is reached through START or Y in
    // porFrame.
    if (!sesion().OUYA) {
        btnPausa = gfxJuego->add<engine::Image>(engine::loadTexture(RUTA_IMG + "controlesPause.png", 80, 80));
        btnPausa->x = kXPausa;
        btnPausa->y = kYPausa;
        btnPausa->setTouchListener([this](const engine::TouchEvent& e) { return tocaBoton(e, btnPausa); });
    }

    btnAgenda = gfxMenu->add<engine::Image>(engine::loadTexture(
        RUTA_IMG + (sesion().OUYA ? "controlesAgendaOuya.png" : "controlesAgenda.png"), 100, 100));
    btnAgenda->x = kXAgenda;
    btnAgenda->y = kYAgenda;
    btnAgenda->setScale(kEscalaAgenda);
    btnAgenda->setTouchListener([this](const engine::TouchEvent& e) { return tocaBoton(e, btnAgenda); });

    engine::rt().onFrame([this] { porFrame(); }, grupo);
}

void Marcadores::cambiaIdioma() {
    for (const Rotulo& r : rotulos_) {
        // Counter values have no key: they keep their number and change only their font.
        if (r.clave) r.texto->setText(texto(r.clave));
        r.texto->setFont(sesion().FUENTE1, r.talla * sesion().FUENTEESCALA);
    }
}

Marcadores::~Marcadores() {
    // The tick's callback holds `this`, so it must not outlive the scoreboard.
    if (engine::Runtime::exists()) engine::rt().cancel(crono);
    if (grupo && !grupo->isRemoved()) grupo->removeSelf();
}

// ---------------------------------------------------------------- scoring

void Marcadores::puntua(int p, double x, double y, bool flash) {
    puntos += p;
    txtPuntos->setText(std::to_string(puntos));
    suena("snd_puntos");
    // The rising text is the gain, not the total: 100 points on top of 400 show 500 in the counter
    // and "100" at (x, y).
    sube(std::to_string(p), x, y, kTamPuntos, kBlanco, 1000);
    if (flash) {
        // The flash depends on a wired callback, but the vibration is asked for either way.
        if (alFlash) alFlash(0.75);
        vibra();
    }
}

void Marcadores::puntua2(int p) {
    puntos += p;
    txtPuntos->setText(std::to_string(puntos));
}

void Marcadores::cogeExtra() {
    ++extras;
    txtExtras->setText(std::to_string(extras));
}

void Marcadores::cogeSushi() {
    // The cap protects the sprite: a stock of 4 would ask for frame 5 of 4.
    if (sushi < 3) ++sushi;
    muestraSushi();
}

void Marcadores::quitaSushi() {
    if (sushi > 0) --sushi; // callers check first; never show a frame below 1
    muestraSushi();
}

void Marcadores::muerte() {
    ++muertes;
    txtMuertes->setText(std::to_string(muertes));
}

void Marcadores::muestraSushi() {
    sprSushi->setFrame(sushi + 1);
}

// ---------------------------------------------------------------- clock

void Marcadores::iniciaTiempo() {
    engine::rt().cancel(crono); // at most one tick
    crono = engine::rt().timer(
        1000, [this] { timer(); }, 0);
    // `segundos` is left alone, so the clock goes on from its present value; a fresh countdown
    // needs reinicia first.
    tiempo = true;
}

bool Marcadores::preparaCuenta(int paso) {
    const std::string cuenta[] = {"3", "2", "1", texto("cuentaGo")};
    // Steps 0 to 3 prepare one countdown text each, step 4 the rising digits, and step 5 returns
    // false. The caller counts up from 0 until then.
    if (paso >= 0 && paso < 4) {
        preparaMensaje(cuenta[paso], sesion().FUENTE1, kTamCuenta, kBordeCuenta);
        return true;
    }
    if (paso == 4) {
        engine::prepareText(sesion().FUENTE1, kTamPuntos * sesion().FUENTEESCALA, "0", 0, 1,
                            1); // the points that rise
        // Their letters measured once now, so the first points of play do not load them.
        engine::Text(DIGITOS, sesion().FUENTE1, kTamPuntos * sesion().FUENTEESCALA).contentWidth();
        return true;
    }
    return false;
}

void Marcadores::paraTiempo() {
    tiempo = false;
    engine::rt().cancel(crono);
    // The handle is emptied along with the cancelled tick, so restauraTiempo alone cannot restart
    // the clock after this; iniciaTiempo can.
    crono = {};
}

void Marcadores::pausaTiempo() {
    // The tick itself goes on and timer ignores it. After restauraTiempo the next second is
    // counted at the next tick, which may come sooner than a full second.
    tiempo = false;
}

void Marcadores::restauraTiempo() {
    tiempo = true;
}

std::string Marcadores::formatoTiempo(int s) {
    auto dos = [](int v, std::string& out) {
        if (v < 10) out.push_back('0');
        out.append(std::to_string(v));
    };
    // 125 gives "02:05" and 6000 gives "100:00". timer passes only values above 0.
    std::string out;
    dos(s / 60, out);
    out.push_back(':');
    dos(s % 60, out);
    return out;
}

void Marcadores::timer() {
    if (!tiempo) return;
    ++segundos;
    // Starting from -6, the ticks to -5 and -4 show nothing, -3 to -1 show "3", "2" and "1", and 0
    // shows the go text. The clock's own text first changes at 1, to "00:01".
    if (segundos >= -3 && segundos < 0) {
        cuentaAtras(std::to_string(-segundos));
    } else if (segundos == 0) {
        cuentaAtras(texto("cuentaGo"));
    } else if (segundos > 0) {
        txtTiempo->setText(formatoTiempo(segundos));
    }
}

// ---------------------------------------------------------------- resets

void Marcadores::reset() {
    // Deaths, relic and clock are kept, as they span the whole attempt; reinicia clears those too.
    puntos = 0;
    sushi = 0;
    extras = 0;
    txtPuntos->setText("0");
    txtExtras->setText("0");
    sprSushi->setFrame(1);
}

void Marcadores::reinicia() {
    // Setting `trofeo` to 0 also lets OBJ_trofeo::create make the relic again. Neither the tick
    // nor `tiempo` is touched, so a running clock keeps running from -6.
    puntos = extras = muertes = trofeo = sushi = 0;
    segundos = -6;
    txtMuertes->setText("0");
    txtPuntos->setText("0");
    txtExtras->setText("0");
    txtTiempo->setText("00:00");
    sprSushi->setFrame(1);
}

// ---------------------------------------------------------------- displays

void Marcadores::activaGfxJuego() {
    // The flag takes effect at this call, so a level must set it beforehand; setting it later does
    // not hide a display already shown.
    gfxJuego->isVisible = !sinGfxJuego;
    gfxMenu->isVisible = false;
}

void Marcadores::desactivaGfxJuego() {
    gfxJuego->isVisible = false;
}

void Marcadores::activaGfxMenu() {
    // At most one display is visible after either call. porFrame relies on this, because Y means
    // something different on each.
    gfxMenu->isVisible = true;
    gfxJuego->isVisible = false;
}

void Marcadores::desactivaGfxMenu() {
    gfxMenu->isVisible = false;
}

Marcadores::Puntuaciones Marcadores::damePuntuaciones() const {
    // Filled by position: the fields after the title are nearly all plain ints, so a changed order
    // in the struct would compile and show the wrong numbers. The single attempt counts as 1 game.
    return {texto("panelLevelComplete"), 1, puntos, extras, muertes, segundos, trofeo};
}

Marcadores::Globales Marcadores::dameGlobales() const {
    return {texto("menuGlobals"), gpartidas, gpuntos, gextras, gmuertes, gsegundos, gtrofeos};
}

// ---------------------------------------------------------------- buttons

void Marcadores::abrePausa() {
    suena("snd_boton");
    if (alAbrirPausa) alAbrirPausa();
}

void Marcadores::pasaLibro() {
    suena("snd_boton");
    if (sesion().MENU)
        sesion().MENU->pasaMenu(1);
    else
        engine::logOnce(engine::LogLevel::Warn, "libro", "the book is not in this build yet; no page turned");
}

void Marcadores::porFrame() {
    // Only a hit of 1 counts, so holding the button does not repeat the action once the next poll
    // has aged it to 2.
    if (gfxMenu->isVisible && mandos().JOY_HIT[B_Y] == 1) pasaLibro();
    if (gfxJuego->isVisible && (mandos().JOY_HIT[B_START] == 1 || mandos().JOY_HIT[B_Y] == 1)) abrePausa();
}

bool Marcadores::tocaBoton(const engine::TouchEvent& e, engine::Image* boton) {
    using Ph = engine::TouchEvent::Phase;
    switch (e.phase) {
    case Ph::Began:
        // The agenda button acts as soon as it is touched, while the pause button only swells here
        // and acts on release.
        if (gfxMenu->isVisible && boton == btnAgenda) {
            pasaLibro();
        } else if (!gfxMenu->isVisible) {
            boton->setScale(1.125);
        }
        return true;
    case Ph::Moved:
        // Each button returns to its own resting scale, 0.9 for the agenda and 1 for pause.
        boton->setScale(boton == btnAgenda ? kEscalaAgenda : 1);
        return true;
    case Ph::Ended:
        boton->setScale(boton == btnAgenda ? kEscalaAgenda : 1);
        // Visibility is checked again at release, since the display may have been hidden while the
        // finger was down.
        if (gfxJuego->isVisible && boton == btnPausa) abrePausa();
        return true;
    case Ph::Cancelled:
        return true;
    }
    return false;
}

} // namespace bolimo
