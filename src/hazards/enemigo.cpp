/*
 * Runs the frame shared by the hazards: the record is copied into fields at creation, and each
 * unpaused update then takes either the armed or the spent path. The armed path calls the kind's
 * trigger, the pass test and the contact rule, whose outcomes clear `estado` and set the speed
 * that the spent motions use from the next frame. Sounds, score and the ninja's death go out
 * through small helpers that tolerate an absent sound manager, scoreboard or ninja. Hit tests,
 * spent motions and picture loading are also here for kinds to call or override.
 */
#include "hazards/enemigo.hpp"

#include "hazards/fx_muerte_enemigo.hpp"
#include "hud/marcadores.hpp"
#include "hud/sonido.hpp"
#include "level/level_data.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bolimo {

namespace {
constexpr double kGrado = std::numbers::pi / 180;
// The ninja has passed a hazard once its x is this far beyond the hazard's.
constexpr double kPaso = 45;
} // namespace

Enemigo::Enemigo(const Placement& p, const Ficha& f, const Contexto& c)
    : ObjetoCapa(this), ctx(c), scroll(c.capa), pj(c.pj), ficha(&f), nombre_(p.nombre) {
    tipo = p.tipo;
    x = inix = p.x;
    y = iniy = p.y;
    z = p.z;
    xScale = p.tamx;
    yScale = p.tamy;
    rotation = p.ang;
    alpha = p.alfa;
    // Comes last because a scaled box is worked out from the xScale and yScale set above.
    deFicha(f);
}

Enemigo::Enemigo(double x0, double y0, double z0, const Ficha& f, const Contexto& c)
    : ObjetoCapa(this), ctx(c), scroll(c.capa), pj(c.pj), ficha(&f) {
    x = inix = x0;
    y = iniy = y0;
    z = z0;
    deFicha(f);
}

void Enemigo::deFicha(const Ficha& f) {
    isVisible = f.visible;
    W = f.caja.W;
    H = f.caja.H;
    if (f.caja.escalada) {
        W *= yScale;
        H *= xScale;
    }
    // The record's number is cast straight to the enum, so the order of its values matters: 0
    // centred, 1 one width on, 2 two widths on.
    desplazada = static_cast<Desplazada>(f.caja.desplazada);
    bajada = f.caja.bajada;
    bajoRasando = f.caja.bajoRasando;
    score = f.score;
    premiaPaso = f.paso.premia;
    const std::string& m = f.gastado.movimiento;
    // A name that matches none of the three gives Ninguno, and the spent hazard then gets no
    // motion from the default gastado().
    movimiento = m == "despide"    ? Movimiento::Despide
                 : m == "vuelca"   ? Movimiento::Vuelca
                 : m == "balancea" ? Movimiento::Balancea
                                   : Movimiento::Ninguno;
    giro = f.gastado.giro;
    desvanece = f.gastado.desvanece;
    parpadea = f.gastado.parpadea;
}

namespace {
// A kind of its record alone.
class PorFicha final : public Enemigo {
  public:
    PorFicha(const Placement& p, const Ficha& f, const Contexto& c) : Enemigo(p, f, c) { dibuja(); }
};
} // namespace

Enemigo* Enemigo::creaPorFicha(const Placement& p, const Ficha& f, const Contexto& ctx) {
    return inserta<PorFicha>(ctx, p, f, ctx);
}

void Enemigo::registra() {
    ctx.rt->onFrame([this] { actualiza(); }, this);
}

void Enemigo::alEliminar() {
    if (ani_) ani_->elimina(); // kept until the group is freed: kinds may still read it
    spr_sheet.sheet.reset();
}

// ---------------------------------------------------------------- the frame

void Enemigo::actualiza() {
    // Removed, and called by a kind's own step: do nothing more.
    if (eliminado() || isRemoved()) return;
    // A pause also holds back siempre() and the spent motion, not only the armed part.
    if (ctx.PAUSA()) return;
    siempre();
    // Read once a frame: a hazard spent inside armado() makes its first spent move on the next
    // update.
    if (estado)
        armado();
    else
        gastado();
}

void Enemigo::armado() {
    isVisible = true;
    acciona();
    // For a hazard at x 100 the ninja must be beyond 145; exactly 145 is not yet a pass. `pasado`
    // keeps a kind whose alPasar() leaves it armed from being rewarded again.
    if (premiaPaso && !pasado && pj && pj->x > x + kPaso) {
        pasado = true;
        alPasar();
    }
    if (choca()) alChocar();
}

void Enemigo::alPasar() {
    puntua(score, y + ficha->paso.y);
    estado = false;
    // A spent frame of 0 in the record means that the current picture stays.
    if (ficha->frameGastado > 0) muestraFrame(ficha->frameGastado);
    suenaFicha("pasa");
}

