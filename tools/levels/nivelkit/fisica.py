"""A frame-by-frame model of a run through a level: the ninja's movement as the game does it
(jump, held jump, double jump, slide, strike, charge, walls, kill zones, gravity), the
runner's scrolling and streaming, and the hazards of the catalogue with their boxes and
motions. The level tool uses it to find, for every obstacle, the frames in which the planned
move gets the ninja past, and to refuse a design whose window is too short to react.

Order within a frame is the game's: the ninja's update (it reads the camera of the previous
frame), then the runner (streaming, finish test, scrolling), then the hazards created in
earlier frames.
"""
import json
import math
import os

from . import peligros as P

# The movement numbers and the characters' boxes are the game's own, read from the file the
# game ships.
RUTA_FISICA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "fisica.json")
with open(RUTA_FISICA, encoding="utf-8") as _f:
    _FISICA = json.load(_f)
VEL_SALTO = _FISICA["salto"]["VEL_SALTO"]
VEL_DOBLESALTO = _FISICA["salto"]["VEL_DOBLESALTO"]
GRAVEDAD = _FISICA["salto"]["GRAVEDAD"]
GRAVEDAD2 = _FISICA["salto"]["GRAVEDAD2"]
CAJAS = {n: (c["ancho"], c["alto"], c["cabeza"], c["tobillo"]) for n, c in _FISICA["personajes"].items()}
# The heroine's box; the model plays both characters with it, so the two must agree.
ANCHO, ALTO, CABEZA, TOBILLO = CAJAS["chica"]
if any(c != CAJAS["chica"] for c in CAJAS.values()):
    raise SystemExit(f"{RUTA_FISICA}: the level model assumes every character has the heroine's box")
# Frames a strike lasts, golpe1 to golpe3, for each character; the strikes cycle 2, 3, 1,
# 2 ... from the ninja's creation. A strike holds the speed up while it lasts, so the two
# characters reach the next obstacle at different frames.
GOLPES = {"chica": {1: 10, 2: 10, 3: 11}, "afro": {1: 15, 2: 15, 3: 15}}
ANCHO_OBJETO = 300


class Caja:
    __slots__ = ("x1", "y1", "x2", "y2")

    def __init__(self, x1, y1, x2, y2):
        self.x1, self.y1, self.x2, self.y2 = x1, y1, x2, y2

    def dentro(self, px, py):
        return self.x1 <= px <= self.x2 and self.y1 <= py <= self.y2


class Botones:
    """What the four game buttons read in one frame: held, and a new press."""
    __slots__ = ("down", "hit")

    def __init__(self):
        self.down = {"salto": False, "rasa": False, "embestir": False, "ataque": False}
        self.hit = {"salto": False, "rasa": False, "embestir": False, "ataque": False}


class Peligro:
    """One live hazard or pickup in the model."""

    def __init__(self, e, frame):
        self.e = e
        self.nombre = e["nombre"]
        self.tipo = e["tipo"]
        self.x, self.y = e["x"], e["y"]
        self.y0 = e["y"]
        self.tamx, self.tamy = e.get("tamx", 1), e.get("tamy", 1)
        self.armado = True
        self.creado = frame
        self.ang = 0.0
        self.vx = self.vy = 0.0
        self.picando = False
        self.brazo_activo = True
        k = P.K.get(self.nombre) if self.tipo == "ENE" else None
        self.k = k
        self.contador = k.get("dispara") if k else None


class Modelo:
    """The whole state of a run, copyable so the solver can try a move and step back."""

    def __init__(self, nivel):
        self.nivel = nivel
        self.cols = [Caja(m["x"], m["y"], m["x"] + m["ancho"], m["y"] + m["alto"])
                     for m in nivel["mask"] if m["tipo"] == "COL"]
        self.kills = [Caja(m["x"], m["y"], m["x"] + m["ancho"], m["y"] + m["alto"])
                      for m in nivel["mask"] if m["tipo"] == "KIL"]
        self.fin = None
        self.sta = (0.0, 0.0)
        for m in nivel["mask"]:
            if m["tipo"] in ("NEX", "END"):
                self.fin = Caja(m["x"], m["y"], m["x"] + m["ancho"], m["y"] + m["alto"])
            if m["tipo"] == "STA":
                self.sta = (m["x"] + m["ancho"] / 2, m["y"] + m["alto"] / 2)
        self.tuts = [(m["fx"], Caja(m["x"], m["y"], m["x"] + m["ancho"], m["y"] + m["alto"]))
                     for m in nivel["mask"] if m["tipo"] == "TUT"]
        # Only what touches the ninja is streamed: hazards and pickups.
        self.entradas = sorted((e for e in nivel["scroll3"] if e.get("tipo") in ("ENE", "OBJ")),
                               key=lambda e: e["x"])
        self.vel34 = nivel["vel34"]


