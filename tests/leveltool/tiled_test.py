#!/usr/bin/env python3
"""Levels through the Tiled map editor: every shipped level exported and imported again is the
same file, Tiled itself opens and saves the maps without changing the level, a bad map is
refused place by place without writing anything, and a level that came back from Tiled plays
in the game from the player's levels folder.
  tiled_test.py [--game GAME_BINARY] [unittest arguments]
"""
import copy
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

RAIZ = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HERRAMIENTA = os.path.join(RAIZ, "tools", "levels", "niveles.py")
sys.path.insert(0, os.path.join(RAIZ, "tools", "levels"))
sys.dont_write_bytecode = True
from nivelkit import tiled  # noqa: E402
from nivelkit.formato import texto  # noqa: E402

BINARIO = None
NIVELES = sorted(glob.glob(os.path.join(RAIZ, "data", "levels", "NIVEL_*.json")))


def lee(ruta):
    with open(ruta, encoding="utf-8") as f:
        return f.read()


def herramienta(*args, **kw):
    return subprocess.run([sys.executable, HERRAMIENTA, *args], capture_output=True, text=True, **kw)


def tiled_resave(entrada, salida):
    """Has Tiled open the map and save it again in its own JSON."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=tempfile.gettempdir())
    return subprocess.run(["tiled", "--export-map", "json", entrada, salida], capture_output=True, text=True,
                          env=env)


class RoundTrip(unittest.TestCase):
    def test_every_shipped_level_comes_back_byte_for_byte(self):
        self.assertEqual(len(NIVELES), 40)
        for ruta in NIVELES:
            with self.subTest(nivel=os.path.basename(ruta)):
                original = lee(ruta)
                reg = json.loads(original)
                # Through the written form of the map, as a player's file would be.
                mapa = json.loads(json.dumps(tiled.exporta(reg)))
                self.assertEqual([c["name"] for c in mapa["layers"]], tiled.LISTAS)
                for capa in mapa["layers"]:
                    self.assertEqual(len(capa["objects"]), len(reg[capa["name"]]), capa["name"])
                vuelta, avisos = tiled.importa(mapa)
                self.assertEqual(avisos, [])
                self.assertEqual(vuelta, reg)
                self.assertEqual(texto(vuelta), original)

    def test_fields_the_format_does_not_name_survive_with_their_types(self):
        reg = json.loads(lee(os.path.join(RAIZ, "tests", "levels", "flat.json")))
        reg["autor"] = "Kumiko"
        reg["scroll3"].append({"tipo": "DEC", "nombre": "rama", "x": 500, "y": 300.5, "tamx": 1.0, "tamy": 2,
                               "ang": -12.25, "alfa": 0.78125, "capa": 7, "oculto": False})
        reg["scroll0"][0]["tipo"] = ""
        reg["fx"] = ""
        reg["mask"].append({"tipo": "COL", "x": 0, "y": 527, "ancho": 22980.75, "alto": 1238.8})
        vuelta, avisos = tiled.importa(json.loads(json.dumps(tiled.exporta(reg))))
        self.assertEqual(json.dumps(vuelta, sort_keys=True), json.dumps(reg, sort_keys=True))
        self.assertIsInstance(vuelta["scroll3"][-1]["tamx"], float)
        self.assertNotIn("fx", vuelta["mask"][-1])
        self.assertEqual(len(avisos), 3, avisos)
        self.assertTrue(any("property autor" in a for a in avisos), avisos)

@unittest.skipUnless(shutil.which("tiled"), "the tiled package is not installed")
class TiledItself(unittest.TestCase):
    def test_tiled_opens_and_saves_every_shipped_level_unchanged(self):
        with tempfile.TemporaryDirectory() as d:
            for ruta in NIVELES:
                nombre = os.path.splitext(os.path.basename(ruta))[0]
                with self.subTest(nivel=nombre):
                    mapa, guardado, vuelta = (os.path.join(d, nombre + s) for s in (".tmj", ".tiled.tmj", ".json"))
                    r = herramienta("tiled-export", nombre, mapa)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    r = tiled_resave(mapa, guardado)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    # Tiled writes its own form (keys and properties sorted), not ours.
                    self.assertNotEqual(lee(guardado), lee(mapa))
                    r = herramienta("tiled-import", guardado, vuelta)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    self.assertEqual(lee(vuelta), lee(ruta))


def objeto(mapa, capa, nombre=None, tipo=None):
    for o in next(c for c in mapa["layers"] if c["name"] == capa)["objects"]:
        if (nombre is None or o["name"] == nombre) and (tipo is None or o["type"] == tipo):
            return o
    raise KeyError((capa, nombre, tipo))


def prop(o, nombre, valor=None, tipo=None, quita=False):
    ps = o.setdefault("properties", [])
    ps[:] = [p for p in ps if p["name"] != nombre]
    if not quita:
        ps.append({"name": nombre, "type": tipo or tiled._tipo_tiled(valor), "value": valor})


def capa(mapa, nombre):
    return next(c for c in mapa["layers"] if c["name"] == nombre)


def sin_capa(nombre):
    def f(m):
        m["layers"] = [c for c in m["layers"] if c["name"] != nombre]
    return f


def cambia(capa_, buscar, **campos):
    def f(m):
        objeto(m, capa_, *buscar).update(campos)
    return f


def con_prop(capa_, buscar, *args, **kw):
    def f(m):
        prop(objeto(m, capa_, *buscar) if capa_ else m, *args, **kw)
    return f


def tile_layer(m):
    c = capa(m, "scroll3")
    c.clear()
    c.update(name="scroll3", type="tilelayer", data=[0] * 4, width=2, height=2)


def nuevo_tut(fx):
    def f(m):
        o = dict(objeto(m, "mask", tipo="COL"), id=900, type="TUT", properties=[])
        if fx is not None:
            prop(o, "fx", fx)
        capa(m, "mask")["objects"].append(o)
    return f


def dos(*fs):
    def f(m):
        for g in fs:
            g(m)
    return f


# Each case: what is wrong, how to make it from a good map, and the lines the error must hold.
MALOS = [
    ("a list has no layer", sin_capa("mask"), ["map: missing object layer mask"]),
    ("the play layer is a tile layer", tile_layer, ["layer scroll3: must be an object layer, found a tilelayer"]),
    ("a level layer twice", lambda m: m["layers"].append(copy.deepcopy(capa(m, "scroll4"))),
     ["layer scroll4: appears twice"]),
    ("the level's layers inside a group",
     lambda m: m["layers"].append({"type": "group", "name": "nivel", "layers": []}), ["layer group nivel:"]),
    ("a speed is missing", con_prop(None, (), "vel34", quita=True), ["map: missing property vel34"]),
    ("a speed is a text", con_prop(None, (), "vel1", "rapido"), ["map: property vel1 must be a number, found a text"]),
    ("a switch is a number", con_prop(None, (), "scroll5loop", 1), ["map: property scroll5loop must be true/false"]),
    ("a property's value is not of its declared type", con_prop(None, (), "vel2", "7", tipo="float"),
     ["map: property vel2 is declared float but holds a text"]),
    ("a property of a type no field has", con_prop(None, (), "vel5", "#ff0000", tipo="color"),
     ["map: property vel5 has the type color"]),
    ("an effect that does not exist", con_prop(None, (), "fx", "FX_tormenta"), ["map: unknown effect fx FX_tormenta"]),
    ("a hazard kind that does not exist", cambia("scroll3", (None, "ENE"), name="ninjaRosa"),
     ['layer scroll3, object ', ' "ninjaRosa": unknown hazard kind ninjaRosa; the hazard kinds are ']),
    ("a pickup that does not exist", cambia("scroll3", ("moneda",), name="gema"), ["unknown pickup gema"]),
    ("an animation that does not exist", cambia("scroll3", (None, "DEC"), type="ANI"), ["unknown animation"]),
    ("an object kind that does not exist", cambia("scroll3", (None, "DEC"), type="PIC"),
     ["unknown class PIC; a scroll3 object is one of DEC, ANI, ENE, OBJ"]),
    ("a foreground object without a kind", cambia("scroll4", (None, "DEC"), type=""), ["has no class"]),
    ("a placement without a name", cambia("scroll0", (), name=""), ["layer scroll0, object 1: has no name"]),
    ("a placement drawn as a rectangle", cambia("scroll3", ("moneda",), point=False, width=40, height=40),
     ["must be a point", "found a rectangle"]),
    ("a placement drawn as a tile", cambia("scroll3", ("moneda",), point=False, gid=3), ["found a tile"]),
    ("a scale is missing", con_prop("scroll3", ("moneda",), "tamy", quita=True), ["missing property tamy"]),
    ("an overlay picture without its opacity", con_prop("scroll5", (), "alfa", quita=True),
     ["layer scroll5, object ", "missing property alfa"]),
    ("an opacity above 1", con_prop("scroll3", ("moneda",), "alfa", 1.5), ["alfa 1.5 is outside 0 to 1"]),
    ("a position as a property as well", con_prop("scroll3", ("moneda",), "x", 5),
     ["property x is given by the object itself (its position)"]),
    ("a mask kind that does not exist", cambia("mask", (None, "KIL"), type="LAVA"),
     ["layer mask, object ", "unknown class LAVA; a mask is one of COL, KIL, TUT, STA, NEX, END"]),
    ("a mask as a point", cambia("mask", (None, "STA"), point=True, width=0, height=0),
     ["must be a rectangle, found a point"]),
    ("a mask as an ellipse", cambia("mask", (None, "NEX"), ellipse=True), ["found an ellipse"]),
    ("a rotated mask", cambia("mask", (None, "COL"), rotation=30), ["is rotated"]),
    ("a mask of no width", cambia("mask", (None, "COL"), width=0), ["width must be above 0"]),
    ("a tutorial trigger without its kind", nuevo_tut(None), ["layer mask, object 900: missing property fx"]),
    ("a tutorial that does not exist", nuevo_tut("volar"), ["layer mask, object 900: unknown tutorial volar"]),
    ("an instance of a template", cambia("scroll3", ("moneda",), template="moneda.tx"),
     ["is an instance of a template"]),
    ("a layer moved by an offset", lambda m: capa(m, "mask").update(offsetx=32), ["layer mask: has an offset"]),
    ("two faults, both named", dos(sin_capa("scroll1"), cambia("scroll3", (None, "ENE"), type="XXX")),
     ["map: missing object layer scroll1", "unknown class XXX"]),
]


class BadMaps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="bolimo-tiled-")
        # A small level with every kind of layer entry the cases need.
        reg = json.loads(lee(os.path.join(RAIZ, "tests", "levels", "pickups.json")))
        reg["scroll3"] += [{"tipo": "DEC", "nombre": "rama", "x": 600, "y": 400, "tamx": 1, "tamy": 1, "ang": 0,
                            "alfa": 1},
                           {"tipo": "ENE", "nombre": "gallina", "x": 900, "y": 487, "tamx": 1, "tamy": 1, "ang": 0,
                            "alfa": 1}]
        reg["scroll4"] = [{"tipo": "DEC", "nombre": "rama", "x": 700, "y": 10, "tamx": 1, "tamy": 1, "ang": 0,
                           "alfa": 1}]
        reg["scroll5"] = [{"nombre": "niebla", "x": 700, "y": 10, "tamx": 1, "tamy": 1, "ang": 0, "alfa": 1}]
        cls.bueno = tiled.exporta(reg)
        cls.registro = reg

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def importa(self, mapa_texto):
        entrada, salida = os.path.join(self.tmp, "in.tmj"), os.path.join(self.tmp, "out.json")
        with open(entrada, "w") as f:
            f.write(mapa_texto)
        with open(salida, "w") as f:
            f.write("the player's earlier import")
        r = herramienta("tiled-import", entrada, salida)
        escrito = lee(salida)
        return r, escrito

    def test_the_good_map_imports(self):
        r, escrito = self.importa(json.dumps(self.bueno))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(json.loads(escrito), self.registro)

    def test_each_bad_map_is_refused_naming_the_place_and_nothing_is_written(self):
        for que, estropea, lineas in MALOS:
            with self.subTest(que):
                m = copy.deepcopy(self.bueno)
                estropea(m)
                r, escrito = self.importa(json.dumps(m))
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn("not imported, nothing written", r.stderr)
                for linea in lineas:
                    self.assertIn(linea, r.stderr)
                self.assertEqual(escrito, "the player's earlier import")
                self.assertEqual(os.listdir(self.tmp), ["in.tmj", "out.json"], "no temporary file left")

    def test_a_null_effect_is_no_effect(self):
        reg = dict(self.registro, fx=None)
        vuelta, _ = tiled.importa(json.loads(json.dumps(tiled.exporta(reg))))
        self.assertNotIn("fx", vuelta)
        self.assertEqual(vuelta, {k: v for k, v in reg.items() if k != "fx"})

    def test_files_that_are_no_tiled_map(self):
        for que, contenido, linea in [("not JSON", '{"type": "map", "layers": [', "is not valid JSON"),
                                      ("a tileset", '{"type": "tileset"}', "not a Tiled map"),
                                      ("a list", "[]", "not a Tiled map"),
                                      ("a map without layers", '{"type": "map"}', "map: has no list of layers")]:
            with self.subTest(que):
                r, escrito = self.importa(contenido)
                self.assertEqual(r.returncode, 1)
                self.assertIn(linea, r.stderr)
                self.assertEqual(escrito, "the player's earlier import")

    def test_what_tiled_versions_and_players_add_is_read_or_left_out(self):
        m = copy.deepcopy(self.bueno)
        # Tiled 1.9 named an object's class "class"; a sketch layer of the player's own.
        for o in capa(m, "scroll3")["objects"]:
            o["class"] = o.pop("type")
        m["layers"].insert(0, {"id": 50, "name": "boceto", "type": "imagelayer", "image": "boceto.png"})
        r, escrito = self.importa(json.dumps(m))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(json.loads(escrito), self.registro)
        self.assertIn("layer boceto: not a level layer", r.stderr)


class PlaysInTheGame(unittest.TestCase):
    def setUp(self):
        if not BINARIO:
            self.skipTest("needs the game binary: --game BIN")

    def test_a_level_back_from_tiled_plays_from_the_players_folder(self):
        """NIVEL_01_01 exported, edited and saved in Tiled and imported into the documents folder's
        levels/ plays by its new name to the finish under the level's reference run."""
        with tempfile.TemporaryDirectory() as d:
            mapa, vuelta = os.path.join(d, "a.tmj"), os.path.join(d, "docs", "levels", "MiCamino.json")
            os.makedirs(os.path.dirname(vuelta))
            self.assertEqual(herramienta("tiled-export", "NIVEL_01_01", mapa).returncode, 0)
            if shutil.which("tiled"):
                guardado = os.path.join(d, "b.tmj")
                self.assertEqual(tiled_resave(mapa, guardado).returncode, 0)
                mapa = guardado
            # The player's edit: a row of coins more on the first stretch, where nothing else is.
            m = json.loads(lee(mapa))
            monedas = capa(m, "scroll3")["objects"]
            base = next(o for o in monedas if o["type"] == "OBJ" and o["name"] == "moneda")
            for i in range(3):
                monedas.append(dict(copy.deepcopy(base), id=m["nextobjectid"] + i, x=420 + 60 * i, y=480))
            m["nextobjectid"] += 3
            with open(mapa, "w") as f:
                json.dump(m, f)
            r = herramienta("tiled-import", mapa, vuelta)
            self.assertEqual(r.returncode, 0, r.stderr)

            guiones = os.path.join(d, "guiones")
            r = herramienta("--guiones", guiones, "--salida", os.path.join(d, "construidos"), "NIVEL_01_01")
            self.assertEqual(r.returncode, 0, r.stderr)

            def juega(nivel):
                traza = os.path.join(d, nivel + ".jsonl")
                r = subprocess.run([BINARIO, "--headless", "--level", nivel, "--data-dir", os.path.join(d, "docs"),
                                    "--frames", "1800", "--script", os.path.join(guiones, "NIVEL_01_01.script"),
                                    "--trace", traza], capture_output=True, text=True,
                                   env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
                self.assertEqual(r.returncode, 0, r.stderr[-2000:])
                estados, m = set(), {}
                for linea in lee(traza).splitlines():
                    t = json.loads(linea)
                    estados.add(t["estado"])
                    m = t.get("m") or m
                return estados, m, r.stdout + r.stderr

            enviado, m_enviado, _ = juega("NIVEL_01_01")
            estados, m, log = juega("MiCamino")
            self.assertIn("the player's MiCamino from", log)
            self.assertIn("llegaFinal", estados)
            self.assertIn("llegaFinal", enviado)
            self.assertEqual(m["muertes"], 0)
            # The same run through the player's copy picks up the three coins it added.
            self.assertEqual(m["extras"], m_enviado["extras"] + 3)


if __name__ == "__main__":
    if "--game" in sys.argv:
        i = sys.argv.index("--game")
        BINARIO = sys.argv[i + 1]
        del sys.argv[i:i + 2]
    unittest.main()
