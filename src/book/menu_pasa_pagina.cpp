/*
 * Runs the sliding finger in porFrame: offset and opacity each close a twentieth of their
 * remaining distance per frame, and both are reset together.
 */
#include "book/menu_pasa_pagina.hpp"

#include "engine/texture.hpp"
#include "hud/marcadores.hpp"
#include "shell/comic.hpp"
#include "shell/globals.hpp"

namespace bolimo {

MenuPasaPagina* MenuPasaPagina::create(ComicPage& p) {
    auto* a = capaAcciones().add<MenuPasaPagina>(p);
    a->arranca();
    return a;
}

MenuPasaPagina::MenuPasaPagina(ComicPage& p) : AccionPagina(p) {
    tag = "menuPasaPagina";
    dedo = add<engine::Image>(engine::loadTexture(RUTA_IMG + "dedico.png", 120, 200));
    dedo->x = pagina.pos + 240 + offset;
    dedo->y = sesion().SH;
}

void MenuPasaPagina::porFrame() {
    // 1.
    dedo->alpha -= dedo->alpha / 20;
    // The distance to -100 shrinks from 300 by 5% a frame, so it starts at 15 units a frame and
    // slows down; it would not reach -100 exactly, hence the test against -99.
    offset += (-100 - offset) / 20;
    // 2.
    dedo->x = pagina.pos + 240 + offset;
    dedo->y = sesion().SH;
    // 3. Starts again every 112 frames.
    if (offset <= -99) {
        offset = 200;
        dedo->alpha = 1;
    }
    // 4.
    if (sesion().MARCADORES) sesion().MARCADORES->gfxMenu->isVisible = false;
}

void MenuPasaPagina::alEliminar() {
    if (sesion().MARCADORES) sesion().MARCADORES->gfxMenu->isVisible = true;
}

} // namespace bolimo
