"""From a design table to a level record.

A design is a list of stretches (`tramos`) laid end to end from x 0, each with the things
placed in it at distances from its start. Every stretch carries a note saying what it asks
of the player. The builder turns the stretches into solid and deadly rectangles, covers the
solids with the chapter's tiles, places hazards, pickups, props and foreground pieces, and
then plays the level through with the move each obstacle asks for (fisica.py): for every
obstacle it finds the frames in which that move gets the ninja past, refuses the level when
that window is shorter than the chapter allows, and keeps the middle of the window as the
reference run. Coin trails marked "salto" follow that run's jumps.
"""
import math
import random

from . import arte
from . import fisica as F
from . import peligros as P

SUELO = 527.0        # top of the base ground; the ninja's centre is 50 above it
FONDO = 655.0        # lowest bottom of the ground blocks (below the screen's 640)
TECHO_ARRIBA = -136.0
ALTO_PLATAFORMA = 24.0

# Chapter speeds and effects.
CAPITULOS = {
    "00": dict(vel=(3, 7, 20, 40), fx=None, capas12=False, min_frames=6),
    "01": dict(vel=(5, 10, 20, 80), fx="FX_florecillas", capas12=True, min_frames=5),
    "02": dict(vel=(3, 7, 15, 30), fx="FX_cenizas", capas12=True, min_frames=4),
    "03": dict(vel=(3, 7, 15, 30), fx="FX_luciernagas", capas12=True, min_frames=4),
    "04": dict(vel=(5, 10, 20, 40), fx=None, capas12=True, min_frames=4),
    "05": dict(vel=(3, 7, 15, 30), fx="FX_nevada", capas12=False, min_frames=3),
    "06": dict(vel=(5, 10, 20, 80), fx=None, capas12=True, min_frames=3),
    "creditos": dict(vel=(2.5, 5, 10, 80), fx="FX_creditos", capas12=True, min_frames=6),
    "oculto": dict(vel=(3, 7, 20, 40), fx=None, capas12=False, min_frames=3),
}


class ErrorDiseno(Exception):
    pass


class Holgura(Exception):
    """A move's window is too short because two obstacles crowd each other: everything from
    x `desde` on should move `cuanto` further."""

    def __init__(self, desde, cuanto, obstaculo):
        super().__init__(f"move everything from {desde:.0f} by {cuanto:.0f}")
        self.desde, self.cuanto, self.obstaculo = desde, cuanto, obstaculo


# ---------------------------------------------------------------- the design vocabulary

class Cosa:
    def __init__(self, clase, dx, **kw):
        self.clase, self.dx, self.kw = clase, float(dx), kw


def ene(nombre, dx, accion=None, y=None, alto=None, tam=1.0, ang=0.0, estrella=None, nota=""):
    """A hazard `dx` after the stretch's start. Ground kinds stand on the floor; flying ones
    need `alto` (height of their centre above the floor) or `y`. `accion` is the move
    that passes it (default: the kind's usual one); `estrella` the move for the star a
    shooter throws."""
    if nombre not in P.K:
        raise ErrorDiseno(f"unknown hazard kind {nombre!r}")
    return Cosa("ene", dx, nombre=nombre, accion=accion, y=y, alto=alto, tam=tam, ang=ang,
                estrella=estrella, nota=nota)


def escena(nombre, x, y, tam=1.0, delante=False):
    """A piece of scenery that keeps its place on the screen for the whole level, at screen
    position (x, y) (the first screen of the level: the camera starts with world x = screen
    x). Behind the ground, or `delante`, in front of everything of layer 3."""
    if nombre not in P.ESCENA:
        raise ErrorDiseno(f"{nombre!r} is not a kind that stays on screen")
    if not 0 <= x <= 960:
        raise ErrorDiseno(f"{nombre} at screen x {x} is off the screen")
    return Cosa("escena", x, nombre=nombre, y=float(y), tam=tam, delante=delante)


def monedas(dx, n=5, forma="linea", paso=48.0, alto=None):
    """Coins: "linea" a row at running height (or `alto` above the floor), "arco" a small
    hump, "salto" along the reference run's jump that passes this point."""
    return Cosa("monedas", dx, n=n, forma=forma, paso=paso, alto=alto)


def sushi(dx, alto=None):
    return Cosa("sushi", dx, alto=alto)


def plataforma(dx, largo, alto, accion="saltolargo", trofeo=False, monedas=0, nota=""):
    """A floating platform above the ground of the stretch, its top `alto` above the floor.
    With `trofeo` the level's relic sits on it and the reference run takes it."""
    return Cosa("plataforma", dx, largo=float(largo), alto=float(alto), accion=accion, trofeo=trofeo,
                monedas=monedas, nota=nota)


def tut(tipo, dx):
    return Cosa("tut", dx, tipo=tipo)


def deco(nombre, dx, escala=1.0, capa=3, y=None, alfa=1.0):
    """A picture placed by hand: a prop of the chapter (stands on the floor) or any picture
    at `y`."""
    return Cosa("deco", dx, nombre=nombre, escala=escala, capa=capa, y=y, alfa=alfa)


def ani(nombre, dx, y=None, alto=None, escala=1.0, alfa=1.0):
    if nombre not in P.ANIMACIONES:
        raise ErrorDiseno(f"unknown animation {nombre!r}")
    return Cosa("ani", dx, nombre=nombre, y=y, alto=alto, escala=escala, alfa=alfa)


class Tramo:
    def __init__(self, tipo, largo, cosas, nota, alto=0.0, accion=None, bajo=None):
        if not nota:
            raise ErrorDiseno(f"a {tipo} of {largo} has no note")
        self.tipo, self.largo, self.cosas, self.nota = tipo, float(largo), list(cosas), nota
        self.alto, self.accion, self.bajo = float(alto), accion, bajo
        self.x = 0.0


