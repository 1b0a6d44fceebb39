/*
 * Maps a page's script name to the function that builds its action, and gives the actions their
 * shared life cycle. creaAccion looks the name up and calls that function; arranca then starts the
 * per-frame update. Both fades share one tween handle, so a new fade replaces the one before, and
 * after elimina they do nothing.
 */
#include "book/page_action.hpp"

#include "book/menu_load_level.hpp"
#include "book/menu_main_menu.hpp"
#include "book/menu_pasa_pagina.hpp"
#include "book/menu_selec_pj.hpp"
#include "engine/log.hpp"
#include "shell/comic.hpp"

#include <map>

namespace bolimo {
namespace {

// Filled on first use, so registraAccion can add a name or replace a built-in one without an
// earlier setup call.
std::map<std::string, CreaAccion>& tabla() {
    static std::map<std::string, CreaAccion> t = [] {
        std::map<std::string, CreaAccion> m;
        m["_menuMainMenu"] = [](ComicPage& p) -> PageAction* { return MenuMainMenu::create(p); };
        m["_menuPasaPagina"] = [](ComicPage& p) -> PageAction* { return MenuPasaPagina::create(p); };
        m["_menuSelecPj"] = [](ComicPage& p) -> PageAction* { return MenuSelecPj::create(p); };
        m["_menuLoadLevel"] = [](ComicPage& p) -> PageAction* { return MenuLoadLevel::create(p); };
        m["_menuCreditos"] = [](ComicPage& p) -> PageAction* { return MenuCreditos::create(p); };
        m["_menuOculto"] = [](ComicPage& p) -> PageAction* { return MenuOculto::create(p); };
        return m;
    }();
    return t;
}

} // namespace

// An empty function removes the name, after which creaAccion returns nullptr for it.
void registraAccion(const std::string& script, CreaAccion fn) {
    if (fn)
        tabla()[script] = std::move(fn);
    else
        tabla().erase(script);
}

PageAction* creaAccion(ComicPage& pagina) {
    auto it = tabla().find(pagina.script);
    if (it == tabla().end()) {
        engine::logOnce(engine::LogLevel::Warn, "accion:" + pagina.script,
                        "book: no page action named " + pagina.script + " (page " + pagina.img + ")");
        return nullptr;
    }
    return it->second(pagina);
}

} // namespace bolimo

#include "engine/runtime.hpp"

#include "book/menu_comic.hpp"
#include "shell/globals.hpp"
#include "shell/libro.hpp"
#include <cmath>

namespace bolimo {

engine::Group& capaAcciones() {
    return sesion().CAPA1 ? *sesion().CAPA1 : engine::rt().stage();
}

AccionPagina::AccionPagina(ComicPage& p) : pagina(p) {
    sesion().ANG = 180;
}

AccionPagina::~AccionPagina() {
    // Covers a group destroyed without elimina; the runtime may be gone by then, hence the check.
    if (frame_ && engine::Runtime::exists()) engine::rt().remove(frame_);
}

void AccionPagina::arranca() {
    if (!frame_) frame_ = engine::rt().onFrame([this] { porFrame(); });
}

void AccionPagina::fadeOut() {
    if (eliminada_) return;
    engine::rt().cancel(fundido_);
    fundido_ = engine::rt().tween(this, engine::TweenTo{.alpha = 0.0}, {.time = 250});
}

void AccionPagina::fadeIn() {
    if (eliminada_) return;
    engine::rt().cancel(fundido_);
    fundido_ = engine::rt().tween(this, engine::TweenTo{.alpha = 1.0}, {.time = 250});
}

void AccionPagina::elimina() {
    if (eliminada_) return;
    // Set first, so a call that comes back here during the removal returns at once. The update and
    // the fade stop before the pictures they work on go.
    eliminada_ = true;
    auto& r = engine::rt();
    r.remove(frame_);
    frame_ = {};
    r.cancel(fundido_);
    alEliminar();
    removeSelf();
}

bool AccionPagina::libroQuieto() {
    // Without a MENU there is no turn to wait for.
    return !sesion().MENU || sesion().MENU->psLiberada();
}

bool AccionPagina::esArrastre(const engine::TouchEvent& e) {
    // Sideways travel alone counts, as pages turn that way: 20 units is still a press.
    return std::abs(e.x - e.xStart) > 20;
}

} // namespace bolimo
