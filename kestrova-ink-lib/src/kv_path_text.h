#pragma once

#include <string>

namespace KvInkLib {

class CKvGeometry;

namespace PathText {

// SVG path data of every path with segments: "M x,y ", "L x,y ",
// "C x1,y1 x2,y2 x3,y3 ", and "Z " after a closed path; numbers in six
// significant digits.
std::string Svg(const CKvGeometry& geometry);

// PDF path construction and painting operators of every path with
// segments: "x y m ", "x y l ", "x1 y1 x2 y2 x3 y3 c ", then "h " when
// closed and "f ", "f* " or "S "; numbers in fixed notation, six decimals.
std::string Pdf(const CKvGeometry& geometry);

} // namespace PathText
} // namespace KvInkLib