class Estado:
    """Ninja, camera and hazards at the end of a frame."""

    def __init__(self, modelo, personaje="chica"):
        m = modelo
        self.m = m
        self.golpes = GOLPES[personaje]
        self.frame = 0
        self.cam = 480.0          # -(layer 3 x)
        self.rv = 1.0             # the runner's speed factor during play
        self.x = self.cam - 240
        self.y = 477.0
        self.vel, self.veldest, self.acel = 1.5, 1.0, 20.0
        self.vely = 0.0
        self.saltando = self.cayendo = self.rasando = self.atacando = self.embistiendo = False
        self.ensuelo = True
        self.doblesalto = 0
        self.resbalando = 0
        self.golpe_frames = 0
        self.num_golpe = 1
        self.estado = "corriendo"
        self.cabeza, self.tobillo = CABEZA, TOBILLO
        self.muerto = False
        self.causa = None
        self.sushi = 0
        self.monedas = 0
        self.trofeo = False
        self.cursor = 0
        self.vivos = []
        self.llegado = False
        self.tuts_vistos = set()
        self.traza = []           # (frame, x, y) when recording

    def copia(self):
        c = Estado.__new__(Estado)
        c.__dict__.update(self.__dict__)
        c.vivos = [_copia_peligro(p) for p in self.vivos]
        c.tuts_vistos = set(self.tuts_vistos)
        c.traza = []
        return c

    # ------------------------------------------------------------------ the ninja

    def _desplaza(self):
        self.vel += (self.veldest - self.vel) / self.acel
        self.x = self.cam - 240

    def _mueve_x(self):
        self._desplaza()
        px = self.x + ANCHO
        for c in self.m.cols:
            if c.x1 > px or c.x2 < px:
                continue
            if self.rasando:
                hit = c.dentro(px, self.y + self.tobillo)
            else:
                hit = c.dentro(px, self.y) or (self.vely >= 0 and c.dentro(px, self.y - self.cabeza))
            if hit:
                self._muere("pared")
                break
        for c in self.m.kills:
            if c.x1 > px or c.x2 < px:
                continue
            hit = ((not self.rasando and (c.dentro(px, self.y) or c.dentro(px, self.y - self.cabeza)))
                   or c.dentro(px, self.y + self.tobillo))
            if hit:
                self._muere("zona mortal")
                break

    def _mueve_y(self):
        if self.muerto or self.embistiendo:
            return
        if self.estado != "embistiendo":
            self.y += self.vely
            self.ensuelo = False
        for c in self.m.cols:
            if self.vely >= 0 and c.dentro(self.x, self.y + ALTO):
                self.vely = 0
                self.y = c.y1 - ALTO
                self.ensuelo = True
                if not self.rasando and not self.atacando:
                    if self.cayendo:
                        self.estado = "corriendo"
                        self.cayendo = False
                    elif self.saltando:
                        self.estado = "corriendo"
                        self.saltando = False
                self.saltando = False
                self.doblesalto = 0
                break
            if self.vely < 0 and c.dentro(self.x, self.y - self.cabeza):
                self.vely = 0
                self.y = c.y2 + ALTO
                self.saltando = False
                break

    def _salto(self, b):
        if not self.embistiendo and self.resbalando == 0 and b.hit["salto"]:
            if not self.saltando and self.ensuelo:
                self.vely = -VEL_SALTO
                self.saltando = True
                self.ensuelo = False
                self.estado = "saltando"
            if self.saltando and self.doblesalto == 1:
                self.doblesalto = 2
                self.vely = -VEL_SALTO
                self.estado = "saltando"
        elif self.saltando and self.doblesalto == 0:
            self.doblesalto = 1
        if not self.embistiendo:
            self.vely += GRAVEDAD2 if (self.saltando and b.down["salto"]) else GRAVEDAD
        if self.vely >= VEL_DOBLESALTO and self.estado == "saltando":
            self.saltando = False
            self.cayendo = True
            self.estado = "cayendo"

    def _fin_rasa(self):
        self.rasando = False
        self.cabeza, self.tobillo = CABEZA, TOBILLO

    def _rasa(self, b):
        if not self.rasando:
            if b.down["rasa"] and not self.saltando and not self.atacando:
                self.rasando = True
                self.cabeza, self.tobillo = CABEZA * 0.5, TOBILLO * 0.5
                self.veldest, self.acel = 0.0, 100.0
                self.estado = "sarrando"
        elif not b.down["rasa"]:
            self._fin_rasa()
            self.veldest, self.acel = 1.0, 20.0
            self.estado = "corriendo"

    def _ataque(self, b):
        if not self.atacando:
            if b.hit["ataque"]:
                self.doblesalto = 2
                if self.rasando:
                    self._fin_rasa()
                self.atacando = True
                self.golpe_frames = 0
                self.num_golpe = 1 if self.num_golpe >= 3 else self.num_golpe + 1
                self.vel, self.veldest, self.acel = 1.5, 1.0, 5.0
                self.estado = "golpeando"
        else:
            self.golpe_frames += 1
            if self.golpe_frames >= self.golpes[self.num_golpe] or self.estado != "golpeando":
                self.atacando = False
                self.vel, self.veldest, self.acel = 1.0, 1.0, 20.0
                self.estado = "corriendo" if self.ensuelo else "cayendo"

    def _embiste(self, b):
        if not self.embistiendo:
            if b.hit["embestir"] and self.sushi > 0 and not self.atacando and not self.rasando:
                self.sushi -= 1
                self.embistiendo = True
                self.vel, self.veldest, self.acel = 3.0, 1.0, 5.0
                self.estado = "embistiendo"
        elif self.vel < 1.05:
            self.embistiendo = False
            self.vel, self.veldest, self.acel = 1.0, 1.0, 20.0
            self.estado = "corriendo" if self.ensuelo else "cayendo"

    def _muere(self, causa):
        if not self.muerto:
            self.muerto = True
            self.causa = causa

    # ------------------------------------------------------------------ hazards

    def _caja_pj(self, bajo=False):
        top = self.y - (ALTO * 0.5 if (bajo and self.rasando) else ALTO)
        return (self.x - ANCHO, top, self.x + ANCHO, self.y + self.tobillo)

    def _toca(self, caja, bajo=False):
        a = self._caja_pj(bajo)
        return caja[0] < a[2] and a[0] < caja[2] and caja[1] < a[3] and a[1] < caja[3]

    def _actualiza_peligro(self, p):
        if p.tipo == "OBJ":
            w, h = P.CAJA_PICKUP[p.nombre]
            if p.armado and self._toca((p.x - w, p.y - h, p.x + w, p.y + h)):
                p.armado = False
                if p.nombre == "sushi":
                    self.sushi = min(3, self.sushi + 1)
                elif p.nombre == "moneda":
                    self.monedas += 1
                elif p.nombre == "trofeo":
                    self.trofeo = True
            return
        if p.nombre == "estrella":
            p.x -= 20
            if p.armado and self._toca(P.caja("estrella", p.x, p.y)):
                if not (self.rasando or self.embistiendo):
                    self._muere("estrella")
                p.armado = False
            return
        k = p.k
        if k is None:
            return
        mueve = k.get("mueve")
        if mueve == "civil":
            if p.x - self.x < 900:
                p.x -= 10
        elif mueve in ("vuela10", "vuela5") and (p.armado or p.nombre == "fantasma"):
            p.x -= 10 if mueve == "vuela10" else 5
            p.y = p.y0 + math.sin(math.radians(p.ang)) * 20
            p.ang += 10
        elif mueve == "picado" and p.armado:
            if not p.picando and abs(p.x - self.x) < 480:
                p.picando = True
                p.vx, p.vy = 20, (self.y - p.y) / 20
            if p.picando:
                p.x -= p.vx
                p.y += p.vy
        if not p.armado:
            return
        if p.contador is not None:
            if p.contador > 0:
                p.contador -= 1
                if p.contador == 0:
                    estrella = Peligro({"tipo": "ENE", "nombre": "estrella", "x": p.x, "y": p.y}, self.frame)
                    self.vivos.append(estrella)
                    p.contador = 10000
        regla = k["regla"]
        if regla in (P.INOFENSIVO,):
            return
        if k.get("brazo"):
            if self.x > p.x:
                p.brazo_activo = False
            if (p.brazo_activo and abs(p.x - self.x) < 40 and abs(p.y - self.y) < 100
                    and not self.rasando and not self.saltando):
                if not self.embistiendo:
                    self._muere("mapache (brazo)")
                    return
        if regla == P.CERCA:
            if abs(p.x - self.x) < k["W"] and abs(p.y - self.y) < k["H"]:
                if self.atacando:
                    p.armado = False
                else:
                    self._muere(p.nombre)
            return
        caja = P.caja(p.nombre, p.x, p.y, p.tamx, p.tamy)
        if not self._toca(caja, k.get("bajo", False)):
            return
        if regla == P.HIELO:
            p.armado = False
            self.resbalando = 10
            return
        cargando, golpe, rasa = self.embistiendo, self.atacando, self.rasando
        if regla == P.GOLPEABLE:
            if golpe or cargando:
                p.armado = False
            elif p.e["nombre"].startswith("corredor"):
                pass
            else:
                self._muere(p.nombre)
        elif regla == P.SOLO_EMBESTIDA:
            p.armado = False
            if not cargando:
                self._muere(p.nombre)
        elif regla == P.RASA_O_CARGA:
            p.armado = False
            if not (cargando or rasa):
                self._muere(p.nombre)
        elif regla == P.TRAMPA:
            if not cargando:
                self._muere(p.nombre)
            if p.nombre != "fuego":
                p.armado = False
        elif regla == P.TRAMPA_RASA:
            p.armado = False
            if not (cargando or rasa):
                self._muere(p.nombre)
        elif regla == P.CIVIL:
            p.armado = False
            self._muere(p.nombre)

    # ------------------------------------------------------------------ one frame

    def paso(self, b):
        """One frame of play with the buttons `b`. Returns False once the run is over."""
        self.frame += 1
        if self.resbalando > 0:
            self.resbalando -= 1
        self._ataque(b)
        self._salto(b)
        self._rasa(b)
        self._embiste(b)
        self._mueve_x()
        self._mueve_y()
        if self.y > 900:
            self._muere("caida")
        if self.muerto:
            return False
        # The runner: streaming, finish, triggers, scrolling.
        lim = self.cam + 480 + ANCHO_OBJETO
        ents = self.m.entradas
        while self.cursor < len(ents) and ents[self.cursor]["x"] <= lim:
            self.vivos.append(Peligro(ents[self.cursor], self.frame))
            self.cursor += 1
        if self.m.fin and self.m.fin.dentro(self.x, self.y):
            self.llegado = True
        for i, (tipo, c) in enumerate(self.m.tuts):
            if i not in self.tuts_vistos and c.dentro(self.x, self.y):
                self.tuts_vistos.add(i)
        self.rv += (1 - self.rv) / 20
        self.cam += self.m.vel34 * self.rv * self.vel
        # Hazards made in earlier frames.
        izq = self.cam - 480 - 480 - ANCHO_OBJETO
        vivos = []
        for p in self.vivos:
            if p.creado < self.frame:
                self._actualiza_peligro(p)
            if p.x >= izq or p.nombre == "estrella" and p.x >= izq - 2000:
                vivos.append(p)
        self.vivos = vivos
        if self.muerto:
            return False
        return not self.llegado


