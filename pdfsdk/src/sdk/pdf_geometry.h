// Geometry of the interface's records and their MuPDF counterparts.
#ifndef KESTROVA_PDFSDK_PDF_GEOMETRY_H
#define KESTROVA_PDFSDK_PDF_GEOMETRY_H

#include "kestrovapdfsdk_types.h"

// fitz.h gives the declarations their C linkage.
#include <mupdf/fitz.h>

// a equals b when min(|a|, |b|) * 0.00001 >= |a - b| (so 0 equals only 0).
bool is_equal_rel(float a, float b) noexcept;

// PdfRect is left, top, right, bottom; fz_rect is x0 (left), y0 (bottom),
// x1 (right), y1 (top).
fz_rect to_fz_rect(const PdfRect& rect) noexcept;
PdfRect to_pdf_rect(const fz_rect& rect) noexcept;
fz_matrix to_fz_matrix(const PdfMatrix& matrix) noexcept;
PdfMatrix to_pdf_matrix(const fz_matrix& matrix) noexcept;
fz_point to_fz_point(const PdfPoint& point) noexcept;

PdfQuad rect_to_quad(const PdfRect& rect) noexcept;
// The smallest rectangle holding the four corners.
PdfRect quad_to_rect(const PdfQuad& quad) noexcept;

// Rotations about the origin, angles in radians.
void rotate_point(float angle, float& x, float& y) noexcept;
// The bounding rectangle of the rotated corners.
void rotate_rect(float angle, PdfRect& rect) noexcept;
void transform_quad(const PdfMatrix& matrix, PdfQuad& quad) noexcept;
// True when the four corners coincide.
bool is_quad_empty(const PdfQuad& quad) noexcept;

#endif // KESTROVA_PDFSDK_PDF_GEOMETRY_H
