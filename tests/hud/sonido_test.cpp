/*
 * Checks the sound manager by asking the headless audio which effects have started and which music
 * is current. takeStarted hands over the list and empties it, so each check sees just what was
 * played since the last one. For music, musicLoad prepares a track that musicRestart and
 * musicPause then work on, while musicPlay starts a file by name without one.
 */
#include "hud_fixture.hpp"

#include "hud/sonido.hpp"

#include <map>

using namespace bolimo;

class SonidoTest : public HudTest {
  protected:
    engine::Audio& audio() { return rt().audio(); }
};

TEST_F(SonidoTest, EffectsPlayByKeyOnlyWithSoundOn) {
    Sonido s;
    EXPECT_EQ(Sonido::claves().size(), 21u);
    for (const auto& k : Sonido::claves())
        EXPECT_TRUE(s.efecto(k)) << k;
    audio().takeStarted();

    sesion().SONIDO = false;
    s.play("snd_boton");
    s.play("snd_grito", 11);
    s.playGrito(1, 6);
    EXPECT_TRUE(audio().takeStarted().empty());

    sesion().SONIDO = true;
    s.play("snd_boton");
    s.play(s.snd_impacto);
    // Here -1 plays snd_paso1, while index 0 further down plays nothing.
    s.play("snd_paso", -1);
    // The index is not the number in the file name: 4 plays snd_gritoHombre5, 11 plays
    // snd_gritoHombre4 and 12 plays snd_gritoMujer2.
    s.play("snd_grito", 4);
    s.play("snd_grito", 11);
    s.play("snd_grito", 12);
    // Keys and entries the manager does not hold play nothing.
    s.play("snd_sword");
    s.play("snd_ahhh");
    s.play("snd_grito", 7);
    s.play("snd_grito", 9);
    s.play("snd_grito", 10);
    s.play("snd_paso", 0);
    s.play(Efecto{});
    EXPECT_EQ(audio().takeStarted(),
              (std::vector<std::string>{"sound/snd_button.mp3", "sound/snd_impact.mp3", "sound/snd_paso1.mp3",
                                        "sound/snd_gritoHombre5.mp3", "sound/snd_gritoHombre4.mp3",
                                        "sound/snd_gritoMujer2.mp3"}));
}

TEST_F(SonidoTest, PlayGritoGivesTheRareCryAboutOnceInTwenty) {
    sesion().SONIDO = true;
    Sonido s;
    audio().takeStarted();
    std::map<std::string, int> veces;
    for (int i = 0; i < 4000; ++i)
        s.playGrito(1, 6);
    for (const auto& n : audio().takeStarted())
        ++veces[n];
    // One in twenty of 4000 is 200, with a standard deviation of about 13.8, so both limits lie
    // more than four deviations away and chance should hardly ever cross them.
    EXPECT_GT(veces["sound/snd_WilhelmScream.mp3"], 140);
    EXPECT_LT(veces["sound/snd_WilhelmScream.mp3"], 270);
    int total = 0;
    for (const auto& [n, k] : veces)
        total += k;
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(veces.size(), 7u) << "cry 0 and cries 1 to 6";
    EXPECT_EQ(veces.count("sound/snd_gritoPajaro.mp3"), 0u);
}

TEST_F(SonidoTest, LevelMusicCycle) {
    sesion().SONIDO = true;
    Sonido s;
    s.musicPlay("music_menu.mp3", 0.6);
    EXPECT_EQ(audio().currentMusic(), "music/music_menu.mp3");
    EXPECT_DOUBLE_EQ(audio().musicVolume(), 0.6);

    s.musicLoad("music_nivel2.mp3"); // level start: the book's music stops, nothing plays yet
    EXPECT_TRUE(s.track);
    EXPECT_EQ(audio().currentMusic(), "");
    s.musicPause(true); // loaded but never started: left alone
    EXPECT_FALSE(audio().musicPaused());
    s.musicRestart(0.2); // the "3" of the countdown
    EXPECT_EQ(audio().currentMusic(), "music/music_nivel2.mp3");
    EXPECT_DOUBLE_EQ(audio().musicVolume(), 0.2);
    s.musicPause(true);
    EXPECT_TRUE(audio().musicPaused());
    s.musicPause(false);
    EXPECT_FALSE(audio().musicPaused());
    s.musicStop(); // finish line
    EXPECT_FALSE(s.track);
    EXPECT_EQ(audio().currentMusic(), "");
    // musicStop has dropped the track, so neither the restart nor the pause has anything to act
    // on.
    s.musicRestart(0.2);
    s.musicPause(true);
    EXPECT_EQ(audio().currentMusic(), "");
    EXPECT_FALSE(audio().musicPaused());
    s.musicPlay("music_puntos.mp3", 0.6);
    EXPECT_EQ(audio().currentMusic(), "music/music_puntos.mp3");

    // Sound switched off: nothing is loaded, and what follows finds no track.
    sesion().SONIDO = false;
    s.musicLoad("music_nivel1.mp3");
    EXPECT_FALSE(s.track);
    EXPECT_EQ(audio().currentMusic(), "");
    s.musicRestart(0.2);
    s.musicPlay("music_menu.mp3", 0.6);
    EXPECT_EQ(audio().currentMusic(), "");
    sesion().SONIDO = true; // switching it on in the menu
    // Turning the flag on starts nothing by itself, and the request made while sound was off is
    // not kept, so the music has to be asked for again.
    s.musicPlay("music_menu.mp3", 1);
    EXPECT_EQ(audio().currentMusic(), "music/music_menu.mp3");
    EXPECT_DOUBLE_EQ(audio().musicVolume(), 1);
}