def llano(largo, *cosas, nota, alto=0.0, accion=None):
    """Ground `alto` above the base floor. Coming up more than 45 from the stretch before
    needs a jump (`accion`, default the held jump)."""
    return Tramo("llano", largo, cosas, nota, alto=alto, accion=accion)


def hueco(largo, *cosas, nota, accion=None):
    """A pit: no ground. `accion` is the jump that crosses it (default by width)."""
    return Tramo("hueco", largo, cosas, nota, accion=accion)


def techo(largo, *cosas, nota, bajo=470.0):
    """Ground under a block hanging from above the screen down to `bajo`: a slide passes."""
    if not (SUELO - 50 - 40 < bajo < SUELO - 50 + 15):
        raise ErrorDiseno(f"ceiling bottom {bajo} is not between the standing head and the sliding ankle")
    return Tramo("techo", largo, cosas, nota, bajo=bajo, accion="sarra")


def tunel(largo, *cosas, nota, bajo=395.0):
    """Ground under a ceiling high enough to run but too low to jump."""
    if not (bajo < SUELO - 50 - 40):
        raise ErrorDiseno(f"tunnel ceiling {bajo} reaches the running ninja's head")
    return Tramo("tunel", largo, cosas, nota, bajo=bajo)


def muro(largo, alto, *cosas, nota, accion=None):
    """A block `alto` high standing on the ground: jump onto it or over it."""
    return Tramo("muro", largo, cosas, nota, alto=alto, accion=accion)


def isla(largo, alto, *cosas, nota, accion=None):
    """A floating platform over the void (the pits around it are the stretches before and
    after), its top `alto` above the base floor."""
    return Tramo("isla", largo, cosas, nota, alto=alto, accion=accion)


class Nivel:
    def __init__(self, nombre, tramos, trofeo=0, fin=None, seed=None, min_frames=None):
        self.nombre = nombre
        self.tramos = tramos
        self.trofeo = trofeo
        self.fin = fin
        self.seed = seed if seed is not None else sum(map(ord, nombre)) * 7919
        self.min_frames = min_frames


# ---------------------------------------------------------------- moves

class Pulso:
    """One button held from frame `f` for `n` frames (or, for a slide, until x >= suelta)."""
    __slots__ = ("boton", "f", "n", "suelta")

    def __init__(self, boton, f, n=1, suelta=None):
        self.boton, self.f, self.n, self.suelta = boton, f, n, suelta


def pulsos_de(accion, f, suelta=None):
    a = accion
    if a == "salto":
        return [Pulso("salto", f, 1)]
    if a == "saltolargo":
        return [Pulso("salto", f, 26)]
    if a == "doblesalto":
        return [Pulso("salto", f, 1), Pulso("salto", f + 7, 1)]
    if a == "doblesaltolargo":
        return [Pulso("salto", f, 12), Pulso("salto", f + 13, 26)]
    if a == "sarra":
        return [Pulso("rasa", f, 10 ** 6, suelta)]
    if a == "ataque":
        return [Pulso("ataque", f, 1)]
    if a == "saltoataque":
        return [Pulso("salto", f, 26), Pulso("ataque", f + 9, 1)]
    if a == "embestir":
        return [Pulso("embestir", f, 1)]
    if a == "saltoembestir":
        return [Pulso("salto", f, 26), Pulso("embestir", f + 12, 1)]
    if a == "nada":
        return []
    raise ErrorDiseno(f"unknown move {a!r}")


ACCIONES = ["salto", "saltolargo", "doblesalto", "doblesaltolargo", "sarra", "ataque", "saltoataque",
            "embestir", "saltoembestir", "nada"]


class Plan:
    def __init__(self):
        self.pulsos = []

    def con(self, nuevos):
        p = _copia_plan(self)
        for n in nuevos:
            # A new press needs the button up in the frame before.
            for i, q in enumerate(p.pulsos):
                if q.boton == n.boton and q.f < n.f and q.f + q.n >= n.f:
                    p.pulsos[i] = Pulso(q.boton, q.f, max(1, n.f - 1 - q.f), q.suelta)
            p.pulsos.append(n)
        return p

    def botones(self, frame, e):
        b = F.Botones()
        for q in self.pulsos:
            if q.f <= frame < q.f + q.n:
                if q.suelta is not None and e.x >= q.suelta and frame > q.f:
                    q.n = frame - q.f    # released here; fixed from now on
                    q.suelta = None
                    continue
                b.down[q.boton] = True
                if frame == q.f:
                    b.hit[q.boton] = True
        return b

    def guion(self, desfase):
        """The plan as --script lines for the game's controller string."""
        pos = {"ataque": 0, "embestir": 1, "salto": 4, "rasa": 5}
        fin = max((q.f + q.n for q in self.pulsos), default=0)
        lineas, antes = [], "0" * 13
        for f in range(0, fin + 2):
            s = ["0"] * 13
            for q in self.pulsos:
                if q.f <= f < q.f + q.n:
                    s[pos[q.boton]] = "1"
            s = "".join(s)
            if s != antes:
                lineas.append(f"{f + desfase} pad {s}")
                antes = s
        return lineas


def _copia_plan(plan):
    p = Plan()
    p.pulsos = [Pulso(q.boton, q.f, q.n, q.suelta) for q in plan.pulsos]
    return p


# ---------------------------------------------------------------- the builder

class Obstaculo:
    """Something the ninja must get past with `accion`, pressed while its x is in `zona`.
    `hecho(estado)` says it is behind; for a slide under something that moves, `detras`
    says when the slide may end (otherwise it ends at x `suelta`)."""

    def __init__(self, x, accion, zona, hecho, tramo, que, suelta=None, detras=None):
        self.x, self.accion, self.zona, self.hecho = x, accion, zona, hecho
        self.tramo, self.que, self.suelta, self.detras = tramo, que, suelta, detras
        # Moving everything from here on moves this obstacle (and nothing before it).
        self.x_antes = tramo.x if tramo is not None and tramo.tipo != "llano" else x
        self.ventana = None
        self.recorrido = []


