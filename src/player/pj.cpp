/*
 * Runs the ninja. Once a frame actualiza() picks a routine by game state: the countdown only drops
 * him, play reads the buttons and moves him, the finish waits for its animation, and a death
 * throws the body until it settles. x follows the layer's scroll, y follows vely, and single
 * points of the body are tested against the level's boxes. During play the movement steps only
 * raise muerto_, which jugando() turns into a death at the end. The action methods block one
 * another through shared flags, so their call order matters.
 */
#include "player/pj.hpp"

#include "online/grabadora.hpp"
#include "player/fantasma.hpp"

#include "engine/log.hpp"
#include "hud/botones.hpp"
#include "hud/marcadores.hpp"
#include "hud/mensaje.hpp"
#include "hud/sonido.hpp"
#include "level/nivel.hpp"
#include "player/fisica.hpp"
#include "player/fx_embestir.hpp"
#include "player/fx_espadon.hpp"
#include "player/fx_humosuelo.hpp"
#include "shell/globals.hpp"
#include "shell/textos.hpp"

#include <ostream>

namespace bolimo {

const char* nombreEstado(EstadoPj e) {
    switch (e) {
    case EstadoPj::corriendo:
        return "corriendo";
    case EstadoPj::saltando:
        return "saltando";
    case EstadoPj::cayendo:
        return "cayendo";
    case EstadoPj::sarrando:
        return "sarrando";
    case EstadoPj::golpeando:
        return "golpeando";
    case EstadoPj::embistiendo:
        return "embistiendo";
    case EstadoPj::muriendo:
        return "muriendo";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& os, EstadoPj e) {
    return os << nombreEstado(e);
}

namespace {

// The live ninja of a game, for the trace.
struct PjActual {
    // A weak reference, so the trace finds null once the ninja is gone.
    engine::WeakRef<Pj> pj;
};
engine::WeakRef<Pj>& pjActual() {
    return Juego::actual().modulo<PjActual>().pj;
}

struct EstadoBoton {
    bool down = false;
    int hit = 0;
};

// Held flag and new-press counter of a game button (BTN_SALTAR .. BTN_ATACAR).
EstadoBoton boton(int i) {
    // Without the button layer every button reads as released, and he simply runs on.
    if (!sesion().BOTON) return {};
    const auto& b = sesion().BOTON->btn[static_cast<size_t>(i)];
    return {b.down, b.hit};
}

void reproduce(const std::string& clave, std::optional<int> entrada) {
    if (!sesion().SOUND) return;
    if (entrada)
        sesion().SOUND->play(clave, *entrada);
    else
        sesion().SOUND->play(clave);
}

void vibra() {
    if (sesion().SOUND) sesion().SOUND->vibra();
}

void puntua2(int puntos) {
    if (sesion().MARCADORES) sesion().MARCADORES->puntua2(puntos);
}

} // namespace

// ------------------------------------------------------------------ creation

Pj* Pj::create(engine::Group& capa, Nivel& nivel) {
    return capa.add<Pj>(capa, nivel);
}

Pj::Pj(engine::Group& capa, Nivel& niv) : scroll(&capa), nivel(&niv) {
    tipo = "PJ";
    z = 0;

    // 1. The profile of the chosen character.
    std::string personaje = sesion().PERSONAJE;
    auto p = getCaracteristicas(personaje);
    if (!p) {
        engine::logWarn("pj: unknown character \"" + personaje + "\", using chica");
        personaje = "chica";
        // p is filled again here, because the profile is copied from it just below.
        p = chica::getCaracteristicas();
    }
    perfil = *p;
    const Fisica fisica = cargaFisica();
    VEL_SALTO = fisica.VEL_SALTO;
    VEL_DOBLESALTO = fisica.VEL_DOBLESALTO;
    GRAVEDAD = fisica.GRAVEDAD;
    GRAVEDAD2 = fisica.GRAVEDAD2;
    OFFSET = perfil.offset;
    ALTO = perfil.alto;
    ANCHO = perfil.ancho;
    STEP = perfil.step;
    CABEZA = perfil.cabeza;
    TOBILLO = perfil.tobillo;
    TOTAL_FRAMES = perfil.total_frames;
    GRITO = perfil.grito;
    ESPADA = perfil.espada;
    FXGOLPE = perfil.fxGolpe;

    // 2. The character's sprite, shifted by its offset.
    hoja = hojaPersonaje(personaje);
    spr = add<engine::Sprite>(hoja.sheet, TOTAL_FRAMES);
    spr->y = OFFSET;

    // 3. The hit flash in front, the charge trail behind, with its own endless loop.
    hojaFx = hojaPersonaje(FXGOLPE);
    sprfx = add<engine::Sprite>(hojaFx.sheet, 6);
    sprfx->setScale(2);
    sprfx->alpha = 0;
    // The trail's loop runs from creation and is merely invisible; a charge changes its alpha, not
    // its animation.
    sprestela = add<engine::Sprite>(hojaFx.sheet, 6);
    sprestela->alpha = 0;
    sprestela->toBack();
    aniestela = std::make_unique<SpriteAnimation>(cartaPersonaje(FXGOLPE), sprestela);
    aniestela->sequence("anim");

    // 4. Initial values and the character's animation.
    ancho = ANCHO;
    alto = ALTO;
    cabeza = CABEZA;
    tobillo = TOBILLO;
    ani = std::make_unique<SpriteAnimation>(cartaPersonaje(personaje), spr);
    ani->sequence("inicio");

    // 5. Registered after the animation players, so a sequence's end is seen the frame it
    // happens (strikes and the finish depend on it).
    engine::rt().onFrame([this] { actualiza(); }, this);
    pjActual() = this;
    fantasma = Fantasma::crea(capa, niv.estado().nombreNivel);
}

Pj::~Pj() = default;

void Pj::alEliminar() {
    // The ghost belongs to the layer, not to the ninja, so it would stay behind if it were not
    // removed here.
    if (fantasma) fantasma->removeSelf();
    fantasma.reset();
    if (ani) ani->elimina();
    if (aniestela) aniestela->elimina();
    hoja = {};
    hojaFx = {};
}

// ------------------------------------------------------------------ per frame

void Pj::actualiza() {
    if (isRemoved()) return;
    // Placed before the pause test, so a change of state is logged during a pause too.
    if (estado_ != estadoold) {
        engine::logInfo(std::string("pj: ") + nombreEstado(estado_));
        estadoold = estado_;
    }
    if (sesion().PAUSA) return;
    if (sesion().ESTADO_JUEGO == EstadoJuego::nivelIniciando) {
        // Countdown: only drop onto the ground (no jump can start in this state).
        mueveY();
        // Needed for gravity: salto() is where vely grows, mueveY() only applies it.
        salto();
    } else if (sesion().ESTADO_JUEGO == EstadoJuego::nivelJugando) {
        jugando();
    } else if (sesion().ESTADO_JUEGO == EstadoJuego::llegaFinal) {
        finalizando();
    } else if (sesion().ESTADO_JUEGO == EstadoJuego::espera) {
        if (estado_ == EstadoPj::muriendo) cayendoMuerto();
    }
    // The track a ghost of this run will follow.
    repeticiones::anotaFantasma(x, y, spr ? spr->frame() : 1);
}

// One frame of play. ataque() and salto() come before rasa(), so a strike or jump begun this frame
// keeps a slide from starting; ataque() also comes before embiste(), which refuses to start during
// a strike. mueveX() precedes mueveY(), which does nothing once a wall or hazard has set muerto_.
void Pj::jugando() {
    if (resbalando_ > 0) --resbalando_;
    // Cleared each frame: an immune ninja who hits something loses only that frame's vertical
    // move.
    muerto_ = false;
    ataque();
    salto();
    rasa();
    embiste();
    mueveX();
    mueveY();
    enPantalla();

    // A dust puff every 6 frames while running on the ground.
    --humoPaso;
    // humoPaso keeps falling in the air, so a landing after six frames or more puffs at once.
    if (humoPaso <= 0 && ensuelo_) {
        humoPaso = 6;
        FX_humosuelo::create(x, y + alto, *scroll);
    }
    // A footstep every 10 frames, alternating the two sounds.
    if (ani->getSequence() == "correr") {
        // A jump sets contPaso to 0, so the first frame back in "correr" sounds a step.
        if (contPaso <= 0) {
            contPaso = 10;
            sonido("snd_paso", paso);
            paso = -paso;
        }
        --contPaso;
    }
    if (muerto_) muere();
    puntua2(1);
}

void Pj::finalizando() {
    // A landing or fall during the finish can switch the animation, so "final" is put back here.
    // It is not restarted while current, or it would never end.
    if (ani->getSequence() != "final") ani->sequence("final");
    veldest = 0;
    mueveY();
    // Easing the offset to 0 moves him forward on the screen, towards x = -scroll->x.
    desplaza(0);
    salto();
    if (ani->getSequence() == "final" && !ani->playing) {
        // The new state ends the calls to this method, so the music starts once.
        ponEstadoJuego(EstadoJuego::finalizado);
        if (sesion().SOUND) sesion().SOUND->musicPlay("music_puntos.mp3", 0.6);
    }
}

// The fall of the dead body: it ends at the third touch of ground, or below 1000 when there is
// none to land on.
void Pj::cayendoMuerto() {
    y += vely;
    vely += 1;
    if (rotation > -90) rotation -= 3;
    x += velx;
    const auto suelo = dameSuelo();
    if (suelo) {
        // The upward speed lifts the body off before the next test, so one touch counts once. On
        // level ground it comes down again 16 frames later.
        vely = -7.5;
        y = *suelo;
        ani->sequence("morir");
        ++reboteMuerte;
        sonido("snd_impactoCaida");
    }
    if (reboteMuerte >= 3 || y > 1000) {
        ponEstadoJuego(EstadoJuego::pjMuerto);
        mensajeAnimo();
    }
}

// ------------------------------------------------------------------ movement

bool Pj::dentro(const Caja& c, double px, double py) const {
    // Edges count as inside, so a point exactly on c.y1 touches the box.
    return c.x1 <= px && px <= c.x2 && c.y1 <= py && py <= c.y2;
}

// Eases vel and the screen offset, then derives x from the scroll, so x is never summed up. A
// larger aceleracion means a slower change: with 5, a vel of 3 heading for 1 goes 2.6, then 2.28.
void Pj::desplaza(double destino) {
    vel += (veldest - vel) / aceleracion;
    offsetx += (destino - offsetx) / 20;
    x = -scroll->x - sesion().SW2 * offsetx;
}

void Pj::mueveX() {
    desplaza(0.5);
    const double px = x + ancho;
    if (!nivel) return;
    for (const auto& c : nivel->estado().colisiones) {
        // In a slide just the lowered ankle point counts, which lets him pass under a box.
        // Upright, the head counts only when he is not rising.
        const bool choca = rasando_ ? dentro(c, px, y + tobillo)
                                    : dentro(c, px, y) || (vely >= 0 && dentro(c, px, y - cabeza));
        if (choca) {
            muerto_ = true;
            // Puts the reference point on the wall's near edge; a hazard below leaves x alone.
            x = c.x1;
            sonido("snd_impactoGeneral");
            break;
        }
    }
    for (const auto& c : nivel->estado().kills) {
        // Unlike with walls, the ankle counts in every stance and the head also while rising.
        const bool choca =
            (!rasando_ && (dentro(c, px, y) || dentro(c, px, y - cabeza))) || dentro(c, px, y + tobillo);
        if (choca) {
            muerto_ = true;
            sonido("snd_impactoGeneral");
            break;
        }
    }
}

void Pj::mueveY() {
    // A charge flies level. ensuelo_ keeps its value from before the charge, and vuelveACorrer()
    // chooses by it afterwards.
    if (muerto_ || embistiendo_) return;
    if (estado_ != EstadoPj::embistiendo) {
        y += vely;
        ensuelo_ = false;
    }
    if (!nivel) return;
    for (const auto& c : nivel->estado().colisiones) {
        // Tested only when not rising, so a jump up through a box does not snap him on top. With
        // c.y1 = 400 and alto = 50, a y of 353 is set back to 350.
        if (vely >= 0 && dentro(c, x, y + alto)) {
            vely = 0;
            y = c.y1 - alto;
            ensuelo_ = true;
            // A slide or strike keeps its animation on landing. cayendo_ then stays set, and the
            // first ground contact after the action switches to running.
            if (!rasando_ && !atacando_) {
                if (cayendo_) {
                    pasaA(EstadoPj::corriendo, "correr");
                    cayendo_ = false;
                } else if (saltando_) {
                    pasaA(EstadoPj::corriendo, "correr");
                    saltando_ = false;
                }
            }
            saltando_ = false;
            doblesalto = 0;
            break;
        }
        // A bumped head stops the rise. Clearing saltando_ also takes away the second jump and the
        // lighter gravity.
        if (vely < 0 && dentro(c, x, y - cabeza)) {
            vely = 0;
            y = c.y2 + alto;
            saltando_ = false;
            break;
        }
    }
}

// Ground under a lying body, so the distance is ancho instead of alto. Each hit also leaves a dust
// puff, so call it once per frame.
std::optional<double> Pj::dameSuelo() {
    if (!nivel) return std::nullopt;
    for (const auto& c : nivel->estado().colisiones) {
        if (dentro(c, x, y + ancho)) {
            FX_humosuelo::create(x, y, *scroll);
            return c.y1 - ancho;
        }
    }
    return std::nullopt;
}

void Pj::enPantalla() {
    if (y <= 900) return;
    // Immune, nothing below the level would ever end the fall: start again from the restart
    // point as after a death, with no death counted.
    if (sesion().INMUNIDAD) {
        ponEstadoJuego(EstadoJuego::pjMuerto);
        return;
    }
    // Only flagged; jugando() calls muere() after this returns.
    muerto_ = true;
}

// ------------------------------------------------------------------ actions

void Pj::salto() {
    // doblesalto goes 0 (not armed), 1 (armed), 2 (spent), and back to 0 on landing. Running off
    // an edge gives no jump, since the first needs ensuelo_ and the second saltando_.
    const EstadoBoton b = boton(BTN_SALTAR);
    if (!embistiendo_ && resbalando_ == 0 && b.hit > 0 &&
        sesion().ESTADO_JUEGO == EstadoJuego::nivelJugando) {
        if (!saltando_ && ensuelo_) {
            puntua2(50);
            sonido("snd_salto");
            vely = -VEL_SALTO;
            saltando_ = true;
            ensuelo_ = false;
            pasaA(EstadoPj::saltando, "saltoSubir");
            contPaso = 0;
        }
        if (saltando_ && doblesalto == 1) {
            puntua2(100);
            sonido("snd_saltoDoble");
            doblesalto = 2;
            vely = -VEL_SALTO;
            pasaA(EstadoPj::saltando, "saltoSubir");
        }
    } else if (saltando_ && doblesalto == 0) {
        // Armed only once the first press no longer counts as new.
        doblesalto = 1;
    }
    // Runs on the ground too: the small push down renews the contact that sets ensuelo_ each
    // frame. With the built-in numbers a jump held to its top rises 157.5 units, one without the
    // button held 73.5.
    if (!embistiendo_) vely += (saltando_ && b.down) ? GRAVEDAD2 : GRAVEDAD;
    // Not at the top but at this fall speed does the jump end, so a second jump is still possible
    // early in the fall.
    if (vely >= VEL_DOBLESALTO && estado_ == EstadoPj::saltando) {
        saltando_ = false;
        cayendo_ = true;
        pasaA(EstadoPj::cayendo, "saltoBajar");
    }
}

void Pj::finRasa() {
    rasando_ = false;
    cabeza = CABEZA;
    tobillo = TOBILLO;
}

void Pj::rasa() {
    if (sesion().ESTADO_JUEGO != EstadoJuego::nivelJugando) return;
    const EstadoBoton b = boton(BTN_RASA);
    if (!rasando_) {
        if (b.down && !saltando_ && !atacando_) {
            puntua2(5);
            rasando_ = true;
            cabeza = CABEZA * 0.5;
            tobillo = TOBILLO * 0.5;
            veldest = 0;
            // vel loses 1% per frame, so it takes about 69 frames to halve.
            aceleracion = 100;
            pasaA(EstadoPj::sarrando, "sarra");
        }
    } else if (!b.down) {
        finRasa();
        veldest = 1;
        aceleracion = 20;
        pasaA(EstadoPj::corriendo, "correr");
    }
}

void Pj::finGolpe() {
    atacando_ = false;
    vuelveACorrer();
}

// Common end of a strike and a charge: vel is set to 1 at once, without easing.
void Pj::vuelveACorrer() {
    vel = 1;
    veldest = 1;
    aceleracion = 20;
    if (ensuelo_) {
        pasaA(EstadoPj::corriendo, "correr");
    } else {
        pasaA(EstadoPj::cayendo, "saltoBajar");
    }
}

void Pj::ataque() {
    if (sesion().ESTADO_JUEGO != EstadoJuego::nivelJugando) return;
    if (!atacando_) {
        if (boton(BTN_ATACAR).hit > 0) {
            // A strike uses up the double jump until the next landing.
            doblesalto = 2;
            if (rasando_) finRasa();
            sonido("snd_espada", engine::rt().random().range(2));
            puntua2(50);
            atacando_ = true;
            vel = 1.5;
            if (nivel) nivel->acercaCamara(1.05);
            veldest = 1;
            aceleracion = 5;
            // Cycles 1, 2, 3, 1; the number picks both the animation and the flash frame.
            numGolpe = numGolpe >= 3 ? 1 : numGolpe + 1;
            pasaA(EstadoPj::golpeando, "golpe" + std::to_string(numGolpe));
            ponFxGolpe(numGolpe);
        }
    } else if (!ani->playing || estado_ != EstadoPj::golpeando) {
        finGolpe();
    }
}

void Pj::embiste() {
    if (sesion().ESTADO_JUEGO != EstadoJuego::nivelJugando) return;
    if (!embistiendo_) {
        // The sushi is taken only once all conditions hold, so a refused press costs nothing.
        if (boton(BTN_EMBESTIR).hit > 0 && sesion().MARCADORES && sesion().MARCADORES->sushi > 0 &&
            !atacando_ && !rasando_) {
            puntua2(200);
            sonido("snd_embestir");
            sesion().MARCADORES->quitaSushi();
            embistiendo_ = true;
            vel = 3;
            veldest = 1;
            aceleracion = 5;
            if (nivel) nivel->acercaCamara(1.3);
            pasaA(EstadoPj::embistiendo, "embiste");
            contPaso = 0;
            fx_embestir = FX_embestir::create(*this); // an older fade still running goes on alone
            ponFxGolpe(4);
        }
    } else if (vel < 1.05) {
        // Tested before this frame's speed update: 1 + 2 * 0.8^n falls below 1.05 at n = 17.
        embistiendo_ = false;
        vuelveACorrer();
        if (fx_embestir) fx_embestir->estado = false;
    }
}

// Each fade-out is delayed by the length of its fade-in, so the two follow one another: a strike
// flash lasts 400 ms, the charge flash 600 and its trail 700.
void Pj::ponFxGolpe(int frame) {
    auto& r = engine::rt();
    sprfx->setFrame(frame);
    if (frame == 4) {
        r.tween(sprestela, engine::TweenTo{.alpha = 1}, {.time = 100});
        r.tween(sprestela, engine::TweenTo{.alpha = 0}, {.time = 600, .delay = 100});
        r.tween(sprfx, engine::TweenTo{.alpha = 1}, {.time = 200});
        r.tween(sprfx, engine::TweenTo{.alpha = 0}, {.time = 400, .delay = 200});
    } else {
        r.tween(sprfx, engine::TweenTo{.alpha = 1}, {.time = 100});
        r.tween(sprfx, engine::TweenTo{.alpha = 0}, {.time = 300, .delay = 100});
    }
}

// ------------------------------------------------------------------ death and restart

void Pj::muere(const std::string& causa) {
    if (sesion().INMUNIDAD) return;
    // Keeps a second cause during the fall from counting another death or restarting the throw.
    if (estado_ == EstadoPj::muriendo) return;
    if (perfil.espada) FX_espadon::create(x, y, *scroll);
    if (!causa.empty()) engine::logInfo("pj muere: " + causa);
    vely = -15;
    velx = -6;
    // espera together with muriendo is the pair that makes actualiza() run cayendoMuerto().
    ponEstadoJuego(EstadoJuego::espera);
    pasaA(EstadoPj::muriendo, "morir");
    reboteMuerte = 0;
    if (sesion().MARCADORES) sesion().MARCADORES->muerte();
    embistiendo_ = false;
    atacando_ = false;
    vibra();
    sonido("snd_grito", perfil.grito);
}

void Pj::mensajeAnimo() {
    const int k = engine::rt().random().range(0, 8);
    const std::string clave = "animo" + std::to_string(k);
    // Without a text table the key itself is shown, such as "animo3".
    const std::string texto = sesion().TEXTOS ? std::string(sesion().TEXTOS->get(clave)) : clave;
    Mensaje::create(texto, sesion().SW2, sesion().SH2, sesion().FUENTE1, 60, 255, 0, 0, 1000);
}

void Pj::empiezaACorrer() {
    // A short burst that eases down to the normal 1.
    vel = 1.5;
    veldest = 1;
    if (ani) ani->sequence("correr");
}

void Pj::alcanzaMeta() {
    // finalizando() waits for this sequence to stop playing.
    if (ani) ani->sequence("final");
    embistiendo_ = false;
}

// Puts him back at a restart point with a small hop (vely -10). With cay true the landing switches
// to "correr"; with false he stays in "inicio" until empiezaACorrer().
void Pj::reinicia(double x0, double y0, double offx, bool cay) {
    offsetx = offx;
    x = x0;
    y = y0;
    vel = 1;
    veldest = 1;
    velx = 0;
    vely = -10;
    aceleracion = 20;
    rotation = 0;
    pasaA(EstadoPj::corriendo, "inicio");
    // Recomputes x from the scroll, replacing x0, and may touch a box. The flags are therefore
    // cleared after it, or a contact here would leave muerto_ set.
    mueveX();
    cayendo_ = cay;
    if (sesion().MARCADORES) sesion().MARCADORES->reset();
    atacando_ = false;
    embistiendo_ = false;
    saltando_ = false;
    muerto_ = false;
    finRasa();
}

// State and animation change together here; ataque() relies on both to tell when a strike is over.
void Pj::pasaA(EstadoPj e, const std::string& secuencia) {
    estado_ = e;
    ani->sequence(secuencia);
}

void Pj::sonido(const std::string& clave, std::optional<int> entrada) {
    reproduce(clave, entrada);
}

// ------------------------------------------------------------------ trace

void registraTrazasPj() {
    auto& r = engine::rt();
    // Removed first, so a repeated call replaces the field.
    r.removeTraceField("pj");
    r.addTraceField("pj", [] {
        const Pj* p = pjActual().get();
        if (!p) return nlohmann::ordered_json(nullptr);
        nlohmann::ordered_json j;
        j["x"] = p->x;
        j["y"] = p->y;
        j["vely"] = p->vely;
        j["estado"] = nombreEstado(p->estado());
        j["seq"] = p->ani ? p->ani->getSequence() : std::string();
        j["vel"] = p->vel;
        j["offsetx"] = p->offsetx;
        return j;
    });
    r.removeTraceField("joy");
    r.addTraceField("joy", [] {
        std::string down, hit;
        // Buttons count from 1. Each gives one character, its counter from 0 to 9 or "?" outside
        // that, so a position in the string names the button.
        for (int i = 1; i <= NBOTONES; ++i) {
            const auto d = mandos().JOY_DOWN[static_cast<size_t>(i)];
            const auto h = mandos().JOY_HIT[static_cast<size_t>(i)];
            down += (d >= 0 && d <= 9) ? static_cast<char>('0' + d) : '?';
            hit += (h >= 0 && h <= 9) ? static_cast<char>('0' + h) : '?';
        }
        nlohmann::ordered_json j;
        j["down"] = down;
        j["hit"] = hit;
        return j;
    });
}

} // namespace bolimo
