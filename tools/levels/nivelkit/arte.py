"""Pictures of a level from data/level_art.json: the backdrop and the repeating layers, the
overlay strip, the tiles that cover every solid rectangle, props and foreground pieces.

Tiles follow the notes of level_art.json: a ground's `relleno` repeats over the whole
rectangle, its `borde` runs along the top with row `linea` on the top edge (the caps
`borde_izq` / `borde_dch` take the first and last 32 units where the side is open),
`lado_izq` / `lado_dch` run down the open sides inside the rectangle. Ceilings are `pared`
with the `techo` edge on their underside; platforms are `plataforma` pieces with row
`linea` on their top edge. Repeated pieces are scaled a little so that a whole number of
them spans the rectangle exactly: the pictures end where the solid ends.
"""
import json
import math
import os

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.normpath(os.path.join(AQUI, "..", "..", ".."))
ARTE = os.path.join(RAIZ, "data", "level_art.json")

_arte = None


def capitulos():
    global _arte
    if _arte is None:
        with open(ARTE, encoding="utf-8") as f:
            _arte = {c["id"]: c for c in json.load(f)["capitulos"]}
    return _arte


def capitulo_de(nivel):
    for c in capitulos().values():
        if nivel in c["niveles"]:
            return c
    raise KeyError(f"{nivel}: no chapter in {ARTE} lists it")


def todos_los_nombres():
    """Every picture name level_art.json knows."""
    nombres = set()

    def recoge(v):
        if isinstance(v, dict):
            if "nombre" in v and isinstance(v["nombre"], str):
                nombres.add(v["nombre"])
            for w in v.values():
                recoge(w)
        elif isinstance(v, list):
            for w in v:
                recoge(w)
    recoge(list(capitulos().values()))
    return nombres


def r(v, cifras=4):
    """Numbers as they go into the record: short, exact enough (scales keep more digits,
    so that tiles still meet to a hundredth of a unit)."""
    v = round(float(v), cifras)
    return int(v) if v == int(v) else v


def dec(nombre, x, y, tamx=1.0, tamy=1.0, ang=0.0, alfa=1.0, tipo="DEC"):
    return {"tipo": tipo, "nombre": nombre, "x": r(x), "y": r(y), "tamx": r(tamx, 7), "tamy": r(tamy, 7),
            "ang": r(ang), "alfa": r(alfa)}


SOLAPE = 1.0   # pieces reach this far over their inner neighbours, so no seam shows


def _reparte(a, b, paso):
    """Splits [a, b] into n equal pieces, n the whole number nearest (b - a) / paso (at least
    1), as (start, width). Inner edges overlap by SOLAPE; the outer edges stay at a and b."""
    n = max(1, round((b - a) / paso))
    w = (b - a) / n
    out = []
    for i in range(n):
        s = a + i * w - (SOLAPE if i > 0 else 0)
        e = a + (i + 1) * w + (SOLAPE if i < n - 1 else 0)
        out.append((s, e - s))
    return out


# ---------------------------------------------------------------- backgrounds

def fondos(cap, con_capas_1_2=True, desplaza=0):
    """Layers 0, 1 and 2 as level_art.json lays them out. `desplaza` moves the centres of
    layers 1 and 2 (the same amount for every picture, so the wrap still matches)."""
    f = cap["fondo"]
    s0 = [{"nombre": f["nombre"], "x": f["x"], "y": f["y"], "tamx": f["tamx"], "tamy": f["tamy"]}]
    s1, s2 = [], []
    if con_capas_1_2:
        for capa, lista in (("lejos", s1), ("medio", s2)):
            L = cap[capa]
            piezas = {p["clave"]: p["nombre"] for p in L["piezas"]}
            for cx, clave in zip(L["centros"], L["orden"]):
                lista.append({"nombre": piezas[clave], "x": r(cx + desplaza), "y": L["y"],
                              "tamx": L["escala"], "tamy": L["escala"]})
    return s0, s1, s2


def y_anclada(pieza, escala):
    h = pieza["alto"] * escala
    if pieza["anclaje"] == "arriba":
        return h / 2
    if pieza["anclaje"] == "abajo":
        return 640 - h / 2
    return 320


def capa5(cap, rnd):
    """The overlay strip: each overlay piece once, spread over a strip about 2600 wide."""
    piezas = cap["delante"]["piezas"]
    out = []
    x = 150.0
    for i, p in enumerate(piezas):
        esc = {"arriba": 1.25, "abajo": 1.0, "medio": 2.0}[p["anclaje"]]
        if p["alto"] * esc > 400 and p["anclaje"] == "abajo":
            esc = 1.0          # tall posts stay their own size
        y = y_anclada(p, esc)
        alfa = 0.78125 if p["anclaje"] == "medio" else 0.9
        out.append({"nombre": p["nombre"], "x": r(x), "y": r(y), "tamx": esc, "tamy": esc,
                    "ang": 0, "alfa": alfa})
        x += p["ancho"] * esc + rnd.uniform(500, 900)
    return out


# ---------------------------------------------------------------- tiles

def _cubre(piezas, ancho, alto, x1, y1, x2, y2):
    """The fill pieces must tile the solid exactly: their outline is the rectangle and
    together they are at least as large as it."""
    ax1 = min(p["x"] - ancho * p["tamx"] / 2 for p in piezas)
    ax2 = max(p["x"] + ancho * p["tamx"] / 2 for p in piezas)
    ay1 = min(p["y"] - alto * p["tamy"] / 2 for p in piezas)
    ay2 = max(p["y"] + alto * p["tamy"] / 2 for p in piezas)
    area = sum(ancho * p["tamx"] * alto * p["tamy"] for p in piezas)
    if max(abs(ax1 - x1), abs(ax2 - x2), abs(ay1 - y1), abs(ay2 - y2)) > 0.01 or area < (x2 - x1) * (y2 - y1) * (1 - 1e-6):
        raise AssertionError(f"tiles ({ax1}, {ay1})-({ax2}, {ay2}) do not cover the solid ({x1}, {y1})-({x2}, {y2})")


