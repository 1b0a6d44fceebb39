/*
 * Composes each piece as lists of notes and turns them into a MIDI file. compose picks a builder,
 * which draws eight-bar phrases from a seeded generator, places them on parts in ticks, and adds
 * accompaniment bar by bar from fixed figures and drum patterns. Melody and chords are held as
 * scale degrees and become MIDI keys through Scale only when a note is placed, so harmony moves by
 * adding to the degree. A roots table with one degree per bar ties melody, chords and bass
 * together. songToSmf then writes the parts out with their controller settings, using the same
 * rounded tempo as loopSamples.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "music.hpp"
#include "smf.hpp"

namespace bolimo::audiogen {

namespace {

// General MIDI programs (0-based) and percussion keys used here.
enum Program : int {
    kStrings = 48,
    kSlowStrings = 49,
    kPizzicato = 45,
    kAcousticBass = 32,
    kFlute = 73,
    kShakuhachi = 77,
    kShamisen = 106,
    kKoto = 107,
    kTaiko = 116,
    kMelodicTom = 117,
};
enum Perc : int {
    kHiWood = 76,
    kLowWood = 77,
    kClaves = 75,
    kMaracas = 70,
    kTambourine = 54,
    kChinaCymbal = 52,
    kOpenTriangle = 81,
    kSplash = 55,
    kShaker = 82,
};
// Channels count from 0 here, so 9 is General MIDI's percussion channel, where the key selects an
// instrument.
constexpr int kDrumChannel = 9;
constexpr std::uint32_t kBar = kSixteenth * 16;

// Pentatonic scale: five steps repeating every octave; degrees may be negative.
struct Scale {
    int root;
    std::array<int, 5> steps;
    int key(int degree) const {
        // Rounds down for negative degrees too, so idx stays in 0 to 4. Degree -1 gives octave -1
        // and index 4, which for root 55 in kYo is 55 + 9 - 12 = 52; degree 7 gives octave 1 and
        // index 2, or 72.
        int oct = degree >= 0 ? degree / 5 : -((4 - degree) / 5);
        int idx = degree - 5 * oct;
        return root + steps[static_cast<std::size_t>(idx)] + 12 * oct;
    }
};
constexpr std::array<int, 5> kYo = {0, 2, 5, 7, 9}; // minyo / yo
constexpr std::array<int, 5> kIn = {0, 1, 5, 7, 8}; // in (miyako-bushi)
constexpr std::array<int, 5> kHirajoshi = {0, 2, 3, 7, 8};

std::uint32_t barTick(int bar) {
    return static_cast<std::uint32_t>(bar) * kBar;
}
std::uint32_t step(int sixteenths) {
    return static_cast<std::uint32_t>(sixteenths) * kSixteenth;
}

Part makePart(std::string name, int channel, int program, int volume, int pan) {
    Part p;
    p.name = std::move(name);
    p.channel = channel;
    p.program = program;
    p.volume = volume;
    p.pan = pan;
    return p;
}

// The clamps let callers add velocity offsets freely: a velocity of 0 would be read in MIDI as a
// note off, and the 10-tick floor keeps a note from having no length.
void addNote(Part& p, std::uint32_t tick, std::uint32_t dur, int key, int vel) {
    p.notes.push_back({tick, std::max<std::uint32_t>(dur, 10), key, std::clamp(vel, 1, 127)});
}

// ---- melody ----

struct MNote {
    int pos; // in sixteenths from the phrase start
    int len; // sixteenths
    // Degree in the whole scale, not relative to the bar's chord.
    int deg;
    int vel;
};

// Settings for one melodic voice, filled by position in the builders, so the order of the fields
// matters. Each rhythm and the cadence should add up to 16, counting rests by their size, and hi -
// lo should be at least 4 so that an octave shift can bring a closing root into range. placeMelody
// reads only legato and scoop; the rest shape the notes in phrase8 and melodyBar.
struct MelodyStyle {
    std::vector<std::vector<int>> rhythms; // one bar each, in sixteenths; negative = rest
    std::vector<int> cadence;              // last bar of a phrase
    int lo = 0, hi = 10, start = 5;
    double leap = 0.2;
    int vel = 90;
    double legato = 0.9;
    bool scoop = false; // bend into long notes (shakuhachi)
};

// The chord tone (root, fourth or fifth of the bar) closest to `aim`, preferring a move over a repeat.
int chordToneNear(double aim, int prev, int root, int lo, int hi, Rng& rng) {
    std::vector<int> cands;
    for (int d = lo; d <= hi; ++d) {
        // The second modulo makes negative differences count upwards: with root 3, degree 1 gives
        // -2 and then 3, which is a chord tone.
        int rel = ((d - root) % 5 + 5) % 5;
        if (rel == 0 || rel == 2 || rel == 3) cands.push_back(d);
    }
    if (cands.empty()) return std::clamp(prev, lo, hi);
    std::sort(cands.begin(), cands.end(),
              [&](int a, int b) { return std::abs(a - aim) < std::abs(b - aim); });
    // When the nearest tone repeats prev, the runner-up wins with 0.75 plus 0.25 * 0.2, or 80
    // percent of the time; otherwise the second test gives it 20 percent.
    if (cands[0] == prev && cands.size() > 1 && rng.uni() < 0.75) return cands[1];
    if (cands.size() > 1 && rng.uni() < 0.2) return cands[1];
    return cands[0];
}

// One bar of melody over `root`: chord tones on the half bars, steps between them, drifting
// towards `target` (the phrase's contour).
std::vector<MNote> melodyBar(Rng& rng, const MelodyStyle& st, const std::vector<int>& rhythm, int root,
                             int& prev, int offset, bool endOnRoot, int target) {
    std::vector<MNote> out;
    int pos = 0;
    std::size_t count = 0;
    for (int len : rhythm)
        if (len > 0) ++count;
    std::size_t idx = 0;
    for (int len : rhythm) {
        if (len < 0) {
            // len is negative here, so subtracting it moves on by the rest's length. prev is left
            // alone, and the line resumes from the last note.
            pos -= len;
            continue;
        }
        ++idx;
        int deg;
        if (idx == count && endOnRoot) {
            // Close on the root nearest the line.
            deg = root + 5 * static_cast<int>(std::lround((prev - root) / 5.0));
            // With prev 9 and root 1 the distance 8 rounds to two octaves of five degrees, giving
            // 11; if hi is 10 the note drops to 6.
            if (deg < st.lo) deg += 5;
            if (deg > st.hi) deg -= 5;
        } else if (pos % 8 == 0) {
            deg = chordToneNear(0.5 * (prev + target), prev, root, st.lo, st.hi, rng);
        } else {
            int mv = rng.uni() < st.leap ? 2 : 1;
            // Passing notes head for the target; once there, a coin decides. 30 percent are then
            // turned round.
            int dir = target > prev ? 1 : target < prev ? -1 : (rng.uni() < 0.5 ? -1 : 1);
            if (rng.uni() < 0.3) dir = -dir; // a turn now and then
            deg = prev + dir * mv;
        }
        // A step past the limit is mirrored back around prev: with prev and hi both 12, a move to
        // 14 becomes 10. The clamp catches a mirror that still falls outside.
        if (deg < st.lo || deg > st.hi) deg = std::clamp(2 * prev - deg, st.lo, st.hi);
        int vel = st.vel + (pos % 8 == 0 ? 10 : pos % 4 == 0 ? 5 : 0) + static_cast<int>(rng.range(-6, 6));
        out.push_back({offset + pos, len, deg, vel});
        // prev belongs to the caller, so the next bar carries on from this note.
        prev = deg;
        pos += len;
    }
    return out;
}

// An eight-bar phrase: motif, motif moved to the new harmony, a contrasting pair, and the
// motif again closing on the root.
std::vector<MNote> phrase8(Rng& rng, const MelodyStyle& st, const std::vector<int>& roots) {
    // Each call uses one draw and needs a non-empty list and a draw below 1 to stay in bounds.
    auto pick = [&]() -> const std::vector<int>& {
        return st.rhythms[static_cast<std::size_t>(rng.uni() * static_cast<double>(st.rhythms.size()))];
    };
    // Rise through the first half, peak in the contrast, settle home.
    const int contour[8] = {0, 2, 1, 0, 2, 3, 1, 0};
    auto target = [&](int bar) { return st.start + contour[bar]; };
    int prev = st.start;
    std::vector<MNote> out;
    // Both rhythms are drawn before the bars are written, since r2 is used again in the fourth
    // bar, which therefore answers the second.
    const auto& r1 = pick();
    const auto& r2 = pick();
    auto a1 = melodyBar(rng, st, r1, roots[0], prev, 0, false, target(0));
    auto a2 = melodyBar(rng, st, r2, roots[1], prev, 16, false, target(1));
    out.insert(out.end(), a1.begin(), a1.end());
    out.insert(out.end(), a2.begin(), a2.end());
    // Answer: the same shape moved by the harmony's step.
    int shift = roots[2] - roots[0];
    // The copy starts 32 sixteenths, two bars, later. With roots 0 and 2, degree 9 becomes 11;
    // notes pushed beyond the range are held at its edge, so the shape may flatten there.
    for (MNote n : a1) {
        n.pos += 32;
        n.deg = std::clamp(n.deg + shift, st.lo, st.hi);
        out.push_back(n);
    }
    // The copied bar did not go through melodyBar, so prev must be moved to its last note or the
    // fourth bar would continue from the second.
    prev = out.back().deg;
    auto a4 = melodyBar(rng, st, r2, roots[3], prev, 48, true, target(3));
    out.insert(out.end(), a4.begin(), a4.end());
    // Contrast.
    auto b1 = melodyBar(rng, st, pick(), roots[4], prev, 64, false, target(4));
    auto b2 = melodyBar(rng, st, pick(), roots[5], prev, 80, false, target(5));
    out.insert(out.end(), b1.begin(), b1.end());
    out.insert(out.end(), b2.begin(), b2.end());
    // Return of the motif and the cadence.
    int back = roots[6] - roots[0];
    for (MNote n : a1) {
        n.pos += 96;
        n.deg = std::clamp(n.deg + back, st.lo, st.hi);
        out.push_back(n);
    }
    prev = out.back().deg;
    // Takes the fixed cadence rhythm instead of a drawn one and ends on the root of the eighth
    // bar, so roots needs eight entries.
    auto c = melodyBar(rng, st, st.cadence, roots[7], prev, 112, true, target(7));
    out.insert(out.end(), c.begin(), c.end());
    return out;
}

// Turns phrase positions into ticks and degrees into keys. degShift is added after the range
// limits were applied, so -5 moves a finished phrase an octave down even below lo. No random
// numbers are drawn, so the order of placements does not affect the tune.
void placeMelody(Part& p, const Scale& sc, const std::vector<MNote>& mel, int startBar, const MelodyStyle& st,
                 int degShift = 0) {
    std::uint32_t base = barTick(startBar);
    for (const MNote& n : mel) {
        std::uint32_t t = base + step(n.pos);
        std::uint32_t len = static_cast<std::uint32_t>(static_cast<double>(step(n.len)) * st.legato);
        int key = sc.key(n.deg + degShift);
        if (st.scoop && n.len >= 6) {
            // Breathe into the note from below, as a shakuhachi player would.
            const int bends[] = {-2400, -1500, -800, -300, 0};
            // Five bends 18 ticks apart reach 0 after 72 ticks, which also leaves the channel in
            // tune for the notes that follow. A bend acts on the whole channel, so a scooping part
            // should carry a single line.
            for (int i = 0; i < 5; ++i)
                p.bends.push_back({t + static_cast<std::uint32_t>(i) * 18, bends[i]});
        }
        addNote(p, t, len, key, n.vel);
    }
}

// ---- accompaniment ----

// Repeating figure per bar: (sixteenth, degree offset from the bar's root, length, velocity).
struct Hit {
    int pos, deg, len, vel;
};

// The three degrees add up: baseDeg sets the register, rootDeg the bar's harmony and h.deg the
// place in the figure. With base -5, root 2 and offset 3 the note is degree 0. velAdd shifts the
// whole figure, and addNote keeps the result in range.
void figure(Part& p, const Scale& sc, int bar, int rootDeg, int baseDeg, const std::vector<Hit>& hits,
            int velAdd = 0) {
    for (const Hit& h : hits)
        addNote(p, barTick(bar) + step(h.pos), step(h.len), sc.key(baseDeg + rootDeg + h.deg),
                h.vel + velAdd);
}

// Drum line from a 16-step string: X accent, x normal, o ghost, '.' rest.
void drumLine(Part& p, int bar, const char* pattern, int key, int accent,
              std::uint32_t len = kSixteenth * 2) {
    for (int i = 0; pattern[i] != '\0' && i < 16; ++i) {
        int vel = pattern[i] == 'X'   ? accent
                  : pattern[i] == 'x' ? accent - 25
                  : pattern[i] == 'o' ? accent - 50
                                      : 0;
        // Rests have to be dropped here, because addNote would raise a velocity of 0 to 1.
        if (vel > 0) addNote(p, barTick(bar) + step(i), len, key, vel);
    }
}

// Holds the root, the tone three degrees above it and the octave. Ending 60 ticks early releases
// the chord before the next one, so a key shared by both can be struck again: two bars last 3840 -
// 60 = 3780 ticks.
void padBar(Part& p, const Scale& sc, int bar, int rootDeg, int baseDeg, int vel, int bars = 1) {
    std::uint32_t len = barTick(bars) - kSixteenth / 2;
    for (int d : {0, 3, 5})
        addNote(p, barTick(bar), len, sc.key(baseDeg + rootDeg + d), vel);
}

// Fast pieces: plucks and drums stop ringing sooner, which keeps the texture clear (and the
// synthesiser's voice count low).
void tighten(std::vector<Part*> parts) {
    // The offsets are in cents of time, so -1200 halves a release and -2400 quarters it. This has
    // to run before the parts are copied into the song, or the copies keep 0.
    for (Part* p : parts) {
        switch (p->program) {
        case kKoto:
            p->releaseCents = -2400;
            break;
        case kShamisen:
            p->releaseCents = -1800;
            break;
        case kTaiko:
            p->releaseCents = -2400;
            break;
        case kStrings:
            p->releaseCents = -1200;
            break;
        default:
            break;
        }
        // Percussion is recognised by channel, since its program is 0 and takes the default
        // branch.
        if (p->channel == kDrumChannel) p->releaseCents = -1800;
    }
}

Song makeSong(std::string file, double bpm, int bars, double wet) {
    Song s;
    s.file = std::move(file);
    s.bpm = bpm;
    s.bars = bars;
    s.reverbWet = wet;
    return s;
}

// ---- the pieces ----

// Volumes (CC7) below were balanced by measuring each part alone: the lead on top, taiko
// close behind (its energy is mostly low), plucked accompaniment a few dB under, pads and
// small percussion further back.

// Menu: calm, a koto rocking under a shakuhachi, soft strings and a distant taiko.
Song menu() {
    Song s = makeSong("music_menu.mp3", 76, 16, 0.42);
    Scale sc{55, kYo}; // G
    // A fixed seed drives the whole piece. The phrase8 calls share this generator, so reordering
    // them or adding a draw changes the phrases that come after.
    Rng rng(1001);
    // One scale degree per bar, as many as the song has bars; each phrase takes eight in a row.
    std::vector<int> roots = {0, 0, 2, 2, 3, 3, 0, 0, 2, 2, 0, 0, 1, 1, 3, 3};
    Part koto = makePart("koto", 0, kKoto, 127, 44);
    Part lead = makePart("shakuhachi", 1, kShakuhachi, 83, 74);
    Part pad = makePart("strings", 2, kSlowStrings, 62, 64);
    Part taiko = makePart("taiko", 3, kTaiko, 104, 60);
    Part perc = makePart("chimes", kDrumChannel, 0, 70, 80);

    MelodyStyle kotoMel{{{4, 4, 8}, {6, 2, 8}, {4, 4, 4, 4}, {8, 4, 4}, {2, 2, 4, 8}},
                        {4, 12},
                        3,
                        12,
                        7,
                        0.25,
                        84,
                        1.0,
                        false};
    MelodyStyle fluteMel{
        {{8, 8}, {12, 4}, {6, 2, 8}, {4, 4, 8}, {16}}, {4, 12}, 5, 13, 9, 0.2, 88, 0.96, true};
    auto first = phrase8(rng, kotoMel, std::vector<int>(roots.begin(), roots.begin() + 8));
    placeMelody(koto, sc, first, 0, kotoMel);
    auto second = phrase8(rng, fluteMel, std::vector<int>(roots.begin() + 8, roots.end()));
    placeMelody(lead, sc, second, 8, fluteMel);
    // Notes start two sixteenths apart but last four, so they overlap, and the one at 14 runs on
    // into the next bar.
    std::vector<Hit> rock = {{0, 0, 4, 62}, {2, 3, 4, 50},  {4, 5, 4, 56},  {6, 3, 4, 48},
                             {8, 0, 4, 58}, {10, 3, 4, 48}, {12, 6, 4, 54}, {14, 5, 4, 46}};
    for (int b = 0; b < 16; ++b) {
        // The koto carries the tune in the first eight bars, so its own accompaniment is softer
        // there, and comes up by 12 once the shakuhachi takes over.
        if (b >= 8)
            figure(koto, sc, b, roots[static_cast<std::size_t>(b)], 0, rock, 4);
        else
            figure(koto, sc, b, roots[static_cast<std::size_t>(b)], 0, rock, -8);
        if (b % 2 == 0) padBar(pad, sc, b, roots[static_cast<std::size_t>(b)], -5, b >= 8 ? 58 : 48, 2);
        if (b % 4 == 0) addNote(taiko, barTick(b), kBar, 38, 70);
        if (b % 4 == 2) addNote(taiko, barTick(b) + step(12), kBar / 2, 45, 46);
        // Struck halfway through bars 7 and 15 and held for a bar, so the last one runs half a bar
        // past the end of the loop.
        if (b % 8 == 7) addNote(perc, barTick(b) + step(8), kBar, kOpenTriangle, 40);
    }
    s.parts = {koto, lead, pad, taiko, perc};
    return s;
}

// Level track 1: bright D yo, shamisen drive, koto lead then shakuhachi, full taiko.
Song nivel1() {
    Song s = makeSong("music_nivel1.mp3", 140, 24, 0.25);
    Scale sc{50, kYo}; // D
    Rng rng(2001);
    std::vector<int> roots = {0, 0, 2, 3, 0, 0, 2, 3, 2, 2, 0, 0, 1, 1, 3, 3, 0, 2, 3, 0, 0, 2, 3, 3};
    Part sham = makePart("shamisen", 0, kShamisen, 127, 84);
    Part koto = makePart("koto", 1, kKoto, 112, 40);
    Part lead = makePart("shakuhachi", 2, kShakuhachi, 84, 64);
    Part bass = makePart("bass", 3, kAcousticBass, 73, 64);
    Part pad = makePart("strings", 4, kStrings, 91, 64);
    Part taiko = makePart("taiko", 5, kTaiko, 67, 60);
    Part perc = makePart("perc", kDrumChannel, 0, 119, 70);

    MelodyStyle kotoMel{
        {{4, 2, 2, 4, 4}, {2, 2, 2, 2, 4, 4}, {3, 3, 2, 4, 4}, {4, 4, 2, 2, 4}, {2, 2, 4, 2, 2, 4}},
        {4, 4, 8},
        5,
        14,
        9,
        0.2,
        96,
        0.8,
        false};
    MelodyStyle fluteMel{
        {{6, 2, 8}, {4, 4, 8}, {8, 4, 4}, {4, 2, 2, 8}, {12, 4}}, {8, 8}, 7, 15, 11, 0.2, 100, 0.95, true};
    auto a = phrase8(rng, kotoMel, std::vector<int>(roots.begin(), roots.begin() + 8));
    placeMelody(koto, sc, a, 0, kotoMel);
    auto b = phrase8(rng, fluteMel, std::vector<int>(roots.begin() + 8, roots.begin() + 16));
    placeMelody(lead, sc, b, 8, fluteMel);
    // Last section: koto and shakuhachi together on the opening theme.
    placeMelody(koto, sc, a, 16, kotoMel);
    // Plays the koto's phrase with longer notes and, as kotoMel does not scoop, without the bends
    // the lead has in the middle section.
    MelodyStyle unison = kotoMel;
    unison.legato = 0.9;
    placeMelody(lead, sc, a, 16, unison, 0);

    std::vector<Hit> riffA = {{0, 0, 1, 100}, {2, 0, 1, 70},  {3, 3, 1, 80},  {4, 5, 1, 96},  {6, 3, 1, 72},
                              {8, 0, 1, 96},  {10, 0, 1, 70}, {11, 3, 1, 80}, {12, 5, 2, 92}, {14, 6, 1, 78}};
    std::vector<Hit> riffB = {{0, 0, 1, 100}, {2, 3, 1, 74},  {4, 5, 1, 92},  {5, 6, 1, 70}, {6, 5, 1, 76},
                              {8, 3, 1, 94},  {10, 0, 1, 72}, {12, 3, 1, 90}, {14, 5, 1, 80}};
    std::vector<Hit> arp = {{0, 0, 2, 70}, {2, 3, 2, 60},  {4, 5, 2, 66},  {6, 3, 2, 58},
                            {8, 6, 2, 66}, {10, 5, 2, 58}, {12, 3, 2, 64}, {14, 5, 2, 58}};
    std::vector<Hit> bassLine = {
        {0, 0, 3, 100}, {6, 0, 2, 84}, {8, 3, 3, 94}, {12, 0, 2, 88}, {14, 3, 2, 80}};
    for (int bar = 0; bar < 24; ++bar) {
        int r = roots[static_cast<std::size_t>(bar)];
        figure(sham, sc, bar, r, 0, bar % 2 == 0 ? riffA : riffB, bar >= 8 && bar < 16 ? -14 : 0);
        if (bar >= 8 && bar < 16) figure(koto, sc, bar, r, 5, arp);
        figure(bass, sc, bar, r, -5, bassLine);
        if (bar % 2 == 0 && bar >= 8) padBar(pad, sc, bar, r, 0, 56, 2);
        // True in bars 7, 15 and 23, the last of each section, where the low drum plays a busier
        // pattern and the high one rests.
        bool fill = bar % 8 == 7;
        drumLine(taiko, bar, fill ? "X..xX.x.XxXxXXXX" : "X...x.X.X...x.x.", 41, 118);
        drumLine(taiko, bar, fill ? "................" : "....X.......X...", 50, 100);
        drumLine(perc, bar, "..x...x...x...xx", kHiWood, 92);
        drumLine(perc, bar, "o.o.o.o.o.o.o.o.", kShaker, 86, kSixteenth);
        if (bar % 8 == 0) addNote(perc, barTick(bar), kBar, kChinaCymbal, 80);
    }
    tighten({&sham, &koto, &lead, &bass, &pad, &taiko, &perc});
    s.parts = {sham, koto, lead, bass, pad, taiko, perc};
    return s;
}

// Level track 2: dark E in-scale, a 16th-note shamisen ostinato under a wailing shakuhachi.
Song nivel2() {
    Song s = makeSong("music_nivel2.mp3", 132, 24, 0.28);
    Scale sc{52, kIn}; // E
    Rng rng(3001);
    std::vector<int> roots = {0, 0, 1, 0, 0, 0, 2, 1, 2, 2, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 2, 1, 1};
    Part sham = makePart("shamisen", 0, kShamisen, 127, 80);
    Part lead = makePart("shakuhachi", 1, kShakuhachi, 80, 60);
    Part koto = makePart("koto", 2, kKoto, 114, 40);
    Part pizz = makePart("pizzicato", 3, kPizzicato, 65, 64);
    Part pad = makePart("strings", 4, kStrings, 74, 64);
    Part taiko = makePart("taiko", 5, kTaiko, 53, 64);
    Part perc = makePart("perc", kDrumChannel, 0, 110, 60);

    MelodyStyle fluteMel{{{6, 2, 8}, {4, 4, 8}, {8, 4, 4}, {12, 2, 2}, {4, 2, 2, 8}},
                         {4, 12},
                         5,
                         13,
                         8,
                         0.25,
                         100,
                         0.95,
                         true};
    MelodyStyle kotoMel{{{2, 2, 2, 2, 4, 4}, {4, 2, 2, 4, 4}, {3, 3, 2, 4, 4}, {2, 2, 4, 4, 4}},
                        {4, 4, 8},
                        5,
                        14,
                        9,
                        0.25,
                        96,
                        0.8,
                        false};
    auto a = phrase8(rng, fluteMel, std::vector<int>(roots.begin(), roots.begin() + 8));
    placeMelody(lead, sc, a, 0, fluteMel);
    auto b = phrase8(rng, kotoMel, std::vector<int>(roots.begin() + 8, roots.begin() + 16));
    placeMelody(koto, sc, b, 8, kotoMel);
    auto c = phrase8(rng, fluteMel, std::vector<int>(roots.begin() + 16, roots.end()));
    placeMelody(lead, sc, c, 16, fluteMel, 0);
    // Under the lead's new phrase the koto repeats the opening one an octave lower; passing
    // kotoMel gives it the koto's shorter notes and no bends.
    placeMelody(koto, sc, a, 16, kotoMel, -5);

    std::vector<Hit> ost = {{0, 0, 1, 104}, {1, 0, 1, 60},  {2, 5, 1, 84},  {3, 0, 1, 62},
                            {4, 1, 1, 90},  {5, 0, 1, 60},  {6, 5, 1, 82},  {7, 0, 1, 62},
                            {8, 0, 1, 100}, {9, 0, 1, 60},  {10, 5, 1, 84}, {11, 0, 1, 62},
                            {12, 3, 1, 92}, {13, 2, 1, 70}, {14, 1, 1, 82}, {15, 0, 1, 66}};
    std::vector<Hit> pizzLine = {{0, 0, 2, 100}, {3, 0, 1, 80},  {6, 0, 2, 92},
                                 {8, 3, 2, 94},  {11, 0, 1, 80}, {14, 1, 2, 86}};
    for (int bar = 0; bar < 24; ++bar) {
        int r = roots[static_cast<std::size_t>(bar)];
        figure(sham, sc, bar, r, 0, ost, bar >= 8 && bar < 16 ? -12 : -4);
        figure(pizz, sc, bar, r, -5, pizzLine);
        if (bar % 2 == 0) padBar(pad, sc, bar, r, -5, bar >= 8 && bar < 16 ? 64 : 50, 2);
        // True in every fourth bar here, so fills fall inside the eight-bar phrases as well as at
        // their ends.
        bool fill = bar % 4 == 3;
        drumLine(taiko, bar, fill ? "X.xxX.xxX.X.XxXx" : "X..X..X.X..X..x.", 38, 122);
        drumLine(taiko, bar, fill ? "................" : "....X.......X...", 47, 104);
        drumLine(perc, bar, "x..x..x.x..x..x.", kLowWood, 90);
        drumLine(perc, bar, "..o...o...o...o.", kClaves, 90);
        if (bar % 8 == 0) addNote(perc, barTick(bar), kBar, kChinaCymbal, 86);
    }
    tighten({&sham, &lead, &koto, &pizz, &pad, &taiko, &perc});
    s.parts = {sham, lead, koto, pizz, pad, taiko, perc};
    return s;
}

// Level track 3: fast A hirajoshi, koto sixteenths racing under the melody, driving taiko.
Song nivel3() {
    Song s = makeSong("music_nivel3.mp3", 150, 24, 0.25);
    Scale sc{45, kHirajoshi}; // A
    Rng rng(4001);
    std::vector<int> roots = {0, 0, 4, 3, 0, 0, 4, 3, 0, 0, 3, 3, 4, 4, 3, 3, 0, 0, 4, 3, 0, 4, 3, 3};
    Part koto = makePart("koto", 0, kKoto, 102, 40);
    Part lead = makePart("shakuhachi", 1, kShakuhachi, 70, 66);
    Part sham = makePart("shamisen", 2, kShamisen, 127, 88);
    Part bass = makePart("bass", 3, kAcousticBass, 60, 64);
    Part pad = makePart("strings", 4, kStrings, 76, 64);
    Part taiko = makePart("taiko", 5, kTaiko, 60, 60);
    Part perc = makePart("perc", kDrumChannel, 0, 113, 70);

    MelodyStyle fluteMel{{{4, 4, 8}, {6, 2, 4, 4}, {8, 4, 4}, {4, 2, 2, 4, 4}, {2, 2, 4, 8}},
                         {8, 8},
                         7,
                         15,
                         10,
                         0.2,
                         100,
                         0.94,
                         true};
    MelodyStyle shamMel{{{2, 2, 2, 2, 4, 4}, {4, 2, 2, 2, 2, 4}, {2, 2, 4, 2, 2, 4}, {3, 3, 2, 2, 2, 4}},
                        {4, 4, 8},
                        5,
                        13,
                        9,
                        0.25,
                        96,
                        0.5,
                        false};
    auto a = phrase8(rng, fluteMel, std::vector<int>(roots.begin(), roots.begin() + 8));
    auto b = phrase8(rng, shamMel, std::vector<int>(roots.begin() + 8, roots.begin() + 16));
    placeMelody(lead, sc, a, 0, fluteMel);
    placeMelody(sham, sc, b, 8, shamMel);
    // The theme returns with the shamisen doubling it an octave down.
    placeMelody(lead, sc, a, 16, fluteMel);
    // shamMel's legato of 0.5 halves the notes, so the doubling is plucked short under the lead's
    // longer line.
    placeMelody(sham, sc, a, 16, shamMel, -5);

    std::vector<Hit> race = {{0, 0, 1, 92},  {1, 3, 1, 60},  {2, 5, 1, 74},  {3, 3, 1, 58},
                             {4, 6, 1, 84},  {5, 5, 1, 58},  {6, 3, 1, 70},  {7, 5, 1, 58},
                             {8, 0, 1, 88},  {9, 3, 1, 60},  {10, 5, 1, 74}, {11, 7, 1, 60},
                             {12, 8, 1, 82}, {13, 7, 1, 58}, {14, 5, 1, 70}, {15, 3, 1, 58}};
    std::vector<Hit> bassLine = {{0, 0, 2, 104}, {2, 0, 1, 78},  {4, 5, 2, 90},  {6, 0, 1, 78},
                                 {8, 0, 2, 100}, {10, 3, 1, 80}, {12, 5, 2, 92}, {14, 3, 2, 84}};
    std::vector<Hit> stab = {{0, 0, 2, 84}, {0, 3, 2, 80},  {6, 0, 2, 70},
                             {6, 3, 2, 66}, {12, 0, 3, 76}, {12, 3, 3, 72}};
    for (int bar = 0; bar < 24; ++bar) {
        int r = roots[static_cast<std::size_t>(bar)];
        figure(koto, sc, bar, r, 5, race, bar >= 8 && bar < 16 ? 4 : -6);
        figure(bass, sc, bar, r, -5, bassLine);
        // The strings swap held chords for stabs in the middle eight bars. Held chords start on
        // even bars and last two, so the one from bar 6 has ended when the stabs begin in bar 8.
        if (bar >= 8 && bar < 16)
            figure(pad, sc, bar, r, 0, stab);
        else if (bar % 2 == 0)
            padBar(pad, sc, bar, r, 0, 54, 2);
        bool fill = bar % 8 == 7;
        drumLine(taiko, bar, fill ? "X.X.X.XxXxXxXXXX" : "X.x.X.x.X.x.X.xx", 40, 120);
        drumLine(taiko, bar, "....X.......X...", 52, 104);
        drumLine(perc, bar, "x.x.x.x.x.x.x.x.", kHiWood, 80);
        drumLine(perc, bar, "oooooooooooooooo", kShaker, 80, kSixteenth);
        if (bar % 8 == 0) addNote(perc, barTick(bar), kBar, kChinaCymbal, 86);
    }
    tighten({&koto, &lead, &sham, &bass, &pad, &taiko, &perc});
    s.parts = {koto, lead, sham, bass, pad, taiko, perc};
    return s;
}

// Results tune: cheerful A yo, koto melody over shamisen off-beats and a light groove.
Song puntos() {
    Song s = makeSong("music_puntos.mp3", 112, 16, 0.3);
    Scale sc{57, kYo}; // A
    Rng rng(5001);
    std::vector<int> roots = {0, 0, 2, 3, 0, 2, 3, 0, 2, 2, 0, 0, 1, 1, 3, 3};
    Part koto = makePart("koto", 0, kKoto, 125, 50);
    Part sham = makePart("shamisen", 1, kShamisen, 127, 84);
    Part flute = makePart("shakuhachi", 2, kShakuhachi, 77, 64);
    Part pad = makePart("strings", 3, kStrings, 75, 64);
    Part taiko = makePart("taiko", 4, kTaiko, 63, 60);
    Part perc = makePart("perc", kDrumChannel, 0, 124, 74);

    MelodyStyle kotoMel{{{4, 2, 2, 4, 4}, {2, 2, 4, 4, 4}, {4, 4, 2, 2, 4}, {6, 2, 4, 4}},
                        {4, 4, 8},
                        2,
                        11,
                        6,
                        0.2,
                        96,
                        0.85,
                        false};
    // The cadence is one note of 16, which is both first and last, so the closing bar is simply
    // the root held.
    MelodyStyle fluteMel{{{8, 4, 4}, {6, 2, 8}, {4, 4, 8}, {12, 4}}, {16}, 2, 10, 6, 0.2, 90, 0.95, true};
    auto a = phrase8(rng, kotoMel, std::vector<int>(roots.begin(), roots.begin() + 8));
    placeMelody(koto, sc, a, 0, kotoMel);
    auto b = phrase8(rng, fluteMel, std::vector<int>(roots.begin() + 8, roots.end()));
    placeMelody(flute, sc, b, 8, fluteMel);
    std::vector<Hit> offbeat = {{2, 0, 1, 80},  {2, 3, 1, 70},  {6, 0, 1, 76},  {6, 3, 1, 66},
                                {10, 0, 1, 80}, {10, 3, 1, 70}, {14, 0, 1, 76}, {14, 5, 1, 66}};
    std::vector<Hit> arp = {{0, 0, 2, 64}, {2, 3, 2, 54},  {4, 5, 2, 60},  {6, 3, 2, 52},
                            {8, 0, 2, 62}, {10, 3, 2, 54}, {12, 5, 2, 60}, {14, 6, 2, 52}};
    for (int bar = 0; bar < 16; ++bar) {
        int r = roots[static_cast<std::size_t>(bar)];
        figure(sham, sc, bar, r, 0, offbeat);
        // Starts when the koto's melody has ended, so the part does not carry both at once.
        if (bar >= 8) figure(koto, sc, bar, r, 0, arp);
        if (bar % 2 == 0) padBar(pad, sc, bar, r, -5, 50, 2);
        drumLine(taiko, bar, bar % 4 == 3 ? "X...X...X.x.XxXx" : "X.......X.......", 43, 100);
        drumLine(perc, bar, "x...x...x...x...", kClaves, 76);
        drumLine(perc, bar, "..o...o...o...o.", kHiWood, 90);
        drumLine(perc, bar, "o.o.o.o.o.o.o.o.", kShaker, 76, kSixteenth);
    }
    tighten({&koto, &sham, &flute, &pad, &taiko, &perc});
    s.parts = {koto, sham, flute, pad, taiko, perc};
    return s;
}

} // namespace

// Rounded once to whole microseconds, as MIDI stores the tempo: 140 bpm gives 428571. loopSamples
// starts from this value too, so the audio length matches the tempo in the file, not the exact
// bpm.
std::uint32_t Song::usPerQuarter() const {
    return static_cast<std::uint32_t>(std::llround(60000000.0 / bpm));
}

// Ticks become microseconds and then samples, rounded only at the end; 24 bars at 140 bpm are
// 46080 ticks or 41142816 microseconds.
std::size_t Song::loopSamples() const {
    double us = static_cast<double>(loopTicks()) * usPerQuarter() / kPpq;
    return static_cast<std::size_t>(std::llround(us * kRate / 1e6));
}

// A new piece needs its name here and a branch in compose, and the two spellings have to agree.
std::vector<std::string> songFiles() {
    return {"music_menu.mp3", "music_nivel1.mp3", "music_nivel2.mp3", "music_nivel3.mp3", "music_puntos.mp3"};
}

Song compose(const std::string& file) {
    if (file == "music_menu.mp3") return menu();
    if (file == "music_nivel1.mp3") return nivel1();
    if (file == "music_nivel2.mp3") return nivel2();
    if (file == "music_nivel3.mp3") return nivel3();
    if (file == "music_puntos.mp3") return puntos();
    throw std::runtime_error("unknown music file: " + file);
}

// Builds a tempo track followed by one track per part. Settings are placed at tick 0 ahead of the
// notes so that the first note already sounds with them.
std::vector<std::uint8_t> songToSmf(const Song& song) {
    std::vector<SmfTrack> tracks;
    SmfTrack conductor("tempo");
    conductor.tempo(0, song.usPerQuarter());
    conductor.timeSignature(0, 4, 2);
    tracks.push_back(conductor);
    for (const Part& p : song.parts) {
        SmfTrack t(p.name);
        if (p.channel != kDrumChannel) t.program(0, p.channel, p.program);
        t.control(0, p.channel, 7, p.volume);
        t.control(0, p.channel, 10, p.pan);
        // Reverb and chorus sends go to 0 so the synthesiser adds none of its own; the reverb
        // comes later in renderLoop, where it can wrap round the loop.
        t.control(0, p.channel, 91, 0);
        t.control(0, p.channel, 93, 0);
        if (p.releaseCents != 0) {
            // SoundFont generator NRPN: 120 / 38 is the volume envelope's release, 2 cents a step.
            int data = std::clamp(8192 + p.releaseCents / 2, 0, 16383);
            // 99 and 98 choose the parameter and must come before its value. For -2400 cents data
            // is 6992, sent as 80 in the low part and 54 in the high one; the low part goes first
            // so the value is whole when the high part arrives.
            t.control(0, p.channel, 99, 120);
            t.control(0, p.channel, 98, 38);
            t.control(0, p.channel, 38, data & 0x7F);
            t.control(0, p.channel, 6, data >> 7);
        }
        // Centres the wheel ahead of the bends below, so a part that scoops starts from a known
        // pitch.
        if (!p.bends.empty()) t.pitchBend(0, p.channel, 0);
        for (const Bend& b : p.bends)
            t.pitchBend(b.tick, p.channel, b.value);
        for (const Note& n : p.notes)
            t.note(n.tick, n.dur, p.channel, n.key, n.vel);
        tracks.push_back(std::move(t));
    }
    return writeSmf(static_cast<std::uint16_t>(kPpq), tracks, song.loopTicks());
}

} // namespace bolimo::audiogen
