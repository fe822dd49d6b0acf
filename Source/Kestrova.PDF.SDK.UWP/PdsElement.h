#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

namespace Kestrova::Sdk {

// A piece of extracted text (a word or a line). Borrowed: it lives as long
// as the list it came from.
class PdsElement : public PdfSDKBase
{
public:
    PdsElement() = default;
    explicit PdsElement(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdsElement(const PdsElement&) = default;
    PdsElement& operator=(const PdsElement&) = default;

    PdfRect GetBBox() const;
    // Corners in the reading order of the page as displayed.
    PdfQuad GetQuad() const;

protected:
    ::PdsElement* Element() const { return Checked<::PdsElement>(); }
};

} // namespace Kestrova::Sdk
