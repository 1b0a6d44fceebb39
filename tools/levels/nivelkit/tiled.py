"""Level records to and from the JSON maps of the Tiled map editor (.tmj).

A record becomes a map with one object layer per list, named as the list: scroll0 to scroll5
hold one point object per placement (its centre; the picture or kind as the object's name,
the entry's `tipo` as its class), mask holds one rectangle per mask (its `tipo` as the
class). Every other field of an entry is a custom property of its object, the record's own
fields are properties of the map, each with its JSON type (bool, int, float, string). Nothing
of the record is dropped, so exporting and importing again gives the same record.
"""
import json
import math
import os

CAPAS = [f"scroll{c}" for c in range(6)]
LISTAS = CAPAS + ["mask"]
CAMPOS_MAPA = ["infinite", "scroll5loop", "vel1", "vel2", "vel34", "vel5", "fx"]
ORDEN_COLOCACION = ["tipo", "nombre", "x", "y", "tamx", "tamy", "ang", "alfa"]
ORDEN_MASCARA = ["tipo", "fx", "x", "y", "ancho", "alto"]
TIPOS_OBJETO = ["DEC", "ANI", "ENE", "OBJ"]
TIPOS_MASCARA = ["COL", "KIL", "TUT", "STA", "NEX", "END"]
# Tiled wants a grid even for a map of objects only; 640 units is the height of the screen.
CELDA = 32
ALTO_PANTALLA = 640

FORMAS = {"polygon": "a polygon", "polyline": "a polyline", "ellipse": "an ellipse", "text": "a text",
          "gid": "a tile", "rectangle": "a rectangle", "point": "a point"}
# A property already reported as wrong.
_MALA = object()
# Where a map carries the fields that are not custom properties.
PROPIAS = {"tipo": "its class", "nombre": "its name", "x": "its position", "y": "its position",
           "ancho": "its width", "alto": "its height"}

ESQUEMA = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "level.schema.json"))


class ErrorTiled(Exception):
    """Everything wrong with one input, one line per place."""

    def __init__(self, problemas):
        super().__init__("\n".join(problemas))
        self.problemas = problemas


def nombres_validos(ruta=ESQUEMA):
    """The kinds a level may name, from the level schema (one list for the tool and the tests)."""
    with open(ruta, encoding="utf-8") as f:
        d = json.load(f)["$defs"]
    return {
        "ENE": set(d["peligro"]["enum"]),
        "OBJ": set(d["recogible"]["enum"]),
        "ANI": set(d["animacion"]["enum"]),
        "TUT": set(d["tutorial"]["enum"]),
        "FX": set(d["efecto"]["enum"]),
    }


