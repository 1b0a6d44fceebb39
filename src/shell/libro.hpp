#pragma once
// What the parts below the book may ask of it (MENU). The book implements it; start-up
// creates it and sets MENU. Until then MENU is null and callers check it.
namespace bolimo {

struct ComicPage;

class Libro {
  public:
    virtual ~Libro() = default;

    // true: the book stops taking touches (a panel is open); false: it takes them again.
    virtual void pausa(bool pausado) = 0;
    // Creates the actions of the open spread (panels closing back to the book).
    virtual void cargaAcciones() = 0;
    // Removes both actions of the open spread (before a page opens a panel).
    virtual void liberaAcciones() = 0;
    // Releases the book for the level of this page, which it remembers (tablaPagina).
    virtual void liberaComic(ComicPage& pagina) = 0;
    // Rebuilds the book after a level; true also unlocks the next level's page.
    virtual void recargaComic(bool desbloquea) = 0;
    // Jump to the spread of this left page without a turn: from touch, from the controller.
    virtual void pasaMenu(int pagina) = 0;
    virtual void pasaMenu2(int pagina) = 0;
    // The same jump without the page sound (a level started from the command line).
    virtual void ponPagina(int pagina) { pasaMenu(pagina); }
    // Turns to the furthest spread reached.
    virtual void buscaPaginaInicial() = 0;
    // The texts or the font changed: what the book shows is written again in them.
    virtual void cambiaIdioma() {}

    // The page of the level being played (set by liberaComic).
    virtual ComicPage* tablaPagina() = 0;
    // Whether the book is at rest, no turn running (the page actions check it).
    virtual bool psLiberada() const = 0;
    // The left page of the open spread.
    virtual int paginaActual() const = 0;

  protected:
    Libro() = default;
    Libro(const Libro&) = default;
    Libro& operator=(const Libro&) = default;
};

} // namespace bolimo
