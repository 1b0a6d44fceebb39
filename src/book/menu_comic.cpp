/*
 * Shows an open book of two facing pages and turns its sheets frame by frame. Touch events and
 * controller presses choose a direction and a target x for the sheet's moving edge; the frame
 * handler then eases the edge towards it and derives fold, clipping and shading from its position.
 * Three states drive this: at rest (ps_liberada), held by the finger (neither flag set) and
 * running on its own (ps_soltada). When the edge reaches the far side, the incoming spread becomes
 * the current one and its actions are built. Jumps swap the spread without animation, and starting
 * a level takes pictures, actions and handlers down until recargaComic restores them.
 */
#include "book/menu_comic.hpp"

#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "hud/marcadores.hpp"
#include "hud/sonido.hpp"
#include "shell/comic.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace bolimo {
namespace {

// The shading strips share this height: 4 high times a yScale of 200 gives 800. Both are centred
// with (SH - 800) / 2, so changing one without the other makes shading and clipping differ in
// height.
constexpr double kAlturaMascara = 4 * 200; // the mask picture, stretched 200 times down
// With the target at 0, an edge at 960 goes to 576 and then to 345.6. The step is per frame, not
// per second, so the speed of a turn depends on the frame rate.
constexpr double kSuavizado = 2.5;         // a turning page moves 1/2.5 of the way each frame
constexpr double kMueveDedo = 20;          // a touch that moves more than this is a drag
constexpr double kRecorrido = 100;         // finger travel that completes a released turn
constexpr const char* kMusica = "music_menu.mp3";

void suenaLibro() {
    if (sesion().SOUND) sesion().SOUND->play(sesion().SOUND->snd_libro);
}

// Counts the object itself plus all its descendants. A null pointer fails the cast and still
// counts as 1.
int cuentaObjetos(const engine::DisplayObject* o) {
    int n = 1;
    if (auto* g = dynamic_cast<const engine::Group*>(o))
        for (int i = 0; i < g->numChildren(); ++i)
            n += cuentaObjetos(g->child(i));
    return n;
}

// Width of the band the mask picture lets through: its light columns on the first row.
double banda(const engine::Texture& t) {
    SDL_Surface* s = t.surface();
    // Without a usable picture the band is one page wide, 480.
    if (!s || t.isPlaceholder()) return MenuComic::ANCHO_PAGINA;
    int claras = 0;
    SDL_LockSurface(s);
    for (int x = 0; x < s->w; ++x) {
        Uint32 px = 0;
        const auto* fila = static_cast<const Uint8*>(s->pixels);
        // Copies at most 4 bytes into a px cleared to 0, so formats with fewer bytes per pixel
        // don't pick up part of the next pixel.
        std::memcpy(&px, fila + x * s->format->BytesPerPixel, std::min<int>(4, s->format->BytesPerPixel));
        Uint8 r, g, b;
        SDL_GetRGB(px, s->format, &r, &g, &b);
        // A column is light when its channels average above 127: grey 128 sums to 384 and counts,
        // grey 127 sums to 381 and does not.
        if (r + g + b > 3 * 127) ++claras;
    }
    SDL_UnlockSurface(s);
    // A band narrower than a page would cut off part of the incoming picture next to the fold, so
    // the measured width is raised to 480.
    if (claras < MenuComic::ANCHO_PAGINA) {
        engine::logWarn("book: the mask " + t.name() + " lets only " + std::to_string(claras) +
                        " columns through; a page-wide band is needed, using " +
                        std::to_string(static_cast<int>(MenuComic::ANCHO_PAGINA)));
        return MenuComic::ANCHO_PAGINA;
    }
    return claras;
}

} // namespace