class Obra:
    def __init__(self, nivel):
        self.n = nivel
        nombre = nivel.nombre
        self.cap_id = nombre[6:8] if nombre[6:8].isdigit() else nombre[6:]
        self.cfg = CAPITULOS[self.cap_id]
        self.art = arte.capitulo_de(nombre)
        self.rnd = random.Random(nivel.seed)
        self.vel34 = self.cfg["vel"][2]
        self.min_frames = nivel.min_frames or self.cfg["min_frames"]
        self.masks, self.s3_ene, self.s3_obj, self.s3_ani = [], [], [], []
        self.s3_frente, self.s3_props, self.s3_lados, self.s3_fondo, self.s3_dec = [], [], [], [], []
        self.s4 = []
        self.s3_escena, self.s3_escena_delante = [], []
        self.obst = []
        self.ajusta = False
        self.ajustes = []
        self.bloques = []      # (x1, x2, top) of ground
        self.ocupado = []      # x ranges where props must not stand
        self.techos = []
        self.monedas_pend = []
        self.alcance = {a: self._alcance(a) for a in ("salto", "saltolargo", "doblesalto", "doblesaltolargo",
                                                      "saltoataque", "saltoembestir")}

    def _alcance(self, accion):
        plan = Plan().con(pulsos_de(accion, 0))
        m = F.Modelo({"mask": [{"tipo": "COL", "x": -1e6, "y": SUELO, "ancho": 2e6, "alto": 200, "fx": ""}],
                      "scroll3": [], "vel34": self.vel34})
        e = F.Estado(m)
        e.vel = 1.0
        x0 = e.x
        for f in range(120):
            e.paso(plan.botones(f, e))
            if f > 2 and e.ensuelo:
                break
        return e.x - x0

    # -------------------------------------------------------- layout

    def construye(self):
        tramos = self.n.tramos
        if self.n.fin is not None:
            total = sum(t.largo for t in tramos)
            falta = self.n.fin - total
            ult = tramos[-1]
            if ult.tipo != "llano" or ult.largo + falta < 400 or falta > 2000:
                raise ErrorDiseno(f"{self.n.nombre}: cannot end at {self.n.fin}: the stretches add up to {total:.0f} "
                                  f"and the last one is {ult.largo:.0f} long")
            ult.largo += falta
        for a, b in zip(tramos, tramos[1:]):
            cerrado = ("techo", "tunel")
            if (a.tipo in cerrado and b.tipo in ("hueco", "isla")) or (a.tipo in ("hueco", "isla") and b.tipo in cerrado):
                raise ErrorDiseno(f"{self.n.nombre}: '{a.nota}' and '{b.nota}' need open ground between them: "
                                  f"no jump starts or lands under a ceiling")
        x = 0.0
        for t in tramos:
            t.x = x
            x += t.largo
        self.xfin = x
        self._suelos()
        for i, t in enumerate(tramos):
            self._tramo(i, t)
        self.masks.append(mk("STA", 200, 360, 80, 80))
        self.masks.append(mk("NEX", self.xfin, -400, 200, 1040))
        self.obst.append(Obstaculo(self.xfin, "nada", (self.xfin - 400, self.xfin), lambda e: e.llegado, None,
                                   "the finish"))
        self.obst.sort(key=lambda o: o.x)

    def _suelos(self):
        """Ground blocks: one solid per run of stretches with ground at one height (pits
        and floating platforms break the runs)."""
        bloques = []   # [x1, x2, alto] or None for a stretch without ground
        for t in self.n.tramos:
            if t.tipo in ("hueco", "isla"):
                bloques.append(None)
                continue
            if t.tipo == "llano":
                alto = t.alto
            else:
                # ceilings, tunnels and walls keep the height of the ground before them
                antes = next((b for b in reversed(bloques) if b), None)
                alto = antes[2] if antes else 0.0
                t.alto_suelo = alto
            if bloques and bloques[-1] and bloques[-1][2] == alto:
                bloques[-1][1] = t.x + t.largo
            else:
                bloques.append([t.x, t.x + t.largo, alto])
        # Ground behind the start (the death fall drifts left) and after the finish.
        if not bloques[0] or bloques[0][0] > 0:
            raise ErrorDiseno(f"{self.n.nombre}: the level must start on ground")
        if not bloques[-1]:
            raise ErrorDiseno(f"{self.n.nombre}: the level must end on ground")
        bloques[0][0] = -1000.0
        bloques[-1][1] = self.xfin + 3000.0
        for i, b in enumerate(bloques):
            if not b:
                continue
            top = SUELO - b[2]
            bottom = top + 128 * max(1, math.ceil((FONDO - top) / 128))
            antes = bloques[i - 1] if i > 0 else None
            despues = bloques[i + 1] if i + 1 < len(bloques) else None
            # A side shows its edge where the neighbour is a pit or lower ground.
            abierto_izq = i > 0 and (not antes or antes[2] < b[2])
            abierto_dch = i + 1 < len(bloques) and (not despues or despues[2] < b[2])
            self.masks.append(mk("COL", b[0], top, b[1] - b[0], bottom - top))
            fr, la, fo = arte.suelo(self.art, b[0], b[1], top, bottom, abierto_izq, abierto_dch)
            self.s3_frente += fr
            self.s3_lados += la
            self.s3_fondo += fo
            self.bloques.append((b[0], b[1], top))

    def _suelo_en(self, x):
        for b in self.bloques:
            if b[0] <= x <= b[1]:
                return b[2]
        return None

    def _zona_salto(self, borde, accion):
        d = self.alcance.get(accion, 560)
        return (borde - d - 60, borde - 8)

    def _tramo(self, i, t):
        tramos = self.n.tramos
        prev = tramos[i - 1] if i > 0 else None
        x1, x2 = t.x, t.x + t.largo
        if t.tipo == "hueco":
            self.masks.append(mk("KIL", x1, 700, t.largo, 100))
            acc = t.accion or ("salto" if t.largo <= 0.5 * self.alcance["salto"] else "saltolargo")
            self._exige_accion(t, acc)
            self.obst.append(Obstaculo(x1, acc, self._zona_salto(x1, acc),
                                       lambda e, x2=x2: e.ensuelo and e.x > x2 + 20, t, f"the pit at {x1:.0f}"))
            self.ocupado.append((x1 - 150, x2 + 150))
        elif t.tipo == "isla":
            top = SUELO - t.alto
            self.masks.append(mk("KIL", x1, 700, t.largo, 100))
            self.masks.append(mk("COL", x1, top, t.largo, ALTO_PLATAFORMA))
            self.s3_frente += arte.plataforma(self.art, x1, x2, top)
            self.bloques.append((x1, x2, top))
            if t.accion:
                raise ErrorDiseno(f"{self.n.nombre}: an isla is reached by the pit before it")
            self.ocupado.append((x1 - 150, x2 + 150))
        elif t.tipo == "llano":
            if prev is not None and prev.tipo not in ("hueco", "isla"):
                antes = getattr(prev, "alto_suelo", prev.alto) if prev.tipo != "llano" else prev.alto
                sube = t.alto - antes
                if sube >= 45:
                    acc = t.accion or ("saltolargo" if sube <= 120 else "doblesaltolargo")
                    self._exige_accion(t, acc)
                    self.obst.append(Obstaculo(x1, acc, self._zona_salto(x1, acc),
                                               lambda e, x1=x1: e.ensuelo and e.x > x1 + 30, t,
                                               f"the step up of {sube:.0f} at {x1:.0f}"))
                    self.ocupado.append((x1 - 200, x1 + 100))
                elif sube > 0:
                    self.ocupado.append((x1 - 100, x1 + 100))
                elif sube < 0:
                    self.ocupado.append((x1 - 60, x1 + 100))
        elif t.tipo in ("techo", "tunel"):
            bajo = t.bajo - t.alto_suelo
            self.masks.append(mk("COL", x1, TECHO_ARRIBA, t.largo, bajo - TECHO_ARRIBA))
            borde, fondo = arte.techo(self.art, x1, x2, TECHO_ARRIBA, bajo)
            self.s3_frente += borde
            self.s3_fondo = fondo + self.s3_fondo
            self.techos.append((x1, x2))
            self.ocupado.append((x1 - 100, x2 + 100))
            if t.tipo == "techo":
                self.obst.append(Obstaculo(x1, "sarra", (x1 - 260, x1 - 12),
                                           lambda e, x2=x2: e.x > x2 + 30 and not e.rasando, t,
                                           f"the ceiling at {x1:.0f}", suelta=x2 + 16))
        elif t.tipo == "muro":
            suelo = SUELO - t.alto_suelo
            top = suelo - t.alto
            self.masks.append(mk("COL", x1, top, t.largo, t.alto))
            borde, fondo = arte.muro(self.art, x1, x2, top, suelo)
            self.s3_frente += borde
            self.s3_fondo = fondo + self.s3_fondo
            acc = t.accion or ("saltolargo" if t.alto <= 120 else "doblesaltolargo")
            self._exige_accion(t, acc)
            self.obst.append(Obstaculo(x1, acc, self._zona_salto(x1, acc),
                                       lambda e, x1=x1: e.ensuelo and e.x > x1 + 40, t,
                                       f"the wall at {x1:.0f}"))
            self.ocupado.append((x1 - 200, x2 + 120))
        for c in t.cosas:
            self._cosa(t, c)

    def _exige_accion(self, t, acc):
        if acc not in ACCIONES:
            raise ErrorDiseno(f"{self.n.nombre}: unknown move {acc!r} ({t.nota})")

    def _cosa(self, t, c):
        x = t.x + c.dx
        kw = c.kw
        suelo = self._suelo_en(x)
        if c.clase == "ene":
            nombre = kw["nombre"]
            k = P.K[nombre]
            if kw["y"] is not None:
                y = kw["y"]
            elif kw["alto"] is not None:
                y = (suelo if suelo is not None else SUELO) - kw["alto"]
            elif k["pies"] is not None:
                if suelo is None:
                    raise ErrorDiseno(f"{self.n.nombre}: {nombre} at {x:.0f} has no floor under it")
                y = suelo - k["pies"] * kw["tam"]
            else:
                raise ErrorDiseno(f"{self.n.nombre}: flying {nombre} at {x:.0f} needs alto or y")
            e = arte.dec(nombre, x, y, kw["tam"], kw["tam"], kw["ang"], 1.0, tipo="ENE")
            self.s3_ene.append(e)
            self.ocupado.append((x - 220, x + 220))
            acc = kw["accion"] or self._accion_por_defecto(nombre)
            self._exige_accion(t, acc)
            if acc != "nada" or k["regla"] not in (P.INOFENSIVO,):
                self._obstaculo_ene(t, e, nombre, acc, kw)
        elif c.clase == "escena":
            if t is not self.n.tramos[0]:
                raise ErrorDiseno(f"{self.n.nombre}: {kw['nombre']} stays on screen: place it in the first stretch")
            e = arte.dec(kw["nombre"], c.dx, kw["y"], kw["tam"], kw["tam"], 0, 1.0, tipo="ENE")
            (self.s3_escena_delante if kw["delante"] else self.s3_escena).append(e)
        elif c.clase == "monedas":
            self.monedas_pend.append((t, x, kw))
        elif c.clase == "sushi":
            y = (suelo if suelo is not None else SUELO) - (kw["alto"] if kw["alto"] is not None else 70)
            self.s3_obj.append(arte.dec("sushi", x, y, 1, 1, 0, 1, tipo="OBJ"))
        elif c.clase == "plataforma":
            if suelo is None:
                raise ErrorDiseno(f"{self.n.nombre}: platform at {x:.0f} over no ground")
            top = suelo - kw["alto"]
            if top + ALTO_PLATAFORMA >= suelo - 50 - 40:
                raise ErrorDiseno(f"{self.n.nombre}: platform at {x:.0f} too low: it catches the running head")
            x2 = x + kw["largo"]
            self.masks.append(mk("COL", x, top, kw["largo"], ALTO_PLATAFORMA))
            self.s3_frente += arte.plataforma(self.art, x, x2, top)
            self.ocupado.append((x - 200, x2 + 150))
            if kw["trofeo"]:
                if not self.n.trofeo:
                    raise ErrorDiseno(f"{self.n.nombre}: this level has no relic")
                ty = top - 60
                tx = x + kw["largo"] * 0.6
                self.s3_obj.append(arte.dec("trofeo", tx, ty, 0.6, 0.6, 0, 1, tipo="OBJ"))
                self.obst.append(Obstaculo(x, kw["accion"], self._zona_salto(x, kw["accion"]),
                                           lambda e: e.trofeo and e.ensuelo, t, f"the relic at {tx:.0f}"))
            if kw["monedas"]:
                n = kw["monedas"]
                for j in range(n):
                    cx = x + kw["largo"] * (j + 1) / (n + 1)
                    self.s3_obj.append(arte.dec("moneda", cx, top - 55, 0.5, 0.5, 0, 1, tipo="OBJ"))
        elif c.clase == "tut":
            if kw["tipo"] not in TUTORIALES:
                raise ErrorDiseno(f"{self.n.nombre}: unknown tutorial {kw['tipo']!r}")
            self.masks.append(mk("TUT", x, -400, 100, 1040, kw["tipo"]))
        elif c.clase == "deco":
            nombre = kw["nombre"]
            pr = arte.props(self.art).get(nombre)
            esc = kw["escala"]
            if kw["y"] is not None:
                y = kw["y"]
            elif pr:
                y = _y_prop(pr, esc, suelo if suelo is not None else SUELO)
            else:
                raise ErrorDiseno(f"{self.n.nombre}: {nombre} is not a prop of this chapter; give y")
            d = arte.dec(nombre, x, y, esc, esc, 0, kw["alfa"])
            (self.s4 if kw["capa"] == 4 else self.s3_dec).append(d)
            if pr:
                self.ocupado.append((x - pr["ancho"] * esc / 2 - 40, x + pr["ancho"] * esc / 2 + 40))
        elif c.clase == "ani":
            if kw["y"] is not None:
                y = kw["y"]
            else:
                y = (suelo if suelo is not None else SUELO) - (kw["alto"] or 0)
            self.s3_ani.append(arte.dec(kw["nombre"], x, y, kw["escala"], kw["escala"], 0, kw["alfa"], tipo="ANI"))

    def _accion_por_defecto(self, nombre):
        if P.K[nombre].get("brazo"):
            return "saltolargo"    # over the punching arm and the body behind it
        regla = P.K[nombre]["regla"]
        return {P.GOLPEABLE: "ataque", P.CERCA: "ataque", P.SOLO_EMBESTIDA: "embestir", P.RASA_O_CARGA: "sarra",
                P.TRAMPA: "saltolargo", P.TRAMPA_RASA: "saltolargo", P.CIVIL: "saltolargo",
                P.INOFENSIVO: "nada", P.HIELO: "nada"}[regla]

    def _obstaculo_ene(self, t, e, nombre, acc, kw):
        k = P.K[nombre]
        regla = k["regla"]
        # "nada": passed by a neighbour's move (a charge that carries on, a jump over two);
        # the play-through checks it.
        if acc != "nada" and acc not in P.pasa(nombre) | set(P.rutas(nombre)):
            raise ErrorDiseno(f"{self.n.nombre}: {nombre} at {e['x']:.0f} cannot be passed by {acc!r} ({t.nota})")
        hx = e["x"]
        mueve = k.get("mueve")
        # Where the ninja meets it when it runs at full speed.
        encuentro = hx - adelanto(mueve, self.vel34)

        def zona_de(acc):
            if acc in ("salto", "saltolargo", "doblesalto", "doblesaltolargo", "saltoataque", "saltoembestir"):
                return (encuentro - self.alcance[acc] - 100, encuentro + 20)
            if acc == "sarra":
                return (encuentro - 320, encuentro - 40)
            if acc == "nada":
                return (encuentro - 10, encuentro)
            return (encuentro - 420, encuentro + 10)
        zona = zona_de(acc)
        ident = id(e)

        def detras(est, ident=ident):
            for p in est.vivos:
                if id(p.e) == ident:
                    if not p.armado:
                        return True
                    caja = P.caja(p.nombre, p.x, p.y, p.tamx, p.tamy)
                    return est.x - 12 > caja[2]
            return est.x > hx + 300

        def pasado(est):
            return detras(est) and est.ensuelo and not est.rasando
        def obstaculo(acc):
            if acc == "sarra" and not mueve:
                return Obstaculo(encuentro, acc, zona_de(acc), pasado, t, f"{nombre} at {hx:.0f}",
                                 suelta=hx + 3 * k["W"] + 30)
            return Obstaculo(encuentro, acc, zona_de(acc), pasado, t, f"{nombre} at {hx:.0f}", detras=detras)
        o = obstaculo(acc)
        o.x_antes = encuentro - 1
        # Every way the kind is meant to be passed must work here too, not only the planned one.
        o.rutas = [obstaculo(r) for r in P.rutas(nombre) if r != acc]
        self.obst.append(o)
        if k.get("dispara"):
            d = k["dispara"]
            meet = hx - 510 + 10 * d
            acc2 = kw["estrella"] or "salto"
            if acc2 not in ("salto", "saltolargo", "doblesalto", "sarra", "embestir", "saltoembestir"):
                raise ErrorDiseno(f"{self.n.nombre}: the star of {nombre} at {hx:.0f} cannot be passed by {acc2!r}")

            def estrella_detras(est, y0=e["y"]):
                vivas = [p for p in est.vivos if p.nombre == "estrella" and abs(p.y - y0) < 1]
                return bool(vivas) and all(p.x < est.x - 40 or not p.armado for p in vivas)

            def estrella_pasada(est):
                return estrella_detras(est) and est.ensuelo and not est.rasando
            if acc2 == "sarra":
                zona2 = (meet - 320, meet - 40)
            elif acc2 == "embestir":
                zona2 = (meet - 420, meet)
            else:
                zona2 = (meet - self.alcance.get(acc2, 300) - 60, meet + 20)
            o2 = Obstaculo(meet, acc2, zona2, estrella_pasada, t, f"the star of {nombre} at {hx:.0f}",
                           detras=estrella_detras)
            o2.x_antes = hx - 1
            self.obst.append(o2)

    # -------------------------------------------------------- playing it through

    def resuelve(self, personaje="chica"):
        """Plays the level with each obstacle's move at the middle of its window."""
        nivel = self._registro(sin_monedas=True)
        modelo = F.Modelo(nivel)
        e = F.Estado(modelo, personaje)
        plan = Plan()
        self.plan = plan
        for k, o in enumerate(self.obst):
            sig = self.obst[k + 1] if k + 1 < len(self.obst) else None
            # Run idle to the start of the zone.
            tarde = e.x > o.zona[0]
            while e.x < o.zona[0]:
                if o.hecho(e):
                    break
                if not e.paso(plan.botones(e.frame, e)):
                    raise ErrorDiseno(self._fallo(o, e, "the ninja dies before it, running idle"))
            base = e.copia()
            base_plan = _copia_plan(plan)
            if o.accion == "nada":
                ok, e, plan = self._prueba(base, base_plan, o, base.frame)
                if not ok:
                    raise ErrorDiseno(self._fallo(o, e, "the ninja does not get past by just running"))
                self.plan = plan
                continue
            mejor, intentos, causas = self._ventana(base, base_plan, o)
            if len(mejor) < self.min_frames and self.ajusta:
                falta = (self.min_frames - len(mejor) + 2) * self.vel34
                if tarde:
                    raise Holgura(o.x_antes, falta, o)
                if sig is not None:
                    raise Holgura(sig.x_antes, falta, o)
            if len(mejor) < self.min_frames:
                peores = ", ".join(f"{c} ({n}x)" for c, n in sorted(causas.items(), key=lambda kv: -kv[1])[:3])
                raise ErrorDiseno(self._fallo(o, base, f"the window for {o.accion!r} is {len(mejor)} frames "
                                                       f"(at least {self.min_frames} wanted; "
                                                       f"{len(intentos)} tried from x {base.x:.0f}: {peores})"))
            for r in getattr(o, "rutas", []):
                if r.accion in ("embestir", "saltoembestir") and base.sushi == 0:
                    continue    # a charge is a route only with sushi in hand
                otra, n, otras = self._ventana(base, base_plan, r)
                if len(otra) < self.min_frames:
                    peores = ", ".join(f"{c} ({n}x)" for c, n in sorted(otras.items(), key=lambda kv: -kv[1])[:3])
                    raise ErrorDiseno(self._fallo(o, base, f"{r.accion!r} is a way past this kind, but its window "
                                                           f"here is {len(otra)} frames (at least {self.min_frames} "
                                                           f"wanted: {peores})"))
            f = mejor[len(mejor) // 2]
            o.ventana = (len(mejor), mejor[0], mejor[-1])
            ok, e, plan = self._prueba(base, base_plan, o, f, graba=True)
            self.plan = plan
        return plan

    def _ventana(self, base, base_plan, o):
        """The longest run of frames from `base` at which pressing the obstacle's move gets
        the ninja past it, the frames tried, and why the others failed."""
        intentos = []
        est = base.copia()
        while est.x <= o.zona[1] and len(intentos) < 80:
            intentos.append(est.frame)
            if not est.paso(base_plan.botones(est.frame, est)):
                break
        causas = {}
        mejor, cur = [], []
        for f in intentos:
            ok, ef, _ = self._prueba(base, base_plan, o, f)
            if ok:
                cur.append(f)
                if len(cur) > len(mejor):
                    mejor = list(cur)
            else:
                cur = []
                c = f"{ef.causa or 'not past'} at x {ef.x:.0f}"
                causas[c] = causas.get(c, 0) + 1
        return mejor, intentos, causas

    def _prueba(self, base, plan, o, f, graba=False):
        """Runs from `base` with the obstacle's move pressed at frame f, until the obstacle
        is behind (True) or the ninja dies (False)."""
        e = base.copia()
        p = plan.con(pulsos_de(o.accion, f, o.suelta))
        rasa = None
        if o.accion == "sarra" and o.suelta is None:
            rasa = next(q for q in p.pulsos if q.boton == "rasa" and q.f == f)
        limite = e.frame + 400
        while e.frame < limite:
            # Behind it, and settled: not in a charge that would swallow the next press.
            if e.frame >= f and o.hecho(e) and not e.embistiendo:
                return True, e, p
            vivo = e.paso(p.botones(e.frame, e))
            if graba and e.frame >= f:
                o.recorrido.append((e.frame, e.x, e.y))
            if rasa is not None and rasa.n == 10 ** 6 and e.frame > f and o.detras(e):
                rasa.n = e.frame + 1 - rasa.f
            if not vivo:
                return e.llegado, e, p
        return False, e, p

    def _fallo(self, o, e, porque):
        donde = f" in the stretch {o.tramo.tipo} at {o.tramo.x:.0f} ('{o.tramo.nota}')" if o.tramo else ""
        return f"{self.n.nombre}: {o.que}{donde}: {porque}; ninja at x {e.x:.0f} y {e.y:.0f} ({e.causa or 'alive'})"

    # -------------------------------------------------------- dressing

    def viste(self):
        self._monedas()
        self._props()
        self._delante()

    def _monedas(self):
        for t, x, kw in self.monedas_pend:
            n, paso, forma = kw["n"], kw["paso"], kw["forma"]
            suelo = self._suelo_en(x)
            base = (suelo if suelo is not None else SUELO)
            if forma == "linea":
                h = kw["alto"] if kw["alto"] is not None else 67
                for j in range(n):
                    self.s3_obj.append(arte.dec("moneda", x + j * paso, base - h, 0.5, 0.5, 0, 1, tipo="OBJ"))
            elif forma == "arco":
                h = kw["alto"] if kw["alto"] is not None else 67
                for j in range(n):
                    u = (j - (n - 1) / 2) / max(1, (n - 1) / 2)
                    self.s3_obj.append(arte.dec("moneda", x + j * paso, base - h - 60 * (1 - u * u), 0.5, 0.5, 0, 1,
                                                tipo="OBJ"))
            elif forma == "salto":
                o = min((o for o in self.obst if o.recorrido), key=lambda o: min(abs(p[1] - x) for p in o.recorrido),
                        default=None)
                if o is None:
                    raise ErrorDiseno(f"{self.n.nombre}: coins on a jump at {x:.0f}, but no jump there")
                aire = [p for p in o.recorrido if p[2] < SUELO - 50 - 30]
                if len(aire) < n:
                    aire = o.recorrido
                paso_f = max(1, len(aire) // (n + 1))
                for j in range(n):
                    fr = aire[min(len(aire) - 1, (j + 1) * paso_f)]
                    self.s3_obj.append(arte.dec("moneda", fr[1] + 10, fr[2] - 5, 0.5, 0.5, 0, 1, tipo="OBJ"))

    def _libre(self, a, b):
        for (u, v) in self.ocupado:
            if a < v and u < b:
                return False
        for (u, v) in self.techos:
            if a < v + 60 and u - 60 < b:
                return False
        return True

    def _props(self):
        adornos = self.art["adornos"]
        grandes = [p for p in adornos if p["ancho"] * p["alto"] >= 160 * 160]
        chicos = [p for p in adornos if p not in grandes]
        for (x1, x2, top) in self.bloques:
            if top < SUELO - 200:
                continue
            x = max(x1, -600) + self.rnd.uniform(60, 300)
            fin = min(x2, self.xfin + 1200)
            while x < fin - 100:
                usa_grande = grandes and self.rnd.random() < 0.35
                p = self.rnd.choice(grandes if usa_grande else chicos or adornos)
                esc = self.rnd.choice([0.9, 1.0, 1.0, 1.1]) if not usa_grande else self.rnd.choice([1.0, 1.1, 1.25])
                w = p["ancho"] * esc
                a, b = x - w / 2, x + w / 2
                if a > x1 + 8 and b < x2 - 8 and self._libre(a, b) and (top == SUELO or self.rnd.random() < 0.5):
                    self.s3_props.append(arte.dec(p["nombre"], x, _y_prop(p, esc, top), esc, esc))
                    if p["nombre"].endswith(("farol", "linterna")) and self.cap_id not in ("00",):
                        self.s3_ani.append(arte.dec("objResplando", x, top - p["alto"] * esc * 0.72, 0.45, 0.45, 0,
                                                    0.8, tipo="ANI"))
                    if self.cap_id == "02" and p["nombre"] == "aldea_casa_quemada" and self.rnd.random() < 0.7:
                        self.s3_ani.append(arte.dec("fuego", x + self.rnd.uniform(-50, 50), top - p["alto"] * esc * 0.7,
                                                    0.9, 0.9, 0, 1, tipo="ANI"))
                    x = b + self.rnd.uniform(180, 520)
                else:
                    x += self.rnd.uniform(80, 200)

    def _delante(self):
        """Layer 4, in front of the ninja: low pieces along the bottom edge (their tops stay
        below the running line), branches hanging from the top edge, and now and then a tall
        post where nothing happens."""
        piezas = arte.piezas_delante(self.art)
        bajas = [p for p in piezas if p["anclaje"] == "abajo" and p["alto"] <= 140]
        arriba = [p for p in piezas if p["anclaje"] == "arriba"]
        altas = [p for p in piezas if p["anclaje"] == "abajo" and p["alto"] > 140]
        chicos = [p for p in self.art["adornos"] if p["alto"] <= 112 and p["ancho"] <= 128
                  and any(k in p["nombre"] for k in DELANTE_OK)]
        x = 300.0
        while x < self.xfin + 900:
            if bajas and self.rnd.random() < 0.7:
                p = self.rnd.choice(bajas)
                esc = self.rnd.choice([1.0, 1.15, 1.3])
            elif chicos:
                p = self.rnd.choice(chicos)
                esc = self.rnd.choice([1.3, 1.5])
            else:
                break
            arriba_y = SUELO + 20
            y = max(640 + 8 - p["alto"] * esc / 2, arriba_y + p["alto"] * esc / 2)
            self.s4.append(arte.dec(p["nombre"], x, y, esc, esc))
            x += p["ancho"] * esc + self.rnd.uniform(400, 1200)
        x = 900.0
        while x < self.xfin and arriba:
            p = self.rnd.choice(arriba)
            esc = self.rnd.choice([0.9, 1.0, 1.1])
            self.s4.append(arte.dec(p["nombre"], x, p["alto"] * esc / 2 - 12, esc, esc))
            x += self.rnd.uniform(1800, 3200)
        x = 2200.0
        while x < self.xfin and altas:
            p = self.rnd.choice(altas)
            if self._libre(x - 300, x + 300) and self._suelo_en(x) is not None:
                self.s4.append(arte.dec(p["nombre"], x, 640 - p["alto"] / 2 + 20, 1, 1))
                x += self.rnd.uniform(3000, 5000)
            else:
                x += 300

    # -------------------------------------------------------- the record

    def _registro(self, sin_monedas=False):
        v = self.cfg["vel"]
        s0, s1, s2 = arte.fondos(self.art, self.cfg["capas12"])
        s5 = arte.capa5(self.art, random.Random(self.n.seed + 5))
        s3 = self.s3_escena_delante + self.s3_ene + self.s3_obj + self.s3_ani + self.s3_frente + self.s3_dec + \
            self.s3_props + self.s3_lados + self.s3_fondo + self.s3_escena
        if sin_monedas:
            s3 = [p for p in s3 if p["nombre"] != "moneda"]
        d = {"infinite": False, "scroll5loop": True, "vel1": v[0], "vel2": v[1], "vel34": v[2], "vel5": v[3]}
        if self.cfg["fx"]:
            d["fx"] = self.cfg["fx"]
        d.update({"scroll0": s0, "scroll1": s1, "scroll2": s2, "scroll3": s3, "scroll4": self.s4,
                  "scroll5": s5, "mask": self.masks})
        return d

    def registro(self):
        return self._registro()


TUTORIALES = ["salto", "saltolargo", "doblesalto", "doblesaltolargo", "sarra", "ataque", "saltoataque",
              "embestir", "saltoembestir", "aldeano", "sushi"]


def mk(tipo, x, y, ancho, alto, fx=""):
    return {"tipo": tipo, "fx": fx, "x": arte.r(x), "y": arte.r(y), "ancho": arte.r(ancho), "alto": arte.r(alto)}


def _abre(tramos, desde, cuanto, v):
    """Moves everything at or after x `desde` by `cuanto`, lengthening the flat ground just
    before it. Returns the change as (tramo index, cosa indices) for replaying."""
    for i, t in enumerate(tramos):
        if t.x <= desde < t.x + t.largo or (i == len(tramos) - 1):
            if t.tipo == "llano" and desde > t.x:
                mover = [j for j, c in enumerate(t.cosas) if t.x + c.dx - _adelanto(c, v) >= desde]
                return (i, mover)
            # The stretch starts there (or is not flat ground): lengthen the flat one before it.
            k = i - 1 if desde <= t.x + 1 or t.tipo != "llano" else i
            while k >= 0 and tramos[k].tipo != "llano":
                k -= 1
            if k < 0:
                raise ErrorDiseno("no flat ground to lengthen before x %.0f" % desde)
            return (k, [])
    raise ErrorDiseno("x %.0f is past the level" % desde)


# Props that hang from above (their top row at the top of the screen) or float in the air;
# every other prop stands with its bottom row on the ground line.
COLGADOS = ("estalactita", "carambanos", "farolillos")
FLOTANTES = ("nube",)
# Props that make sense half-sunk in the foreground: stones, stumps, plants, blocks.
DELANTE_OK = ("roca", "setas", "tocon", "gavillas", "bloque", "cristal", "arbusto", "valla")


def _y_prop(p, esc, top):
    h = p["alto"] * esc
    if any(k in p["nombre"] for k in COLGADOS):
        return h / 2 - 8
    if any(k in p["nombre"] for k in FLOTANTES):
        return 140 + h / 2
    return top - h / 2 + 4


def adelanto(mueve, v):
    """How far before its own x the ninja, running at world speed v, meets a kind that
    moves towards it: villagers start walking (10 a frame) 900 ahead, flyers fly from
    their creation 1020 ahead (10 or 5 a frame), the crow dives (20 a frame) from 480."""
    if mueve == "civil":
        return 900 * 10 / (v + 10)
    if mueve == "vuela10":
        return 1020 * 10 / (v + 10)
    if mueve == "vuela5":
        return 1020 * 5 / (v + 5)
    if mueve == "picado":
        return 480 * 20 / (v + 20)
    return 0


def _adelanto(c, v):
    if c.clase != "ene":
        return 0
    return adelanto(P.K[c.kw["nombre"]].get("mueve"), v)


def _aplica(tramos, cambios):
    for (i, mover, cuanto) in cambios:
        tramos[i].largo += cuanto
        for j in mover:
            tramos[i].cosas[j].dx += cuanto


def construye(fabrica, ajusta=True, max_ajustes=80):
    """Builds the level made by `fabrica` (a function returning its Nivel). Where two
    obstacles crowd each other so that a move's window is too short, the flat ground
    before the later one is lengthened and the level built again; `ajustes` lists what
    was widened."""
    cambios = []
    veces = {}
    for _ in range(max_ajustes):
        nivel = fabrica()
        _aplica(nivel.tramos, cambios)
        o = Obra(nivel)
        o.ajusta = ajusta
        try:
            o.construye()
        except ErrorDiseno as err:
            if not cambios:
                raise
            hechos = "; ".join(f"{c:.0f} before '{nivel.tramos[i].nota}'" for (i, m, c) in cambios)
            raise ErrorDiseno(f"{err} (after widening: {hechos})") from None
        try:
            # Both characters must get through; the heroine's run is the reference.
            o.resuelve("afro")
            ventanas_afro = [ob.ventana for ob in o.obst]
            for ob in o.obst:
                ob.ventana, ob.recorrido = None, []
            o.resuelve("chica")
            o.ventanas_afro = ventanas_afro
        except Holgura as h:
            i, mover = _abre(nivel.tramos, h.desde, h.cuanto, o.vel34)
            cambios.append((i, mover, h.cuanto))
            clave = (h.obstaculo.tramo.nota if h.obstaculo.tramo else "", h.obstaculo.accion)
            veces[clave] = veces.get(clave, 0) + 1
            if veces[clave] > 15:
                # Room does not help: the move itself is too hard here.
                o2 = Obra(fabrica())
                _aplica(o2.n.tramos, cambios[:-1])
                o2.construye()
                o2.resuelve("afro")
                o2.resuelve("chica")
            continue
        o.viste()
        o.ajustes = [(nivel.tramos[i].nota, c) for (i, m, c) in cambios]
        return o
    raise ErrorDiseno(f"{fabrica().nombre}: still crowded after {max_ajustes} widenings")
