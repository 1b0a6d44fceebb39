#pragma once
#include <optional>
#include <string>
#include <vector>
namespace bolimo {
struct PageParam { int boton = 0; std::string pj; double px = 0, py = 0, tx = 0, ty = 0;
                   std::string nivel; };
struct ComicPage {
    int nivel = 0, sig = 0; std::string img; int pos = 0; bool lock = false;
    std::string script; PageParam param; std::string nombre;
    std::string trofeo;
    std::string tablaRecords;
    std::optional<std::string> jugada, puntos, extras, muertes, segundos;
};
class Comic {
public:
    static constexpr int IZQ = 0, DCH = 480;
    static constexpr int NUM_PAGINAS = 44;
    static constexpr int PAGINA_CREDITOS = 43, PAGINA_OCULTO = 44;
    explicit Comic(bool todoAbierto);
    std::vector<ComicPage> pagina;
    int numPaginas() const;
    ComicPage* paginaDeNivel(const std::string& modulo);
    bool desbloqueaPagina(int nivel);
    void cargaNivel(ComicPage&); void creaNivel(ComicPage&); void cargaDatosNivel(ComicPage&);
    void creaGlobales(); void cargaGlobales(); void cargaDatosGlobales();
    void guardaGlobales(bool abandonada = false);
    void borraTodo();
    bool creditosAbiertos() const;
    bool ocultoAbierto() const;
    bool alcanzada(int p) const;
};
}