// libro and the bar must exist before the closing recargaComic call, which puts the pages into
// libro and shows the bar. liberado_ starts true, so that call skips its teardown branch.
MenuComic::MenuComic(std::string prefijo) : fx(std::move(prefijo)) {
    auto& r = engine::rt();
    // 1.
    libro = (sesion().CAPA0 ? *sesion().CAPA0 : r.stage()).add<engine::Group>();
    libro->tag = "menuComic";
    libro->alpha = 0;
    r.tween(libro, engine::TweenTo{.alpha = 1.0}, {.time = 1000});
    // 2.
    pagina = 1;
    ps_liberada = true;
    muevePagina = false;
    moverDerecha = moverIzquierda = false;
    // Without OUYA, barra and both texts stay null, which is why the other methods test them
    // before use.
    if (sesion().OUYA) {
        barra = (sesion().CAPA1 ? *sesion().CAPA1 : r.stage()).add<engine::Group>();
        barra->tag = "barraAyuda";
        auto* fondo = barra->add<engine::Rect>(sesion().SW, 50, engine::Color{0, 0, 0, 255});
        fondo->alpha = 0.7;
        fondo->x = sesion().SW2;
        fondo->y = sesion().SH - 80;
        const double talla = 35 * sesion().FUENTEESCALA;
        txtPasarPagina = barra->add<engine::Text>(sesion().TEXTOS ? sesion().TEXTOS->pasarPagina : "",
                                                  sesion().FUENTE1, talla);
        txtPasarPagina->y = sesion().SH - 80;
        txtMoverMenu = barra->add<engine::Text>(sesion().TEXTOS ? sesion().TEXTOS->moverMenu : "",
                                                sesion().FUENTE1, talla);
        txtMoverMenu->setReferencePoint(engine::RefPoint::CenterLeft);
        txtMoverMenu->x = 20;
        txtMoverMenu->y = sesion().SH - 80;
        barra->isVisible = false;
    }
    r.addTraceField("page", [this] {
        // Traces null instead of a page number while the book is released for a level.
        return liberado_ ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(pagina);
    });
    // 3.
    recargaComic(false);
}

MenuComic::~MenuComic() {
    // Everything below goes through the runtime, so nothing is undone once that is gone.
    if (!engine::Runtime::exists()) return;
    auto& r = engine::rt();
    // The trace callback captures this and must be unregistered before the object dies; the same
    // goes for the handlers that escucha(false) removes.
    r.removeTraceField("page");
    escucha(false);
    liberaAcciones();
    if (libro && !libro->isRemoved()) libro->removeSelf();
    if (barra && !barra->isRemoved()) barra->removeSelf();
}

// ---------------------------------------------------------------- pages

ComicPage* MenuComic::paginaN(int i) const {
    // Page numbers start at 1 and index the table directly, so element 0 is never handed out.
    // Callers take null to mean that there is no such page.
    if (!sesion().COMIC || i < 1 || i > sesion().COMIC->numPaginas()) return nullptr;
    return &sesion().COMIC->pagina[static_cast<size_t>(i)];
}

int MenuComic::numPaginas() const {
    // A count of 0 makes the range tests in the turns and jumps fail, so without a COMIC the book
    // stays where it is.
    return sesion().COMIC ? sesion().COMIC->numPaginas() : 0;
}

engine::Image* MenuComic::creaPagina(int i, engine::Group& dentro) {
    const ComicPage* p = paginaN(i);
    // A locked page uses the file whose name has a "p" in front. A number outside the table falls
    // back to its own name, so 7 gives "pagina7".
    const std::string nombre = p ? (p->lock ? "p" : "") + p->img : "pagina" + std::to_string(i);
    auto* img = dentro.add<engine::Image>(engine::loadTexture(RUTA_IMG + nombre, 480, 640));
    img->setContentSize(ANCHO_PAGINA, sesion().SH);
    // With this reference point x is the page's left edge. The backward turn changes it to the
    // right edge after creation.
    img->setReferencePoint(engine::RefPoint::TopLeft);
    img->tag = nombre;
    return img;
}

void MenuComic::cargaPaginasActuales() {
    engine::logInfo("carga paginas actuales");
    liberaPaginasActuales();
    pai = creaPagina(pagina, *libro);
    pai->x = 0;
    // The left page goes to the back and the right one to index 1, because completaPasada creates
    // them while the mask groups already exist and they have to lie beneath those.
    pai->toBack();
    pad = creaPagina(pagina + 1, *libro);
    pad->x = ANCHO_PAGINA;
    libro->adopt(pad, 1);
}

