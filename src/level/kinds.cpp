/*
 * Links layer objects to their display objects, tracks them in lists, and keeps the table of
 * creators by name. An ObjetoCapa writes itself into its display object's gameObject, which is how
 * zDe and objetoDe get from a child back to it, and its lista_ link lets the destructor take it
 * off its list. rellenaTiposCon has to run before the first Tipos::get: the table's constructor
 * calls the stored filler once, and one named later has no effect.
 */
#include "level/kinds.hpp"

#include "engine/display.hpp"
#include "engine/log.hpp"
#include "level/animacion.hpp"
#include "level/decorado.hpp"
#include "level/efectos.hpp"

#include <algorithm>

namespace bolimo {

ObjetoCapa::ObjetoCapa(engine::DisplayObject* yo) : yo_(yo) {
    yo->gameObject = this;
}

ObjetoCapa::~ObjetoCapa() {
    if (lista_) lista_->quita(this);
    // The display object outlives this part by its own destructor.
    yo_->gameObject = nullptr;
}

void ObjetoCapa::elimina() {
    if (eliminado_) return;
    // Set before alEliminar, so an override that leads back to elimina on the same object returns
    // at once.
    eliminado_ = true;
    alEliminar();
    yo_->removeSelf();
}

double zDe(const engine::DisplayObject* obj) {
    // The cast relies on the constructor having stored an ObjetoCapa pointer; anything else put in
    // gameObject would be misread.
    const auto* o = static_cast<const ObjetoCapa*>(obj->gameObject);
    return o ? o->z : 0.0;
}

ObjetoCapa* objetoDe(engine::DisplayObject* obj) {
    return static_cast<ObjetoCapa*>(obj->gameObject);
}

// ---------------------------------------------------------------- ListaObjetos

ListaObjetos::~ListaObjetos() {
    clear();
}

void ListaObjetos::push_back(ObjetoCapa* o) {
    // Null is ignored, and an object already in this list keeps its place instead of being added
    // twice.
    if (!o || o->lista_ == this) return;
    if (o->lista_) o->lista_->quita(o);
    o->lista_ = this;
    items_.push_back(o);
}

void ListaObjetos::quita(ObjetoCapa* o) {
    if (!o || o->lista_ != this) return;
    o->lista_ = nullptr;
    // Recent objects leave first as a rule (streaming removes from the left), so search
    // from the back.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (*it == o) {
            // A reverse iterator's base() points one past its element, so stepping on first gives
            // the element itself: in a, b, c with it at c, std::next(it).base() is c.
            items_.erase(std::next(it).base());
            return;
        }
    }
}

void ListaObjetos::clear() {
    // Drops the back links so that objects freed later do not reach for this list; the objects
    // themselves are not deleted.
    for (auto* o : items_)
        o->lista_ = nullptr;
    items_.clear();
}

// ---------------------------------------------------------------- Tipos

Tipos& Tipos::get() {
    static Tipos t;
    return t;
}

namespace {
// Constant-initialised, so a value set during another static's start-up cannot be overwritten
// afterwards.
constinit RellenaTipos gRellena = nullptr;
} // namespace

void rellenaTiposCon(RellenaTipos fn) {
    gRellena = fn;
}

Tipos::Tipos() {
    // The filler must work on the table it is given: calling Tipos::get from inside it would
    // re-enter a static that is still being made.
    if (gRellena) gRellena(*this);
}

namespace {
// An empty function takes the name out of the table.
template <class M, class F> void pon(M& m, const std::string& nombre, F fn) {
    if (fn)
        m[nombre] = std::move(fn);
    else
        m.erase(nombre);
}
} // namespace

void Tipos::registra(const std::string& nombre, CreaEntrada fn) {
    pon(entradas_, nombre, std::move(fn));
}
void Tipos::registraCivil(CreaCivil fn) {
    civil_ = std::move(fn);
}
void Tipos::registraTrofeo(CreaTrofeo fn) {
    trofeo_ = std::move(fn);
}
void Tipos::registraEfecto(const std::string& nombre, CreaEfecto fn) {
    pon(efectos_, nombre, std::move(fn));
}
void Tipos::registraPanel(const std::string& nombre, AbrePanel fn) {
    pon(paneles_, nombre, std::move(fn));
}
void Tipos::registraJugador(CreaJugador fn) {
    jugador_ = std::move(fn);
}

// The pointer leads into the map and holds until the name is taken out; registering the name again
// changes the function behind it.
const CreaEntrada* Tipos::entrada(const std::string& nombre) const {
    auto it = entradas_.find(nombre);
    return it == entradas_.end() ? nullptr : &it->second;
}
const CreaCivil* Tipos::civil() const {
    return civil_ ? &civil_ : nullptr;
}
const CreaTrofeo* Tipos::trofeo() const {
    return trofeo_ ? &trofeo_ : nullptr;
}
const CreaJugador* Tipos::jugador() const {
    return jugador_ ? &jugador_ : nullptr;
}
const CreaEfecto* Tipos::efecto(const std::string& nombre) const {
    auto it = efectos_.find(nombre);
    return it == efectos_.end() ? nullptr : &it->second;
}

const AbrePanel* Tipos::panel(const std::string& nombre) const {
    auto it = paneles_.find(nombre);
    return it == paneles_.end() ? nullptr : &it->second;
}

bool abrePanel(const std::string& nombre, const std::string& argumento) {
    if (const AbrePanel* fn = Tipos::get().panel(nombre)) {
        (*fn)(argumento);
        return true;
    }
    engine::logOnce(engine::LogLevel::Warn, "panel:" + nombre,
                    "panel " + nombre + " is not in this build yet; not opened");
    return false;
}

std::vector<std::string> Tipos::nombres() const {
    std::vector<std::string> v;
    for (const auto& [k, f] : entradas_)
        v.push_back(k);
    for (const auto& [k, f] : efectos_)
        v.push_back(k);
    // These two are kept outside the maps, so their names are added by hand. Panels and the
    // ninja's creator are not listed.
    if (civil_) v.push_back("ENE_civil");
    if (trofeo_) v.push_back("OBJ_trofeo");
    std::sort(v.begin(), v.end());
    return v;
}

// ---------------------------------------------------------------- the kinds of this layer

void registraTiposDelNivel(Tipos& t) {
    t.registra("_decorado",
               [](const Placement& p, engine::Group& capa, Jugador*) { return Decorado::create(p, capa); });
    t.registra("_animacion",
               [](const Placement& p, engine::Group& capa, Jugador*) { return Animacion::create(p, capa); });
    registraEfectos(t);
}

} // namespace bolimo
