"""Chapter 3, the dark forest: ghosts drifting low over the path, bats, bearded snakes on
the ground and hanging from branches, rag dolls on ropes (strike the brown one, slide under
the green one in its poison cloud), spear pits, toxic smoke, white ninjas. World speed 15.
Every level hides relic 3."""
from nivelkit.obra import Nivel, llano, hueco, techo, tunel, muro, isla, ene, monedas, sushi, plataforma, deco, ani

SERPIENTE_COLGADA = 320.0   # centre of a hanging snake whose fangs reach head height


def nivel_03_01():
    return Nivel("NIVEL_03_01", trofeo=3, tramos=[
        llano(1200, deco("bosque_santuario", 550), monedas(900, 5), nota="run-in past a forest shrine"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit: jump over it"),
        llano(900, ene("murcielagoVuela", 800, alto=85), nota="a bat flutters at your head: strike it"),
        hueco(260, nota="a gully between roots"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost floats at head height: slide under it"),
        llano(800, ene("munecoMarron", 450, alto=95), nota="a brown doll hangs on a rope: strike it"),
        techo(380, nota="a fallen trunk across the path: slide"),
        llano(800, ene("serpienteBarbuda", 450), nota="a bearded snake rises from its coils: strike it"),
        llano(900, plataforma(300, 320, 130, trofeo=True), nota="the relic on a mossy branch: a held jump"),
        hueco(300, nota="a gully"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll in a poison cloud: slide under, never strike"),
        llano(800, sushi(150), ene("ninjaBlanco", 550, accion="embestir"), nota="a sushi: charge the white ninja"),
        llano(800, ene("agujeroLanza", 450, accion="sarra"), nota="a spear pit: slide over it this time"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        hueco(280, nota="a gully"),
        llano(800, ene("serpienteBarbuda", 450, y=SERPIENTE_COLGADA, ang=180),
              nota="a snake hanging from a branch: strike it as you pass"),
        llano(1100, ani("burbujas", 300, alto=30), monedas(300, 6, "arco"), nota="out by a bubbling pool"),
    ])


def nivel_03_02():
    return Nivel("NIVEL_03_02", trofeo=3, tramos=[
        llano(1200, monedas(900, 5), nota="run-in"),
        llano(800, ene("humoToxico", 450), nota="toxic smoke: jump over it"),
        llano(900, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        hueco(300, nota="a gully"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja: strike"),
        techo(420, nota="a fallen trunk"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll: slide"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit"),
        llano(900, plataforma(300, 320, 130, trofeo=True), nota="the relic on a branch"),
        hueco(300, nota="a gully"),
        llano(800, ene("serpienteBarbuda", 450), nota="a snake"),
        llano(800, ene("cuervo", 600, alto=230), nota="a crow dives out of the dark"),
        muro(180, 100, nota="a mossy boulder: jump onto it"),
        llano(800, ene("munecoMarron", 450, alto=95), nota="a brown doll"),
        llano(800, sushi(150), ene("ninjaBlanco", 550, accion="embestir"), nota="a sushi: charge"),
        techo(460, nota="a trunk"),
        llano(800, ene("humoToxico", 450), nota="smoke"),
        hueco(300, nota="a gully"),
        llano(800, ene("serpienteBarbuda", 450, y=SERPIENTE_COLGADA, ang=180), nota="a hanging snake"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the wood"),
    ])


def nivel_03_03():
    return Nivel("NIVEL_03_03", trofeo=3, tramos=[
        llano(1200, deco("bosque_tronco", 600), monedas(900, 5), nota="run-in under a great trunk"),
        llano(900, ene("mapache", 500), nota="a raccoon in the wood: jump his punch"),
        hueco(300, nota="a gully"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(800, ene("munecoVerde", 400, alto=95), nota="a green doll"),
        techo(420, nota="a trunk right after it: stay low"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        hueco(340, nota="a wide gully"),
        llano(900, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        llano(900, plataforma(300, 320, 135, trofeo=True), nota="the relic on a branch"),
        llano(800, ene("humoToxico", 450), nota="smoke"),
        llano(800, ene("serpienteBarbuda", 450), nota="a snake"),
        muro(200, 110, nota="a boulder"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit below it"),
        llano(800, sushi(150), ene("mapache", 550, accion="embestir"), nota="a sushi: charge the raccoon"),
        llano(800, ene("munecoMarron", 450, alto=95), nota="a brown doll"),
        hueco(320, nota="a gully"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        techo(480, nota="a trunk"),
        llano(800, ene("serpienteBarbuda", 450, y=SERPIENTE_COLGADA, ang=180), nota="a hanging snake"),
        llano(1100, ani("burbujas", 500, alto=30), monedas(300, 6, "arco"), nota="out of the wood"),
    ])


def nivel_03_04():
    return Nivel("NIVEL_03_04", trofeo=3, tramos=[
        llano(1200, monedas(900, 5), nota="run-in"),
        llano(800, ene("serpienteBarbuda", 450), nota="a snake"),
        hueco(320, nota="a gully"),
        llano(900, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll"),
        llano(800, ene("munecoMarron", 450, alto=95), nota="then a brown one: slide, then strike"),
        hueco(340, nota="a wide gully"),
        isla(220, 50, nota="a root arching over a ravine"),
        hueco(300, nota="off the root"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        techo(440, nota="a trunk"),
        llano(800, ene("humoToxico", 450), nota="smoke"),
        llano(900, plataforma(300, 320, 140, trofeo=True), nota="the relic on a high branch"),
        llano(900, ene("cuervo", 600, alto=230), nota="a crow"),
        muro(200, 120, nota="a tall boulder"),
        llano(800, ene("agujeroLanza", 450, accion="sarra"), nota="a spear pit: slide over it"),
        llano(800, sushi(150), ene("serpienteBarbuda", 550, accion="embestir"), nota="a sushi: charge the snake"),
        hueco(320, nota="a gully"),
        llano(800, ene("serpienteBarbuda", 450, y=SERPIENTE_COLGADA, ang=180), nota="a hanging snake"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the wood"),
    ])


def nivel_03_05():
    return Nivel("NIVEL_03_05", trofeo=3, tramos=[
        llano(1200, deco("bosque_santuario", 500), monedas(900, 5), nota="run-in"),
        llano(900, ene("mapache", 500), nota="a raccoon"),
        hueco(340, nota="a wide gully"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll"),
        techo(440, nota="a trunk"),
        llano(900, ene("murcielagoVuela", 800, alto=85), nota="a bat as you come out"),
        llano(800, ene("humoToxico", 450), nota="smoke"),
        hueco(340, nota="a gully"),
        isla(200, 50, nota="a root over a ravine"),
        hueco(300, nota="off it"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        muro(200, 120, nota="a boulder"),
        llano(800, ene("serpienteBarbuda", 450, y=SERPIENTE_COLGADA, ang=180), nota="a hanging snake below it"),
        llano(900, plataforma(300, 320, 140, trofeo=True), nota="the relic on a high branch"),
        llano(800, ene("munecoMarron", 450, alto=95), nota="a brown doll"),
        llano(800, sushi(100), sushi(200), ene("ninjaBlanco", 550, accion="embestir"), nota="two sushi: charge"),
        llano(800, ene("mapache", 450, accion="embestir"), nota="and charge the raccoon"),
        techo(480, nota="a trunk"),
        llano(800, ene("agujeroLanza", 450, accion="sarra"), nota="a spear pit as you come out: slide on"),
        hueco(320, nota="a gully"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the wood"),
    ])


def nivel_03_06():
    return Nivel("NIVEL_03_06", trofeo=3, tramos=[
        llano(1200, monedas(900, 5), nota="run-in"),
        llano(800, ene("munecoVerde", 450, alto=95), nota="a green doll"),
        llano(800, ene("serpienteBarbuda", 450), nota="a snake"),
        hueco(340, nota="a wide gully"),
        llano(900, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        techo(460, nota="a trunk"),
        llano(800, ene("humoToxico", 450), nota="smoke"),
        hueco(340, nota="a gully"),
        isla(200, 50, nota="a root"),
        hueco(320, nota="off it"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        llano(900, ene("mapache", 500), nota="a raccoon"),
        muro(200, 120, nota="a boulder"),
        llano(900, plataforma(300, 320, 145, trofeo=True), nota="the relic on a high branch"),
        llano(800, ene("munecoMarron", 450, alto=95), nota="a brown doll"),
        llano(800, ene("serpienteBarbuda", 450, y=SERPIENTE_COLGADA, ang=180), nota="a hanging snake"),
        techo(500, nota="a long trunk"),
        llano(800, ene("munecoVerde", 400, alto=95), nota="a green doll as you come out: slide on"),
        llano(800, sushi(150), ene("ninjaBlanco", 550, accion="embestir"), nota="a sushi: charge"),
        hueco(340, nota="a gully"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit"),
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(900, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        llano(1100, ani("burbujas", 400, alto=30), monedas(300, 6, "arco"), nota="out of the wood"),
    ])


NIVELES = {"NIVEL_03_01": nivel_03_01, "NIVEL_03_02": nivel_03_02, "NIVEL_03_03": nivel_03_03,
           "NIVEL_03_04": nivel_03_04, "NIVEL_03_05": nivel_03_05, "NIVEL_03_06": nivel_03_06}
