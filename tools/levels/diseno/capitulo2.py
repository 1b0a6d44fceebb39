"""Chapter 2, the burning village: fires and flame jets in the street, burning beams to
slide under, floors that give way, sword ninjas and star throwers among fleeing villagers.
World speed 15 (a held jump covers 420). Every level hides relic 2."""
from nivelkit.obra import Nivel, llano, hueco, techo, tunel, muro, isla, ene, monedas, sushi, plataforma, deco, ani


def nivel_02_01():
    return Nivel("NIVEL_02_01", trofeo=2, tramos=[
        llano(1200, deco("aldea_casa_quemada", 500), monedas(900, 5), nota="run-in past a burnt house"),
        llano(700, ene("fuego", 450), nota="a fire in the street: jump it"),
        llano(800, ene("corredor2", 600), nota="a villager fleeing towards you: jump over him"),
        hueco(220, nota="a collapsed cellar: a short held jump"),
        llano(700, ene("vallaene", 400), nota="a fence: strike it"),
        techo(360, nota="a burning beam across the street: slide"),
        llano(800, ene("fuego", 500), monedas(500, 4, "salto"), nota="another fire; coins over it"),
        llano(800, ene("ninjaespada", 450), nota="a sword ninja: strike"),
        hueco(280, nota="a wider cellar"),
        llano(900, plataforma(300, 320, 130, trofeo=True), nota="the relic on a charred balcony: a held jump"),
        llano(800, ene("corredor5", 600), nota="a villager"),
        llano(700, ene("llamarada", 400), nota="a flame jet from a broken stove: jump it"),
        llano(800, sushi(150), ene("vallaene", 550, accion="embestir"), nota="a sushi: charge through a fence"),
        hueco(260, nota="a cellar"),
        llano(800, ene("fuego", 450), nota="a fire"),
        techo(420, nota="a longer beam"),
        llano(800, ene("corredor1", 600), nota="a villager"),
        llano(700, ene("sueloRompe", 400), nota="cracked boards: jump across them"),
        llano(800, ene("ninjaespada", 450), nota="a sword ninja"),
        llano(1100, monedas(300, 6, "arco"), nota="run out of the village"),
    ])


