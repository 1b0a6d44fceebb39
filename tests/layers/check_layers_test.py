#!/usr/bin/env python3
"""The layer check: it passes the game's own tree and fails a tree with an include against
the order, in every spelling an include can take."""
import os
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.normpath(os.path.join(AQUI, "..", ".."))
SCRIPT = os.path.join(RAIZ, "scripts", "check-layers.py")


def corre(src):
    return subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)


def arbol(d, ficheros):
    for ruta, texto in ficheros.items():
        p = os.path.join(d, ruta)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w") as f:
            f.write(texto)


# Headers every case may point at.
BASE = {
    "engine/display.hpp": "#pragma once\n",
    "shell/globals.hpp": "#pragma once\n",
    "hud/marcadores.hpp": "#pragma once\n",
    "level/nivel.hpp": "#pragma once\n",
    "player/pj.hpp": "#pragma once\n",
    "app/arranque.hpp": "#pragma once\n",
}


class CheckLayers(unittest.TestCase):
    def test_the_game_tree_follows_the_order(self):
        r = corre(os.path.join(RAIZ, "src"))
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_includes_against_the_order_fail_with_file_and_line(self):
        casos = [
            # (file, its text, what the report must say; None: allowed)
            ("hud/overlay.cpp", '#include "engine/display.hpp"\n#include "level/nivel.hpp"\n',
             'hud/overlay.cpp:2: includes "level/nivel.hpp" of layer level, above hud'),
            ("hud/overlay.cpp", '#include "../level/nivel.hpp"\n',
             'hud/overlay.cpp:1: includes "../level/nivel.hpp" of layer level, above hud'),
            ("hud/sub/x.cpp", '  #  include "../../player/pj.hpp"\n',
             'hud/sub/x.cpp:1: includes "../../player/pj.hpp" of layer player, above hud'),
            ("level/nivel.cpp", "#include <player/pj.hpp>\n",
             'level/nivel.cpp:1: includes "player/pj.hpp" of layer player, above level'),
            ("engine/runtime.cpp", '#include "shell/globals.hpp"\n',
             'engine/runtime.cpp:1: includes "shell/globals.hpp" of layer shell, above engine'),
            ("main.cpp", '#include "app/arranque.hpp"\n', None),
            ("player/pj.cpp", '#include "level/nivel.hpp"\n#include "pj.hpp"\n#include <vector>\n', None),
            ("level/nivel.cpp", '#include "../../tests/x.hpp"\n',
             'level/nivel.cpp:1: includes "../../tests/x.hpp", which is outside src/'),
            ("juego/x.cpp", "\n", "juego/x.cpp: the folder is in no layer"),
        ]
        for fichero, texto, informe in casos:
            with self.subTest(fichero=fichero, texto=texto), tempfile.TemporaryDirectory() as d:
                src = os.path.join(d, "src")
                arbol(src, BASE)
                arbol(src, {fichero: texto})
                arbol(d, {"tests/x.hpp": "#pragma once\n"})
                r = corre(src)
                if informe is None:
                    self.assertEqual(r.returncode, 0, r.stderr)
                else:
                    self.assertEqual(r.returncode, 1)
                    self.assertIn(informe, r.stderr)


if __name__ == "__main__":
    unittest.main()
