#pragma once
// The book on the screen (module _menuComic, global MENU): two facing pages of the page
// table, turned by dragging a page across the book or with the controller's LEFT and RIGHT.
// A turn is drawn as a flat sheet folding over: its free edge follows the finger (or eases
// to the far edge), the fold stays halfway between that edge and the outer edge the sheet
// was lifted from, and eight shading strips ride on the fold and the edge.
//
// At most two spreads' pictures are loaded: the current one and, while a turn runs, the
// incoming one, decoded when the turn starts. While a level runs (after liberaComic) the book
// holds no picture, no action and no handler; recargaComic brings it back.
#include "book/page_action.hpp"
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "shell/libro.hpp"

#include <memory>
#include <optional>
#include <string>

namespace bolimo {

struct ComicPage;

class MenuComic : public Libro {
  public:
    static constexpr double ANCHO_PAGINA = 480;
    static constexpr double ANCHO_LIBRO = 960;
    // Top band of the screen where a touch never grabs a page (the scoreboard's button).
    static constexpr double BANDA_SUPERIOR = 100;

    // `new`: the book on spread 1 and 2, fading in over 1000 ms; `fx` is the prefix of the
    // turn-effect pictures ("fxComic_").
    explicit MenuComic(std::string fx);
    ~MenuComic() override;
    MenuComic(const MenuComic&) = delete;
    MenuComic& operator=(const MenuComic&) = delete;

    // ---- the book as the lower layers see it
    void pausa(bool parar) override;
    void cargaAcciones() override;
    void liberaAcciones() override;
    void liberaComic(ComicPage& pagina) override;
    void recargaComic(bool desbloquea) override;
    // The hint bar and the open spread's actions, built again on the same spread.
    void cambiaIdioma() override;
    void pasaMenu(int p) override;
    void pasaMenu2(int p) override;
    void ponPagina(int p) override;
    void buscaPaginaInicial() override;
    ComicPage* tablaPagina() override { return tablaPagina_; }
    bool psLiberada() const override { return ps_liberada; }
    int paginaActual() const override { return pagina; }

    // ---- the book's own operations
    void fadeOutAcciones();
    void fadeInAcciones();
    // A forward turn on its own that lands on spread t (t need not be the next spread).
    void pasaPagina(int t);
    void pasaPaginaActual(int t);
    // The furthest reached spread, after an unlock.
    void buscaPaginaActual();
    // The left page of the furthest reached spread (what the two searches turn to).
    int paginaMasLejana() const;
    // Released for a level: no pictures, actions or handlers.
    bool liberado() const { return liberado_; }

    // ---- state
    int pagina = 1;
    int paginaDestino = 1;
    bool ps_liberada = true;  // at rest
    bool ps_posicion = true;  // the running turn goes forward
    bool ps_soltada = false;  // the turn runs on its own
    double ps_destx = 0;      // target x of the moving edge
    bool muevePagina = false; // a drag is under way
    double posicionInicialDedo = 0;
    double desplazamiento = 0;
    int nivelALiberar = 0;
    std::string fx;
    bool moverDerecha = false, moverIzquierda = false;

    // ---- display (read by tests, the bench and the screenshots)
    engine::Group* libro = nullptr;
    engine::Image* pai = nullptr;
    engine::Image* pad = nullptr;
    engine::Image* psi = nullptr;
    engine::Image* psd = nullptr;
    engine::Group* mascaraI = nullptr; // clips psi
    engine::Group* mascaraD = nullptr; // clips psd
    PageAction* paiacc = nullptr;
    PageAction* padacc = nullptr;
    engine::Image *b1d = nullptr, *b2d = nullptr, *s1d = nullptr, *s2d = nullptr;
    engine::Image *b1i = nullptr, *b2i = nullptr, *s1i = nullptr, *s2i = nullptr;
    engine::Group* barra = nullptr; // console hint bar
    engine::Text* txtPasarPagina = nullptr;
    engine::Text* txtMoverMenu = nullptr;
    // Width of the band the mask lets through, read from the mask picture.
    double bandaMascara = ANCHO_PAGINA;
    // Where the fold is now (x on the screen), while a turn runs.
    double pliegue() const;

  private:
    // The jump of pasaMenu, without its sound; false when no spread starts at p.
    bool saltaA(int p);
    ComicPage* paginaN(int i) const;
    int numPaginas() const;
    engine::Image* creaPagina(int i, engine::Group& dentro);
    void cargaPaginasActuales();
    void liberaPaginasActuales();
    void cargaPaginasSiguientes(std::optional<int> t);
    void liberaPaginasSiguientes();
    void cargaFXs();
    void liberaFXs();
    void ocultaTiras();
    void muestraTiras(bool adelante);
    void colocaMascaras(double pliegue);

    bool toque(const engine::TouchEvent& e);
    void porFrame();
    void respuesta();
    void mueve();
    void completaPasada();
    void ponBarra();
    void escucha(bool si);
    void busca(bool actual);

    ComicPage* tablaPagina_ = nullptr;
    std::shared_ptr<engine::Texture> mask_;
    bool liberado_ = true;         // no pictures yet (or released for a level)
    bool pausado_ = false;         // a panel asked the book to ignore touches
    bool accionesOcultas_ = false; // the actions were faded out by a drag that never grabbed
    engine::ListenerHandle frame_, touch_;
};

} // namespace bolimo
