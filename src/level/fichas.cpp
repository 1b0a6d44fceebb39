/*
 * Turns the text of the kinds file into checked Ficha records and hands the table to the rest of
 * the game. Control runs from fichas() through cargaFichas() and its cache to Fichas::carga(),
 * Fichas::lee() and one fichaDe() per record, which reads the fields through small typed readers.
 * Those readers throw Falta; lee() turns the first one into the error line and drops the whole
 * table, so no half-read table gets out. A loaded table is held by shared pointer, while lookups
 * give plain references and pointers into it.
 */
#include "level/fichas.hpp"

#include "engine/log.hpp"
#include "level/level_data.hpp"
#include "shell/globals.hpp"
#include "shell/leidos.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace bolimo {

namespace {

using Json = nlohmann::json;

// A fault in one record: its field, and why.
struct Falta : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives a reference into `o`, so the parsed document must outlive it. The test comes first because
// operator[] on a const object has undefined behaviour for a missing key. `donde` is the path
// prefix with its dot: "caja." and "W" give "no field caja.W".
const Json& campo(const Json& o, const std::string& donde, const char* k) {
    if (!o.is_object() || !o.contains(k)) throw Falta("no field " + donde + k);
    return o[k];
}

double numero(const Json& o, const std::string& donde, const char* k) {
    const Json& v = campo(o, donde, k);
    if (!v.is_number()) throw Falta(donde + k + " is not a number");
    return v.get<double>();
}

// Stricter than numero(): the parser stores a value written 2.0 as floating point, so it is
// refused here, not rounded.
int entero(const Json& o, const std::string& donde, const char* k) {
    const Json& v = campo(o, donde, k);
    if (!v.is_number_integer()) throw Falta(donde + k + " is not a whole number");
    return v.get<int>();
}

bool logico(const Json& o, const std::string& donde, const char* k) {
    const Json& v = campo(o, donde, k);
    if (!v.is_boolean()) throw Falta(donde + k + " is not true or false");
    return v.get<bool>();
}

std::string texto(const Json& o, const std::string& donde, const char* k) {
    const Json& v = campo(o, donde, k);
    if (!v.is_string()) throw Falta(donde + k + " is not a string");
    return v.get<std::string>();
}

const Json& objeto(const Json& o, const std::string& donde, const char* k) {
    const Json& v = campo(o, donde, k);
    if (!v.is_object()) throw Falta(donde + k + " is not an object");
    return v;
}

// The form follows from the text: "snd_x" gives Clave, "snd_x:2" gives Entrada with indice 2, and
// "grito:3-7" gives Grito with desde 3 and hasta 7.
SonidoFicha sonidoDe(const std::string& s, const std::string& donde) {
    SonidoFicha f;
    const auto dos = s.find(':');
    if (s == "espada") {
        f.forma = SonidoFicha::Forma::EspadaAlAzar;
        return f;
    }
    if (dos == std::string::npos) {
        f.clave = s;
        return f;
    }
    const std::string cabeza = s.substr(0, dos), cola = s.substr(dos + 1);
    try {
        if (cabeza == "grito") {
            const auto guion = cola.find('-');
            // The same type std::stoi throws for bad text, so a missing hyphen, an empty part and
            // a number outside int's range all reach the one catch below.
            if (guion == std::string::npos) throw std::invalid_argument("range");
            f.forma = SonidoFicha::Forma::Grito;
            f.desde = std::stoi(cola.substr(0, guion));
            f.hasta = std::stoi(cola.substr(guion + 1));
        } else {
            f.forma = SonidoFicha::Forma::Entrada;
            f.clave = cabeza;
            f.indice = std::stoi(cola);
        }
    } catch (const std::logic_error&) {
        // invalid_argument and out_of_range are both logic_error, which lee() does not catch, so
        // they must become a Falta here.
        throw Falta(donde + " has a bad sound \"" + s + "\"");
    }
    return f;
}

Contacto contactoDe(const std::string& s, const std::string& donde) {
    static const std::map<std::string, Contacto> nombres = {
        {"mata", Contacto::mata},     {"derriba", Contacto::derriba}, {"pasa", Contacto::pasa},
        {"puntua", Contacto::puntua}, {"coge", Contacto::coge},       {"resbala", Contacto::resbala},
        {"nada", Contacto::nada}};
    auto it = nombres.find(s);
    if (it == nombres.end()) throw Falta(donde + " is \"" + s + "\", no contact outcome");
    return it->second;
}

// Reads the fields in a fixed order and throws at the first fault, so a record with several faults
// reports only one. lee() puts the file and the record's name before the message.
Ficha fichaDe(const std::string& clave, const Json& r) {
    if (!r.is_object()) throw Falta("is not an object");
    Ficha f;
    f.clave = clave;
    f.clase = texto(r, "", "clase");
    f.lista = texto(r, "", "lista");
    static const std::set<std::string> listas = {"", "enemigos", "objetos", "animaciones"};
    if (!listas.count(f.lista)) throw Falta("lista is \"" + f.lista + "\", no registry of the runner");
    f.precarga = logico(r, "", "precarga");
    const Json& g = campo(r, "", "graficos");
    if (!g.is_array()) throw Falta("graficos is not a list");
    for (const Json& n : g) {
        if (!n.is_string()) throw Falta("graficos has a name that is not a string");
        f.graficos.push_back(n.get<std::string>());
    }
    const Json& d = objeto(r, "", "dibujo");
    // A sheet wins when both are present; `imagen` is then not read and stays empty. The four
    // fields after this choice are required either way.
    if (d.contains("hoja"))
        f.dibujo.hoja = texto(d, "dibujo.", "hoja");
    else if (d.contains("imagen"))
        f.dibujo.imagen = texto(d, "dibujo.", "imagen");
    else
        throw Falta("no field dibujo.hoja or dibujo.imagen");
    f.dibujo.frames = entero(d, "dibujo.", "frames");
    f.dibujo.secuencia = texto(d, "dibujo.", "secuencia");
    f.dibujo.w = entero(d, "dibujo.", "w");
    f.dibujo.h = entero(d, "dibujo.", "h");
    f.visible = logico(r, "", "visible");
    const Json& c = objeto(r, "", "caja");
    f.caja.W = numero(c, "caja.", "W");
    f.caja.H = numero(c, "caja.", "H");
    f.caja.desplazada = entero(c, "caja.", "desplazada");
    if (f.caja.desplazada < 0 || f.caja.desplazada > 2) throw Falta("caja.desplazada is not 0, 1 or 2");
    f.caja.bajada = numero(c, "caja.", "bajada");
    f.caja.bajoRasando = logico(c, "caja.", "bajoRasando");
    f.caja.escalada = logico(c, "caja.", "escalada");
    f.score = entero(r, "", "score");
    const Json& s = objeto(r, "", "sonidos");
    // The loop below visits only the moments the record has, so the three required ones are looked
    // for first. An empty list is accepted.
    for (const char* k : {"pasa", "mata", "derriba"})
        campo(s, "sonidos.", k);
    for (const auto& [momento, lista] : s.items()) {
        const std::string donde = "sonidos." + momento;
        if (!lista.is_array()) throw Falta(donde + " is not a list");
        auto& v = f.sonidos[momento];
        for (const Json& n : lista) {
            if (!n.is_string()) throw Falta(donde + " has a sound that is not a string");
            v.push_back(sonidoDe(n.get<std::string>(), donde));
        }
    }
    const Json& k = objeto(r, "", "contacto");
    f.contacto.corre = contactoDe(texto(k, "contacto.", "corre"), "contacto.corre");
    f.contacto.rasa = contactoDe(texto(k, "contacto.", "rasa"), "contacto.rasa");
    f.contacto.golpea = contactoDe(texto(k, "contacto.", "golpea"), "contacto.golpea");
    f.contacto.embiste = contactoDe(texto(k, "contacto.", "embiste"), "contacto.embiste");
    f.causa = texto(r, "", "causa");
    const Json& p = objeto(r, "", "paso");
    f.paso.premia = logico(p, "paso.", "premia");
    f.paso.y = numero(p, "paso.", "y");
    f.frameGastado = entero(r, "", "frameGastado");
    const Json& gs = objeto(r, "", "gastado");
    f.gastado.movimiento = texto(gs, "gastado.", "movimiento");
    static const std::set<std::string> movimientos = {"ninguno", "despide", "vuelca", "balancea"};
    if (!movimientos.count(f.gastado.movimiento))
        throw Falta("gastado.movimiento is \"" + f.gastado.movimiento + "\", no spent motion");
    f.gastado.giro = numero(gs, "gastado.", "giro");
    f.gastado.desvanece = numero(gs, "gastado.", "desvanece");
    f.gastado.parpadea = logico(gs, "gastado.", "parpadea");
    const Json& dr = objeto(r, "", "derriba");
    f.derriba.vx = numero(dr, "derriba.", "vx");
    f.derriba.vy = numero(dr, "derriba.", "vy");
    f.derriba.efecto = logico(dr, "derriba.", "efecto");
    f.derriba.secuencia = texto(dr, "derriba.", "secuencia");
    const Json& ca = objeto(r, "", "cae");
    f.cae.vx = numero(ca, "cae.", "vx");
    f.cae.vy = numero(ca, "cae.", "vy");
    // The whole object is copied, so it outlives the parsed document; its contents are not
    // examined here.
    f.extra = objeto(r, "", "extra");
    // The level tool's part, checked here so that a record the tool cannot read stops the game
    // too; the game keeps none of it.
    const Json& t = objeto(r, "", "nivelkit");
    // Presence is enough for these two: null or any other type passes, unlike the typed fields
    // below.
    for (const char* n : {"pies", "mueve"})
        campo(t, "nivelkit.", n);
    logico(t, "nivelkit.", "escena");
    logico(t, "nivelkit.", "saltable");
    logico(t, "nivelkit.", "brazo");
    if (!campo(t, "nivelkit.", "rutas").is_array()) throw Falta("nivelkit.rutas is not a list");
    return f;
}

} // namespace

