"""Chapter 5, the ice storm: crevasses, blocks of ice to jump onto, overhangs of icicles to
slide under, thin ice that breaks, angry snowmen, white ninjas and crows flying into the
wind. Ice patches on the path are harmless but take the jump away for a moment, so they lie
where a jump would be wanted soon after. Steam rises from hot springs. World speed 15.
Every level hides relic 5."""
from nivelkit.obra import Nivel, llano, hueco, techo, tunel, muro, isla, ene, monedas, sushi, plataforma, deco, ani


def nivel_05_01():
    return Nivel("NIVEL_05_01", trofeo=5, tramos=[
        llano(1200, deco("hielo_pino", 500), monedas(900, 5), nota="run-in under snowy pines"),
        llano(800, ene("munecoNieve", 450), nota="an angry snowman: knock his head off"),
        hueco(260, nota="a crevasse"),
        llano(900, ene("hielo", 300), monedas(300, 3), nota="an ice patch: harmless, just no jumping on it"),
        llano(800, ene("monoAgua", 420), nota="a snow monkey soaking in a hot spring: splash through, it pays"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow flying into the wind: strike it"),
        techo(380, nota="an overhang of icicles: slide"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        hueco(300, nota="a crevasse"),
        llano(900, plataforma(300, 320, 130, trofeo=True), nota="the relic on a ledge of ice"),
        llano(800, ene("fxVaporN05", 400, alto=60), ene("sueloRompe", 600), nota="steam from a spring, then thin ice: jump it"),
        muro(200, 100, nota="a block of ice: jump onto it"),
        llano(800, ene("munecoNieve", 500), nota="a snowman below it"),
        llano(800, sushi(150), ene("ninjaBlanco", 550, accion="embestir"), nota="a sushi: charge"),
        hueco(300, nota="a crevasse"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        techo(420, nota="icicles"),
        llano(900, ene("hielo", 300), ene("munecoNieve", 700), nota="ice, then a snowman"),
        hueco(280, nota="a crevasse"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the storm"),
    ])


def nivel_05_02():
    return Nivel("NIVEL_05_02", trofeo=5, tramos=[
        llano(1200, monedas(900, 5), nota="run-in"),
        llano(900, ene("hielo", 250), ene("munecoNieve", 700), nota="ice, then a snowman"),
        hueco(300, nota="a crevasse"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        llano(800, ene("sueloRompe", 450), nota="thin ice"),
        techo(420, nota="icicles"),
        llano(900, ene("hielo", 300), nota="ice right after the overhang"),
        hueco(280, nota="a crevasse after the ice: wait for your feet"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        llano(900, plataforma(300, 320, 130, trofeo=True), nota="the relic on a ledge"),
        muro(200, 110, nota="an ice block"),
        llano(800, ene("munecoNieve", 500), nota="a snowman"),
        llano(800, ene("fxVaporN05", 300, alto=60), ene("corredor4", 700), nota="a traveller in the snow: jump"),
        llano(800, sushi(150), ene("munecoNieve", 550, accion="embestir"), nota="a sushi: charge"),
        hueco(320, nota="a crevasse"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        techo(440, nota="icicles"),
        llano(800, ene("sueloRompe", 450), nota="thin ice"),
        hueco(300, nota="a crevasse"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the storm"),
    ])


def nivel_05_03():
    return Nivel("NIVEL_05_03", trofeo=5, tramos=[
        llano(1200, deco("hielo_pino", 600), monedas(900, 5), nota="run-in"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        hueco(320, nota="a crevasse"),
        isla(200, 50, nota="a floe over black water"),
        hueco(280, nota="off the floe"),
        llano(900, ene("hielo", 300), ene("munecoNieve", 700), nota="ice, then a snowman"),
        llano(800, ene("monoAgua", 420), nota="another snow monkey in its spring"),
        techo(440, nota="icicles"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow as you stand"),
        llano(800, ene("sueloRompe", 450), nota="thin ice"),
        muro(200, 120, nota="a tall block"),
        llano(900, plataforma(300, 320, 135, trofeo=True), nota="the relic on a ledge"),
        llano(900, ene("hielo", 300), nota="ice"),
        hueco(300, nota="a crevasse"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        llano(800, sushi(150), ene("ninjaBlanco", 550, accion="embestir"), nota="a sushi: charge"),
        llano(800, ene("corredor2", 600), nota="a traveller"),
        techo(480, nota="icicles"),
        llano(800, ene("munecoNieve", 450), nota="a snowman"),
        llano(900, ene("hielo", 300), nota="ice"),
        hueco(300, nota="a crevasse after it"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        muro(200, 110, nota="an ice block"),
        llano(800, ene("munecoNieve", 500), nota="a snowman below it"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the storm"),
    ])


def nivel_05_04():
    return Nivel("NIVEL_05_04", trofeo=5, tramos=[
        llano(1200, monedas(900, 5), nota="run-in"),
        llano(900, ene("hielo", 250), ene("hielo", 500), ene("munecoNieve", 800), nota="two ice patches, a snowman"),
        hueco(320, nota="a crevasse"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        llano(800, ene("sueloRompe", 450), nota="thin ice"),
        hueco(300, nota="a crevasse"),
        isla(200, 50, nota="a floe"),
        hueco(300, nota="off it"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        techo(460, nota="icicles"),
        llano(800, ene("hielo", 250), nota="ice as you come out"),
        muro(200, 110, nota="a block just after the ice"),
        llano(900, plataforma(300, 320, 140, trofeo=True), nota="the relic on a high ledge"),
        llano(800, ene("munecoNieve", 450), nota="a snowman"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        llano(800, sushi(100), sushi(200), ene("ninjaBlanco", 550, accion="embestir"), nota="two sushi: charge"),
        llano(800, ene("munecoNieve", 450, accion="embestir"), nota="and charge the snowman"),
        hueco(320, nota="a crevasse"),
        llano(800, ene("corredor6", 600), nota="a traveller"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        techo(460, nota="icicles"),
        llano(800, ene("sueloRompe", 450), nota="thin ice"),
        hueco(320, nota="a crevasse"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the storm"),
    ])


def nivel_05_05():
    return Nivel("NIVEL_05_05", trofeo=5, tramos=[
        llano(1200, monedas(900, 5), nota="run-in"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        hueco(340, nota="a wide crevasse"),
        llano(900, ene("hielo", 300), ene("sueloRompe", 650), nota="ice, then thin ice to jump"),
        techo(460, nota="icicles"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        hueco(320, nota="a crevasse"),
        isla(200, 60, nota="a floe"),
        hueco(300, nota="off it"),
        llano(800, ene("munecoNieve", 450), nota="a snowman"),
        muro(200, 120, nota="a tall block"),
        llano(800, ene("ninjaBlanco", 500), nota="a white ninja below it"),
        llano(900, plataforma(300, 320, 140, trofeo=True), nota="the relic on a high ledge"),
        llano(900, ene("hielo", 250), nota="ice"),
        hueco(300, nota="a crevasse after it"),
        llano(800, sushi(150), ene("munecoNieve", 550, accion="embestir"), nota="a sushi: charge"),
        llano(800, ene("corredor3", 600), nota="a traveller"),
        techo(500, nota="icicles"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        hueco(320, nota="a crevasse"),
        isla(200, 50, nota="a floe"),
        hueco(300, nota="off it"),
        llano(900, ene("hielo", 250), ene("munecoNieve", 700), nota="ice and a snowman"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the storm"),
    ])


def nivel_05_06():
    return Nivel("NIVEL_05_06", trofeo=5, tramos=[
        llano(1200, deco("hielo_pino", 500), monedas(900, 5), nota="run-in"),
        llano(900, ene("hielo", 250), ene("ninjaBlanco", 700), nota="ice, then a white ninja"),
        hueco(340, nota="a wide crevasse"),
        isla(200, 60, nota="a floe"),
        hueco(320, nota="off it"),
        llano(800, ene("munecoNieve", 450), nota="a snowman"),
        techo(480, nota="icicles"),
        llano(800, ene("sueloRompe", 450), nota="thin ice as you come out"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        muro(200, 120, nota="a tall block"),
        llano(900, ene("hielo", 300), ene("munecoNieve", 700), nota="ice and a snowman below it"),
        hueco(320, nota="a crevasse"),
        llano(900, plataforma(300, 320, 145, trofeo=True), nota="the relic on a high ledge"),
        llano(800, ene("ninjaBlanco", 450), nota="a white ninja"),
        llano(800, sushi(100), sushi(200), ene("ninjaBlanco", 550, accion="embestir"), nota="two sushi: charge"),
        llano(800, ene("munecoNieve", 450, accion="embestir"), nota="charge the snowman too"),
        hueco(340, nota="a crevasse"),
        llano(800, ene("corredor5", 600), nota="a traveller"),
        techo(500, nota="icicles"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        llano(800, ene("sueloRompe", 450), nota="thin ice"),
        hueco(340, nota="a crevasse"),
        llano(900, ene("hielo", 300), ene("ninjaBlanco", 700), nota="ice and a white ninja"),
        muro(200, 120, nota="a tall block"),
        llano(800, ene("cuervovuela", 900, alto=100), nota="a crow"),
        llano(1100, monedas(300, 6, "arco"), nota="out of the storm"),
    ])


NIVELES = {"NIVEL_05_01": nivel_05_01, "NIVEL_05_02": nivel_05_02, "NIVEL_05_03": nivel_05_03,
           "NIVEL_05_04": nivel_05_04, "NIVEL_05_05": nivel_05_05, "NIVEL_05_06": nivel_05_06}