void MenuComic::liberaPaginasActuales() {
    if (pai) pai->removeSelf();
    if (pad) pad->removeSelf();
    pai = pad = nullptr;
}

// With t the turn goes forward to spread t; without it ps_posicion picks the next or previous
// spread, so callers set that flag first. Afterwards psi and psd hold the incoming left and right
// pages, fully clipped until mueve moves the fold.
void MenuComic::cargaPaginasSiguientes(std::optional<int> t) {
    if (!mascaraI) cargaFXs();
    if (t || ps_posicion) {
        // From spread 3 the destination is 5: page 5 is the moving sheet, starting at x 960 just
        // outside the book, and page 6 waits in its final place at 480.
        const int destino = t ? *t : pagina + 2;
        psd = creaPagina(destino + 1, *mascaraD);
        psd->x = ANCHO_PAGINA;
        psi = creaPagina(destino, *mascaraI);
        psi->x = ANCHO_LIBRO;
        // The revealed page below the moving sheet.
        mascaraD->toFront();
        mascaraI->toFront();
        muestraTiras(true);
        if (!t)
            for (auto* s : {b1d, b2d, s1d, s2d})
                s->xScale = 0.001;
        colocaMascaras(ANCHO_LIBRO);
    } else {
        // Backward from spread 5, page 3 waits in place with its right edge at 480, while page 4
        // is the moving sheet with its right edge starting at 0. The stacking order is therefore
        // the reverse of the forward one, with mascaraD in front.
        psi = creaPagina(pagina - 2, *mascaraI);
        psi->setReferencePoint(engine::RefPoint::TopRight);
        psi->x = ANCHO_PAGINA;
        psd = creaPagina(pagina - 1, *mascaraD);
        psd->setReferencePoint(engine::RefPoint::TopRight);
        psd->x = 0;
        mascaraI->toFront();
        mascaraD->toFront();
        muestraTiras(false);
        for (auto* s : {b1i, b2i, s1i, s2i})
            s->xScale = 0.001;
        colocaMascaras(0);
    }
}

// Drops the incoming pictures but keeps the masks and strips, so the next turn can reuse them.
void MenuComic::liberaPaginasSiguientes() {
    engine::logInfo("Liberando paginas siguientes");
    if (psi) psi->removeSelf();
    if (psd) psd->removeSelf();
    psi = psd = nullptr;
    ocultaTiras();
}

// The mask lets a band through; its right edge sits on the fold for the picture left of the
// fold and its left edge for the one right of it.
void MenuComic::colocaMascaras(double x) {
    const double y = (sesion().SH - kAlturaMascara) / 2;
    // With the fold at 720 and a band of 480, the left mask shows 240 to 720 and the right one 720
    // to 1200. The two meet at the fold and never overlap.
    if (mascaraI) mascaraI->setClip(x - bandaMascara, y, bandaMascara, kAlturaMascara);
    if (mascaraD) mascaraD->setClip(x, y, bandaMascara, kAlturaMascara);
}

double MenuComic::pliegue() const {
    if (ps_posicion) {
        const double X = psi ? psi->x : ANCHO_LIBRO;
        // Must agree with the fold computed in mueve. An edge at 480 puts the forward fold at 960
        // - 240 = 720; in a backward turn the same edge gives 240.
        return ANCHO_LIBRO - (ANCHO_LIBRO - X) / 2;
    }
    return (psd ? psd->x : 0) / 2;
}

