/*
 * Writes a geometry as SVG path data or as PDF content operators, walking paths and segments in
 * order and appending to one string. SVG puts the command letter before its points, PDF the
 * operator after its operands. The SVG text carries no fill flag or fill mode, while the PDF text
 * paints path by path according to them.
 */
#include "kv_path_text.h"

#include "kv_geometry.h"

#include <charconv>

namespace KvInkLib::PathText {
namespace {

// Invariant number writers: the user's locale must not turn 12.5 into
// "12,5" inside path data.
void AppendGeneral(std::string& text, double value)
{
    char buffer[32];
    // Six significant digits, with an exponent when the number is large or tiny: 12.5 stays 12.5,
    // 12345.678 becomes 12345.7 and 1234567 becomes 1.23457e+06.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    text.append(buffer, result.ptr);
}

void AppendFixed(std::string& text, double value)
{
    // Room for the 309 integer digits of the largest double.
    char buffer[330];
    // PDF numbers have no exponent form, hence fixed notation: 12.5 becomes 12.500000. The longest
    // result is a sign, 309 digits, a point and 6 decimals, 317 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    text.append(buffer, result.ptr);
}

void AppendSvgPoint(std::string& text, const CKvPoint& point, const char* after)
{
    AppendGeneral(text, point.x);
    text += ',';
    AppendGeneral(text, point.y);
    text += after;
}

void AppendPdfPoint(std::string& text, const CKvPoint& point)
{
    AppendFixed(text, point.x);
    text += ' ';
    AppendFixed(text, point.y);
    text += ' ';
}

} // namespace

std::string Svg(const CKvGeometry& geometry)
{
    std::string text;
    for (std::size_t p = 0; p < geometry.Size(); ++p) {
        const CKvPath& path = geometry[p];
        // An empty path would otherwise leave a Z with no move before it.
        if (path.Empty())
            continue;
        for (std::size_t s = 0; s < path.Size(); ++s) {
            const CKvSegment& segment = path[s];
            switch (segment.Type()) {
            case kMove:
                text += 'M';
                AppendSvgPoint(text, segment.Point(0), " ");
                break;
            case kLine:
                text += 'L';
                // A segment stores its own start in Point(0), which the current point already
                // supplies. A move to 0,0 and a line to 10,0, closed, give "M0,0 L10,0 Z ".
                AppendSvgPoint(text, segment.Point(1), " ");
                break;
            case kBezier:
                text += 'C';
                AppendSvgPoint(text, segment.Point(1), " ");
                AppendSvgPoint(text, segment.Point(2), " ");
                AppendSvgPoint(text, segment.Point(3), " ");
                break;
            default:
                break;
            }
        }
        if (path.Close())
            text += "Z ";
    }
    return text;
}

std::string Pdf(const CKvGeometry& geometry)
{
    std::string text;
    for (std::size_t p = 0; p < geometry.Size(); ++p) {
        const CKvPath& path = geometry[p];
        if (path.Empty())
            continue;
        for (std::size_t s = 0; s < path.Size(); ++s) {
            const CKvSegment& segment = path[s];
            switch (segment.Type()) {
            case kMove:
                AppendPdfPoint(text, segment.Point(0));
                text += "m ";
                break;
            case kLine:
                AppendPdfPoint(text, segment.Point(1));
                text += "l ";
                break;
            case kBezier:
                AppendPdfPoint(text, segment.Point(1));
                AppendPdfPoint(text, segment.Point(2));
                AppendPdfPoint(text, segment.Point(3));
                text += "c ";
                break;
            default:
                break;
            }
        }
        // Closing must precede the painting operator, which ends the path. It shows mainly when
        // stroking, as filling closes open subpaths itself.
        if (path.Close())
            text += "h ";
        // Painted separately, so one path cannot cut a hole in another. Mode 1 selects the
        // even-odd rule, any other value nonzero winding.
        if (!path.Fill())
            text += "S ";
        else
            text += path.FillMode() == 1 ? "f* " : "f ";
    }
    return text;
}

} // namespace KvInkLib::PathText
