#pragma once

#include "Kestrova.PDF.SDK.UWP/DelegateExtensions.h"
#include "Kestrova.PDF.SDK.UWP/PsStream.h"

#include <QString>

#include <any>

namespace Kestrova::Sdk {

// A conversion of chosen pages into another format, the caller's until
// Destroy (or the close of its document).
class PdfConversion : public FlaggedOwningBase
{
public:
    PdfConversion() = default;
    explicit PdfConversion(void* obj, Lifetime life = {}, bool owning = false)
        : FlaggedOwningBase(obj, std::move(life), owning)
    {
    }
    ~PdfConversion() override { DisposeQuietly(); }
    PdfConversion(PdfConversion&&) noexcept = default;
    PdfConversion& operator=(PdfConversion&&) noexcept = default;

    void Destroy() override;
    bool AddPage(int32_t _index, PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    bool Save(const QString& _path, PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;
    bool SaveToStream(const PsStream* _stream, PdfCancelDelegate _cancel_proc = {}, std::any _cancel_data = {}) const;

protected:
    ::PdfConversion* Conversion() const { return Checked<::PdfConversion>(); }
};

} // namespace Kestrova::Sdk