void MenuComic::cargaFXs() {
    // Clears the previous set first, so calling this again does not leave a second set of masks
    // and strips in libro.
    liberaFXs();
    mask_ = engine::loadTexture(RUTA_IMG + fx + "mask.png", 488, 4);
    bandaMascara = banda(*mask_);
    mascaraI = libro->add<engine::Group>();
    mascaraI->tag = "mascaraI";
    mascaraD = libro->add<engine::Group>();
    mascaraD->tag = "mascaraD";
    auto tira = [this](const char* nombre, engine::RefPoint ref) {
        auto* s = libro->add<engine::Image>(engine::loadTexture(RUTA_IMG + fx + nombre + ".png", 240, 4));
        s->setContentSize(240, 4);
        s->setReferencePoint(ref);
        s->yScale = 200;
        s->y = (sesion().SH - kAlturaMascara) / 2;
        s->isVisible = false;
        s->tag = fx + nombre;
        return s;
    };
    using R = engine::RefPoint;
    // The reference point decides which way a strip widens from its x: TopRight to the left,
    // TopLeft to the right. Each backward strip mirrors its forward counterpart.
    b1d = tira("b1d", R::TopRight);
    b2d = tira("b2d", R::TopLeft);
    s1d = tira("s1d", R::TopLeft);
    s2d = tira("s2d", R::TopRight);
    b1i = tira("b1i", R::TopLeft);
    b2i = tira("b2i", R::TopRight);
    s1i = tira("s1i", R::TopRight);
    s2i = tira("s2i", R::TopLeft);
}

void MenuComic::liberaFXs() {
    // The incoming pages are children of the masks, so they are removed and their pointers cleared
    // before the masks go.
    liberaPaginasSiguientes();
    // Goes through the addresses of the members so that the members themselves become null, which
    // ocultaTiras relies on.
    for (engine::Image** s : {&b1d, &b2d, &s1d, &s2d, &b1i, &b2i, &s1i, &s2i}) {
        if (*s) (*s)->removeSelf();
        *s = nullptr;
    }
    if (mascaraI) mascaraI->removeSelf();
    if (mascaraD) mascaraD->removeSelf();
    mascaraI = mascaraD = nullptr;
    mask_.reset();
}

void MenuComic::ocultaTiras() {
    for (engine::Image* s : {b1d, b2d, s1d, s2d, b1i, b2i, s1i, s2i})
        if (s) s->isVisible = false;
}

void MenuComic::muestraTiras(bool adelante) {
    ocultaTiras();
    // The strips are used without a null test, so cargaFXs must have run; cargaPaginasSiguientes
    // sees to that.
    const auto tiras = adelante ? std::array{b1d, b2d, s1d, s2d} : std::array{b1i, b2i, s1i, s2i};
    for (engine::Image* s : tiras) {
        s->isVisible = true;
        // Undoes the fading that mueve applied in the second half of an earlier turn.
        s->alpha = 1;
        s->toFront();
    }
}

// ---------------------------------------------------------------- actions

void MenuComic::cargaAcciones() {
    if (liberado_) return;
    engine::logInfo("Cargando acciones...");
    // Repeated calls replace the actions of the spread instead of stacking a second pair on top.
    liberaAcciones();
    accionesOcultas_ = false;
    if (ComicPage* p = paginaN(pagina); p && !p->lock && !p->script.empty()) {
        paiacc = creaAccion(*p);
        if (paiacc) engine::logInfo("...de pagina izquierda");
    }
    if (ComicPage* p = paginaN(pagina + 1); p && !p->lock && !p->script.empty()) {
        padacc = creaAccion(*p);
        if (padacc) engine::logInfo("...de pagina derecha");
    }
}

void MenuComic::liberaAcciones() {
    if (paiacc) paiacc->elimina();
    if (padacc) padacc->elimina();
    paiacc = padacc = nullptr;
}

// The actions stay alive while faded, so a sheet that falls back can show them again through
// fadeInAcciones.
void MenuComic::fadeOutAcciones() {
    if (paiacc) paiacc->fadeOut();
    if (padacc) padacc->fadeOut();
}

void MenuComic::fadeInAcciones() {
    accionesOcultas_ = false;
    if (paiacc) paiacc->fadeIn();
    if (padacc) padacc->fadeIn();
}

// ---------------------------------------------------------------- listening

void MenuComic::escucha(bool si) {
    auto& r = engine::rt();
    if (si) {
        // The handles double as "already registered" marks, so escucha(true) can be called
        // repeatedly without a second handler being added.
        if (!frame_) frame_ = r.onFrame([this] { porFrame(); });
        if (!touch_ && !pausado_)
            touch_ = r.onTouch([this](const engine::TouchEvent& e) { return toque(e); });
    } else {
        r.remove(frame_);
        r.remove(touch_);
        frame_ = {};
        touch_ = {};
    }
}

