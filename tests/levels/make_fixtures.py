#!/usr/bin/env python3
"""Writes the fixture levels of this folder. Run it again after changing it; the output is
deterministic. Every fixture puts the top of the ground at y 527, where the ninja (feet 50
below its centre) stands at y 477 and 240 units from the screen's left edge (world x 240 at
the start). The start mask is centred on (240, 400): the ninja drops onto the ground during
the countdown. Ground reaches back to x -1000 so the death fall and the return from the left
edge (world x 0) always find ground, and 3000 units past the finish for the run-out.

  flat.json      flat ground, finish at x 3000. Layer 4 holds exactly two entries, at
                 x 1260 (created at the start: 480 + 480 + 300) and x 1261 (created on the
                 first frame that scrolls).
  gap.json       a 200-unit hole from x 1500 to 1700 (no kill zone: the fall ends the run
                 below y 900), finish at x 3500.
  pit.json       an 800-unit hole from x 1500 to 2300 with nothing below: the fall passes
                 y 900 (a death) well before the far side, and the death fall finds no
                 ground and ends below y 1000.
  wall.json      a wall from the ground up past the top of the screen at x 1500..1600;
                 running into it kills, it cannot be jumped.
  slide.json     a block hanging from above the screen down to y 485, x 1500..1800: its
                 bottom is below the standing ninja's body (477) and above its sliding
                 ankle (492), so only a slide passes.
  kill.json      a kill zone on the ground (spikes) at x 1500..1620, y 497..527: the
                 standing ankle (507) touches it; a jump clears it.
  tutorial.json  kill.json with a "salto" tutorial trigger at x 1100..1200 before the spikes.
  long.json      20,000 units of a chapter-1 level (speeds 5/10/20/80, FX_florecillas) with
                 400 placements in layers 3 and 4: scenery, animations, hazards, coins, sushi,
                 a relic; continuous ground, floating platforms, kill zones, finish at 19400.
  pickups.json   flat ground, finish at 5000. The relic at (240, 470), where the ninja stands
                 through the countdown; a coin on the running path at (1500, 470) and one
                 above it at (1800, 380) that only a jump reaches; four sushi at x 2200, 2400,
                 2600 and 2800 (y 470); spikes (a kill zone) at x 3400..3520.
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
GROUND = 527.0


def r2(v):
    return round(v, 2)


def place(tipo, nombre, x, y, tamx=1.0, tamy=1.0, ang=0.0, alfa=1.0):
    return {"tipo": tipo, "nombre": nombre, "x": r2(x), "y": r2(y), "tamx": tamx, "tamy": tamy,
            "ang": ang, "alfa": alfa}


def mask(tipo, x, y, ancho, alto, fx=""):
    return {"tipo": tipo, "fx": fx, "x": r2(x), "y": r2(y), "ancho": r2(ancho), "alto": r2(alto)}


def backgrounds(ch):
    # Layer 1 pictures are 128 px wide at scale 4, layer 2 ones 256 px at scale 2: both tile
    # every 512 units so that the strip at the wrap looks like the strip at 0.
    s0 = [{"nombre": f"fondo{ch}", "x": 480, "y": 320, "tamx": 2, "tamy": 2}]
    s1 = [{"nombre": f"lejos{ch}{ab}", "x": 256 + 512 * i, "y": 260, "tamx": 4, "tamy": 4}
          for i, ab in enumerate("ABAB")]
    s2 = [{"nombre": f"medio{ch}{c}", "x": 256 + 512 * i, "y": 400, "tamx": 2, "tamy": 2}
          for i, c in enumerate("ABCDAB")]
    s5 = [{"nombre": f"cerca{ch}A", "x": 300, "y": 600, "tamx": 1.5, "tamy": 1.5, "ang": 0, "alfa": 1},
          {"nombre": f"cerca{ch}B", "x": 1700, "y": 40, "tamx": 1.5, "tamy": 1.5, "ang": 180, "alfa": 0.78125}]
    return s0, s1, s2, s5


def ground_tiles(ch, x1, x2):
    # "suelo" is a 256 x 128 tile; at scale 2 x 1 one covers 512 units of ground.
    out, x = [], x1
    while x < x2:
        w = min(512.0, x2 - x)
        out.append(place("DEC", f"suelo{ch}", x + w / 2, GROUND + 64, w / 256, 1.0))
        x += w
    return out


def level(scroll3, scroll4, masks, ch="00", speeds=(3, 7, 20, 40), fx=None):
    s0, s1, s2, s5 = backgrounds(ch)
    d = {"infinite": False, "scroll5loop": True,
         "vel1": speeds[0], "vel2": speeds[1], "vel34": speeds[2], "vel5": speeds[3]}
    if fx:
        d["fx"] = fx
    d.update({"scroll0": s0, "scroll1": s1, "scroll2": s2, "scroll3": scroll3, "scroll4": scroll4,
              "scroll5": s5, "mask": masks})
    return d


START = mask("STA", 200, 360, 80, 80)


def finish(x):
    return mask("NEX", x, -400, 200, 1040)


def scenery():
    return [place("DEC", "arbusto00", 620.5, 497, 0.8, 0.8), place("DEC", "piedra00", 1890.25, 510, 1, 1, 12.5),
            place("DEC", "farol00", 2480, 430, 1, 1, 0, 0.9)]


def flat():
    s3 = scenery() + ground_tiles("00", -1000, 6000)
    s4 = [place("DEC", "farol00", 1261, 430), place("DEC", "farol00", 1260, 430)]
    return level(s3, s4, [mask("COL", -1000, GROUND, 7000, 200), START, finish(3000)])


def gap():
    s3 = scenery() + ground_tiles("00", -1000, 1500) + ground_tiles("00", 1700, 6500)
    masks = [mask("COL", -1000, GROUND, 2500, 200), mask("COL", 1700, GROUND, 4800, 200), START, finish(3500)]
    return level(s3, [], masks)


def pit():
    s3 = scenery() + ground_tiles("00", -1000, 1500) + ground_tiles("00", 2300, 6500)
    masks = [mask("COL", -1000, GROUND, 2500, 200), mask("COL", 2300, GROUND, 4200, 200), START, finish(3500)]
    return level(s3, [], masks)


def wall():
    s3 = [place("DEC", "muro00", 1550, 213.5, 100 / 128, 627 / 256)] + scenery() + ground_tiles("00", -1000, 6000)
    masks = [mask("COL", -1000, GROUND, 7000, 200), mask("COL", 1500, -100, 100, 627), START, finish(3000)]
    return level(s3, [], masks)


def slide():
    s3 = [place("DEC", "techo00", 1650, 192.5, 300 / 256, 585 / 256)] + scenery() + ground_tiles("00", -1000, 6000)
    masks = [mask("COL", -1000, GROUND, 7000, 200), mask("COL", 1500, -100, 300, 585), START, finish(3000)]
    return level(s3, [], masks)


def kill(tutorial=False):
    s3 = [place("DEC", "pinchos00", 1560, 512, 120 / 128, 30 / 32)] + scenery() + ground_tiles("00", -1000, 6000)
    masks = [mask("COL", -1000, GROUND, 7000, 200), mask("KIL", 1500, 497, 120, 30)]
    if tutorial:
        masks.append(mask("TUT", 1100, -400, 100, 1040, "salto"))
    return level(s3, [], masks + [START, finish(3000)])


def pickups():
    s3 = ([place("OBJ", "trofeo", 240, 470), place("OBJ", "moneda", 1500, 470, 0.5, 0.5),
           place("OBJ", "moneda", 1800, 380, 0.5, 0.5)]
          + [place("OBJ", "sushi", x, 470, 0.6, 0.6) for x in (2200, 2400, 2600, 2800)]
          + [place("DEC", "pinchos00", 3460, 512, 120 / 128, 30 / 32)] + scenery() + ground_tiles("00", -1000, 6000))
    masks = [mask("COL", -1000, GROUND, 7000, 200), mask("KIL", 3400, 497, 120, 30), START, finish(5000)]
    return level(s3, [], masks)


def long_level():
    rnd = random.Random(20000)
    ch = "01"
    length, fin = 20000.0, 19400.0
    masks, front, anims, decs = [], [], [], []

    # Continuous ground in abutting segments, as a level editor leaves it.
    x = -1000.0
    grounds = []
    while x < length + 1000:
        w = r2(rnd.uniform(1500, 3000))
        grounds.append((x, w))
        masks.append(mask("COL", x, GROUND, w, r2(rnd.uniform(113, 400)), rnd.choice(["", "", "", "paja"])))
        x = r2(x + w)
    tiles = []
    for gx, gw in grounds:
        tiles += ground_tiles(ch, gx, gx + gw)

    # Floating platforms: the ninja runs under them or jumps onto them.
    for px in range(1800, 19000, 1700):
        px = px + rnd.uniform(-200, 200)
        w = rnd.uniform(300, 600)
        masks.append(mask("COL", px, 370, w, 40))
        decs.append(place("DEC", f"plataforma{ch}", px + w / 2, 390, r2(w / 256), 40 / 64))

    # Spikes on the ground; hazards, coins and sushi between them.
    kills = []
    for kx in range(2500, 19000, 1500):
        kx = kx + rnd.uniform(-150, 150)
        masks.append(mask("KIL", kx, 497, 120, 30))
        decs.append(place("DEC", f"pinchos{ch}", kx + 60, 512, 120 / 128, 30 / 32))
        kills.append(kx)

    ground_enemies = ["ninjaespada", "ninjasuriken", "vallaene", "espantapajaros", "pinchoBambuPiedra",
                      "mapache", "pandaMalo", "trampaGolpe", "fuego"]
    air_enemies = ["cuervo", "cuervovuela", "murcielagoVuela", "fantasma"]
    civilians = [f"corredor{i}" for i in range(1, 8)] + ["corredor6B"]
    ex = 1400.0
    while len([p for p in front if p["tipo"] == "ENE"]) < 60:
        ex += rnd.uniform(200, 420)
        if any(abs(ex - k) < 250 for k in kills):
            continue
        roll = rnd.random()
        if roll < 0.6:
            front.append(place("ENE", rnd.choice(ground_enemies), ex, 477, rnd.choice([1, 1, 1.2]), 1))
        elif roll < 0.8:
            front.append(place("ENE", rnd.choice(air_enemies), ex, rnd.uniform(300, 420)))
        else:
            front.append(place("ENE", rnd.choice(civilians), ex, 482))
    # Coins in little arcs, as players expect to follow a jump.
    cx = 900.0
    while len([p for p in front if p["nombre"] == "moneda"]) < 120:
        cx += rnd.uniform(300, 700)
        for i in range(5):
            if len([p for p in front if p["nombre"] == "moneda"]) >= 120:
                break
            front.append(place("OBJ", "moneda", cx + 40 * i, 450 - 60 * (1 - ((i - 2) / 2) ** 2), 0.5, 0.5))
    for sx in range(1200, 19000, 1900):
        front.append(place("OBJ", "sushi", sx + rnd.uniform(0, 300), 440, 0.6, 0.6))
    front.append(place("OBJ", "trofeo", 14088.65, 330, 0.57958984375, 0.57958984375))

    for ax in range(1000, 19500, 900):
        anims.append(place("ANI", rnd.choice(["fuego", "burbujas", "objResplando", "fuegoVerde"]),
                           ax + rnd.uniform(0, 300), rnd.uniform(420, 500), 1, 1, 0, rnd.choice([1, 0.9])))

    props = ["arbusto", "piedra", "farol", "arbol", "casa", "valla"]
    s3_fixed = front + anims + decs + tiles
    n4 = 60
    n3_scenery = 400 - n4 - len(s3_fixed)
    assert n3_scenery > 0, n3_scenery
    scen = []
    for _ in range(n3_scenery):
        scen.append(place("DEC", f"{rnd.choice(props)}{ch}", rnd.uniform(80.05, length),
                          rnd.uniform(380, 510), r2(rnd.uniform(0.5, 1.5)), r2(rnd.uniform(0.5, 1.5)),
                          r2(rnd.choice([0, 0, 0, rnd.uniform(-20, 20)])), rnd.choice([1, 1, 0.9])))
    s4 = [place("DEC", f"hierba{ch}", rnd.uniform(80.05, length), rnd.uniform(600, 630), r2(rnd.uniform(1, 3)), 1)
          for _ in range(n4)]
    masks += [START, finish(fin)]
    return level(front + anims + decs + scen + tiles, s4, masks, ch, (5, 10, 20, 80), "FX_florecillas")


def write(name, data):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("flat.json", flat())
    write("gap.json", gap())
    write("pit.json", pit())
    write("wall.json", wall())
    write("slide.json", slide())
    write("kill.json", kill())
    write("tutorial.json", kill(tutorial=True))
    write("pickups.json", pickups())
    lv = long_level()
    assert len(lv["scroll3"]) + len(lv["scroll4"]) == 400
    write("long.json", lv)