def suelo(cap, x1, x2, top, bottom, abierto_izq=True, abierto_dch=True):
    """Ground tiles for the solid rectangle x1..x2 × top..bottom, in draw order split in
    (edge, sides, fill): the edge goes in front of the props, the fill behind them."""
    s = cap["suelo"]
    linea = s["linea"]
    borde, rel = s["borde"], s["relleno"]
    frente, lados, fondo = [], [], []
    # Fill: whole rectangle.
    for (ax, aw) in _reparte(x1, x2, rel["ancho"]):
        for (ay, ah) in _reparte(top, bottom, rel["alto"]):
            fondo.append(dec(rel["nombre"], ax + aw / 2, ay + ah / 2, aw / rel["ancho"], ah / rel["alto"]))
    _cubre(fondo, rel["ancho"], rel["alto"], x1, top, x2, bottom)
    # Top edge: caps where the side is open, the plain edge between.
    bh = borde["alto"]
    ycen = top - linea + bh / 2
    a, b = x1, x2
    cw = s["borde_izq"]["ancho"]
    if x2 - x1 < 2 * cw:
        abierto_izq = abierto_dch = False   # too narrow for caps: plain edge
    if abierto_izq:
        frente.append(dec(s["borde_izq"]["nombre"], x1 + cw / 2, ycen))
        a = x1 + cw
    if abierto_dch:
        frente.append(dec(s["borde_dch"]["nombre"], x2 - cw / 2, ycen))
        b = x2 - cw
    if b - a > 4:
        a2 = a - (SOLAPE if abierto_izq else 0)
        b2 = b + (SOLAPE if abierto_dch else 0)
        for (ax, aw) in _reparte(a2, b2, borde["ancho"]):
            frente.append(dec(borde["nombre"], ax + aw / 2, ycen, aw / borde["ancho"], 1))
    # Open sides, below the edge.
    for lado, abierto, lx in (("lado_izq", abierto_izq, x1), ("lado_dch", abierto_dch, x2 - s["lado_dch"]["ancho"])):
        if not abierto:
            continue
        p = s[lado]
        for (ay, ah) in _reparte(top, bottom, p["alto"]):
            lados.append(dec(p["nombre"], lx + p["ancho"] / 2, ay + ah / 2, 1, ah / p["alto"]))
    return frente, lados, fondo


def plataforma(cap, x1, x2, top):
    p = cap["plataforma"]
    linea = p["linea"]
    c, iz, de = p["centro"], p["izq"], p["dch"]
    ycen = top - linea + c["alto"] / 2
    out = [dec(iz["nombre"], x1 + iz["ancho"] / 2, ycen), dec(de["nombre"], x2 - de["ancho"] / 2, ycen)]
    for (ax, aw) in _reparte(x1 + iz["ancho"] - SOLAPE, x2 - de["ancho"] + SOLAPE, c["ancho"]):
        out.append(dec(c["nombre"], ax + aw / 2, ycen, aw / c["ancho"], 1))
    return out


def techo(cap, x1, x2, top, bottom):
    """A block hanging from above the screen: wall fill and the ceiling edge underneath.
    Returns (edge, fill)."""
    pared = cap["pared"]["relleno"]
    t = cap["techo"]
    e = t["borde"]
    borde = [dec(e["nombre"], ax + aw / 2, bottom - t["linea"] + e["alto"] / 2, aw / e["ancho"], 1)
             for (ax, aw) in _reparte(x1, x2, e["ancho"])]
    fondo = []
    for (ax, aw) in _reparte(x1, x2, pared["ancho"]):
        for (ay, ah) in _reparte(top, bottom, pared["alto"]):
            fondo.append(dec(pared["nombre"], ax + aw / 2, ay + ah / 2, aw / pared["ancho"], ah / pared["alto"]))
    _cubre(fondo, pared["ancho"], pared["alto"], x1, top, x2, bottom)
    return borde, fondo


def muro(cap, x1, x2, top, bottom):
    """A wall standing on the ground: wall fill with the ground's edge on top. (edge, fill)."""
    pared = cap["pared"]["relleno"]
    s = cap["suelo"]
    fondo = []
    for (ax, aw) in _reparte(x1, x2, pared["ancho"]):
        for (ay, ah) in _reparte(top, bottom, pared["alto"]):
            fondo.append(dec(pared["nombre"], ax + aw / 2, ay + ah / 2, aw / pared["ancho"], ah / pared["alto"]))
    _cubre(fondo, pared["ancho"], pared["alto"], x1, top, x2, bottom)
    borde = []
    cw = s["borde_izq"]["ancho"]
    ycen = top - s["linea"] + s["borde"]["alto"] / 2
    borde.append(dec(s["borde_izq"]["nombre"], x1 + cw / 2, ycen))
    borde.append(dec(s["borde_dch"]["nombre"], x2 - cw / 2, ycen))
    if x2 - x1 > 2 * cw:
        for (ax, aw) in _reparte(x1 + cw, x2 - cw, s["borde"]["ancho"]):
            borde.append(dec(s["borde"]["nombre"], ax + aw / 2, ycen, aw / s["borde"]["ancho"], 1))
    return borde, fondo


def props(cap):
    return {p["nombre"]: p for p in cap["adornos"]}


def piezas_delante(cap):
    return cap["delante"]["piezas"]
