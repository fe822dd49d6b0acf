/*
 * Makes random pen strokes as test input by walking a point from sample to sample: a sample may
 * turn the heading, move along it and draw a new radius, within ranges that depend on the stroke
 * kind. Randomness comes only from the caller's generator, whose state moves on with each stroke,
 * so one seed gives a repeatable series.
 */
#pragma once

#include "kv_point.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace KvInkTest {

// Random centre lines of pen strokes, radius in the third coordinate.
enum class StrokeKind { Handwriting, Fast, HugeRadii, Loops, Repeated };

inline const char* KindName(StrokeKind kind)
{
    switch (kind) {
    case StrokeKind::Handwriting:
        return "handwriting";
    case StrokeKind::Fast:
        return "fast";
    case StrokeKind::HugeRadii:
        return "huge radii";
    case StrokeKind::Loops:
        return "loops";
    case StrokeKind::Repeated:
        return "repeated";
    }
    return "";
}

// Lets tests loop over the kinds; a new kind has to be added here as well as in the two switches.
inline constexpr StrokeKind kStrokeKinds[] = {
    StrokeKind::Handwriting, StrokeKind::Fast, StrokeKind::HugeRadii, StrokeKind::Loops, StrokeKind::Repeated};

inline std::vector<CKvPoint> RandomStroke(StrokeKind kind, int samples, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<CKvPoint> points;
    double x = 100;
    double y = 100;
    double heading = unit(random) * 6.28;
    double pressure = 0.5 + unit(random);
    for (int i = 0; i < samples; ++i) {
        switch (kind) {
        case StrokeKind::Handwriting:
            heading += (unit(random) - 0.5) * 0.8;
            x += std::cos(heading) * (1 + 2 * unit(random));
            y += std::sin(heading) * (1 + 2 * unit(random));
            pressure = std::clamp(pressure + (unit(random) - 0.5) * 0.2, 0.2, 2.0);
            break;
        case StrokeKind::Fast:
            heading += (unit(random) - 0.5) * 2.5;
            x += std::cos(heading) * (5 + 20 * unit(random));
            y += std::sin(heading) * (5 + 20 * unit(random));
            pressure = 0.3 + 1.7 * unit(random);
            break;
        case StrokeKind::HugeRadii:
            heading += (unit(random) - 0.5) * 0.6;
            x += std::cos(heading) * 3 * unit(random);
            y += std::sin(heading) * 3 * unit(random);
            pressure = 20 + 60 * unit(random);
            break;
        case StrokeKind::Loops:
            // The turn is 0.45 to 0.65 radians and always the same way, so a full turn takes
            // roughly 10 to 14 samples, while the added 0.4 shifts the loops along x.
            heading += 0.45 + 0.2 * unit(random);
            x += std::cos(heading) * 2 + 0.4;
            y += std::sin(heading) * 2;
            pressure = 0.8 + 0.8 * unit(random);
            break;
        case StrokeKind::Repeated:
            // A later sample skips the move with probability 0.4 and keeps its radius with
            // probability 0.7, so about 28 in 100 repeat the one before exactly.
            if (unit(random) < 0.6 || i == 0) {
                heading += (unit(random) - 0.5) * 0.8;
                x += std::cos(heading) * 2 * unit(random);
                y += std::sin(heading) * 2 * unit(random);
            }
            if (unit(random) < 0.3)
                pressure = 0.2 + 1.5 * unit(random);
            break;
        }
        points.push_back({x, y, pressure});
    }
    return points;
}

} // namespace KvInkTest
