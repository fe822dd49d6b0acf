#pragma once

#include "kestrova-ink-lib.h"

#include <cmath>
#include <string>
#include <vector>

namespace KvInkBench {

// Centre lines of pen strokes, radius in the third coordinate, for a pen
// tip of 4 units (radius 2 at full pressure).
// Wave: a stroke that never runs over itself (an underline, a stroke of a
// letter).
enum class StrokeKind { Handwriting, Wave, ZigZag, RepeatedPoints, TinyRadii, HugeCoordinates };

inline const char* Name(StrokeKind kind)
{
    switch (kind) {
    case StrokeKind::Handwriting:
        return "handwriting";
    case StrokeKind::Wave:
        return "wave";
    case StrokeKind::ZigZag:
        return "zigzag";
    case StrokeKind::RepeatedPoints:
        return "repeated";
    case StrokeKind::TinyRadii:
        return "tiny-radii";
    case StrokeKind::HugeCoordinates:
        return "huge-coordinates";
    }
    return "";
}

// Cursive-like: loops and waves drifting to the right, a sample every 1-3
// units, pressure rising and falling.
inline std::vector<CKvPoint> Handwriting(int samples)
{
    std::vector<CKvPoint> points;
    for (int i = 0; i < samples; ++i) {
        const double t = i * 0.12;
        const double x = 3.0 * t + 6.0 * std::sin(1.7 * t) + 1.5 * std::sin(4.3 * t);
        const double y = 9.0 * std::sin(2.1 * t) + 3.0 * std::cos(5.2 * t) + 0.4 * t;
        const double pressure = 0.6 + 0.4 * std::sin(0.35 * t) * std::sin(0.35 * t);
        points.push_back({100 + x, 100 + y, 2.0 * pressure});
    }
    return points;
}

inline std::vector<CKvPoint> Stroke(StrokeKind kind, int samples)
{
    std::vector<CKvPoint> points;
    switch (kind) {
    case StrokeKind::Handwriting:
        return Handwriting(samples);
    case StrokeKind::Wave:
        for (int i = 0; i < samples; ++i) {
            const double t = i * 0.12;
            points.push_back({100 + 1.8 * t + 0.3 * std::sin(3.1 * t), 100 + 6.0 * std::sin(0.4 * t),
                2.0 * (0.6 + 0.4 * std::sin(0.35 * t) * std::sin(0.35 * t))});
        }
        return points;
    case StrokeKind::ZigZag:
        for (int i = 0; i < samples; ++i)
            points.push_back({100 + i * 1.5, 100 + (i % 2) * 12.0, 2.0});
        return points;
    case StrokeKind::RepeatedPoints:
        for (const CKvPoint& p : Handwriting((samples + 3) / 4))
            for (int k = 0; k < 4 && static_cast<int>(points.size()) < samples; ++k)
                points.push_back(p);
        return points;
    case StrokeKind::TinyRadii:
        points = Handwriting(samples);
        for (CKvPoint& p : points)
            p.pressure = 1e-3;
        return points;
    case StrokeKind::HugeCoordinates:
        points = Handwriting(samples);
        for (CKvPoint& p : points) {
            p.x += 1e7;
            p.y -= 1e7;
        }
        return points;
    }
    return points;
}

} // namespace KvInkBench
