"""The two named levels.

NIVEL_creditos: a slow festival run (world speed 10) while the credits roll up the right
half of the screen; nothing can kill except two small ditches, coins all the way, hens,
friendly pandas and villagers in the background, the old master running alongside. It is
long enough for the closing line of the credits to come up before the finish.

NIVEL_oculto: the hidden level, far longer than any other: a pilgrimage above the clouds
that brings back every trap and foe of the six chapters in turn, at full speed (20) and
with the tightest windows; sushi is laid out before each stretch that wants a charge."""
from nivelkit.obra import Nivel, llano, hueco, techo, tunel, muro, isla, ene, monedas, sushi, plataforma, deco, ani, escena


def nivel_creditos():
    return Nivel("NIVEL_creditos", fin=19500, tramos=[
        llano(1400, ene("maestro", 130), deco("creditos_torii", 600), monedas(1000, 6),
              # Rollers along the bottom edge turn like a projector's while the names roll.
              escena("rodillo", 184, 624, 0.94, delante=True), escena("rodillo", 552, 624, 0.94, delante=True),
              escena("rodillo", 920, 624, 0.94, delante=True),
              nota="the master runs alongside; under the festival gate"),
        llano(1600, ene("gallina", 500), monedas(700, 8, "arco"), ene("corredor2B", 1400),
              nota="hens and a villager in the background; nothing here can hurt"),
        llano(1600, deco("creditos_cerezo", 400), monedas(900, 8), ani("pandaBueno", 1300, alto=88),
              nota="a friendly panda under the cherry trees"),
        hueco(160, monedas(0, 4, "salto"), nota="a small ditch: one easy jump"),
        llano(1800, ene("corredor5B", 600), monedas(500, 8, "arco"), ene("corredor3B", 1500),
              nota="villagers on their way to the festival"),
        llano(1800, deco("creditos_bandera", 500), monedas(800, 8), ene("gallina", 1400),
              nota="banners and hens"),
        llano(1800, ani("pandaBueno", 700, alto=88), monedas(1000, 8, "arco"), nota="another panda"),
        hueco(160, monedas(0, 4, "salto"), nota="a second small ditch"),
        llano(1800, ene("corredor6B", 500), deco("creditos_torii", 1200), monedas(300, 8),
              nota="under another gate"),
        llano(1800, monedas(400, 8, "arco"), ene("corredor1B", 1300), nota="the crowd thickens"),
        llano(1800, deco("creditos_cerezo", 700), monedas(1000, 8), nota="cherry trees by the finish"),
        llano(1800, monedas(300, 8, "arco"), nota="the last lines of the credits roll up"),
    ])


def seccion_dojo():
    return [
        llano(900, ene("dumi", 500), nota="a training dummy: strike"),
        llano(900, ene("enemigoBase", 500), nota="an oni crouched on the path: only the sword gets past"),
        llano(800, ene("agujeroLanza", 450), nota="a spear pit"),
        hueco(300, nota="a gap in the clouds"),
        llano(800, ene("vallaene", 450), nota="a fence"),
    ]


def seccion_arrozales():
    return [
        llano(900, ene("espantapajaros", 450), nota="a scarecrow"),
        llano(900, ene("cuervo", 600, alto=230), nota="a diving crow"),
        hueco(360, nota="a wide gap"),
        llano(1000, ene("mapache", 550), nota="a raccoon"),
        llano(900, ene("enemigoBase", 450), nota="another oni: strike"),
        techo(420, nota="a low cloud bank: slide"),
        llano(900, ene("corredor2", 650), nota="a pilgrim: jump him"),
        llano(900, ene("cuervovuela", 900, alto=100), nota="a flying crow"),
    ]


def seccion_aldea():
    return [
        llano(900, ene("fuego", 450), nota="a fire"),
        llano(1000, ene("ninjasuriken", 850), nota="a star thrower"),
        llano(800, ene("llamarada", 450), nota="a flame jet"),
        hueco(340, nota="a gap"),
        llano(900, ene("sueloRompe", 450), nota="breaking boards"),
        llano(1000, ene("cerbatana", 850, estrella="sarra"), nota="a blowgun: slide the dart"),
        llano(900, ene("trampaGolpe", 450, accion="sarra"), nota="a striking trap"),
    ]