def _es_numero(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _tipo_tiled(v):
    if isinstance(v, bool):
        return "bool"
    if isinstance(v, int):
        return "int"
    if isinstance(v, float):
        return "float"
    if isinstance(v, str):
        return "string"
    return None


def _nombre_json(v):
    return {dict: "an object", list: "a list", type(None): "null", bool: "true/false", str: "a text"}.get(
        type(v), "a number")


# ---------------------------------------------------------------- export


def exporta(reg):
    """The Tiled map of record `reg` (parsed JSON). Raises ErrorTiled for what a map cannot hold."""
    problemas = []
    if not isinstance(reg, dict):
        raise ErrorTiled([f"the record must be one JSON object, found {_nombre_json(reg)}"])

    def propiedad(donde, k, v):
        t = _tipo_tiled(v)
        if t is None:
            problemas.append(f"{donde}: field {k} is {_nombre_json(v)}, which a Tiled property cannot hold")
            return None
        return {"name": k, "type": t, "value": v}

    propiedades = []
    for k, v in reg.items():
        # A null effect is the game's "no effect", as a missing one: the map has no fx then.
        if k in LISTAS or (k == "fx" and v is None):
            continue
        p = propiedad("record", k, v)
        if p:
            propiedades.append(p)

    siguiente = [1]

    def objeto(capa, i, e):
        donde = f"{capa}[{i}]"
        if not isinstance(e, dict):
            problemas.append(f"{donde}: must be an object, found {_nombre_json(e)}")
            return None
        o = {"id": siguiente[0], "name": "", "type": ""}
        siguiente[0] += 1
        pos = ("x", "y", "ancho", "alto") if capa == "mask" else ("x", "y")
        for k in pos:
            if not _es_numero(e.get(k)):
                problemas.append(f"{donde}: field {k} must be a number, found "
                                 + ("nothing" if k not in e else _nombre_json(e[k])))
        if isinstance(e.get("tipo"), str) and e["tipo"]:
            o["type"] = e["tipo"]
        if capa != "mask" and isinstance(e.get("nombre"), str):
            o["name"] = e["nombre"]
        if capa == "mask":
            o.update(x=e.get("x"), y=e.get("y"), width=e.get("ancho"), height=e.get("alto"))
        else:
            o.update(point=True, x=e.get("x"), y=e.get("y"), width=0, height=0)
        o.update(rotation=0, visible=True)
        props = []
        for k, v in e.items():
            if k in pos or (k == "tipo" and o["type"]) or (k == "nombre" and capa != "mask" and o["name"] == v):
                continue
            p = propiedad(donde, k, v)
            if p:
                props.append(p)
        if props:
            o["properties"] = props
        return o

    capas = []
    ancho = 960.0
    vel34 = reg.get("vel34")
    for n, capa in enumerate(LISTAS, start=1):
        lista = reg.get(capa)
        if not isinstance(lista, list):
            problemas.append(f"record: {capa} must be a list, found "
                             + ("nothing" if capa not in reg else _nombre_json(lista)))
            continue
        objetos = [o for o in (objeto(capa, i, e) for i, e in enumerate(lista)) if o]
        c = {"id": n, "name": capa, "type": "objectgroup", "draworder": "index", "objects": objetos,
             "opacity": 1, "visible": True, "x": 0, "y": 0}
        # Parallax as the game scrolls them, so the map looks in Tiled as the level plays; the
        # import ignores it.
        vel = {"scroll0": 0, "scroll1": reg.get("vel1"), "scroll2": reg.get("vel2"),
               "scroll5": reg.get("vel5")}.get(capa)
        if capa in ("scroll0", "scroll1", "scroll2", "scroll5") and _es_numero(vel) and _es_numero(vel34) and vel34:
            c["parallaxx"] = vel / vel34
        if capa in ("scroll3", "scroll4", "mask"):
            for o in objetos:
                if _es_numero(o["x"]) and _es_numero(o["width"]):
                    ancho = max(ancho, o["x"] + o["width"])
        capas.append(c)
    if problemas:
        raise ErrorTiled(problemas)
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "compressionlevel": -1,
        "width": int(math.ceil(ancho / CELDA)), "height": ALTO_PANTALLA // CELDA,
        "tilewidth": CELDA, "tileheight": CELDA, "nextlayerid": len(capas) + 1, "nextobjectid": siguiente[0],
        "properties": propiedades, "layers": capas, "tilesets": [],
    }


# ---------------------------------------------------------------- import


