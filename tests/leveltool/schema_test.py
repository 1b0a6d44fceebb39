#!/usr/bin/env python3
"""The level schema (data/level.schema.json): every shipped level and test fixture follows it,
its lists of kinds are the game's own, and it refuses the bad records of the table below;
the game, given the same records in the player's levels folder, refuses the ones the table
says it refuses and reads the others (the schema is stricter where the game only skips).
  schema_test.py [--game GAME_BINARY] [unittest arguments]
"""
import copy
import glob
import json
import os
import subprocess
import sys
import tempfile
import unittest

import jsonschema

RAIZ = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BINARIO = None


def lee(ruta):
    with open(ruta, encoding="utf-8") as f:
        return json.load(f)


ESQUEMA = lee(os.path.join(RAIZ, "data", "level.schema.json"))
VALIDADOR = jsonschema.Draft202012Validator(ESQUEMA)
BASE = lee(os.path.join(RAIZ, "tests", "levels", "pickups.json"))


def con(**cambios):
    """BASE with fields changed: a key "scroll3.0.x" reaches into lists; None removes it."""
    def f():
        r = copy.deepcopy(BASE)
        for clave, v in cambios.items():
            partes = clave.split("__")
            d = r
            for p in partes[:-1]:
                d = d[int(p)] if isinstance(d, list) else d[p]
            ult = int(partes[-1]) if isinstance(d, list) else partes[-1]
            if v is None:
                del d[ult]
            else:
                d[ult] = v
        return r
    return f


def mas(capa, entrada):
    def f():
        r = copy.deepcopy(BASE)
        r[capa].append(entrada)
        return r
    return f


OBJ = {"tipo": "ENE", "nombre": "gallina", "x": 900, "y": 487, "tamx": 1, "tamy": 1, "ang": 0, "alfa": 1}
TUT = {"tipo": "TUT", "fx": "salto", "x": 100, "y": 0, "ancho": 50, "alto": 640}

# Each bad record: what is wrong, how to make it, and whether the game still reads it (it skips
# unknown kinds and ignores unknown fields, where the schema refuses them as mistakes).
MALOS = [
    ("a list missing", con(mask=None), False),
    ("a list that is an object", con(scroll1={}), False),
    ("a speed as a text", con(vel34="20"), False),
    ("a switch as a number", con(scroll5loop=1), False),
    ("a switch missing", con(infinite=None), False),
    ("the effect as a number", con(fx=3), False),
    ("a play-layer entry without its kind", con(scroll3__0__tipo=None), False),
    ("a placement's name as a number", con(scroll0__0__nombre=7), False),
    ("a placement without a scale", con(scroll1__0__tamy=None), False),
    ("an overlay picture without its rotation", con(scroll5__0__ang=None), False),
    ("a placement that is a list", con(scroll4=[[1, 2]]), False),
    ("a mask without its width", con(mask__0__ancho=None), False),
    ("a tutorial trigger without its kind", mas("mask", {k: v for k, v in TUT.items() if k != "fx"}), False),
    ("a mask kind as a number", con(mask__1__tipo=4), False),
    ("an unknown hazard kind", mas("scroll3", dict(OBJ, nombre="ninjaRosa")), True),
    ("an unknown pickup", mas("scroll3", dict(OBJ, tipo="OBJ", nombre="gema")), True),
    ("an unknown animation", mas("scroll3", dict(OBJ, tipo="ANI", nombre="pinchos00")), True),
    ("an unknown kind of entry", mas("scroll3", dict(OBJ, tipo="PIC")), True),
    ("an unknown mask kind", con(mask__0__tipo="LAVA"), True),
    ("an unknown tutorial", mas("mask", dict(TUT, fx="volar")), True),
    ("an unknown effect", con(fx="FX_tormenta"), True),
    ("an opacity above 1", con(scroll3__1__alfa=1.5), True),
    ("a mask of no width", con(mask__0__ancho=0), True),
    ("a picture without a name", con(scroll0__0__nombre=""), True),
    ("a misspelt field", con(scroll3__1__angulo=15), True),
]


class Schema(unittest.TestCase):
    def test_is_a_valid_schema(self):
        jsonschema.Draft202012Validator.check_schema(ESQUEMA)

    def test_every_shipped_level_and_fixture_follows_it(self):
        rutas = sorted(glob.glob(os.path.join(RAIZ, "data", "levels", "NIVEL_*.json")))
        self.assertEqual(len(rutas), 40)
        for ruta in rutas + sorted(glob.glob(os.path.join(RAIZ, "tests", "levels", "*.json"))):
            with self.subTest(nivel=os.path.basename(ruta)):
                errores = [f"{'/'.join(map(str, e.absolute_path))}: {e.message}" for e in
                           VALIDADOR.iter_errors(lee(ruta))]
                self.assertEqual(errores, [])

    def test_its_animations_are_the_sheets_that_loop(self):
        d = ESQUEMA["$defs"]
        # Animations: the sheets in data/sheets with a sequence "ani".
        con_ani = set()
        for ruta in glob.glob(os.path.join(RAIZ, "data", "sheets", "*.json")):
            if any(s.get("nombre") == "ani" for s in lee(ruta).get("sequences", [])):
                con_ani.add(os.path.splitext(os.path.basename(ruta))[0])
        self.assertEqual(set(d["animacion"]["enum"]), con_ani)
        # Hazards, effects and pickups are checked against the game's own kind table in
        # tests/level/level_schema_test.cpp.

    def test_refuses_every_bad_record(self):
        self.assertEqual(list(VALIDADOR.iter_errors(BASE)), [])
        for que, hace, _ in MALOS:
            with self.subTest(que):
                self.assertFalse(VALIDADOR.is_valid(hace()))

    def test_the_game_refuses_what_the_table_says_and_reads_the_rest(self):
        if not BINARIO:
            self.skipTest("needs the game binary: --game BIN")
        with tempfile.TemporaryDirectory() as d:
            propios = os.path.join(d, "docs", "levels")
            os.makedirs(propios)
            for i, (_, hace, _) in enumerate(MALOS):
                with open(os.path.join(propios, f"malo{i:02d}.json"), "w") as f:
                    json.dump(hace(), f)
            r = subprocess.run([BINARIO, "--headless", "--frames", "2", "--data-dir", os.path.join(d, "docs")],
                               capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
            self.assertEqual(r.returncode, 0, r.stderr[-2000:])
            log = r.stdout + r.stderr
        for i, (que, _, lee_juego) in enumerate(MALOS):
            with self.subTest(que):
                self.assertEqual(f"the player's malo{i:02d} from" in log, lee_juego, log)
                refusal = [l for l in log.splitlines() if f"malo{i:02d}.json in" in l and l.endswith("skipped")]
                self.assertEqual(len(refusal), 0 if lee_juego else 1, log)


if __name__ == "__main__":
    if "--game" in sys.argv:
        i = sys.argv.index("--game")
        BINARIO = sys.argv[i + 1]
        del sys.argv[i:i + 2]
    unittest.main()
