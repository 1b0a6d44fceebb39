"""Tutorial chapter: the dojo's training ground. The first level teaches how to move (tap,
held, double and double held jump, slide), the second how to fight (strike, strike in the
air, charge, charge in the air, sparing villagers, collecting sushi), each lesson opened by
its panel in the order the panels are numbered. No hazard arrives before its lesson, and
every lesson is followed by a second, slightly harder helping of the same thing."""
from nivelkit.obra import Nivel, llano, hueco, techo, tunel, muro, isla, ene, monedas, sushi, tut, deco, escena


def nivel_00_01():
    return Nivel("NIVEL_00_01", tramos=[
        llano(1500, deco("tutorial_dojo", 330), deco("tutorial_cartel", 820), monedas(1050, 5),
              # A far windmill that stays put while the ground runs by: a stone tower, its sails.
              escena("paredSuelo", 760, 495, 0.25), escena("paredSuelo", 760, 431, 0.25),
              escena("paredSuelo", 760, 367, 0.25), escena("paredSuelo", 760, 303, 0.25),
              escena("molino", 760, 272, 0.4),
              nota="run-in past the dojo; the countdown ends on open ground and coins show the running line"),
        llano(900, tut("salto", 100), ene("agujeroLanza", 600, accion="salto"),
              nota="lesson 1: a tapped jump over a spear pit"),
        llano(700, ene("agujeroLanza", 360, accion="salto"), monedas(360, 4, "salto"),
              nota="the same again, coins on the arc of the jump"),
        hueco(120, nota="a narrow pit: the same tapped jump"),
        llano(700, ene("agujeroLanza", 420, accion="salto"),
              nota="a spear pit soon after landing: tap again"),
        llano(900, tut("saltolargo", 200), monedas(600, 5),
              nota="lesson 2: hold the button to jump higher and further"),
        hueco(300, monedas(0, 5, "salto"), accion="saltolargo",
              nota="a pit too wide for a tap: hold the jump"),
        llano(1100, ene("sueloRompe", 500, accion="saltolargo"),
              nota="cracked floor, wide as a cart: a held jump clears it"),
        hueco(380, accion="saltolargo", nota="a wider pit: hold, and jump near the edge"),
        llano(900, tut("doblesalto", 250),
              nota="lesson 3: press again in the air for a second jump"),
        muro(220, 150, accion="doblesalto",
             nota="a wall too tall for one jump: two taps put you on top"),
        llano(700, monedas(250, 5),
              nota="down from the wall; rest"),
        muro(180, 160, accion="doblesalto", nota="a second wall, a little taller"),
        llano(900, tut("doblesaltolargo", 300),
              nota="lesson 4: hold both jumps to go far and high"),
        hueco(420, monedas(0, 6, "salto"), accion="doblesaltolargo",
              nota="a pit with its far side raised: a held jump and a held second jump"),
        llano(700, alto=100, nota="the raised bank; it drops back at its end"),
        llano(900, tut("sarra", 250),
              nota="lesson 5: hold down to slide"),
        techo(360, nota="a low beam: slide under it"),
        llano(700, monedas(300, 5, alto=25), nota="back on your feet; coins low, where a slide passes"),
        techo(560, nota="a longer beam: keep sliding until it ends"),
        llano(800, ene("trampaGolpe", 450, accion="sarra"),
              nota="a striking trap swings at head height: slide under it"),
        llano(1200, monedas(400, 6, "arco"), nota="run home to the finish"),
    ])


def nivel_00_02():
    return Nivel("NIVEL_00_02", fin=9315.9, tramos=[
        llano(1200, deco("tutorial_dojo", 380), monedas(900, 5),
              # A far waterfall from a grassy ledge, standing still while the ground runs by.
              escena("catarata", 640, 265), escena("sueloN00", 640, 14, 0.5),
              nota="run-in past the dojo"),
        llano(700, tut("ataque", 100), ene("dumi", 550),
              nota="lesson 6: strike the training dummy with the sword"),
        llano(600, ene("ninjaespada", 420),
              nota="a sword ninja: strike first"),
        llano(750, tut("saltoataque", 100), ene("sueloPinchos", 560, accion="saltoataque"),
              ene("munecoMarron", 560, alto=170, accion="nada"),
              nota="lesson 7: jump the spikes and strike the doll hanging over them"),
        llano(650, sushi(100), tut("embestir", 250), ene("vallaene", 550, accion="embestir"),
              nota="lesson 8: a sushi, then charge through the fence"),
        tunel(600, sushi(80), ene("eneColumna", 420, accion="embestir"),
              nota="a low tunnel with a stone column: no jumping here, only a charge breaks it"),
        llano(600, sushi(150), tut("saltoembestir", 300),
              nota="lesson 9: charge in the air to fly level"),
        hueco(460, accion="saltoembestir",
              nota="jump, then charge across the pit and through the fence on the far side"),
        llano(600, ene("vallaene", 70, accion="nada"), tut("aldeano", 400),
              nota="the fence at the landing falls to the charge; lesson 10: never touch a villager"),
        llano(600, ene("corredor1", 450),
              nota="a villager runs at you: jump over him"),
        llano(600, ene("corredor3", 450), monedas(150, 4, "salto"),
              nota="another one, coins over his head"),
        llano(400, tut("sushi", 40), sushi(180), sushi(270), sushi(360),
              nota="lesson 11: collect sushi, three at most"),
        tunel(1000, ene("eneColumna", 200, accion="embestir"), ene("eneColumna", 820, accion="embestir"),
              nota="two columns in a tunnel: one charge each"),
        llano(700, monedas(200, 6, "arco"), nota="run to the finish"),
    ])


NIVELES = {"NIVEL_00_01": nivel_00_01, "NIVEL_00_02": nivel_00_02}
