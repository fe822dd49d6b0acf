#pragma once

#include "kestrovapdfsdk_types.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Kestrova::Sdk {

// Each record's twin is the engine header's struct itself, so the layout
// cannot drift from what the engine reads and writes.
using PdfRectInt = ::PdfRect;
using PdfMatrixInt = ::PdfMatrix;
using PdfPointInt = ::PdfPoint;
using PdfQuadInt = ::PdfQuad;
using PdfDevPointInt = ::PdfDevPoint;
using PdfDevRectInt = ::PdfDevRect;
using PdfDevQuadInt = ::PdfDevQuad;
using PsImageInfoInt = ::PsImageInfo;

struct PdfWhitespaceParamsInt { float width; float height; };
struct PdfMediaQueryParamsInt { int32_t type; int32_t min_width; };
struct PdfAccessibleParamsInt { int32_t accept_tags; int32_t embed_fonts; int32_t subset_fonts; int32_t create_bookmarks; };

static_assert(sizeof(PdfRectInt) == 16 && offsetof(PdfRectInt, top) == 4 && offsetof(PdfRectInt, bottom) == 12);
static_assert(sizeof(PdfMatrixInt) == 24 && offsetof(PdfMatrixInt, e) == 16 && offsetof(PdfMatrixInt, f) == 20);
static_assert(sizeof(PdfPointInt) == 8 && offsetof(PdfPointInt, y) == 4);
static_assert(sizeof(PdfQuadInt) == 32 && offsetof(PdfQuadInt, tr) == 8 && offsetof(PdfQuadInt, bl) == 16
              && offsetof(PdfQuadInt, br) == 24);
static_assert(sizeof(PdfDevPointInt) == 8 && sizeof(PdfDevRectInt) == 16 && offsetof(PdfDevRectInt, bottom) == 12);
static_assert(sizeof(PdfDevQuadInt) == 32 && offsetof(PdfDevQuadInt, bl) == 16);
static_assert(sizeof(PsImageInfoInt) == 12 && offsetof(PsImageInfoInt, page_count) == 8);
static_assert(sizeof(PdfWhitespaceParamsInt) == 8 && sizeof(PdfMediaQueryParamsInt) == 8);
static_assert(sizeof(PdfAccessibleParamsInt) == 16);

class PdfRect
{
public:
    float left = 0, top = 0, right = 0, bottom = 0;
    PdfRect() = default;
    PdfRect(float _left, float _top, float _right, float _bottom) : left(_left), top(_top), right(_right), bottom(_bottom) {}
    PdfRectInt GetIntStruct() const { return {left, top, right, bottom}; }
    void SetIntStruct(const PdfRectInt& inStruct)
    {
        left = inStruct.left;
        top = inStruct.top;
        right = inStruct.right;
        bottom = inStruct.bottom;
    }
};

class PdfMatrix
{
public:
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    PdfMatrix() = default;
    PdfMatrix(float _a, float _b, float _c, float _d, float _e, float _f) : a(_a), b(_b), c(_c), d(_d), e(_e), f(_f) {}
    PdfMatrixInt GetIntStruct() const { return {a, b, c, d, e, f}; }
    void SetIntStruct(const PdfMatrixInt& inStruct)
    {
        a = inStruct.a;
        b = inStruct.b;
        c = inStruct.c;
        d = inStruct.d;
        e = inStruct.e;
        f = inStruct.f;
    }
};

class PdfPoint
{
public:
    float x = 0, y = 0;
    PdfPoint() = default;
    PdfPoint(float _x, float _y) : x(_x), y(_y) {}
    PdfPointInt GetIntStruct() const { return {x, y}; }
    void SetIntStruct(const PdfPointInt& inStruct)
    {
        x = inStruct.x;
        y = inStruct.y;
    }
};

