#pragma once

#include "Kestrova.PDF.SDK.UWP/PsStream.h"

namespace Kestrova::Sdk {

// Exported or loaded form data (FDF or XFDF), the caller's until Destroy.
class PdfFormData : public FlaggedOwningBase
{
public:
    PdfFormData() = default;
    explicit PdfFormData(void* obj, Lifetime life = {}, bool owning = false)
        : FlaggedOwningBase(obj, std::move(life), owning)
    {
    }
    ~PdfFormData() override { DisposeQuietly(); }
    PdfFormData(PdfFormData&&) noexcept = default;
    PdfFormData& operator=(PdfFormData&&) noexcept = default;

    void Destroy() override;
    PdfFormDataFormat GetFormat() const;
    bool SaveToStream(const PsStream* _stream) const;

private:
    ::PdfFormData* Data() const { return Checked<::PdfFormData>(); }
};

// Form data in the XML form: nothing of its own.
class PdfXmlFormData : public PdfFormData
{
public:
    using PdfFormData::PdfFormData;
};

} // namespace Kestrova::Sdk
