#pragma once
// The level start panel (module _panelPuntosInicioNivel): opened by a level's page over the
// book. It shows the level's name, its stored bests (counting up) and its relic, and offers
// play (release the book, start the runner) or back to the book; touch builds also have the
// leaderboards button. When the level has a kept best run it can be watched (U, or a touch
// button).
#include "level/sprite_animation.hpp"
#include "online/repeticion.hpp"
#include "panels/panel.hpp"
#include "shell/comic.hpp"

#include <array>
#include <optional>
#include <string>

namespace bolimo {

class PanelPuntosInicioNivel : public Panel {
  public:
    enum class Opcion { Ninguna, Menu, Jugar, Mirar };

    static PanelPuntosInicioNivel* create(ComicPage& pagina) { return abre<PanelPuntosInicioNivel>(pagina); }
    explicit PanelPuntosInicioNivel(ComicPage& pagina); // use create()

    void volver(); // back to the book
    void jugar();
    // The level's best run, watched: the kept local best (U, or the touch button), or one
    // the leaderboard screen hands over. Only a run this game can play is taken.
    void mirar();
    void mirar(Repeticion r);
    void abreTablas(); // the leaderboard screen of this level

    ComicPage& pagina;
    Opcion opcion = Opcion::Ninguna;
    Comic::Puntuaciones guardadas;     // as the store gives them
    bool jugado = false;               // the level has a completed run: the values count up
    int trofeoTipo = 0;                // the stored relic state, with its sign
    std::array<double, 5> mostrados{}; // runs, score, yen, deaths, seconds while counting up

    engine::Text* titulo = nullptr;
    std::array<engine::Text*, 5> lineas{};
    engine::Sprite* reliquia = nullptr;
    engine::Text* btnMenu = nullptr;
    engine::Image* btnTablas = nullptr; // not on the console build
    engine::Text* btnJugar = nullptr;
    engine::Text* btnMirar = nullptr; // only when the level has a kept best run
    std::optional<Repeticion> mejor;  // that run

  private:
    void construye() override;
    void mando() override;
    void anima() override;
    void refresca() override;
    void alEliminar() override;
    bool elige(Opcion o);

    SpriteSheetData hoja_;
};

} // namespace bolimo
