#pragma once
// The book as the layers below it see it (MENU). The navigator in src/book implements it.
namespace bolimo {

struct ComicPage;

class Libro {
public:
    virtual ~Libro() = default;
    virtual void pausa(bool) = 0;
    virtual void cargaAcciones() = 0;
    virtual void liberaAcciones() = 0;
    virtual void liberaComic(ComicPage&) = 0;
    virtual void recargaComic(bool desbloquea) = 0;
    virtual void pasaMenu(int pagina) = 0;
    virtual void pasaMenu2(int pagina) = 0;
    virtual void buscaPaginaInicial() = 0;
    virtual ComicPage* tablaPagina() const = 0;
    virtual bool psLiberada() const = 0;
    virtual int paginaActual() const = 0;
};

} // namespace bolimo
