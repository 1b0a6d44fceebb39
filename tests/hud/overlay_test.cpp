/*
 * Checks the loading caption and the optional debug readout, which the constructor's flag switches
 * on.
 */
#include "hud_fixture.hpp"

#include "hud/overlay.hpp"

using namespace bolimo;

TEST_F(HudTest, LoadingCaptionHasNoNesting) {
    Overlay o(false);
    EXPECT_EQ(o.grupo->parent(), sesion().CAPA3);
    EXPECT_FALSE(o.loading->isVisible);
    o.load(true);
    // Showing is a plain on or off and not a count, so a single load(false) undoes both calls.
    o.load(true);
    EXPECT_TRUE(o.loading->isVisible);
    o.load(false);
    EXPECT_FALSE(o.loading->isVisible);
    EXPECT_EQ(o.txtFps, nullptr) << "no readout without --debug-info";
    EXPECT_EQ(o.grupo->numChildren(), 1);
    frames(40);
    EXPECT_EQ(o.fps, 0) << "no per-frame work without the readout";
}

TEST_F(HudTest, DebugReadoutCountsFramesEachSecond) {
    sesion().MODELO = "iPad";
    Overlay o(true);
    ASSERT_NE(o.txtFps, nullptr);
    EXPECT_EQ(o.txtFps->text(), "FPS");
    EXPECT_DOUBLE_EQ(o.txtObjetos->y, 600);
    // The first readout appears by the 31st frame with 30 frames counted, and the next one 30
    // frames later. tiempo is then already 3, one ahead of the second just shown.
    frames(31);
    EXPECT_EQ(o.txtFps->text(), "fps: 30(1 seg.)");
    frames(30);
    EXPECT_EQ(o.txtFps->text(), "fps: 30(2 seg.)");
    EXPECT_EQ(o.tiempo, 3);
    EXPECT_EQ(o.txtObjetos->text(), "OBJs: -- / --");
    EXPECT_EQ(o.txtMemoria->text().rfind("VRAM: ", 0), 0u);
    const std::string vram = o.txtMemoria->text();
    EXPECT_EQ(vram.substr(vram.size() - 7), "KB iPad") << vram;
    // Removed: the readout is gone from its layer and neither counts frames nor seconds.
    const int capas = sesion().CAPA3->numChildren(), fps = o.fps, tiempo = o.tiempo;
    o.elimina();
    EXPECT_EQ(o.grupo, nullptr);
    EXPECT_EQ(sesion().CAPA3->numChildren(), capas - 1);
    // 31 frames would be enough for another readout if the frame work were still attached.
    frames(31);
    EXPECT_EQ(o.fps, fps);
    EXPECT_EQ(o.tiempo, tiempo);
}
