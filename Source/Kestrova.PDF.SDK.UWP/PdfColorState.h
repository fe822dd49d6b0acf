#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfColor.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Kestrova::Sdk {

using PdfColorStateInt = ::PdfColorState;

static_assert(sizeof(void*) != 8
              || (sizeof(PdfColorStateInt) == 32 && offsetof(PdfColorStateInt, fill_color) == 8
                  && offsetof(PdfColorStateInt, stroke_color) == 16 && offsetof(PdfColorStateInt, fill_opacity) == 24
                  && offsetof(PdfColorStateInt, stroke_opacity) == 28));

// A colour field of a state record. A colour the caller sets is held, not
// copied (a std::shared_ptr); a colour read back from a page object is a
// borrowed wrapper kept inside the record, so reading a state puts no
// wrapper on the heap. Either is reached as through a pointer; copying the
// record copies a borrowed wrapper (disposing one copy leaves the others).
class PdfColorRef
{
public:
    PdfColorRef() noexcept = default;
    PdfColorRef(std::nullptr_t) noexcept {}
    PdfColorRef(std::shared_ptr<PdfColor> held) noexcept : _held(std::move(held)) {}
    // A borrowed wrapper of handle; none for 0.
    PdfColorRef(::PdfColor* handle, const Lifetime& life) noexcept
        : _borrowed(handle, life, false), _inPlace(handle != nullptr)
    {
    }
    PdfColorRef(const PdfColorRef& other)
        : _held(other._held), _borrowed(other.BorrowedCopy()), _inPlace(other._inPlace)
    {
    }
    PdfColorRef(PdfColorRef&& other) noexcept
        : _held(std::move(other._held)), _borrowed(std::move(other._borrowed)),
          _inPlace(std::exchange(other._inPlace, false))
    {
    }
    PdfColorRef& operator=(const PdfColorRef& other)
    {
        if (this != &other)
            *this = PdfColorRef(other);
        return *this;
    }
    PdfColorRef& operator=(PdfColorRef&& other) noexcept
    {
        if (this != &other) {
            _held = std::move(other._held);
            _borrowed = std::move(other._borrowed);
            _inPlace = std::exchange(other._inPlace, false);
        }
        return *this;
    }
    ~PdfColorRef() = default;

    PdfColor* get() const noexcept { return _inPlace ? &_borrowed : _held.get(); }
    PdfColor* operator->() const noexcept { return get(); }
    PdfColor& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    void reset() noexcept { *this = PdfColorRef(); }
    // The colour as a shared wrapper: the one held, or a new borrowed
    // wrapper of the same engine colour that outlives the record.
    operator std::shared_ptr<PdfColor>() const;

    friend bool operator==(const PdfColorRef& ref, std::nullptr_t) noexcept { return !ref; }

private:
    PdfColor BorrowedCopy() const
    {
        return _inPlace ? PdfColor(_borrowed._obj(), _borrowed.LifetimeToken(), false) : PdfColor();
    }

    std::shared_ptr<PdfColor> _held;
    // Mutable as the object behind a const std::shared_ptr is.
    mutable PdfColor _borrowed;
    bool _inPlace = false;
};

// The fill and stroke half of a page object's graphic state. The colours
// are held, not copied; those SetIntStruct wraps are the page object's own
// and borrowed.
class PdfColorState
{
public:
    PdfFillType fill_type = 0, stroke_type = 0;
    PdfColorRef fill_color, stroke_color;
    int32_t fill_opacity = 255, stroke_opacity = 255;

    PdfColorState() = default;
    PdfColorState(PdfFillType _fill_type, PdfFillType _stroke_type, std::shared_ptr<PdfColor> _fill_color,
                  std::shared_ptr<PdfColor> _stroke_color, int32_t _fill_opacity, int32_t _stroke_opacity)
        : fill_type(_fill_type), stroke_type(_stroke_type), fill_color(std::move(_fill_color)),
          stroke_color(std::move(_stroke_color)), fill_opacity(_fill_opacity), stroke_opacity(_stroke_opacity)
    {
    }

    // The state the engine filled in; its colours borrowed under life.
    PdfColorState(const PdfColorStateInt& inStruct, const Lifetime& life) noexcept
        : fill_type(inStruct.fill_type), stroke_type(inStruct.stroke_type), fill_color(inStruct.fill_color, life),
          stroke_color(inStruct.stroke_color, life), fill_opacity(inStruct.fill_opacity),
          stroke_opacity(inStruct.stroke_opacity)
    {
    }

    // A colour given is checked like any wrapper argument.
    PdfColorStateInt GetIntStruct() const;
    // life is the token of the page object the state was read from.
    void SetIntStruct(const PdfColorStateInt& inStruct, const Lifetime& life = {});
};

} // namespace Kestrova::Sdk