def nivel_02_02():
    return Nivel("NIVEL_02_02", trofeo=2, tramos=[
        llano(1200, deco("aldea_pozo", 600), monedas(900, 5), nota="run-in by the well"),
        llano(900, ene("ninjasuriken", 800), nota="a star thrower: hop his star, then strike him"),
        llano(700, ene("fuego", 450), nota="a fire"),
        hueco(280, nota="a cellar"),
        llano(800, ene("corredor3", 600), nota="a villager"),
        techo(400, nota="a burning beam"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        llano(900, ene("ninjasuriken", 800, estrella="sarra"), nota="a star thrower: slide under his star this time"),
        hueco(300, nota="a cellar"),
        llano(900, plataforma(300, 320, 130, trofeo=True), nota="the relic on a balcony"),
        llano(700, ene("vallaene", 400), nota="a fence"),
        llano(800, ene("corredor6", 600), nota="a villager"),
        muro(160, 90, nota="a heap of rubble: jump onto it"),
        llano(800, ene("fuego", 500), nota="a fire below the rubble"),
        llano(800, sushi(150), ene("ninjaespada", 550, accion="embestir"), nota="a sushi: charge the sword ninja"),
        techo(460, nota="a beam"),
        llano(800, ene("sueloRompe", 450), nota="cracked boards"),
        llano(800, ene("corredor4", 600), nota="a villager"),
        hueco(300, nota="a cellar"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        llano(1100, monedas(300, 6, "arco"), nota="run out of the village"),
    ])


def nivel_02_03():
    return Nivel("NIVEL_02_03", trofeo=2, tramos=[
        llano(1200, deco("aldea_carreta", 550), monedas(900, 5), nota="run-in past a cart"),
        llano(900, ene("cerbatana", 800), nota="a blowgun shooter: hop his dart, strike him"),
        hueco(300, nota="a cellar"),
        llano(800, ene("fuego", 450), nota="a fire"),
        llano(800, ene("corredor2", 600), nota="a villager"),
        techo(420, nota="a beam"),
        llano(800, ene("trampaGolpe", 450, accion="sarra"), nota="a striking trap: keep low"),
        llano(800, ene("ninjaespada", 450), nota="a sword ninja"),
        hueco(340, nota="a wide cellar: hold"),
        llano(900, plataforma(300, 320, 135, trofeo=True), nota="the relic on a balcony"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        llano(900, ene("ninjasuriken", 800), nota="a star thrower"),
        muro(200, 110, nota="a rubble wall"),
        llano(800, ene("corredor7", 600), nota="a villager below it"),
        llano(700, ene("sueloRompe", 400), nota="cracked boards"),
        llano(800, sushi(150), ene("vallaene", 550, accion="embestir"), nota="a sushi: charge a fence"),
        techo(500, nota="a long beam"),
        llano(800, ene("fuego", 450), nota="a fire"),
        hueco(300, nota="a cellar"),
        llano(900, ene("cerbatana", 800, estrella="sarra"), nota="a blowgun: slide under the dart"),
        llano(800, ene("corredor1", 600), nota="a villager"),
        llano(1100, monedas(300, 6, "arco"), nota="run out"),
    ])


def nivel_02_04():
    return Nivel("NIVEL_02_04", trofeo=2, tramos=[
        llano(1200, deco("aldea_casa_quemada", 550), monedas(900, 5), nota="run-in"),
        llano(800, ene("humoToxico", 450), nota="thick smoke from a fire: jump through above it"),
        llano(800, ene("corredor3", 600), nota="a villager"),
        hueco(320, nota="a cellar"),
        llano(800, ene("ninjaespada", 450), nota="a sword ninja"),
        techo(420, nota="a beam"),
        llano(700, ene("fuego", 400), nota="a fire right after"),
        llano(900, ene("ninjasuriken", 800), nota="a star thrower"),
        hueco(340, nota="a cellar"),
        isla(220, 60, nota="a scrap of floor hanging over a burnt-out cellar"),
        hueco(300, nota="off it"),
        llano(900, plataforma(300, 320, 140, trofeo=True), nota="the relic on a high balcony"),
        llano(700, ene("llamarada", 400), nota="a flame jet"),
        llano(800, ene("corredor5", 600), nota="a villager"),
        muro(200, 120, nota="a tall rubble wall"),
        llano(900, ene("cerbatana", 800), nota="a blowgun shooter"),
        llano(800, sushi(150), ene("ninjaespada", 550, accion="embestir"), nota="a sushi: charge"),
        techo(500, nota="a beam"),
        llano(800, ene("trampaGolpe", 450), nota="a striking trap: jump clear"),
        llano(700, ene("sueloRompe", 400), nota="cracked boards"),
        hueco(320, nota="a cellar"),
        llano(800, ene("humoToxico", 450), nota="smoke"),
        llano(800, ene("corredor6", 600), nota="a villager"),
        llano(1100, monedas(300, 6, "arco"), nota="run out"),
    ])


def nivel_02_05():
    return Nivel("NIVEL_02_05", trofeo=2, tramos=[
        llano(1200, monedas(900, 5), nota="run-in"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        hueco(340, nota="a cellar"),
        llano(800, ene("ninjasuriken", 700), nota="a star thrower close after the landing"),
        llano(700, ene("fuego", 400), nota="a fire"),
        techo(460, nota="a beam"),
        llano(800, ene("trampaGolpe", 400, accion="sarra"), nota="a trap as you come out: stay low"),
        llano(800, ene("corredor2", 600), nota="a villager"),
        hueco(300, nota="a wide cellar"),
        isla(220, 40, nota="a scrap of floor hanging over it"),
        hueco(300, nota="off it"),
        llano(800, ene("ninjaespada", 450), nota="a sword ninja"),
        muro(200, 120, nota="a rubble wall"),
        llano(900, ene("cerbatana", 800), nota="a blowgun shooter at its foot"),
        llano(900, plataforma(300, 320, 140, trofeo=True), nota="the relic on a balcony"),
        llano(800, ene("humoToxico", 450), nota="smoke"),
        llano(800, sushi(100), sushi(200), ene("ninjaespada", 550, accion="embestir"), nota="two sushi: charge"),
        llano(800, ene("vallaene", 450, accion="embestir"), nota="charge the fence too"),
        hueco(320, nota="a cellar"),
        llano(700, ene("sueloRompe", 400), nota="cracked boards"),
        llano(800, ene("corredor4", 600), nota="a villager"),
        techo(500, nota="a beam"),
        llano(800, ene("fuego", 450), nota="a fire"),
        llano(1100, monedas(300, 6, "arco"), nota="run out"),
    ])


def nivel_02_06():
    return Nivel("NIVEL_02_06", trofeo=2, tramos=[
        llano(1200, deco("aldea_casa_quemada", 500), monedas(900, 5), nota="run-in"),
        llano(900, ene("ninjasuriken", 800, estrella="sarra"), nota="a star thrower: slide under the star"),
        hueco(340, nota="a cellar"),
        llano(700, ene("llamarada", 400), nota="a flame jet"),
        llano(800, ene("corredor3", 600), nota="a villager"),
        techo(460, nota="a beam"),
        llano(700, ene("fuego", 400), nota="a fire right after"),
        hueco(320, nota="a wide cellar"),
        isla(200, 40, nota="a scrap of floor"),
        hueco(320, nota="off it"),
        llano(900, ene("cerbatana", 800), nota="a blowgun"),
        muro(200, 120, nota="a rubble wall"),
        llano(800, ene("ninjaespada", 450), nota="a sword ninja"),
        llano(900, plataforma(300, 320, 145, trofeo=True), nota="the relic on a high balcony"),
        llano(800, ene("humoToxico", 450), nota="smoke"),
        llano(800, ene("corredor7", 600), nota="a villager"),
        techo(520, nota="a long beam"),
        llano(800, ene("trampaGolpe", 400, accion="sarra"), nota="a trap at the way out: slide on"),
        llano(800, sushi(100), ene("ninjaespada", 550, accion="embestir"), nota="a sushi: charge"),
        hueco(340, nota="a cellar"),
        llano(700, ene("sueloRompe", 400), nota="cracked boards"),
        llano(900, ene("ninjasuriken", 800), nota="a star thrower"),
        llano(800, ene("corredor5", 600), nota="a villager"),
        llano(700, ene("llamarada", 400), nota="a flame jet"),
        llano(1100, monedas(300, 6, "arco"), nota="run out of the village"),
    ])


NIVELES = {"NIVEL_02_01": nivel_02_01, "NIVEL_02_02": nivel_02_02, "NIVEL_02_03": nivel_02_03,
           "NIVEL_02_04": nivel_02_04, "NIVEL_02_05": nivel_02_05, "NIVEL_02_06": nivel_02_06}
