"""The hazard kinds a level may place, as the level tool sees them. Every kind is one record
of data/tipos.json, the file the game reads too: its box, its contact rule for each of the
ninja's actions and what the tool needs to place it (`nivelkit`). This module turns the
records into what the simulator (fisica.py) and the builder (obra.py) use; nothing here is
written a second time.

Boxes: W and H are half-width and half-height around the placement's (x, y). `caja` says
how the box is shifted: "centro" (x - W .. x + W), "x1" (x + W .. x + 2W), "x2"
(x + 2W .. x + 3W), "abajo30" (y - H + 30 .. y + H + 30), "escala" (W × yScale, H × xScale).
`pies`: distance from the placement's y down to the feet of the drawn figure; a ground
kind on a floor whose top is T goes at y = T - pies.
"""
import json
import os

RUTA_TIPOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "tipos.json")

# How a contact ends, by the ninja's action at the moment of contact: the simulator's
# classes of the records' contact rules.
GOLPEABLE = "golpeable"     # sword or charge strikes it down; anything else kills
SOLO_EMBESTIDA = "carga"    # only a charge breaks it (the column)
RASA_O_CARGA = "rasa_carga" # slide or charge; the sword kills (the green doll)
TRAMPA = "trampa"           # charge passes; anything else kills (jump clear of it)
TRAMPA_RASA = "trampa_rasa" # charge or slide passes
CIVIL = "civil"             # every contact kills: jump clear only
ESTRELLA = "estrella"       # the thrown star: slide or charge pass
INOFENSIVO = "inofensivo"   # never kills
HIELO = "hielo"             # harmless, but no jump for 10 frames after the touch
CERCA = "cerca"             # kills once the ninja's centre comes within W across and H down,
                            # unless the ninja strikes (the generic enemy)

SALTOS = {"salto", "saltolargo", "doblesalto", "doblesaltolargo"}
# A contact outcome that leaves the ninja running.
_A_SALVO = {"derriba", "pasa", "puntua", "nada", "coge", "resbala"}


def _regla(clave, r):
    c = r["contacto"]
    if r["extra"].get("cerca"):
        return CERCA
    if r["caja"]["W"] <= 0 and r["caja"]["H"] <= 0 or all(v in _A_SALVO for v in c.values()):
        return HIELO if "resbala" in c.values() else INOFENSIVO
    if all(v == "mata" for v in c.values()):
        return CIVIL
    if c["golpea"] == "derriba" and c["embiste"] == "derriba":
        return GOLPEABLE
    if c["embiste"] == "derriba" and c["golpea"] == "mata" and c["rasa"] == "mata":
        return SOLO_EMBESTIDA
    if c["embiste"] == "puntua" and c["rasa"] == "puntua" and c["golpea"] == "mata":
        return RASA_O_CARGA
    if c["embiste"] == "pasa" and c["golpea"] == "mata":
        return TRAMPA if c["rasa"] == "mata" else TRAMPA_RASA
    raise SystemExit(f"{RUTA_TIPOS}: {clave}: the level model has no rule for the contact {c}")


def _caja(b):
    if b["escalada"]:
        return "escala"
    if b["desplazada"] == 1:
        return "x1"
    if b["desplazada"] == 2:
        return "x2"
    if b["bajada"] == 30:
        return "abajo30"
    if b["bajada"] != 0:
        raise SystemExit(f"{RUTA_TIPOS}: the level model knows only a box moved down by 30")
    return "centro"


def _pasa(r, regla):
    """Which "how to pass" a kind allows, for the design check of an obstacle's action."""
    if regla in (INOFENSIVO, HIELO):
        return {"nada"}
    c = r["contacto"]
    s = set()
    if r["nivelkit"]["saltable"]:
        s |= SALTOS | {"saltoataque"}
    if c["golpea"] in _A_SALVO:
        s |= {"ataque", "saltoataque"}
    if c["embiste"] in _A_SALVO:
        s |= {"embestir", "saltoembestir"}
    if c["rasa"] in _A_SALVO:
        s |= {"sarra"}
    return s


# A pickup's half-width and half-height.
CAJA_PICKUP = {}


def _lee():
    with open(RUTA_TIPOS, encoding="utf-8") as f:
        tipos = json.load(f)
    k, anis, pickups = {}, [], []
    for clave, r in tipos.items():
        tipo, _, nombre = clave.partition("_")
        if tipo == "ANI" and nombre:
            anis.append(nombre)
        if tipo == "OBJ":
            pickups.append(nombre)
            CAJA_PICKUP[nombre] = (r["caja"]["W"], r["caja"]["H"])
        if tipo != "ENE":
            continue
        b, t = r["caja"], r["nivelkit"]
        regla = _regla(clave, r)
        d = dict(W=b["W"], H=b["H"], caja=_caja(b), pies=t["pies"], regla=regla, pasa=_pasa(r, regla),
                 escena=t["escena"])
        if t["mueve"]:
            d["mueve"] = t["mueve"]
        if b["bajoRasando"]:
            d["bajo"] = True
        if "dispara" in r["extra"]:
            d["dispara"] = r["extra"]["dispara"]
        if t["brazo"]:
            d["brazo"] = True
        if t["rutas"]:
            d["rutas"] = tuple(t["rutas"])
        k[nombre] = d
    return k, anis, pickups


_TODOS, ANIMACIONES, PICKUPS = _lee()
# The thrown star is not placed by levels; the shooters make it.
ESTRELLA_CAJA = dict(_TODOS.pop("suriken"), regla=ESTRELLA)
K = _TODOS
# Kinds that keep their place on the screen (they move with the camera): scenery, placed by
# screen position in the first screen of a level, drawn behind the ground.
ESCENA = tuple(n for n, k in K.items() if k["escena"])


def pasa(nombre):
    """The moves that get the ninja past a kind by its contact rule."""
    return K[nombre]["pasa"]


def rutas(nombre):
    """The ways past a kind that every placement of it must leave open (the level tool
    checks each one in the model, beside the move the design plans). A charge counts only
    where the ninja has sushi."""
    return K[nombre].get("rutas", ())


def es_civil(nombre):
    return nombre.startswith("corredor")


def caja(nombre, x, y, tamx=1.0, tamy=1.0):
    """The hazard's box (x1, y1, x2, y2) at its current place."""
    k = K[nombre] if nombre in K else ESTRELLA_CAJA
    W, H = k["W"], k["H"]
    c = k["caja"]
    if c == "escala":
        W, H = W * tamy, H * tamx
    if c == "x1":
        return (x + W, y - H, x + 2 * W, y + H)
    if c == "x2":
        return (x + 2 * W, y - H, x + 3 * W, y + H)
    if c == "abajo30":
        return (x - W, y - H + 30, x + W, y + H + 30)
    return (x - W, y - H, x + W, y + H)