void MenuComic::pausa(bool parar) {
    // A pause removes the touch handler but keeps the frame handler, so a turn already running on
    // its own still finishes. porFrame reads this flag to ignore the controller meanwhile.
    pausado_ = parar;
    if (!engine::Runtime::exists()) return;
    if (parar) {
        engine::rt().remove(touch_);
        touch_ = {};
    } else if (!liberado_) {
        escucha(true);
    }
}

// ---------------------------------------------------------------- the drag

bool MenuComic::toque(const engine::TouchEvent& e) {
    using Ph = engine::TouchEvent::Phase;
    const int n = numPaginas();
    switch (e.phase) {
    case Ph::Began:
        // 1.
        if (e.y > BANDA_SUPERIOR) {
            posicionInicialDedo = e.x;
            if (sesion().MARCADORES) sesion().MARCADORES->desactivaGfxMenu();
        }
        return true;
    case Ph::Moved:
        if (ps_liberada) {
            // 2a.
            if (std::abs(e.x - posicionInicialDedo) > kMueveDedo && !muevePagina) {
                muevePagina = true;
                accionesOcultas_ = true;
                fadeOutAcciones();
            }
            // 2b.
            if (e.y > BANDA_SUPERIOR && muevePagina) {
                // Updated on each move until a page is grabbed, so it ends up holding the x of the
                // grab, from which the release measures its travel.
                desplazamiento = e.x;
                // The right-hand grab zone lies between 530 and 950, the left-hand one between 10
                // and 430. The next spread must exist in full: with 10 pages, spread 7 can turn to
                // 9, but 9 cannot go on.
                if (e.x > ANCHO_PAGINA + 50 && e.x < ANCHO_LIBRO - 10 && pagina <= n - 2) {
                    suenaLibro();
                    // Has to be set before cargaPaginasSiguientes, which reads it to choose the
                    // direction.
                    ps_posicion = true;
                    ps_destx = e.x;
                    ps_liberada = false;
                    ps_soltada = false;
                    liberaPaginasSiguientes();
                    cargaPaginasSiguientes(std::nullopt);
                    paginaDestino = pagina + 2;
                    engine::logInfo("cogida derecha");
                } else if (e.x > 10 && e.x < ANCHO_PAGINA - 50 && pagina >= 3) {
                    suenaLibro();
                    ps_posicion = false;
                    ps_destx = e.x;
                    ps_liberada = false;
                    ps_soltada = false;
                    liberaPaginasSiguientes();
                    cargaPaginasSiguientes(std::nullopt);
                    paginaDestino = pagina - 2;
                    engine::logInfo("cogida izquierda");
                }
            }
        } else if (!ps_soltada) {
            // 3. The moving edge follows the finger.
            ps_destx = e.x;
        }
        return true;
    case Ph::Ended:
    case Ph::Cancelled:
        // 4.
        if (sesion().MARCADORES) sesion().MARCADORES->activaGfxMenu();
        muevePagina = false;
        // Lifting the finger decides a turn just once; one that already runs on its own keeps its
        // target.
        if (!ps_liberada && !ps_soltada) {
            suenaLibro();
            ps_soltada = true;
            // Positive when the finger moved left. A forward sheet grabbed at 800 and let go at
            // 650 travelled 150, more than 100, so it goes on to 0; let go at 750 it returns to
            // 960. A cancelled touch returns the sheet whatever the distance.
            const double d = desplazamiento - ps_destx;
            const bool pasa = e.phase == Ph::Ended && (ps_posicion ? d > kRecorrido : d < -kRecorrido);
            if (ps_posicion)
                ps_destx = pasa ? 0 : ANCHO_LIBRO;
            else
                ps_destx = pasa ? ANCHO_LIBRO : 0;
            engine::logInfo(pasa ? "pasando pagina" : "restaurando pagina");
        } else if (ps_liberada && accionesOcultas_) {
            // A drag that never grabbed a page gives the actions back when the finger lifts.
            fadeInAcciones();
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- every frame

void MenuComic::porFrame() {
    // A panel opened by touch does not hold the controller (JOY_PANEL), but while it is open
    // the book neither turns under it nor gives the controller back before the panel does.
    const bool mando = !mandos().JOY_PANEL && !pausado_;
    // Runs before mueve, so a turn started with the controller already moves in this frame.
    if (mando) respuesta();
    if (!ps_liberada) mueve();
    if (barra) ponBarra();
    // respuesta clears JOY_ACTIVO on a LEFT or RIGHT press. If that press started no turn, the
    // flag is set again here in the same frame.
    if (mando && ps_liberada) mandos().JOY_ACTIVO = true;
}

void MenuComic::respuesta() {
    // 1.
    moverDerecha = moverIzquierda = false;
    if (mandos().JOY_HIT[B_RIGHT] == 1) {
        moverDerecha = true;
        mandos().JOY_ACTIVO = false;
    } else if (mandos().JOY_HIT[B_LEFT] == 1) {
        moverIzquierda = true;
        mandos().JOY_ACTIVO = false;
    }
    // 2.
    if (moverDerecha && ps_liberada && pagina <= numPaginas() - 2) {
        muevePagina = true;
        fadeOutAcciones();
        // pasaPagina plays the sound and sets the turn's state itself, so this branch does
        // neither.
        pasaPagina(pagina + 2);
    }
    // 3.
    if (moverIzquierda && ps_liberada && pagina >= 3) {
        muevePagina = true;
        fadeOutAcciones();
        suenaLibro();
        // The backward turn is set up by hand because pasaPagina turns forward. With ps_soltada
        // set from the start, finger moves leave its target alone.
        ps_posicion = false;
        ps_liberada = false;
        ps_soltada = true;
        liberaPaginasSiguientes();
        cargaPaginasSiguientes(std::nullopt);
        ps_destx = ANCHO_LIBRO;
        paginaDestino = pagina - 2;
    }
}

void MenuComic::mueve() {
    if (!psi || !psd) return;
    double borde;
    if (ps_posicion) {
        double X = psi->x;
        X += (ps_destx - X) / kSuavizado;
        // Easing alone only creeps towards the target, and the rest test below compares for
        // equality. From 4 units away the gap shrinks to 2.4, then 1.44, and the edge snaps. A
        // sheet under the finger is not snapped.
        if (ps_soltada && std::abs(X - ps_destx) < 2) X = ps_destx;
        psi->x = X;
        const double f = (ANCHO_LIBRO - X) / 2;
        const double pl = ANCHO_LIBRO - f;
        colocaMascaras(pl);
        // The strips are 240 wide, half a page, so at X = 480 the scale is about 1 and a strip
        // spans the 240 between edge and fold at 720. The added 1 keeps the scale above zero when
        // X is 960.
        const double w = (ANCHO_LIBRO + 1 - X) / ANCHO_PAGINA;
        b1d->x = pl, b1d->xScale = w;
        b2d->x = X, b2d->xScale = w;
        s1d->x = pl, s1d->xScale = w;
        s2d->x = X, s2d->xScale = 2 * w;
        // Past the middle of the book the shading fades with the remaining distance: at X = 240
        // the alpha is 0.5. s2d is left out and keeps its full alpha.
        if (X < ANCHO_PAGINA)
            for (auto* s : {b1d, b2d, s1d})
                s->alpha = X / ANCHO_PAGINA;
        borde = X;
    } else {
        // Mirror of the forward case, with Y as the right edge of the incoming right page. At Y =
        // 480 the fold is at 240 and the scale is 1.
        double Y = psd->x;
        Y += (ps_destx - Y) / kSuavizado;
        if (ps_soltada && std::abs(Y - ps_destx) < 2) Y = ps_destx;
        psd->x = Y;
        const double pl = Y / 2;
        colocaMascaras(pl);
        const double w = Y / ANCHO_PAGINA;
        b1i->x = pl, b1i->xScale = w;
        b2i->x = Y, b2i->xScale = w;
        s1i->x = pl, s1i->xScale = w;
        s2i->x = Y, s2i->xScale = 2 * w;
        if (Y > ANCHO_PAGINA)
            for (auto* s : {b1i, b2i, s1i})
                s->alpha = (ANCHO_LIBRO + 1 - Y) / ANCHO_PAGINA;
        borde = Y;
    }
    // 1. A released page that reached its target is at rest.
    if (ps_soltada && borde == ps_destx) {
        // Reached by completed and returned sheets alike. For a returned one, the fade brings back
        // the actions of the spread that stayed.
        ps_liberada = true;
        muevePagina = false;
        fadeInAcciones();
    }
    // 2. The sheet reached the far edge: the turn is complete (under the finger too).
    if (ps_posicion ? borde < 1 : borde > ANCHO_LIBRO - 1) {
        // Sets ps_liberada itself, so a finger still down after completing a turn is back in the
        // state where it can grab another page.
        completaPasada();
    } else if (ps_liberada) {
        // Went back: the incoming pictures stay, clipped to nothing; the strips go.
        ocultaTiras();
    }
}

void MenuComic::completaPasada() {
    ps_liberada = true;
    muevePagina = false;
    liberaPaginasActuales();
    liberaAcciones();
    // Must come before the two load calls, which both work from pagina. The incoming pictures are
    // dropped only after the new spread has been created, while they are still there to be shared.
    pagina = paginaDestino;
    // The incoming pictures are decoded already: the new spread shares them.
    cargaPaginasActuales();
    liberaPaginasSiguientes();
    cargaAcciones();
    fadeInAcciones();
}

void MenuComic::ponBarra() {
    barra->toFront();
    if (pagina == 1) {
        txtMoverMenu->isVisible = true;
        // 300 right of the centre, but never past the screen's edge.
        txtPasarPagina->x = std::min(sesion().SW2 + 300, sesion().SW - 20 - txtPasarPagina->width() / 2);
    } else {
        txtMoverMenu->isVisible = false;
        txtPasarPagina->x = sesion().SW2;
    }
}

// ---------------------------------------------------------------- turns and jumps

void MenuComic::pasaPagina(int t) {
    // Both pages of the spread must exist: with 10 pages, 9 is accepted and 10 is refused. A
    // refusal returns before any turn state is touched.
    if (liberado_ || t < 1 || t + 1 > numPaginas()) {
        engine::logWarn("book: no spread starts at page " + std::to_string(t));
        return;
    }
    suenaLibro();
    ps_posicion = true;
    ps_liberada = false;
    ps_soltada = true;
    // Discards the pictures of a turn still in progress, so a new call replaces that turn.
    liberaPaginasSiguientes();
    cargaPaginasSiguientes(t);
    ps_destx = 0;
    paginaDestino = t;
}

void MenuComic::pasaPaginaActual(int t) {
    pasaPagina(t);
}

void MenuComic::pasaMenu(int p) {
    // A refused jump makes no sound.
    if (saltaA(p)) suenaLibro();
}

void MenuComic::ponPagina(int p) {
    saltaA(p);
}

bool MenuComic::saltaA(int p) {
    if (liberado_) return false;
    // Left pages have odd numbers, so even ones are refused as well as those without a right-hand
    // partner.
    if (p < 1 || p % 2 == 0 || p + 1 > numPaginas()) {
        engine::logWarn("book: no spread starts at page " + std::to_string(p));
        return false;
    }
    liberaPaginasSiguientes();
    liberaPaginasActuales();
    liberaAcciones();
    // Ends any turn in progress, whose pictures were dropped above; porFrame then no longer calls
    // mueve.
    ps_liberada = true;
    muevePagina = false;
    pagina = p;
    cargaPaginasActuales();
    cargaAcciones();
    return true;
}

void MenuComic::pasaMenu2(int p) {
    pasaMenu(p);
}

int MenuComic::paginaMasLejana() const {
    // A spread counts as reached when the store says so of its left page (an unlocked page;
    // the credits only once the last level has been completed).
    const int n = numPaginas();
    // Stops at the first spread not reached: with 1 and 3 reached and 5 not, the result is 3,
    // whatever comes later. With no COMIC the loop does not run and the result is 1.
    int recordada = 1;
    for (int p = 1; p + 1 <= n; p += 2) {
        if (!sesion().COMIC->alcanzada(p)) return recordada;
        recordada = p;
    }
    return recordada;
}

void MenuComic::busca(bool actual) {
    if (liberado_) return;
    if (!sesion().COMIC) return;
    const int destino = paginaMasLejana();
    // The old actions go before the turn starts; completaPasada builds those of the destination.
    liberaAcciones();
    // Always a turn, even onto the spread already shown, so the spread gets its actions.
    if (actual)
        pasaPaginaActual(destino);
    else
        pasaPagina(destino);
}

void MenuComic::buscaPaginaInicial() {
    busca(false);
}
void MenuComic::buscaPaginaActual() {
    busca(true);
}

// ---------------------------------------------------------------- levels

void MenuComic::liberaComic(ComicPage& p) {
    engine::logInfo("--> liberando comic :" + std::to_string(cuentaObjetos(libro)));
    liberaFXs();
    liberaPaginasActuales();
    liberaAcciones();
    // Keeps a pointer, not a copy, so the page must outlive its use through tablaPagina().
    tablaPagina_ = &p;
    nivelALiberar = p.sig;
    ps_liberada = true;
    muevePagina = false;
    engine::logInfo("--> comic liberado: " + std::to_string(cuentaObjetos(libro)));
    escucha(false);
    // From here on, turns, jumps, searches and cargaAcciones return early, and ending a pause does
    // not bring the handlers back. recargaComic clears the flag.
    liberado_ = true;
    if (barra) barra->isVisible = false;
}

void MenuComic::cambiaIdioma() {
    const double talla = 35 * sesion().FUENTEESCALA;
    if (txtPasarPagina && sesion().TEXTOS) {
        txtPasarPagina->setText(sesion().TEXTOS->pasarPagina);
        // The font is set along with the text, since FUENTE1 and its scale are read afresh from
        // the session.
        txtPasarPagina->setFont(sesion().FUENTE1, talla);
    }
    if (txtMoverMenu && sesion().TEXTOS) {
        txtMoverMenu->setText(sesion().TEXTOS->moverMenu);
        txtMoverMenu->setFont(sesion().FUENTE1, talla);
    }
    // The open spread's pictures (the cover has words in it), when no turn is under way.
    if (!liberado_ && ps_liberada && pai && pad) cargaPaginasActuales();
    // Released actions (a level, or a panel that took the book) come back in the new texts.
    if (!liberado_ && (paiacc || padacc)) cargaAcciones();
}

void MenuComic::recargaComic(bool desbloquea) {
    // Called on a live book (never in the game), start from nothing all the same.
    if (!liberado_) {
        liberaFXs();
        liberaPaginasActuales();
        liberaAcciones();
    }
    liberado_ = false;
    // 1.
    bool desbloqueada = false;
    // Unlocking comes before the pages are loaded, because creaPagina picks a different picture
    // for a locked page. If a page was unlocked, the turn that follows builds the actions once it
    // completes.
    if (desbloquea && sesion().COMIC) desbloqueada = sesion().COMIC->desbloqueaPagina(nivelALiberar);
    // 2.
    ps_liberada = true;
    muevePagina = false;
    cargaPaginasActuales();
    cargaFXs();
    // 3.
    if (desbloqueada)
        buscaPaginaActual();
    else
        cargaAcciones();
    // 4.
    if (sesion().MARCADORES) {
        sesion().MARCADORES->reinicia();
        sesion().MARCADORES->activaGfxMenu();
    }
    if (sesion().SOUND) sesion().SOUND->musicPlay(kMusica, 0.6);
    engine::logInfo("--> comic recargado: " + std::to_string(cuentaObjetos(libro)));
    // 5. Whoever paused the book before the level (the start panel) is gone by now.
    pausado_ = false;
    // pausado_ has to be false by now, otherwise escucha would register the frame handler but no
    // touch handler.
    escucha(true);
    if (barra) barra->isVisible = true;
}

} // namespace bolimo