void Enemigo::alChocar() {
    const Ficha& f = *ficha;
    // A charge makes both embiste() and golpea() true, so the record's rule has to tell the two
    // apart.
    switch (f.contactoPara(embiste(), golpea(), rasa())) {
    case Contacto::mata:
        suenaFicha("mata");
        estado = false;
        if (f.frameGastado > 0) muestraFrame(f.frameGastado);
        mata(f.causa);
        vx = f.cae.vx;
        vy = f.cae.vy;
        break;
    case Contacto::derriba:
        suenaFicha("derriba");
        estado = false;
        if (f.frameGastado > 0) muestraFrame(f.frameGastado);
        // derriba() pays the score itself, so this case makes no puntua() call of its own.
        derriba(f.derriba.vx, f.derriba.vy, f.derriba.efecto, f.derriba.secuencia);
        break;
    case Contacto::puntua:
        suenaFicha("puntua");
        estado = false;
        if (f.frameGastado > 0) muestraFrame(f.frameGastado);
        puntua(score, y + f.paso.y);
        break;
    case Contacto::resbala:
        estado = false;
        if (pj) pj->resbala(f.extra.value("resbala", 0));
        suenaFicha("resbala");
        break;
    // These outcomes leave the hazard armed, so the contact is judged again on the next frame if
    // the boxes still meet.
    case Contacto::pasa:
    case Contacto::nada:
    case Contacto::coge: // taking is the pickups' own
        break;
    }
}

void Enemigo::gastado() {
    switch (movimiento) {
    case Movimiento::Despide:
        despide();
        break;
    case Movimiento::Vuelca:
        vuelca();
        break;
    case Movimiento::Balancea:
        balancea();
        break;
    case Movimiento::Ninguno:
        break;
    }
}

// ---------------------------------------------------------------- hit test

bool Enemigo::chocaCaja(double x1, double x2, double y1, double y2, bool bajo) const {
    if (!pj) return false;
    const Jugador::CajaPj c = pj->caja();
    const double px = c.x, py = c.y;
    // With py 300 and alto 80 the top is 220 standing and 260 sliding, so a box whose lower edge
    // is at 250 misses only the sliding ninja.
    const double arriba = (bajo && pj->rasando()) ? py - c.alto * 0.5 : py - c.alto;
    return x1 < px + c.ancho && px - c.ancho < x2 && y1 < py + c.tobillo && arriba < y2;
}

bool Enemigo::choca() const {
    // Both halves must be 0 to switch the test off; a box with W 0 and H 10 still counts as a
    // vertical line.
    if (W <= 0 && H <= 0) return false;
    double x1 = x - W, x2 = x + W;
    // A shifted box is one W wide, not two: with x 100 and W 20 it spans 120 to 140 here, and 140
    // to 160 in the next case.
    if (desplazada == Desplazada::UnAncho)
        x1 = x + W, x2 = x + 2 * W;
    else if (desplazada == Desplazada::DosAnchos)
        x1 = x + 2 * W, x2 = x + 3 * W;
    return chocaCaja(x1, x2, y - H + bajada, y + H + bajada, bajoRasando);
}

// ---------------------------------------------------------------- spent motions

void Enemigo::despide() {
    x += vx;
    y += vy;
    // Gravity is added after the move: a start of vy -5 rises 5, 4, 3, 2 and 1, 15 units in all,
    // before falling.
    vy += 1;
    rotation += giro;
    if (parpadea) isVisible = !isVisible;
    // The clamp keeps opacity from going below 0; at the default 0.05 a full fade takes about 20
    // frames.
    if (alpha > 0) alpha = std::max(0.0, alpha - desvanece);
}

void Enemigo::vuelca() {
    x += vx;
    // The fall ends on the first step that goes below iniy: from vy -2 the offsets are -2, -3, -3,
    // -2, 0, 3, and y then stays 3 units under its start.
    if (y <= iniy) y += vy;
    vy += 1;
    // A start of vx 5 slides 5 + 4 + 3 + 2 + 1 = 15 units and turns five times by `giro`, then
    // rests.
    if (vx > 0) {
        vx -= 1;
        rotation += giro;
    }
}

void Enemigo::balancea() {
    angulo += pasoAngulo;
    const double s = std::sin(angulo * kGrado);
    // Set from inix rather than added to x, so rounding does not build up, but a step that
    // siempre() adds to x is lost. With amplitud 40 at 90 degrees, x is inix + 40 and rotation is
    // -4.
    x = inix + s * amplitud;
    rotation = -s * amplitud * 0.1;
}

void Enemigo::bambolea() {
    // The angle comes from the shared ANG, so objects that wobble do so in step, between -5 and 5
    // degrees.
    rotation = std::cos(ctx.ANG() * 5 * kGrado) * 5;
}

// ---------------------------------------------------------------- outcomes

