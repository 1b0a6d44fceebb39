/*
 * Ties layer objects to their display objects and to the runner's lists, and holds the table that
 * maps names to creators. An ObjetoCapa stores its own address in gameObject, which zDe and
 * objetoDe read back; list and object point at each other, so both sides change together. The
 * Tipos table fills itself at its first use through the function given to rellenaTiposCon, which
 * therefore has to be called before anything asks for Tipos::get().
 */
#include "level/kinds.hpp"

#include "engine/display.hpp"
#include "engine/log.hpp"
#include "level/animacion.hpp"
#include "level/contexto.hpp"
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
    // Set before the hook runs, so an alEliminar that leads back here returns at once instead of
    // removing twice.
    eliminado_ = true;
    alEliminar();
    yo_->removeSelf();
}

double zDe(const engine::DisplayObject* obj) {
    // The cast fits because the constructor stored the ObjetoCapa part's address, which can differ
    // from the display object's own.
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
    if (!o || o->lista_ == this) return;
    // The old list must let go before lista_ changes: quita ignores an object whose lista_ is not
    // that list.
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
            // A reverse iterator's base() is one place further on: in {A, B, C} with it at B,
            // it.base() is C and next(it).base() is B.
            items_.erase(std::next(it).base());
            return;
        }
    }
}

void ListaObjetos::clear() {
    // The objects live on; without this their destructors would call quita on a list that may be
    // gone.
    for (auto* o : items_)
        o->lista_ = nullptr;
    items_.clear();
}

// ---------------------------------------------------------------- Tipos

Tipos& Tipos::get() {
    // The filler runs inside this initialisation, so it must use the table it is passed and not
    // call get() again.
    static Tipos t;
    return t;
}

namespace {
constinit RellenaTipos gRellena = nullptr;
} // namespace

void rellenaTiposCon(RellenaTipos fn) {
    gRellena = fn;
}

Tipos::Tipos() {
    if (gRellena) gRellena(*this);
}

namespace {
template <class M, class F> void pon(M& m, const std::string& nombre, F fn) {
    if (!fn || !m.emplace(nombre, std::move(fn)).second) throw TipoRepetido(nombre);
}
template <class M, class F> F cambia(M& m, const std::string& nombre, F fn) {
    F antes;
    // The old entry is erased first because emplace does not overwrite. Handing the returned
    // function back later restores the earlier state, even when that was no entry.
    if (auto it = m.find(nombre); it != m.end()) {
        antes = std::move(it->second);
        m.erase(it);
    }
    if (fn) m.emplace(nombre, std::move(fn));
    return antes;
}
template <class M> auto busca(const M& m, const std::string& nombre) -> decltype(&m.begin()->second) {
    auto it = m.find(nombre);
    // Map nodes do not move, so the pointer stays good while other names are added, until this
    // entry is erased.
    return it == m.end() ? nullptr : &it->second;
}
} // namespace

void Tipos::registra(const std::string& nombre, CreaTipo fn) {
    pon(entradas_, nombre, std::move(fn));
}
void Tipos::registraEfecto(const std::string& nombre, CreaEfecto fn) {
    pon(efectos_, nombre, std::move(fn));
}
void Tipos::registraPanel(const std::string& nombre, AbrePanel fn) {
    pon(paneles_, nombre, std::move(fn));
}
void Tipos::registraJugador(CreaJugador fn) {
    if (!fn || jugador_) throw TipoRepetido("of the ninja");
    jugador_ = std::move(fn);
}
CreaTipo Tipos::reemplaza(const std::string& nombre, CreaTipo fn) {
    return cambia(entradas_, nombre, std::move(fn));
}
AbrePanel Tipos::reemplazaPanel(const std::string& nombre, AbrePanel fn) {
    return cambia(paneles_, nombre, std::move(fn));
}

const CreaTipo* Tipos::entrada(const std::string& nombre) const {
    return busca(entradas_, nombre);
}
const CreaEfecto* Tipos::efecto(const std::string& nombre) const {
    return busca(efectos_, nombre);
}
const AbrePanel* Tipos::panel(const std::string& nombre) const {
    return busca(paneles_, nombre);
}
const CreaJugador* Tipos::jugador() const {
    return jugador_ ? &jugador_ : nullptr;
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
    // Each map is already in order, but the two joined are not; a name present in both appears
    // twice.
    std::sort(v.begin(), v.end());
    return v;
}

// ---------------------------------------------------------------- the kinds of this layer

void registraTiposDelNivel(Tipos& t) {
    t.registra("DEC", [](const Placement& p, const Ficha& f, const Contexto& ctx) -> ObjetoCapa* {
        return Decorado::create(p, f, *ctx.capa);
    });
    t.registra("ANI", [](const Placement& p, const Ficha& f, const Contexto& ctx) -> ObjetoCapa* {
        return Animacion::create(p, f, *ctx.capa);
    });
    registraEfectos(t);
}

} // namespace bolimo
