"""The hazard kinds a level may place, with what the level tool needs to know about each:
the hit box the game tests, where the sprite's feet are (so a kind stands on the ground),
how the ninja gets past it and how it moves. The simulator in fisica.py plays them by these
rules; the builder places them by `pies`.

Boxes: W and H are half-width and half-height around the placement's (x, y). `caja` says
how the box is shifted: "centro" (x - W .. x + W), "x1" (x + W .. x + 2W), "x2"
(x + 2W .. x + 3W), "abajo30" (y - H + 30 .. y + H + 30), "escala" (W × yScale, H × xScale).
`pies`: distance from the placement's y down to the feet of the drawn figure; a ground
kind on a floor whose top is T goes at y = T - pies.
"""

# How a contact ends, by the ninja's action at the moment of contact.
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

K = {
    # nombre: W, H, caja, pies, regla, extra
    "ninjaespada":      dict(W=80, H=60, caja="centro", pies=60, regla=GOLPEABLE),
    "ninjaBlanco":      dict(W=80, H=60, caja="centro", pies=60, regla=GOLPEABLE),
    "mono":             dict(W=100, H=60, caja="centro", pies=60, regla=GOLPEABLE),
    "cerbatana":        dict(W=40, H=60, caja="centro", pies=60, regla=GOLPEABLE, dispara=10),
    "ninjasuriken":     dict(W=40, H=60, caja="centro", pies=60, regla=GOLPEABLE, dispara=15),
    "serpienteBarbuda": dict(W=20, H=120, caja="escala", pies=120, regla=GOLPEABLE),
    "pandaMalo":        dict(W=60, H=80, caja="escala", pies=82, regla=GOLPEABLE),
    "cuervo":           dict(W=30, H=30, caja="centro", pies=None, regla=GOLPEABLE, mueve="picado"),
    "cuervovuela":      dict(W=30, H=20, caja="centro", pies=None, regla=GOLPEABLE, mueve="vuela10",
                             bajo=True),
    "murcielagoVuela":  dict(W=30, H=30, caja="centro", pies=None, regla=GOLPEABLE, mueve="vuela5"),
    "mapache":          dict(W=30, H=60, caja="x2", pies=76, regla=GOLPEABLE, brazo=True),
    "espantapajaros":   dict(W=60, H=50, caja="centro", pies=86, regla=GOLPEABLE),
    "dumi":             dict(W=60, H=50, caja="centro", pies=82, regla=GOLPEABLE),
    "munecoNieve":      dict(W=60, H=50, caja="centro", pies=50, regla=GOLPEABLE),
    "vallaene":         dict(W=60, H=40, caja="centro", pies=40, regla=GOLPEABLE),
    "eneColumna":       dict(W=60, H=40, caja="centro", pies=42, regla=SOLO_EMBESTIDA),
    "munecoMarron":     dict(W=30, H=60, caja="centro", pies=None, regla=GOLPEABLE),
    "munecoVerde":      dict(W=30, H=60, caja="centro", pies=None, regla=RASA_O_CARGA),
    "agujeroLanza":     dict(W=60, H=30, caja="centro", pies=18, regla=TRAMPA_RASA),
    "sueloPinchos":     dict(W=60, H=30, caja="centro", pies=30, regla=TRAMPA),
    "pinchoBambuPiedra": dict(W=70, H=40, caja="centro", pies=47, regla=TRAMPA),
    "trampaGolpe":      dict(W=30, H=60, caja="x1", pies=62, regla=TRAMPA_RASA),
    "humoToxico":       dict(W=40, H=60, caja="x1", pies=70, regla=TRAMPA),
    "fuego":            dict(W=40, H=40, caja="abajo30", pies=72, regla=TRAMPA),
    "sueloRompe":       dict(W=100, H=30, caja="centro", pies=30, regla=TRAMPA),
    "llamarada":        dict(W=60, H=20, caja="centro", pies=40, regla=TRAMPA),
    # Floats at head height: the slide passes under its lowest bob (y below 372).
    "fantasma":         dict(W=30, H=60, caja="centro", pies=None, regla=TRAMPA, mueve="vuela10", bajo=True,
                             rutas=("sarra", "embestir")),
    "hielo":            dict(W=50, H=30, caja="centro", pies=21, regla=HIELO),
    "monoAgua":         dict(W=60, H=30, caja="centro", pies=30, regla=INOFENSIVO),
    "gallina":          dict(W=0, H=0, caja="centro", pies=40, regla=INOFENSIVO),
    "fxVaporN05":       dict(W=0, H=0, caja="centro", pies=None, regla=INOFENSIVO),
    "catarata":         dict(W=0, H=0, caja="centro", pies=None, regla=INOFENSIVO),
    "maestro":          dict(W=0, H=0, caja="centro", pies=62, regla=INOFENSIVO),
    "molino":           dict(W=0, H=0, caja="centro", pies=None, regla=INOFENSIVO),
    "paredSuelo":       dict(W=0, H=0, caja="centro", pies=None, regla=INOFENSIVO),
    "rodillo":          dict(W=0, H=0, caja="centro", pies=None, regla=INOFENSIVO),
    "sueloN00":         dict(W=0, H=0, caja="centro", pies=None, regla=INOFENSIVO),
    # The generic enemy draws the picture its name names; the sword is the only way past.
    "enemigoBase":      dict(W=32, H=64, caja="centro", pies=50, regla=CERCA, rutas=("ataque",)),
}

# Kinds that keep their place on the screen (they move with the camera): scenery, placed by
# screen position in the first screen of a level, drawn behind the ground.
ESCENA = ("catarata", "molino", "paredSuelo", "rodillo", "sueloN00")
for _n in range(1, 8):
    K[f"corredor{_n}"] = dict(W=20, H=30, caja="centro", pies=30, regla=CIVIL, mueve="civil")
    K[f"corredor{_n}B"] = dict(W=0, H=0, caja="centro", pies=30, regla=INOFENSIVO, mueve="civil")

# Kinds whose box has the low top while the ninja slides.
# The thrown star is not placed by levels; the shooters make it.
ESTRELLA_CAJA = dict(W=20, H=20, caja="centro", regla=ESTRELLA)

# Which "how to pass" each rule allows, for the design check of an obstacle's action.
PASA = {
    GOLPEABLE: {"ataque", "saltoataque", "embestir", "saltoembestir", "salto", "saltolargo",
                "doblesalto", "doblesaltolargo"},
    SOLO_EMBESTIDA: {"embestir", "saltoembestir", "salto", "saltolargo", "doblesalto", "doblesaltolargo",
                     "saltoataque"},
    RASA_O_CARGA: {"sarra", "embestir", "saltoembestir"},
    TRAMPA: {"embestir", "saltoembestir", "salto", "saltolargo", "doblesalto", "doblesaltolargo", "saltoataque"},
    TRAMPA_RASA: {"sarra", "embestir", "saltoembestir", "salto", "saltolargo", "doblesalto",
                  "doblesaltolargo", "saltoataque"},
    CIVIL: {"salto", "saltolargo", "doblesalto", "doblesaltolargo", "saltoataque"},
    INOFENSIVO: {"nada"},
    HIELO: {"nada"},
    CERCA: {"ataque", "saltoataque"},
}

# ANI modules the shipped levels may use, and the pickups.
ANIMACIONES = ["burbujas", "burbujasAgua", "fuego", "fuegoVerde", "objResplando", "pandaBueno"]
PICKUPS = ["moneda", "sushi", "trofeo"]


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
