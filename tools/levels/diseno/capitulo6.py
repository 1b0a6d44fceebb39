"""Chapter 6, the endless cavern: chasms, low passages where the rock closes overhead,
stalactite ceilings to slide under, carved stone columns (jump them, or break them with a
charge), flame jets, floor spikes, spear pits, ghosts, bats, snakes hanging from the rock,
white ninjas, green dolls in poison clouds. World speed 20, the tightest timing of the game.
Green fires light the way. Every level hides relic 6."""
from nivelkit.obra import Nivel, llano, hueco, techo, tunel, muro, isla, ene, monedas, sushi, plataforma, deco, ani

COLGADA = 320.0   # a snake hanging from the rock down to head height
FUEGO = dict(alto=75)


def nivel_06_01():
    return Nivel("NIVEL_06_01", trofeo=6, tramos=[
        llano(1300, ani("fuegoVerde", 600, **FUEGO), monedas(1000, 5), nota="run-in by a green fire"),
        llano(800, ene("eneColumna", 450, accion="saltolargo"), nota="a stone column: jump it"),
        hueco(320, nota="a chasm"),
        llano(800, ene("murcielagoVuela", 800, alto=85), nota="a bat: strike"),
        techo(420, nota="stalactites: slide"),
        llano(800, ene("llamarada", 450), nota="a flame jet from the rock: jump"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost at head height: slide under it"),
        hueco(340, nota="a chasm"),
        llano(900, plataforma(300, 360, 130, trofeo=True), nota="the relic on a ledge of rock"),
        llano(800, ene("sueloPinchos", 450), nota="floor spikes"),
        tunel(800, ene("ninjaBlanco", 450), nota="a low passage with a white ninja: strike"),
        llano(800, sushi(150), ene("eneColumna", 550), nota="a sushi: charge the column to pieces"),
        llano(800, ene("serpienteBarbuda", 450, y=COLGADA, ang=180), nota="a snake hanging from the rock: strike"),
        hueco(320, nota="a chasm"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll: slide"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit"),
        tunel(800, ene("ninjaBlanco", 450), nota="a low passage"),
        llano(800, ene("fantasma", 700, alto=167, accion="sarra"), nota="a ghost"),
        hueco(340, nota="a chasm"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        llano(800, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        llano(1300, ani("fuegoVerde", 500, **FUEGO), monedas(300, 6, "arco"), nota="on towards the light"),
    ])


def nivel_06_02():
    return Nivel("NIVEL_06_02", trofeo=6, tramos=[
        llano(1300, monedas(1000, 5), nota="run-in"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        tunel(900, ene("ninjaBlanco", 450), nota="a low passage: strike the white ninja, no room to jump"),
        llano(800, ene("fantasma", 700, alto=167, accion="sarra"), nota="a ghost"),
        hueco(340, nota="a chasm"),
        llano(800, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        techo(460, nota="stalactites"),
        llano(800, ene("sueloRompe", 450), nota="a floor that gives way"),
        llano(900, plataforma(300, 360, 130, trofeo=True), nota="the relic on a ledge"),
        muro(200, 110, nota="a rock step"),
        llano(800, ene("eneColumna", 500, accion="saltolargo"), nota="a column below it"),
        llano(800, ene("humoToxico", 450), nota="toxic vapour"),
        hueco(340, nota="a chasm"),
        llano(800, sushi(150), ene("eneColumna", 550), nota="a sushi: charge a column"),
        llano(800, ene("serpienteBarbuda", 450, y=COLGADA, ang=180), nota="a hanging snake"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll"),
        llano(800, ene("sueloPinchos", 450), nota="spikes"),
        hueco(340, nota="a chasm"),
        llano(800, ene("eneColumna", 450, accion="saltolargo"), nota="a column"),
        techo(460, nota="stalactites"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(1300, ani("fuegoVerde", 600, **FUEGO), monedas(300, 6, "arco"), nota="on"),
    ])


def nivel_06_03():
    return Nivel("NIVEL_06_03", trofeo=6, tramos=[
        llano(1300, ani("fuegoVerde", 500, **FUEGO), monedas(1000, 5), nota="run-in"),
        llano(800, ene("agujeroLanza", 450, accion="sarra"), nota="a spear pit: slide over it"),
        hueco(340, nota="a chasm"),
        isla(220, 60, nota="a slab of rock over the abyss"),
        hueco(320, nota="off the slab"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        techo(460, nota="stalactites"),
        llano(800, ene("llamarada", 450), nota="a flame jet as you come out"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(800, ene("eneColumna", 450, accion="saltolargo"), nota="a column"),
        llano(900, plataforma(300, 360, 135, trofeo=True), nota="the relic on a ledge"),
        tunel(800, ene("ninjaBlanco", 450), nota="a low passage"),
        llano(800, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        hueco(340, nota="a chasm"),
        llano(800, sushi(150), ene("eneColumna", 550), nota="a sushi: charge"),
        llano(800, ene("humoToxico", 450), nota="vapour"),
        llano(800, ene("serpienteBarbuda", 450, y=COLGADA, ang=180), nota="a hanging snake"),
        muro(200, 120, nota="a tall rock step"),
        llano(800, ene("sueloPinchos", 500), nota="spikes below it"),
        hueco(340, nota="a chasm"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll"),
        tunel(800, ene("ninjaBlanco", 450), nota="a low passage"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit"),
        llano(800, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        llano(1300, monedas(300, 6, "arco"), nota="on"),
    ])


def nivel_06_04():
    return Nivel("NIVEL_06_04", trofeo=6, tramos=[
        llano(1300, monedas(1000, 5), nota="run-in"),
        tunel(900, ene("ninjaBlanco", 400), ene("ninjaBlanco", 800), nota="a low passage: two strikes"),
        llano(800, ene("eneColumna", 450, accion="saltolargo"), nota="a column"),
        hueco(360, nota="a wide chasm"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        techo(480, nota="stalactites"),
        llano(800, ene("munecoVerde", 400, alto=95), nota="a green doll as you come out: keep sliding"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        hueco(340, nota="a chasm"),
        isla(200, 70, nota="a slab"),
        hueco(320, nota="off it"),
        llano(900, plataforma(300, 360, 140, trofeo=True), nota="the relic on a high ledge"),
        llano(800, ene("sueloRompe", 450), nota="a floor that gives way"),
        llano(800, ene("serpienteBarbuda", 450, y=COLGADA, ang=180), nota="a hanging snake"),
        llano(800, sushi(100), sushi(200), ene("eneColumna", 550), nota="two sushi: charge"),
        llano(800, ene("eneColumna", 450), nota="and the next column"),
        llano(800, ene("humoToxico", 450), nota="vapour"),
        llano(800, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        hueco(340, nota="a chasm"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit"),
        tunel(900, ene("ninjaBlanco", 450), nota="a low passage"),
        llano(800, ene("sueloPinchos", 450), nota="spikes"),
        hueco(360, nota="a wide chasm"),
        llano(800, ene("serpienteBarbuda", 450, y=COLGADA, ang=180), nota="a hanging snake"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(1300, ani("fuegoVerde", 600, **FUEGO), monedas(300, 6, "arco"), nota="on"),
    ])


def nivel_06_05():
    return Nivel("NIVEL_06_05", trofeo=6, tramos=[
        llano(1300, ani("fuegoVerde", 500, **FUEGO), monedas(1000, 5), nota="run-in"),
        llano(800, ene("sueloPinchos", 450), nota="spikes"),
        hueco(360, nota="a wide chasm"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        tunel(900, ene("ninjaBlanco", 450), nota="a low passage"),
        llano(800, ene("llamarada", 450), nota="a flame jet as you come out"),
        techo(480, nota="stalactites"),
        llano(800, ene("agujeroLanza", 400, accion="sarra"), nota="a spear pit: stay low"),
        hueco(340, nota="a chasm"),
        isla(200, 70, nota="a slab"),
        hueco(340, nota="off it"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        muro(200, 120, nota="a tall step"),
        llano(800, ene("eneColumna", 500, accion="saltolargo"), nota="a column below it"),
        llano(900, plataforma(300, 360, 140, trofeo=True), nota="the relic on a high ledge"),
        llano(800, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        llano(800, sushi(150), ene("eneColumna", 550), nota="a sushi: charge"),
        llano(800, ene("humoToxico", 450), nota="vapour"),
        llano(800, ene("serpienteBarbuda", 450, y=COLGADA, ang=180), nota="a hanging snake"),
        hueco(340, nota="a chasm"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll"),
        llano(800, ene("sueloRompe", 450), nota="a floor that gives way"),
        tunel(900, ene("ninjaBlanco", 400), ene("ninjaBlanco", 800), nota="a low passage: two strikes"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        hueco(360, nota="a wide chasm"),
        llano(800, ene("eneColumna", 450, accion="saltolargo"), nota="a column"),
        techo(480, nota="stalactites"),
        llano(800, ene("munecoVerde", 400, alto=95), nota="a green doll as you come out"),
        llano(1300, monedas(300, 6, "arco"), nota="on"),
    ])


def nivel_06_06():
    return Nivel("NIVEL_06_06", trofeo=6, tramos=[
        llano(1300, monedas(1000, 5), nota="run-in"),
        tunel(1000, ene("ninjaBlanco", 400), ene("ninjaBlanco", 850), nota="a low passage: two strikes"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        hueco(360, nota="a wide chasm"),
        isla(200, 70, nota="a slab"),
        hueco(340, nota="off it"),
        llano(800, ene("eneColumna", 450, accion="saltolargo"), nota="a column"),
        techo(500, nota="stalactites"),
        llano(800, ene("munecoVerde", 400, alto=95), nota="a green doll as you come out"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        muro(200, 120, nota="a tall step"),
        llano(800, ene("sueloPinchos", 500), nota="spikes below it"),
        hueco(340, nota="a chasm"),
        llano(900, plataforma(300, 360, 145, trofeo=True), nota="the relic on a high ledge"),
        llano(800, ene("serpienteBarbuda", 450, y=COLGADA, ang=180), nota="a hanging snake"),
        llano(800, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        llano(800, sushi(100), sushi(200), ene("eneColumna", 550), nota="two sushi: charge"),
        llano(800, ene("eneColumna", 450), nota="and the next column"),
        llano(800, ene("humoToxico", 450), nota="vapour"),
        hueco(340, nota="a chasm"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit"),
        tunel(900, ene("ninjaBlanco", 450), nota="a last low passage"),
        llano(800, ene("sueloRompe", 450), nota="a floor that gives way"),
        hueco(360, nota="a wide chasm"),
        isla(200, 70, nota="a slab"),
        hueco(340, nota="off it"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        techo(500, nota="stalactites"),
        llano(800, ene("fantasma", 700, alto=167, accion="sarra"), nota="a ghost"),
        llano(1300, ani("fuegoVerde", 700, **FUEGO), monedas(300, 6, "arco"), nota="out towards the light"),
    ])


NIVELES = {"NIVEL_06_01": nivel_06_01, "NIVEL_06_02": nivel_06_02, "NIVEL_06_03": nivel_06_03,
           "NIVEL_06_04": nivel_06_04, "NIVEL_06_05": nivel_06_05, "NIVEL_06_06": nivel_06_06}
