/*
 * Builds figures from path text by pulling pieces from a PathTokenizer: a command letter, then one
 * argument piece unless the letter is Z. M starts a figure and the other commands work on the
 * latest one. Bad input has two outcomes: a wrong argument count for C, Q or A, or an unreadable
 * H, V or rotation value, ends the reading, while an unreadable coordinate pair becomes the origin
 * and the reading goes on.
 */
#include "Kv.Shared.Types/Geometry/PathTextReader.h"

#include "Kv.Shared.Types/Geometry/Arc2D.h"
#include "Kv.Shared.Types/Geometry/PathNumber.h"
#include "Kv.Shared.Types/Geometry/PathTokenizer.h"

#include <array>
#include <optional>

namespace Kestrova::Shared::Types::Geometry {

namespace {

std::optional<Point2D> TryReadPoint(QStringView x, QStringView y)
{
    const auto px = PathNumber::TryRead(x);
    if (!px)
        return std::nullopt;
    const auto py = PathNumber::TryRead(y);
    if (!py)
        return std::nullopt;
    return Point2D(*px, *py);
}

// Exactly two numbers; (0, 0) otherwise.
Point2D ReadPointOrOrigin(QStringView text)
{
    std::array<QStringView, 2> pieces;
    // SplitArguments returns the full count even when the array is too small, so "1,2,3" gives (0,
    // 0) and not (1, 2).
    if (PathTokenizer::SplitArguments(text, pieces) != 2)
        return Point2D(0, 0);
    return TryReadPoint(pieces[0], pieces[1]).value_or(Point2D(0, 0));
}

// Falls back as a pair: a good x with an unreadable y gives (0, 0), not (x, 0).
Point2D PairOrOrigin(QStringView x, QStringView y)
{
    return TryReadPoint(x, y).value_or(Point2D(0, 0));
}

// Splits into exactly N arguments; false for any other count.
template <size_t N>
bool SplitExactly(QStringView text, std::array<QStringView, N>& pieces)
{
    return PathTokenizer::SplitArguments(text, pieces) == static_cast<qsizetype>(N);
}

} // namespace

void PathTextReader::Read(QStringView text, std::vector<std::shared_ptr<PathFigure2D>>& figures)
{
    PathTokenizer tokenizer(text);
    std::optional<QStringView> piece = tokenizer.Next();
    // Starting with M ensures that figure is set before another command uses it; an M without an
    // argument returns before the next command is read.
    if (!piece || (*piece != u"M" && *piece != u"m"))
        return;

    // Does not own the figure. It points to the object and not to the vector's element, so it
    // stays valid when figures grows.
    PathFigure2D* figure = nullptr;
    for (; piece; piece = tokenizer.Next()) {
        // Text after a Z, as in "Z 5", ends the reading here.
        if (piece->size() != 1 || !PathTokenizer::IsCommandLetter(piece->front().unicode()))
            return;
        const char16_t command = piece->front().toUpper().unicode();
        // Z must be handled before the next piece is pulled, or it would swallow the following
        // command letter.
        if (command == u'Z') {
            figure->SetIsClosed(true);
            continue;
        }
        const std::optional<QStringView> argument = tokenizer.Next();
        if (!argument)
            return;

        switch (command) {
        case u'M': {
            auto started = std::make_shared<PathFigure2D>(ReadPointOrOrigin(*argument));
            started->SetIsFilled(true);
            figure = started.get();
            figures.push_back(std::move(started));
            break;
        }
        case u'L':
            figure->AppendLine(ReadPointOrOrigin(*argument));
            break;
        case u'H':
        case u'V': {
            const auto value = PathNumber::TryRead(*argument);
            if (!value)
                return;
            // The missing coordinate comes from the current end: from (2, 3), "H 7" draws to (7,
            // 3) and "V 7" to (2, 7).
            const Point2D end = figure->EndPoint();
            figure->AppendLine(command == u'H' ? Point2D(*value, end.Y()) : Point2D(end.X(), *value));
            break;
        }
        case u'C': {
            std::array<QStringView, 6> p;
            if (!SplitExactly(*argument, p))
                return;
            // The text names the end point last, but AppendBezier takes it first: "C 1,2 3,4 5,6"
            // passes (5, 6), (1, 2), (3, 4).
            figure->AppendBezier(PairOrOrigin(p[4], p[5]), PairOrOrigin(p[0], p[1]), PairOrOrigin(p[2], p[3]));
            break;
        }
        case u'Q': {
            std::array<QStringView, 4> p;
            if (!SplitExactly(*argument, p))
                return;
            figure->AppendBezier(PairOrOrigin(p[2], p[3]), PairOrOrigin(p[0], p[1]));
            break;
        }
        case u'A': {
            std::array<QStringView, 7> p;
            if (!SplitExactly(*argument, p))
                return;
            const Point2D radii = PairOrOrigin(p[0], p[1]);
            const auto rotation = PathNumber::TryRead(p[2]);
            if (!rotation)
                return;
            // The text has the large-arc flag before the sweep flag; the call takes them the other
            // way round. Just the exact text "1" sets a flag, so "1.0" leaves it off.
            figure->AppendArc(PairOrOrigin(p[5], p[6]), radii.X(), radii.Y(), Numerics::Angle(*rotation),
                              Arc2D::FromSweepFlag(p[4] == u"1"),
                              p[3] == u"1");
            break;
        }
        default:
            return;
        }
    }
}

} // namespace Kestrova::Shared::Types::Geometry