class _Lector:
    def __init__(self, nombres):
        self.nombres = nombres
        self.problemas = []
        self.avisos = []

    def mal(self, donde, que):
        self.problemas.append(f"{donde}: {que}")

    def propiedades(self, cosa, donde):
        """name -> value of the custom properties, in their order, with their types checked."""
        out = {}
        props = cosa.get("properties", [])
        if not isinstance(props, list):
            self.mal(donde, "properties must be a list")
            return out
        for p in props:
            if not isinstance(p, dict) or not isinstance(p.get("name"), str):
                self.mal(donde, "a property without a name")
                continue
            k, t, v = p["name"], p.get("type", "string"), p.get("value")
            ok = {"bool": isinstance(v, bool), "int": isinstance(v, int) and not isinstance(v, bool),
                  "float": _es_numero(v), "string": isinstance(v, str)}.get(t)
            if ok is None:
                self.mal(donde, f"property {k} has the type {t}; a level field is bool, int, float or string")
                out[k] = _MALA
            elif not ok:
                self.mal(donde, f"property {k} is declared {t} but holds {_nombre_json(v)}")
                out[k] = _MALA
            elif k in out:
                self.mal(donde, f"property {k} appears twice")
            else:
                # Tiled writes a float property that has no fraction without one; the type says
                # what the record held.
                out[k] = float(v) if t == "float" else v
        return out

    def numero(self, v, donde, k):
        if not _es_numero(v):
            self.mal(donde, f"{k} must be a number, found {_nombre_json(v)}")
            return None
        return v

    def campo(self, props, k, donde, tipos, requerido):
        que = " or ".join({"float": "a number", "bool": "true/false", "string": "a text"}[t] for t in tipos)
        if k not in props:
            if requerido:
                self.mal(donde, f"missing property {k} ({que})")
            return None
        v = props[k]
        if v is _MALA:
            return None
        ok = ((_es_numero(v) and "float" in tipos) or (isinstance(v, bool) and "bool" in tipos)
              or (isinstance(v, str) and "string" in tipos))
        if not ok:
            self.mal(donde, f"property {k} must be {que}, found {_nombre_json(v)}")
            return None
        return v

    @staticmethod
    def clase(o):
        # Tiled 1.9 wrote the class of an object as "class", the versions before and after as "type".
        v = o.get("type", o.get("class", ""))
        return v if isinstance(v, str) else None

    def plantilla(self, o, donde):
        if "template" in o:
            self.mal(donde, "is an instance of a template; detach it (Tiled: Detach) or export the map "
                     "with tiled --detach-templates")
            return True
        return False

    def colocacion(self, capa, o):
        n = int(capa[-1])
        donde = f"layer {capa}, object {o.get('id')}" + (f" \"{o.get('name')}\"" if o.get("name") else "")
        if self.plantilla(o, donde):
            return None
        forma = next((k for k in ("polygon", "polyline", "ellipse", "text", "gid") if k in o), None)
        if forma or not o.get("point"):
            self.mal(donde, "must be a point (a placement is the centre of its picture), found "
                     + FORMAS[forma or "rectangle"])
            return None
        props = self.propiedades(o, donde)
        e = {}
        tipo = self.clase(o)
        if tipo is None:
            self.mal(donde, "its class must be a text")
        elif tipo:
            e["tipo"] = tipo
        elif "tipo" in props:
            e["tipo"] = self.campo(props, "tipo", donde, ["string"], True)
        nombre = o.get("name")
        if not isinstance(nombre, str) or not nombre:
            self.mal(donde, "has no name (the picture" + (" or kind" if n in (3, 4) else "") + " it shows)")
        e["nombre"] = nombre
        e["x"] = self.numero(o.get("x"), donde, "x")
        e["y"] = self.numero(o.get("y"), donde, "y")
        giro = n in (3, 4, 5)
        for k in ("tamx", "tamy", "ang", "alfa"):
            v = self.campo(props, k, donde, ["float"], k in ("tamx", "tamy") or giro)
            if v is not None:
                e[k] = v
        if isinstance(e.get("alfa"), (int, float)) and not 0 <= e["alfa"] <= 1:
            self.mal(donde, f"alfa {e['alfa']} is outside 0 to 1")
        if n in (3, 4):
            t = e.get("tipo")
            if not t:
                self.mal(donde, f"has no class; a {capa} object is one of {', '.join(TIPOS_OBJETO)}")
            elif t not in TIPOS_OBJETO:
                self.mal(donde, f"unknown class {t}; a {capa} object is one of {', '.join(TIPOS_OBJETO)}")
            elif t in self.nombres and nombre and nombre not in self.nombres[t]:
                que = {"ENE": "hazard kind", "OBJ": "pickup", "ANI": "animation"}[t]
                self.mal(donde, f"unknown {que} {nombre}; the {que}s are {', '.join(sorted(self.nombres[t]))}")
        usadas = {"tamx", "tamy", "ang", "alfa"} | ({"tipo"} if not tipo else set())
        self.extras(e, props, donde, usadas, ORDEN_COLOCACION)
        return e

    def mascara(self, o):
        donde = f"layer mask, object {o.get('id')}"
        if self.plantilla(o, donde):
            return None
        forma = next((k for k in ("polygon", "polyline", "ellipse", "text", "gid") if k in o), None)
        if forma or o.get("point"):
            self.mal(donde, "must be a rectangle, found " + FORMAS[forma or "point"])
            return None
        if o.get("rotation", 0) not in (0, None):
            self.mal(donde, "is rotated; a mask is an upright rectangle")
        props = self.propiedades(o, donde)
        e = {}
        tipo = self.clase(o)
        if not tipo:
            self.mal(donde, f"has no class; a mask is one of {', '.join(TIPOS_MASCARA)}")
        elif tipo not in TIPOS_MASCARA:
            self.mal(donde, f"unknown class {tipo}; a mask is one of {', '.join(TIPOS_MASCARA)}")
        e["tipo"] = tipo
        fx = self.campo(props, "fx", donde, ["string"], tipo == "TUT")
        if fx is not None:
            e["fx"] = fx
            if tipo == "TUT" and fx not in self.nombres["TUT"]:
                self.mal(donde, f"unknown tutorial {fx}; the tutorials are {', '.join(sorted(self.nombres['TUT']))}")
        e["x"] = self.numero(o.get("x"), donde, "x")
        e["y"] = self.numero(o.get("y"), donde, "y")
        e["ancho"] = self.numero(o.get("width"), donde, "width")
        e["alto"] = self.numero(o.get("height"), donde, "height")
        for k in ("ancho", "alto"):
            if _es_numero(e[k]) and e[k] <= 0:
                self.mal(donde, f"{'width' if k == 'ancho' else 'height'} must be above 0")
        self.extras(e, props, donde, {"fx"}, ORDEN_MASCARA)
        return e

    def extras(self, e, props, donde, usadas, conocidas):
        for k, v in props.items():
            if k in usadas or v is _MALA:
                continue
            if k in conocidas:
                self.mal(donde, f"property {k} is given by the object itself ({PROPIAS.get(k, k)}); remove it")
            else:
                self.avisos.append(f"{donde}: property {k} is not a level field; kept, the game ignores it")
                e[k] = v


