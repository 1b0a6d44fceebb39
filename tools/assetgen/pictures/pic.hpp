// The single pictures of the game: level art, book pages, panels, HUD and splash logos.
#pragma once
#include "assetgen/common.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bolimo::pictures {

using assetgen::Canvas;
using assetgen::Pt;
using assetgen::Rgba;
using assetgen::Rng;
using assetgen::Shade;
using assetgen::TextStyle;
inline constexpr double kPi = assetgen::kPi;

inline Rgba hex(std::uint32_t c, double a = 1.0) {
    return Rgba::hex(c, a);
}
inline double deg(double d) {
    return d * kPi / 180.0;
}

// ---------------------------------------------------------------------------------------
// Output: every written file is remembered so the run can report and the checks can list.
class Out {
  public:
    explicit Out(std::filesystem::path dir) : dir_(std::move(dir)) {}
    void png(const std::string& name, const Canvas& c); // name without extension
    void jpg(const std::string& name, const Canvas& c); // name without extension
    const std::vector<std::string>& written() const { return written_; }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    std::vector<std::string> written_;
};

// ---------------------------------------------------------------------------------------
// Small drawing helpers over plain Cairo.
void fillRect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c);
void vGradient(cairo_t* cr, double x, double y, double w, double h,
               const std::vector<std::pair<double, Rgba>>& stops);
void hGradient(cairo_t* cr, double x, double y, double w, double h,
               const std::vector<std::pair<double, Rgba>>& stops);
void radialGlow(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer);
void path(cairo_t* cr, const std::vector<Pt>& pts, bool close = true);
// Polygon through a ridge line y(x) on [x0, x1] closed down to yBottom.
void ridgePath(cairo_t* cr, double x0, double x1, double yBottom, const std::function<double(double)>& y,
               double step = 2.0);
// Smooth periodic noise: sum of sines with periods that divide `period`, so it wraps.
double wrapNoise(double x, double period, std::uint64_t seed, int octaves = 4, int baseWaves = 2);
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c, double w);
// Text with the house fonts.
TextStyle font(const std::string& family, double size, const Rgba& fill, double outline = 0,
               const Rgba& ink = Rgba{0.1, 0.08, 0.12, 1}, bool bold = true);
void text(cairo_t* cr, const std::string& s, double x, double y, const TextStyle& st);
// Bold comic sound-effect lettering: thick ink, offset shadow, two-tone fill, rotated.
void sfx(cairo_t* cr, const std::string& s, double x, double y, double size, double angleDeg,
         const Rgba& fill, const Rgba& fill2);
// Greys a canvas towards its luminance (amount 0..1), then tints it.
void desaturate(Canvas& c, double amount, const Rgba& tint, double tintAmount);
// Reads a baseline JPEG (for the montage and the checks).
Canvas readJpeg(const std::filesystem::path& p);

// ---------------------------------------------------------------------------------------
// Ninja figures for comics, menus and tutorial cards.
struct NinjaLook {
    Rgba suit, band, skin, belt, scarf, hair;
    enum Hair { Hood, Ponytail, Afro } hairStyle = Hood;
    bool swordOnBack = true;
    Rgba eye{0.08, 0.06, 0.1, 1};
    bool angryBrow = false;
};
NinjaLook lookChica();
NinjaLook lookAfro();
NinjaLook lookEnemy(int kind); // 0 white ninja, 1 black ninja, 2 master

struct Pose {
    double lean = 8;                 // torso, degrees from vertical, + forward
    double head = 0;                 // head tilt
    double armFu = 30, armFl = -60;  // front arm: upper angle from down (+ forward), elbow bend
    double armBu = -30, armBl = -40; // back arm
    double legFu = 25, legFl = -30;  // front leg: thigh from down (+ forward), knee bend (- back)
    double legBu = -20, legBl = -40; // back leg
    bool swordInHand = false;
    double swordAng = -40; // blade angle in degrees from the hand (0 = forward, - up)
    double slash = 0;      // >0: draws a slash arc of that many degrees
    double scarfWave = 0;  // phase of the headband tails
};
Pose poseRun(int phase);
Pose poseJump();
Pose poseFall();
Pose poseSlide();
Pose poseStrike();
Pose poseCharge();
Pose poseStand();
Pose posePoint();
Pose poseCheer();
Pose poseCrouch();

// Draws a ninja whose feet stand near (x, y) when upright; h = total height in pixels.
void drawNinja(cairo_t* cr, double x, double y, double h, bool faceRight, const NinjaLook& look,
               const Pose& pose);

// Simple creatures and props that appear in comics and cards.
void drawCrow(cairo_t* cr, double x, double y, double s, bool faceRight, double wing);
void drawGhost(cairo_t* cr, double x, double y, double s);
void drawMonkey(cairo_t* cr, double x, double y, double s, bool faceRight);
void drawRaccoon(cairo_t* cr, double x, double y, double s, bool faceRight);
void drawPanda(cairo_t* cr, double x, double y, double s, bool angry);
void drawSnowman(cairo_t* cr, double x, double y, double s);
void drawBat(cairo_t* cr, double x, double y, double s);
void drawSerpent(cairo_t* cr, double x, double y, double s);
void drawVillager(cairo_t* cr, double x, double y, double h, bool faceRight, int variant, int phase);
void drawSushi(cairo_t* cr, double x, double y, double s);
void drawCoin(cairo_t* cr, double x, double y, double r);
void drawRelic(cairo_t* cr, int k, double x, double y, double s); // 1 cat .. 6 mask
void drawFlame(cairo_t* cr, double x, double y, double w, double h, bool green = false);
void drawSpikes(cairo_t* cr, double x, double y, double w, double h);
void drawShuriken(cairo_t* cr, double x, double y, double r, double ang);

// ---------------------------------------------------------------------------------------
// Level art: one palette and one painter per chapter.
struct Palette {
    Rgba ink;                          // outline of props and tiles
    Rgba skyTop, skyMid, skyLow;       // backdrop gradient
    Rgba sun;                          // sun or moon disc
    Rgba far1, far2;                   // far layer: back and front ridges
    Rgba mid1, mid2, mid3;             // middle layer tones, back to front
    Rgba mist;                         // haze between layers
    Rgba soil, soilDark, top, topDark; // ground tiles
    Rgba wood, woodDark, stone, stoneDark, leaf, leafDark, accent, accent2;
    Rgba front; // overlay silhouettes
};

// Whole-scene painter used by the comics: the chapter's layers composed at 960 x 640.
const Canvas& chapterPanorama(const std::string& chapter);
const Palette& chapterPalette(const std::string& chapter);

// Writes all level art listed in the data file; throws with the file name on bad data.
void generateLevelArt(Out& out, const nlohmann::json& art, const std::string& artPath);
void generateBook(Out& out);
void generateUi(Out& out);

// Composes the montage of backgrounds and pages into dir.
void writeMontage(const std::filesystem::path& imgDir, const nlohmann::json& art,
                  const std::filesystem::path& outDir);

} // namespace bolimo::pictures
