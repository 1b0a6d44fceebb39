"""The written form of a level record: the one the level tool and the Tiled import write."""
import json
import os


def texto(registro):
    """One placement or mask per line: readable diffs, still plain JSON."""
    partes = ["{"]
    claves = list(registro.keys())
    for i, k in enumerate(claves):
        v = registro[k]
        coma = "," if i + 1 < len(claves) else ""
        if isinstance(v, list):
            if not v:
                partes.append(f' "{k}": []{coma}')
                continue
            partes.append(f' "{k}": [')
            for j, e in enumerate(v):
                partes.append("  " + json.dumps(e, ensure_ascii=False) + ("," if j + 1 < len(v) else ""))
            partes.append(f" ]{coma}")
        else:
            partes.append(f' "{k}": {json.dumps(v, ensure_ascii=False)}{coma}')
    partes.append("}")
    return "\n".join(partes) + "\n"


def escribe(ruta, contenido):
    """Writes the whole file or nothing: a half-written level is worse than none."""
    carpeta = os.path.dirname(os.path.abspath(ruta))
    tmp = os.path.join(carpeta, "." + os.path.basename(ruta) + ".tmp")
    try:
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(contenido)
        os.replace(tmp, ruta)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)
