#!/usr/bin/env python3
"""Builds the shipped level records data/levels/NIVEL_*.json from the design tables in
diseno/. Deterministic: the same tables give the same files byte for byte.

  python3 tools/levels/niveles.py                 build all 40 and write them
  python3 tools/levels/niveles.py NIVEL_01_03     only these
  python3 tools/levels/niveles.py --check         build, compare with the files, write nothing
  python3 tools/levels/niveles.py --guiones DIR   also write DIR/NAME.script: the reference run
                                                  as a --script for the game (see README)
  python3 tools/levels/niveles.py --informe       print every obstacle with its window
  python3 tools/levels/niveles.py --verifica BIN  play each reference run in the game binary BIN
                                                  (headless) and compare it with the tool's model;
                                                  writes no level file
  python3 tools/levels/niveles.py tiled-export NIVEL OUT.tmj   a level (name or .json file) as a
                                                  map for the Tiled editor
  python3 tools/levels/niveles.py tiled-import IN.tmj OUT.json a Tiled map as a level record; a bad
                                                  map is reported place by place and nothing is written
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
sys.dont_write_bytecode = True   # leave no __pycache__ in the source tree

from nivelkit import obra  # noqa: E402
from nivelkit import fisica  # noqa: E402
from nivelkit import tiled  # noqa: E402
from nivelkit.formato import escribe, texto  # noqa: E402
from diseno import todos  # noqa: E402

RAIZ = os.path.normpath(os.path.join(AQUI, "..", ".."))
SALIDA = os.path.join(RAIZ, "data", "levels")

# Frame of the game's headless run at which play starts for a level given with --level
# (start-up, the one-second build and the six-second countdown); the tool's frame 1 is
# the first frame of play.
FRAME_INICIO_JUEGO = 330


def verifica(binario, nombre, o, reg):
    """Plays the reference run in the game (tutorial panels left out, since they pause
    play) and checks that the ninja follows the model frame by frame, never dies and
    reaches the finish."""
    modelo = fisica.Modelo(o._registro(sin_monedas=True))
    e = fisica.Estado(modelo)
    esperado = {}
    while True:
        vivo = e.paso(o.plan.botones(e.frame, e))
        esperado[e.frame + FRAME_INICIO_JUEGO] = (e.x, e.y)
        if not vivo:
            break
    with tempfile.TemporaryDirectory() as d:
        sin_tut = dict(reg)
        sin_tut["mask"] = [m for m in reg["mask"] if m["tipo"] != "TUT"]
        with open(os.path.join(d, nombre + ".json"), "w") as f:
            f.write(texto(sin_tut))
        with open(os.path.join(d, "guion"), "w") as f:
            f.write("\n".join(o.plan.guion(FRAME_INICIO_JUEGO + 1)) + "\n")
        frames = max(esperado) + 60
        traza = os.path.join(d, "traza")
        os.makedirs(os.path.join(d, "docs"))
        r = subprocess.run([binario, "--headless", "--level", nombre, "--level-dir", d, "--frames", str(frames),
                            "--script", os.path.join(d, "guion"), "--trace", traza,
                            "--data-dir", os.path.join(d, "docs")], capture_output=True, text=True)
        if r.returncode != 0:
            print(f"    game run failed ({r.returncode}): {r.stderr.strip()[-300:]}")
            return False
        inicio, muertes, llega, desvio = None, 0, False, None
        with open(traza) as f:
            for linea in f:
                t = json.loads(linea)
                if t.get("m"):
                    muertes = t["m"]["muertes"]
                if t["estado"] == "nivelJugando" and inicio is None:
                    inicio = t["f"]
                if t["estado"] == "llegaFinal":
                    llega = True
                pj = t.get("pj")
                if desvio is None and pj and t["estado"] == "nivelJugando" and t["f"] in esperado:
                    x, y = esperado[t["f"]]
                    if abs(pj["x"] - x) > 0.01 or abs(pj["y"] - y) > 0.01:
                        desvio = (t["f"], pj["x"], pj["y"], x, y)
    ok = inicio == FRAME_INICIO_JUEGO and muertes == 0 and llega and desvio is None
    print(f"    in the game: play from frame {inicio}, deaths {muertes}, finish {'reached' if llega else 'NOT reached'}"
          + (f", leaves the model at frame {desvio[0]} (game {desvio[1]:.1f},{desvio[2]:.1f} "
             f"model {desvio[3]:.1f},{desvio[4]:.1f})" if desvio else ", follows the model"))
    return ok


def lee_json(ruta, que):
    try:
        with open(ruta, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        raise tiled.ErrorTiled([f"{ruta}: cannot read the {que}: {e.strerror}"])
    except (ValueError, RecursionError) as e:
        raise tiled.ErrorTiled([f"{ruta}: the {que} is not valid JSON: {e}"])


def tiled_main(orden, args):
    ap = argparse.ArgumentParser(prog=f"niveles.py {orden}")
    if orden == "tiled-export":
        ap.add_argument("nivel", help="a level name (NIVEL_01_01, looked up in data/levels) or a .json record")
        ap.add_argument("salida", help="the Tiled map to write (.tmj)")
    else:
        ap.add_argument("entrada", help="a Tiled map saved as JSON (.tmj or .json)")
        ap.add_argument("salida", help="the level record to write (.json)")
    a = ap.parse_args(args)
    try:
        if orden == "tiled-export":
            ruta = a.nivel if a.nivel.endswith(".json") or os.sep in a.nivel else os.path.join(SALIDA, a.nivel + ".json")
            mapa = tiled.exporta(lee_json(ruta, "level record"))
            escribe(a.salida, json.dumps(mapa, indent=1, ensure_ascii=False) + "\n")
            print(f"{a.salida}: {sum(len(c['objects']) for c in mapa['layers'])} objects in {len(mapa['layers'])} layers")
        else:
            ruta = a.entrada
            reg, avisos = tiled.importa(lee_json(ruta, "Tiled map"))
            for av in avisos:
                print(f"warning: {ruta}: {av}", file=sys.stderr)
            escribe(a.salida, texto(reg))
            print(f"{a.salida}: {sum(len(reg[c]) for c in tiled.CAPAS)} placements, {len(reg['mask'])} masks")
    except OSError as e:
        print(f"error: {a.salida}: cannot write it: {e.strerror}; nothing written", file=sys.stderr)
        return 1
    except tiled.ErrorTiled as e:
        verbo = "exported" if orden == "tiled-export" else "imported"
        print(f"error: {ruta}: not {verbo}, nothing written:", file=sys.stderr)
        for p in e.problemas:
            print(f"  {p}", file=sys.stderr)
        return 1
    return 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] in ("tiled-export", "tiled-import"):
        return tiled_main(sys.argv[1], sys.argv[2:])
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("niveles", nargs="*")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--guiones")
    ap.add_argument("--informe", action="store_true")
    ap.add_argument("--salida", default=SALIDA)
    ap.add_argument("--verifica", metavar="BIN")
    ap.add_argument("--estricto", action="store_true",
                    help="fail on a crowded obstacle instead of widening the ground before it")
    a = ap.parse_args()

    disenos = todos()
    nombres = a.niveles or list(disenos)
    malos = 0
    for nombre in nombres:
        if nombre not in disenos:
            print(f"{nombre}: no design table", file=sys.stderr)
            malos += 1
            continue
        try:
            o = obra.construye(disenos[nombre], ajusta=not a.estricto)
        except obra.ErrorDiseno as err:
            print(f"error: {err}", file=sys.stderr)
            malos += 1
            continue
        reg = o.registro()
        t = texto(reg)
        ruta = os.path.join(a.salida, nombre + ".json")
        ventanas = [ob.ventana[0] for ob in o.obst if ob.ventana]
        ult = o.n.tramos[-1]
        resumen = (f"{nombre}: finish {o.xfin:.1f} (last stretch {ult.largo:.0f}), "
                   f"{len(reg['scroll3'])}+{len(reg['scroll4'])} placements, "
                   f"{len(reg['mask'])} masks, {len(ventanas)} obstacles, tightest window "
                   f"{min(ventanas) if ventanas else '-'} frames")
        if a.check:
            viejo = open(ruta, encoding="utf-8").read() if os.path.exists(ruta) else None
            if viejo != t:
                print(f"{nombre}: {ruta} differs from the design tables", file=sys.stderr)
                malos += 1
            else:
                print(resumen)
        elif a.verifica:
            # Playing the levels never writes them: tests run this beside readers of the files.
            print(resumen)
        else:
            os.makedirs(a.salida, exist_ok=True)
            with open(ruta, "w", encoding="utf-8") as f:
                f.write(t)
            print(resumen)
        for nota, cuanto in o.ajustes:
            print(f"    widened by {cuanto:.0f}: {nota}")
        if a.informe:
            for ob in o.obst:
                v = ob.ventana
                print(f"    {ob.x:9.0f}  {ob.accion:16s} {('%2d frames' % v[0]) if v else '   -     '}  {ob.que}"
                      + (f"  — {ob.tramo.nota}" if ob.tramo else ""))
        if a.verifica:
            malos += 0 if verifica(a.verifica, nombre, o, reg) else 1
        if a.guiones:
            os.makedirs(a.guiones, exist_ok=True)
            with open(os.path.join(a.guiones, nombre + ".script"), "w", encoding="utf-8") as f:
                f.write(f"# reference run of {nombre}; frame 1 of play is game frame {FRAME_INICIO_JUEGO + 1}\n")
                for linea in o.plan.guion(FRAME_INICIO_JUEGO + 1):
                    f.write(linea + "\n")
    return 1 if malos else 0


if __name__ == "__main__":
    sys.exit(main())