// The shared empty vector lets a missing moment return a valid reference without adding an entry
// to the record.
const std::vector<SonidoFicha>& Ficha::sonido(const std::string& momento) const {
    static const std::vector<SonidoFicha> ninguno;
    auto it = sonidos.find(momento);
    return it == sonidos.end() ? ninguno : it->second;
}

Contacto Ficha::contactoPara(bool embiste, bool golpea, bool rasa) const {
    if (embiste) return contacto.embiste;
    if (golpea) return contacto.golpea;
    if (rasa) return contacto.rasa;
    return contacto.corre;
}

// Only a string that is exactly "$nombre" is replaced; "$nombre_b" comes back unchanged.
std::string Ficha::conNombre(const std::string& s, const Placement& p) {
    return s == "$nombre" ? p.nombre : s;
}

std::optional<Fichas> Fichas::lee(const std::string& textoFichero, const std::string& fichero,
                                  std::string& error) {
    // The parser keeps the last of two equal names; the first level's names are counted as
    // they are read, so a kind named twice is found.
    std::set<std::string> vistos;
    std::string repetido;
    // Depth 1 is inside the outermost object, so only the names of kinds are counted: a field such
    // as "clase" recurs from record to record at depth 2 and must not count as a repeat. Returning
    // true keeps every value in the result.
    Json::parser_callback_t cuenta = [&](int depth, Json::parse_event_t ev, Json& valor) {
        if (depth == 1 && ev == Json::parse_event_t::key && valor.is_string()) {
            const auto& k = valor.get_ref<const std::string&>();
            if (!vistos.insert(k).second && repetido.empty()) repetido = k;
        }
        return true;
    };
    // With exceptions off, a syntax error gives a discarded value, caught by the next test, in
    // place of a throw. That test precedes the one for repeats, so a broken file is reported as
    // such first.
    Json j = Json::parse(textoFichero, cuenta, false);
    if (j.is_discarded() || !j.is_object()) {
        error = fichero + ": not a JSON object of kinds";
        return std::nullopt;
    }
    if (!repetido.empty()) {
        error = fichero + ": " + repetido + ": the kind is named twice";
        return std::nullopt;
    }
    Fichas t;
    for (const auto& [clave, r] : j.items()) {
        try {
            t.fichas_.emplace(clave, fichaDe(clave, r));
        } catch (const Falta& e) {
            // With `fichero` "tipos.json", a record "ENE_cuervo" lacking caja.W gives "tipos.json:
            // ENE_cuervo: no field caja.W".
            error = fichero + ": " + clave + ": " + e.what();
            return std::nullopt;
        } catch (const Json::exception& e) {
            error = fichero + ": " + clave + ": " + e.what();
            return std::nullopt;
        }
    }
    return t;
}