class PdfDevPoint
{
public:
    int32_t x = 0, y = 0;
    PdfDevPoint() = default;
    PdfDevPoint(int32_t _x, int32_t _y) : x(_x), y(_y) {}
    PdfDevPointInt GetIntStruct() const { return {x, y}; }
    void SetIntStruct(const PdfDevPointInt& inStruct);
};

class PdfDevRect
{
public:
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    PdfDevRect() = default;
    PdfDevRect(int32_t _left, int32_t _top, int32_t _right, int32_t _bottom)
        : left(_left), top(_top), right(_right), bottom(_bottom) {}
    PdfDevRectInt GetIntStruct() const { return {left, top, right, bottom}; }
    void SetIntStruct(const PdfDevRectInt& inStruct);
};

// The quadrilaterals hold their corners as point records of their own,
// which a caller may share: the four-point constructor keeps the given
// records, SetIntStruct gives every corner a new one.
class PdfQuad
{
public:
    std::shared_ptr<PdfPoint> tl, tr, bl, br;
    PdfQuad();
    PdfQuad(std::shared_ptr<PdfPoint> _tl, std::shared_ptr<PdfPoint> _tr, std::shared_ptr<PdfPoint> _bl,
            std::shared_ptr<PdfPoint> _br);
    // Raises ArgumentNullException for a missing corner.
    PdfQuadInt GetIntStruct() const;
    void SetIntStruct(const PdfQuadInt& inStruct);
};

class PdfDevQuad
{
public:
    std::shared_ptr<PdfDevPoint> tl, tr, bl, br;
    PdfDevQuad();
    PdfDevQuad(std::shared_ptr<PdfDevPoint> _tl, std::shared_ptr<PdfDevPoint> _tr, std::shared_ptr<PdfDevPoint> _bl,
               std::shared_ptr<PdfDevPoint> _br);
    PdfDevQuadInt GetIntStruct() const;
    void SetIntStruct(const PdfDevQuadInt& inStruct);
};

class PsImageInfo
{
public:
    int32_t width = 0, height = 0, page_count = 1;
    PsImageInfo() = default;
    PsImageInfo(int32_t _width, int32_t _height, int32_t _page_count) : width(_width), height(_height), page_count(_page_count) {}
    PsImageInfoInt GetIntStruct() const { return {width, height, page_count}; }
    void SetIntStruct(const PsImageInfoInt& inStruct);
};

class PdfWhitespaceParams
{
public:
    float width = 0, height = 0;
    PdfWhitespaceParams() = default;
    PdfWhitespaceParams(float _width, float _height) : width(_width), height(_height) {}
    PdfWhitespaceParamsInt GetIntStruct() const { return {width, height}; }
    void SetIntStruct(const PdfWhitespaceParamsInt& inStruct);
};

class PdfMediaQueryParams
{
public:
    int32_t type = 0;  // kCSSMediaTypeAll
    int32_t min_width = 1200;
    PdfMediaQueryParams() = default;
    PdfMediaQueryParams(int32_t _type, int32_t _min_width) : type(_type), min_width(_min_width) {}
    PdfMediaQueryParamsInt GetIntStruct() const { return {type, min_width}; }
    void SetIntStruct(const PdfMediaQueryParamsInt& inStruct);
};

class PdfAccessibleParams
{
public:
    int32_t accept_tags = 0, embed_fonts = 0, subset_fonts = 0, create_bookmarks = 0;
    PdfAccessibleParams() = default;
    PdfAccessibleParams(int32_t _accept_tags, int32_t _embed_fonts, int32_t _subset_fonts, int32_t _create_bookmarks)
        : accept_tags(_accept_tags), embed_fonts(_embed_fonts), subset_fonts(_subset_fonts), create_bookmarks(_create_bookmarks) {}
    PdfAccessibleParamsInt GetIntStruct() const { return {accept_tags, embed_fonts, subset_fonts, create_bookmarks}; }
    void SetIntStruct(const PdfAccessibleParamsInt& inStruct);
};

} // namespace Kestrova::Sdk
