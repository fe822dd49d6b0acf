#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

#include <memory>

namespace Kestrova::Sdk {

class PdfColor;

// A colour space of a document or colour. Borrowed: the engine keeps it
// while the document or a colour uses it.
class PdfColorSpace : public PdfSDKBase
{
public:
    PdfColorSpace() = default;
    explicit PdfColorSpace(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdfColorSpace(const PdfColorSpace&) = default;
    PdfColorSpace& operator=(const PdfColorSpace&) = default;

    QString GetName() const;
    PdfColorSpaceFamily GetFamilyType() const;
    int32_t GetNumComps() const;
    // A new colour owned by the caller (freed by Destroy or the destructor);
    // null on failure.
    std::shared_ptr<PdfColor> CreateColor() const;

private:
    ::PdfColorSpace* Space() const { return Checked<::PdfColorSpace>(); }
};

} // namespace Kestrova::Sdk
