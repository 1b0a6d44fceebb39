#pragma once
// The results panel (module _panelPuntosFinNivel): opened by the runner over the finished
// level. It counts up the run's score, yen, deaths and time, stamps "Record!" beside every
// value that beats the level's stored best, shows the relic when the level still hid one,
// submits the score, and offers OK (save, back to the book, next page unlocked) or repeat.
// A level that is not a page of the book (a tool's level) gets all four stamps and saves
// nothing: OK goes back to the book, repeat leaves the totals alone.
#include "level/sprite_animation.hpp"
#include "panels/panel.hpp"
#include "shell/comic.hpp"

#include <array>

namespace bolimo {

class PanelPuntosFinNivel : public Panel {
  public:
    enum class Opcion { Ninguna, Siguiente, Repetir };

    static PanelPuntosFinNivel* create() { return abre<PanelPuntosFinNivel>(); }
    PanelPuntosFinNivel(); // use create()

    void respuestaSiguiente(); // OK
    void respuestaRepetir();   // repeat
    void abreTablas();         // the leaderboard screen of this level

    Opcion opcion = Opcion::Ninguna;
    ComicPage* pagina = nullptr; // the level's page; null for a level outside the book
    Comic::Records records{true, true, true, true};
    int dpuntos = 0, dextras = 0, dmuertes = 0, dsegundos = 0, trofeo = 0;
    double puntos = 0, extras = 0, muertes = 0, segundos = 0; // shown values

    engine::Text* titulo = nullptr;
    std::array<engine::Text*, 4> lineas{};
    std::array<engine::Text*, 4> marcas{}; // "Record!" stamps: score, yen, deaths, time
    engine::Sprite* reliquia = nullptr;
    engine::Image* btnTablas = nullptr; // not on the console build
    engine::Text* btnRepetir = nullptr;
    engine::Text* btnOK = nullptr;

  private:
    void construye() override;
    void alEntrar() override;
    void mando() override;
    void anima() override;
    void refresca() override;
    void alEliminar() override;
    void poneBotones();
    bool elige(Opcion o);

    SpriteSheetData hoja_;
};

} // namespace bolimo
