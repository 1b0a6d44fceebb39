// The page turn on screen: the game binary, a finger holding the sheet of spread 1 at x 600,
// and a screenshot. The sheet's free edge is then at 600 and the fold halfway to the book's
// right edge, at 780: left of 600 the cover, from 600 to 780 the sheet (page 3), right of
// 780 the revealed page 4, with the shading dark on both sides of the fold.
#include "support/carpeta.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Imagen {
    SDL_Surface* s = nullptr;
    explicit Imagen(const fs::path& f) {
        if (SDL_Surface* raw = IMG_Load(f.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Imagen() { SDL_FreeSurface(s); }
    Imagen(const Imagen&) = delete;
    Imagen& operator=(const Imagen&) = delete;
    // Mean colour of a 3-wide column from y 200 to 400.
    std::array<double, 3> columna(int x) const {
        std::array<double, 3> m{};
        int n = 0;
        for (int y = 200; y <= 400; y += 4)
            for (int dx = -1; dx <= 1; ++dx) {
                const auto px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x + dx];
                m[0] += (px >> 16) & 255, m[1] += (px >> 8) & 255, m[2] += px & 255;
                ++n;
            }
        for (double& v : m)
            v /= n;
        return m;
    }
};

double distancia(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

double luz(const std::array<double, 3>& c) {
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}

} // namespace

TEST(PaginaGirando, TheFoldIsHalfwayBetweenTheSheetsEdgeAndTheBooksEdge) {
    const fs::path dir = bolimo::test::carpetaTemporal("pliegue");
    const fs::path guion = dir / "guion.txt", foto = dir / "giro.png";
    // The console build shows the book at frame 120; the finger grabs the right page at 900.
    std::ofstream(guion) << "200 touch began 1 930 300\n"
                            "201 touch moved 1 900 300\n"
                            "202 touch moved 1 600 300\n";
    const std::string cmd = "'" + std::string(std::getenv("BOLIMO_BINARY")) +
                            "' --headless --frames 240 --data-dir '" + (dir / "docs").string() +
                            "' --script '" + guion.string() + "' --shot 235:'" + foto.string() + "' > '" +
                            (dir / "salida.txt").string() + "' 2>&1";
    const int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;

    const fs::path img = fs::path(BOLIMO_DEFAULT_ASSET_DIR) / "img";
    const Imagen giro(foto), portada(img / "pagPortadaOUYA.jpg"), hoja(img / "pagSelecChica.jpg"),
        revelada(img / "pagSelecAfro.jpg");
    ASSERT_TRUE(giro.s && portada.s && hoja.s && revelada.s);
    ASSERT_EQ(giro.s->w, 960);

    // Which picture each column shows: the closest of the three by colour.
    struct Caso {
        int x;
        const Imagen* esperada;
        int local;   // its column in that picture
        bool limpia; // no shading reaches it
    };
    const Imagen* todas[] = {&portada, &hoja, &revelada};
    for (const Caso& c :
         {Caso{520, &portada, 40, true}, Caso{590, &portada, 110, false}, Caso{640, &hoja, 40, false},
          Caso{720, &hoja, 120, false}, Caso{820, &revelada, 340, false}, Caso{930, &revelada, 450, true}}) {
        const auto visto = giro.columna(c.x);
        const double d = distancia(visto, c.esperada->columna(c.local));
        for (const Imagen* otra : todas)
            if (otra != c.esperada) {
                // The same column of the other pictures, where they would lie.
                const int l = otra == &portada ? c.x - 480 : otra == &hoja ? c.x - 600 : c.x - 480;
                if (l < 2 || l > 477) continue;
                EXPECT_LT(d, distancia(visto, otra->columna(l))) << "column " << c.x;
            }
        if (c.limpia) {
            EXPECT_LT(d, 12) << "column " << c.x;
        }
    }
    // The fold: shaded on both sides, much darker than the pictures there.
    EXPECT_LT(luz(giro.columna(777)), luz(hoja.columna(177)) - 40);
    EXPECT_LT(luz(giro.columna(783)), luz(revelada.columna(303)) - 60);
    // Away from it the revealed page is nearly untouched.
    EXPECT_GT(luz(giro.columna(930)), luz(revelada.columna(450)) - 10);
    fs::remove_all(dir);
}
