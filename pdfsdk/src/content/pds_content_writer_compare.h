// The value comparisons the content writer makes between the state it
// wrote and an object's.
#ifndef KESTROVA_PDFSDK_PDS_CONTENT_WRITER_COMPARE_H
#define KESTROVA_PDFSDK_PDS_CONTENT_WRITER_COMPARE_H

#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>

namespace pds_content_writer {

// Equal within a relative 0.00001: 0 equals only 0, signs never mix.
inline bool float_eq(float a, float b) noexcept
{
    return std::fabs(a - b) <= 0.00001f * std::min(std::fabs(a), std::fabs(b));
}

inline bool matrix_eq(const fz_matrix& a, const fz_matrix& b) noexcept
{
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
}

} // namespace pds_content_writer

#endif // KESTROVA_PDFSDK_PDS_CONTENT_WRITER_COMPARE_H