def _copia_peligro(p):
    c = Peligro.__new__(Peligro)
    c.__dict__.update(p.__dict__)
    return c


def sin_botones():
    return Botones()


# ---------------------------------------------------------------------- reference jumps

def vuelo(vel34, pulsos, mantener, suelo=527.0, frames=80):
    """Flight of a jump on flat, endless ground at full speed: returns the list of (dx, h)
    per frame from the press until the landing, h being the height of the feet above the
    ground. `pulsos` are the frames (from 0) of the jump presses, `mantener` the number of
    frames each press is held."""
    modelo = Modelo({"mask": [{"tipo": "COL", "x": -1e6, "y": suelo, "ancho": 2e6, "alto": 200, "fx": ""}],
                     "scroll3": [], "vel34": vel34})
    e = Estado(modelo)
    e.vel = 1.0
    out = []
    x0 = e.x
    for f in range(frames):
        b = Botones()
        for p in pulsos:
            if p <= f < p + mantener:
                b.down["salto"] = True
            if f == p:
                b.hit["salto"] = True
        e.paso(b)
        out.append((e.x - x0, suelo - (e.y + ALTO)))
        if f > 0 and e.ensuelo and not e.saltando:
            break
    return out


def alcance(vel34, largo=True):
    """Frames and units from the press to the landing of a single jump (held or tapped)."""
    v = vuelo(vel34, [0], 40 if largo else 1)
    return len(v), v[-1][0], max(h for _, h in v)
