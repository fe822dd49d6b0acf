/*
 * Holds colour classes with zero defaults and constructors, and copies them field by field to and
 * from the engine's plain structs. The classes reuse the engine's names inside this namespace, so
 * the structs are reached through the Int aliases.
 */
#pragma once

#include "kestrovapdfsdk_types.h"

#include <cstdint>

namespace Kestrova::Sdk {

// Colours converted to 8-bit components; the twins are the engine's structs.
using PdfRGBInt = ::PdfRGB;
using PdfCMYKInt = ::PdfCMYK;
using PdfGrayInt = ::PdfGray;

// Three, four and one 32-bit components without padding. A change of the engine's layout stops the
// build here.
static_assert(sizeof(PdfRGBInt) == 12 && sizeof(PdfCMYKInt) == 16 && sizeof(PdfGrayInt) == 4);

class PdfRGB
{
public:
    int32_t r = 0, g = 0, b = 0;
    PdfRGB() = default;
    PdfRGB(int32_t _r, int32_t _g, int32_t _b) : r(_r), g(_g), b(_b) {}
    PdfRGBInt GetIntStruct() const { return {r, g, b}; }
    void SetIntStruct(const PdfRGBInt& inStruct) { r = inStruct.r; g = inStruct.g; b = inStruct.b; }
};

class PdfCMYK
{
public:
    int32_t c = 0, m = 0, y = 0, k = 0;
    PdfCMYK() = default;
    PdfCMYK(int32_t _c, int32_t _m, int32_t _y, int32_t _k) : c(_c), m(_m), y(_y), k(_k) {}
    PdfCMYKInt GetIntStruct() const { return {c, m, y, k}; }
    void SetIntStruct(const PdfCMYKInt& inStruct) { c = inStruct.c; m = inStruct.m; y = inStruct.y; k = inStruct.k; }
};

class PdfGray
{
public:
    int32_t gray = 0;
    PdfGray() = default;
    // Explicit, so a bare integer does not silently turn into a gray colour.
    explicit PdfGray(int32_t _gray) : gray(_gray) {}
    PdfGrayInt GetIntStruct() const { return {gray}; }
    void SetIntStruct(const PdfGrayInt& inStruct) { gray = inStruct.gray; }
};

} // namespace Kestrova::Sdk
