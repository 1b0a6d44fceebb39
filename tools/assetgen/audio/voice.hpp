// A small singing-voice synthesiser for cries and animal calls: a band-limited glottal
// source (harmonics shaped by a formant filter, so nothing aliases) plus breath noise through
// the same formants, with jitter, shimmer, vibrato and a period-doubling roughness for screams.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dsp.hpp"

namespace bolimo::audiogen {

struct Vowel {
    double f1, f2, f3;
};

// Adult male targets for a few vowels: 'a' (father), 'A' (a screamed, jaw wide open),
// 'o', 'u', 'e', 'i', 'U' (but), 'E' (cat).
Vowel vowel(char name);

struct VoiceSpec {
    double duration = 1.0;
    Env f0{{0, 150}};
    Env amp{{0, 1}};
    std::vector<std::pair<double, Vowel>> vowels; // (time s, target), glided between
    double formantScale = 1.0;                    // ~1.17 for women, higher for birds
    double bandwidthScale = 1.0;
    double tilt = 1.0;     // source roll-off exponent: lower is brighter, more pressed
    Env breath{{0, 0.04}}; // aspiration noise, roughly as an RMS ratio to the voiced part
    Env rough{{0, 0.0}};   // 0..1 subharmonic modulation (strained or harsh voice)
    double jitter = 0.006; // random f0 wander, fraction
    double shimmer = 0.04; // random amplitude wander, fraction
    double vibratoHz = 5.5;
    double vibratoDepth = 0.008; // fraction of f0
    double maxHarmonicHz = 9000;
    std::uint64_t seed = 1;
};

Buf renderVoice(const VoiceSpec& voz);

} // namespace bolimo::audiogen
