// A parametric human figure in profile, facing right: one skeleton, many costumes, so every
// pose of a sequence is the same person.
#pragma once
#include "hz.hpp"

namespace bolimo::hazards {

// Joint angles in degrees: 0 points straight down, +90 forward, 180 up.
struct Pose {
    double lean = 0; // torso tilt from upright, + forward
    double head = 0; // head tilt on top of the lean, + forward
    double thighF = 0, shinF = 0, thighB = 0, shinB = 0;
    double footF = 0, footB = 0; // foot pitch, + toe down
    double armUF = 0, armLF = 0, armUB = 0, armLB = 0;
    double lift = 0; // pelvis raised above standing on the ground
    double dx = 0;   // pelvis shifted forward
    double wave = 0; // phase of cloth tails (radians)
};

struct Skel {
    double s = 1; // height / 100
    double headR = 0;
    double lean = 0, head = 0;
    Pt hip, hipB, neck, headC;
    Pt kneeF, ankleF, kneeB, ankleB;
    Pt shF, elbF, wrF, shB, elbB, wrB;
    double footF = 0, footB = 0;
    double foreF = 0, foreB = 0; // forearm directions
    double wave = 0;
    // Torso frame: up along the spine, fwd across it.
    Pt up() const;
    Pt fwd() const;
    Pt onTorso(double alongUp, double alongFwd) const; // both as fractions of the figure height
};

enum class HeadKind { NinjaHood, Face };
enum class Hat { None, Kasa, Tenugui, Hachimaki, Bun, Bald, Pigtails, Topknot };

struct Look {
    double height = 100;
    double headScale = 1.0; // head radius factor (children have big heads)
    double girth = 1.0;     // body width factor
    Rgba skin = hex(0xf2c49b);
    Rgba top = hex(0x3d5a99); // jacket / kimono
    Rgba sleeve = hex(0x3d5a99);
    Rgba pants = hex(0x2e3a55);
    Rgba belt = hex(0xc8202a);
    Rgba feet = hex(0x2a2a2a);
    Rgba hair = hex(0x2a1d1a);
    Rgba hood = hex(0x26222f);
    Rgba band = hex(0xc8202a); // headband / hat band
    Rgba hatCol = hex(0xd8b36a);
    HeadKind headKind = HeadKind::Face;
    Hat hat = Hat::None;
    Mood mood = Mood::Calm;
    bool beard = false;
    Rgba beardCol = hex(0xeeeeee);
    bool mouthOpen = false;
    bool smile = false;
    bool blush = false;
    bool bandTails = false;   // headband tails flying behind
    bool scarf = false;       // mask over the mouth
    double robe = 0;          // 0 trousers; else hem length below the hip as a fraction of height
    bool wideSleeves = false; // kimono sleeves hanging from the forearms
    bool legWraps = false;    // ninja shin wraps
    bool sandals = false;     // bare feet on straw sandals instead of tabi
    bool apron = false;
    Rgba apronCol = hex(0xe8e0cc);
};

Skel solve(const Pose& p, const Look& look, double groundY);

struct Extras {
    std::function<void(cairo_t*, const Skel&)> behind;    // before anything (tails, loads on the back)
    std::function<void(cairo_t*, const Skel&)> backHand;  // held in the far hand, before it
    std::function<void(cairo_t*, const Skel&)> frontHand; // held in the near hand, before it
    std::function<void(cairo_t*, const Skel&)> afterBody; // after the torso and head, before the near arm
    std::function<void(cairo_t*, const Skel&)> front;     // after everything
};

void drawFigure(cairo_t* cr, const Skel& k, const Look& look, const Extras& ex = {});

// A running stride at phase t (0..1 is one full cycle: both legs), amplitude amp (0..1).
Pose runPose(double t, double amp, double lean);

} // namespace bolimo::hazards