def importa(mapa, nombres=None):
    """The record of Tiled map `mapa` (parsed JSON) and the warnings. Raises ErrorTiled naming
    every place that is wrong."""
    r = _Lector(nombres or nombres_validos())
    if not isinstance(mapa, dict) or mapa.get("type", "map") != "map":
        raise ErrorTiled(["not a Tiled map (a JSON object with \"type\": \"map\")"])
    if mapa.get("orientation", "orthogonal") != "orthogonal":
        r.mal("map", "must be orthogonal")
    props = r.propiedades(mapa, "map")
    reg = {}
    for k in CAMPOS_MAPA:
        tipos = {"infinite": ["bool"], "scroll5loop": ["bool"], "fx": ["string"]}.get(k, ["float"])
        v = r.campo(props, k, "map", tipos, k != "fx")
        if v is not None:
            reg[k] = v
    if reg.get("fx") and reg["fx"] not in r.nombres["FX"]:
        r.mal("map", f"unknown effect fx {reg['fx']}; the effects are {', '.join(sorted(r.nombres['FX']))}")
    capas = {}
    layers = mapa.get("layers")
    if not isinstance(layers, list):
        raise ErrorTiled(["map: has no list of layers"])
    for c in layers:
        if not isinstance(c, dict):
            r.mal("map", "a layer that is not an object")
            continue
        nombre, tipo = c.get("name"), c.get("type")
        if nombre in LISTAS:
            if tipo != "objectgroup":
                r.mal(f"layer {nombre}", f"must be an object layer, found a {tipo}")
            elif nombre in capas:
                r.mal(f"layer {nombre}", "appears twice")
            elif not isinstance(c.get("objects"), list):
                r.mal(f"layer {nombre}", "has no list of objects")
            elif c.get("offsetx", 0) or c.get("offsety", 0):
                # The game reads the positions as they are: an offset would move the whole layer
                # in Tiled only.
                r.mal(f"layer {nombre}", "has an offset (Layer Properties, Offset); set it back to 0, 0")
            else:
                capas[nombre] = c
        elif tipo == "group":
            r.mal(f"layer group {nombre}", "the level's layers must be at the top of the map, not in a group")
        else:
            r.avisos.append(f"layer {nombre}: not a level layer ({', '.join(LISTAS)}); left out")
    for capa in LISTAS:
        if capa not in capas:
            r.mal("map", f"missing object layer {capa}" + (" (it may be empty)" if capa != "scroll3" else ""))
            continue
        lista = []
        for o in capas[capa]["objects"]:
            if not isinstance(o, dict):
                r.mal(f"layer {capa}", "an object that is not a JSON object")
                continue
            e = r.mascara(o) if capa == "mask" else r.colocacion(capa, o)
            if e is not None:
                orden = ORDEN_MASCARA if capa == "mask" else ORDEN_COLOCACION
                lista.append({k: e[k] for k in orden if k in e} | {k: v for k, v in e.items() if k not in orden})
        reg[capa] = lista
    for k, v in props.items():
        if k not in CAMPOS_MAPA and v is not _MALA:
            r.avisos.append(f"map: property {k} is not a level field; kept, the game ignores it")
            reg[k] = v
    if r.problemas:
        raise ErrorTiled(r.problemas)
    orden = CAMPOS_MAPA + LISTAS
    return {k: reg[k] for k in orden if k in reg} | {k: v for k, v in reg.items() if k not in orden}, r.avisos