def seccion_bosque():
    return [
        llano(900, ene("fantasma", 800, alto=167, accion="sarra"), nota="a ghost"),
        llano(900, ene("munecoVerde", 450, alto=95), nota="a green doll"),
        llano(900, ene("munecoMarron", 450, alto=95), nota="a brown doll"),
        hueco(340, nota="a gap"),
        llano(900, ene("serpienteBarbuda", 450), nota="a snake"),
        llano(900, ene("murcielagoVuela", 800, alto=85), nota="a bat"),
        llano(900, ene("humoToxico", 450), nota="toxic smoke"),
    ]


def seccion_bambu():
    return [
        llano(900, ene("pinchoBambuPiedra", 450), nota="bamboo stakes"),
        tunel(900, ene("mono", 450), nota="a corridor with a monkey"),
        llano(900, ene("pandaMalo", 500), nota="an angry panda"),
        hueco(340, nota="a gap"),
        llano(900, ene("sueloPinchos", 450), nota="spikes"),
        muro(200, 120, nota="a tall wall"),
        llano(900, ene("ninjaespada", 550), nota="a sword ninja below it"),
    ]


def seccion_hielo():
    return [
        llano(900, ene("hielo", 250), ene("munecoNieve", 700), nota="ice and a snowman"),
        hueco(320, nota="a gap"),
        isla(220, 60, nota="a floating slab"),
        hueco(320, nota="off it"),
        llano(900, ene("ninjaBlanco", 450), nota="a white ninja"),
        techo(460, nota="icicles"),
        llano(900, ene("sueloRompe", 450), nota="thin ice"),
    ]


def seccion_caverna():
    return [
        llano(900, ene("eneColumna", 450, accion="saltolargo"), nota="a column: jump"),
        tunel(900, ene("ninjaBlanco", 450), nota="a low passage"),
        llano(900, ene("llamarada", 450), nota="a flame jet"),
        hueco(360, nota="a wide gap"),
        llano(900, ene("serpienteBarbuda", 450, y=320.0, ang=180), nota="a hanging snake"),
        llano(900, sushi(150), ene("eneColumna", 550), nota="a sushi: charge the column"),
        llano(900, ene("agujeroLanza", 450, accion="sarra"), nota="a spear pit: slide"),
    ]


def descanso(n):
    return llano(1400, deco("oculto_farol", 300), monedas(600, 8, "arco"),
                 nota=f"a shrine lantern: breathe before the {n} stretch")


def nivel_oculto():
    t = [llano(1400, deco("oculto_torii", 600), monedas(1000, 5), nota="through the gate above the clouds")]
    t += seccion_dojo()
    t += [descanso("rice field")] + seccion_arrozales()
    t += [llano(900, plataforma(300, 360, 135, monedas=4), nota="a cloud ledge with coins")]
    t += [descanso("village")] + seccion_aldea()
    t += [descanso("forest")] + seccion_bosque()
    t += [llano(900, sushi(100), sushi(220), sushi(340), nota="three sushi for the road")]
    t += [descanso("bamboo")] + seccion_bambu()
    t += [descanso("ice")] + seccion_hielo()
    t += [descanso("cavern")] + seccion_caverna()
    # The second round, without the breathers.
    t += [llano(1200, deco("oculto_pagoda", 600), nota="a pagoda in the clouds: halfway")]
    t += seccion_arrozales() + seccion_aldea()
    t += [llano(900, sushi(150), sushi(300), nota="sushi")]
    t += seccion_bambu() + seccion_caverna()
    t += [llano(2000, deco("oculto_estatua", 900), monedas(400, 10, "arco"), nota="the statue at the end of the way")]
    return Nivel("NIVEL_oculto", tramos=t)


NIVELES = {"NIVEL_creditos": nivel_creditos, "NIVEL_oculto": nivel_oculto}
