#pragma once

#include "kv_bezier.h"

#include <array>
#include <cstddef>
#include <vector>

namespace KvInkLib {

class CKvPath;

// A circle path as ink creation draws it (a move and four quarter arcs),
// followed through the splits that snapping makes, so that the point of
// the circle nearest to a corner is found from its angle instead of by
// searching every curve.
class CircleArcs {
public:
    // False, and nothing to follow, unless the path is such a circle.
    bool Recognise(const CKvPath& circle);
    // The same for a circle known to be drawn by ink creation, whose arcs
    // need no measuring.
    bool RecogniseDrawn(const CKvPath& circle);
    bool Recognised() const { return m_recognised; }

    // Moves p's x and y onto the circle's nearest point, splitting the curve
    // it lands inside.  False, with nothing changed, where the point is not
    // found with certainty (too near the centre, or at an arc's end).
    bool Snap(CKvPoint& p, CKvPath& circle);

    // Follows a split of the segment at t made by someone else.
    void Split(std::size_t segment, double t);

    // False once a split made by Snap gave a coordinate that is not finite.
    bool SplitsFinite() const { return m_splitsFinite; }

    struct Cubic {
        double a[2];
        double b[2];
        double k[2];
        double d[2];
        void Make(const Bezier::Points& curve, double x, double y);
    };

private:
    bool Take(const CKvPath& circle, bool measure);

    // The part [from, to] of one quarter arc that a segment of the path is.
    struct Piece {
        int quarter;
        double from;
        double to;
    };

    bool m_recognised = false;
    bool m_splitsFinite = true;
    // The recognised circle's coordinates small enough that no split of
    // its curves can leave a number that is not finite.
    bool m_bounded = false;
    double m_x = 0;
    double m_y = 0;
    // Worked out once for every corner snapped onto the circle: the squared
    // distances from the centre within which a corner is snapped by its
    // angle, and how small a Newton step settles t.
    double m_nearSquared = 0;
    double m_farSquared = 0;
    double m_settle = 0;
    std::array<Cubic, 4> m_quarters{};
    // One for each segment from the second on.
    std::vector<Piece> m_pieces;
};

} // namespace KvInkLib