std::optional<Fichas> Fichas::carga(const std::filesystem::path& fichero, std::string& error) {
    std::ifstream in(fichero, std::ios::binary);
    if (!in) {
        error = fichero.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream ss;
    // An empty file leaves an empty string, which lee() refuses as not being a JSON object.
    ss << in.rdbuf();
    return lee(ss.str(), fichero.string(), error);
}

const Ficha* Fichas::busca(const std::string& clave) const {
    auto it = fichas_.find(clave);
    return it == fichas_.end() ? nullptr : &it->second;
}

const Ficha* Fichas::de(const Placement& p) const {
    // For tipo "ENE" and nombre "cuervo" this tries "ENE_cuervo", then plain "ENE".
    if (const Ficha* f = busca(p.tipo + "_" + p.nombre)) return f;
    return busca(p.tipo);
}

namespace {
// Tests put their own records in place of every game's.
std::shared_ptr<const Fichas> gPuestas;

// The records this game reads: looked up once per game in the process's cache of read-only
// files, so each data folder has its own and every game of one folder shares one copy.
struct FichasDelJuego {
    std::shared_ptr<const Fichas> fichas;
};
Leidos<Fichas>& fichasLeidas() {
    static Leidos<Fichas> l;
    return l;
}
} // namespace

std::shared_ptr<const Fichas> cargaFichas(const std::filesystem::path& fichero, std::string& error) {
    // The lambda holds the caller's `error` by reference, so it is valid only during this call.
    return fichasLeidas().lee(fichero,
                              [&error](const std::filesystem::path& f) { return Fichas::carga(f, error); });
}

const Fichas& fichas() {
    if (gPuestas) return *gPuestas;
    // `mias` refers to the game's own slot, so the assignment below is what lets later calls
    // return at once.
    auto& mias = Juego::actual().modulo<FichasDelJuego>().fichas;
    if (mias) return *mias;
    std::string error;
    mias = cargaFichas(sesion().PATHS.data / "tipos.json", error);
    if (!mias) {
        engine::logError(error);
        // The empty table is stored too, so a bad file is logged once per game and not at each
        // call; lookups in it give nullptr.
        mias = std::make_shared<const Fichas>();
    }
    return *mias;
}

// Replacing the pointer frees the records of an earlier call, so references and pointers into
// those become invalid.
void ponFichas(Fichas f) {
    gPuestas = std::make_shared<const Fichas>(std::move(f));
}

} // namespace bolimo
