// Reduce flashing: the whole-screen flash of scoring becomes a soft border pulse, or nothing.
#include "support/partida.hpp"

#include "shell/desktop_settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace bolimo;
using bolimo::test::Partida;

TEST(Destellos, TheFlashFollowsThePlayersChoice) {
    struct Caso {
        const char* modo;
        bool pantalla, borde;
    };
    for (const Caso c : {Caso{"full", true, false}, Caso{"pulse", false, true}, Caso{"none", false, false}}) {
        SCOPED_TRACE(c.modo);
        DesktopSettings ajustes;
        ajustes.flashing = c.modo;
        sesion().AJUSTES = &ajustes;
        {
            Partida p("flat");
            ASSERT_TRUE(p.hastaConstruido());
            ASSERT_NE(sesion().NIVEL->estado().flash, nullptr);
            ASSERT_NE(sesion().NIVEL->estado().borde, nullptr);
            // A row of coins scores with a flash of 0.75.
            sesion().NIVEL->ponFlash(0.75);
            // 100 ms up: the brightest of the next frames.
            double pantalla = 0, borde = 0;
            for (int i = 0; i < 5; ++i) {
                p.frames(1);
                pantalla = std::max(pantalla, sesion().NIVEL->estado().flash->alpha);
                borde = std::max(borde, sesion().NIVEL->estado().borde->alpha);
            }
            EXPECT_EQ(pantalla > 0.5, c.pantalla) << pantalla;
            EXPECT_EQ(borde > 0.5, c.borde) << borde;
            p.frames(10); // and down again
            EXPECT_LT(sesion().NIVEL->estado().flash->alpha, 0.01);
            EXPECT_LT(sesion().NIVEL->estado().borde->alpha, 0.01);
        }
        sesion().AJUSTES = nullptr;
    }
}

} // namespace
