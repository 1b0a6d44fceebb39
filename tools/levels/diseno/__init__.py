"""The design tables: one module per chapter, one function per level returning its Nivel."""
from . import capitulo0, capitulo1, capitulo2, capitulo3, capitulo4, capitulo5, capitulo6, aparte

MODULOS = [capitulo0, capitulo1, capitulo2, capitulo3, capitulo4, capitulo5, capitulo6, aparte]


def todos():
    """{level name: function building its design}, in shipping order."""
    out = {}
    for m in MODULOS:
        for nombre, fn in m.NIVELES.items():
            out[nombre] = fn
    return out