bool Enemigo::golpea() const {
    // A charge counts as a strike, so a kind that treats them differently must ask embiste()
    // first.
    return pj && (pj->atacando() || pj->embistiendo());
}
bool Enemigo::embiste() const {
    return pj && pj->embistiendo();
}
bool Enemigo::rasa() const {
    return pj && pj->rasando();
}
bool Enemigo::pjMuriendo() const {
    return pj && pj->muriendo();
}

void Enemigo::mata(const std::string& causa) {
    // Leaves `estado` alone: a kind that stays armed gets here again on each frame of contact.
    if (pj) pj->muere(causa);
}

void Enemigo::derriba(double vx0, double vy0, bool conEfecto, const std::string& secuencia) {
    estado = false;
    if (ani && !secuencia.empty()) ani->sequence(secuencia);
    // Placed where the hazard was struck, before the knock-away moves it.
    if (conEfecto) FX_muerteEnemigo::create(x, y, z, ctx);
    vx = vx0;
    vy = vy0;
    puntua(score, y, embiste());
}

double Enemigo::xPantalla() const {
    // For example, x 500 in a layer at -300 with SW2 240 gives 440.
    return x + (scroll ? scroll->x : 0) + ctx.SW2();
}

void Enemigo::puntua(int puntos, double yPopup, bool flash) {
    if (puntos != 0 && ctx.marcadores) ctx.marcadores->puntua(puntos, xPantalla(), yPopup, flash);
}

void Enemigo::suena(const std::string& clave) {
    if (ctx.sonido) ctx.sonido->play(clave);
}

void Enemigo::suena(const std::string& clave, int indice) {
    if (ctx.sonido) ctx.sonido->play(clave, indice);
}

void Enemigo::grito(int desde, int hasta) {
    if (ctx.sonido) ctx.sonido->playGrito(desde, hasta);
}

void Enemigo::espadaAlAzar() {
    // Drawn even with no sound manager, so a run does not depend on the sound setting.
    const int k = ctx.azar->range(2);
    suena("snd_espada", k);
}

void Enemigo::suenaFicha(const std::string& momento) {
    for (const SonidoFicha& s : ficha->sonido(momento)) {
        switch (s.forma) {
        case SonidoFicha::Forma::Clave:
            suena(s.clave);
            break;
        case SonidoFicha::Forma::Entrada:
            suena(s.clave, s.indice);
            break;
        case SonidoFicha::Forma::Grito:
            grito(s.desde, s.hasta);
            break;
        case SonidoFicha::Forma::EspadaAlAzar:
            espadaAlAzar();
            break;
        }
    }
}

// ---------------------------------------------------------------- display

engine::Image* Enemigo::dibuja() {
    const Ficha::Dibujo& d = ficha->dibujo;
    // An empty sheet name selects the single picture. "$nombre" stands for the placement's name,
    // which thrown objects do not have.
    if (d.hoja.empty()) return cargaImagen(d.imagen == "$nombre" ? nombre_ : d.imagen, d.w, d.h);
    cargaHoja(d.hoja == "$nombre" ? nombre_ : d.hoja, d.frames, d.secuencia, d.w > 0 ? d.w : 128,
              d.h > 0 ? d.h : 128);
    return nullptr;
}

void Enemigo::cargaHoja(const std::string& modulo, int n, const std::string& secuencia, int fw, int fh) {
    CartaRodaje carta;
    if (!secuencia.empty()) carta = getCartaRodaje(modulo);
    // The sheet data needs a real count, so an n of 0 falls back to the table's highest frame, and
    // to at least 1; the sprite below still receives n itself.
    const int respaldo = n > 0 ? n : std::max(1, carta.maxFrame());
    spr_sheet = getSpriteSheetData(modulo, respaldo, fw, fh);
    spr = add<engine::Sprite>(spr_sheet.sheet, n);
    spr->setReferencePoint(engine::RefPoint::Center);
    spr->x = 0;
    spr->y = 0;
    if (!secuencia.empty()) {
        // The table is moved into the player, so its highest frame has to be read before this.
        ani_ = std::make_unique<SpriteAnimation>(std::move(carta), spr);
        ani = ani_.get();
        ani->sequence(secuencia);
    }
}

engine::Image* Enemigo::cargaImagen(const std::string& nombre, double w, double h) {
    const std::string ruta = RUTA_IMG + nombre + ".png";
    // Both sizes must be above 0; if either is not, the picture is made from its path alone.
    auto* img = (w > 0 && h > 0) ? add<engine::Image>(ruta, w, h) : add<engine::Image>(ruta);
    img->setReferencePoint(engine::RefPoint::Center);
    img->x = 0;
    img->y = 0;
    return img;
}

void Enemigo::muestraFrame(int k) {
    if (spr) spr->setFrame(k);
}

} // namespace bolimo
