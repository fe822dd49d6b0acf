#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

namespace Kestrova::Sdk {

// A counted alternate presentation: the wrapper AcquireAlternate made
// holds one reference and gives it back with Release (or its destructor).
class PdfAlternate : public FlaggedOwningBase
{
public:
    PdfAlternate() = default;
    explicit PdfAlternate(void* obj, Lifetime life = {}, bool owning = false)
        : FlaggedOwningBase(obj, std::move(life), owning)
    {
    }
    ~PdfAlternate() override { DisposeQuietly(); }
    PdfAlternate(PdfAlternate&&) noexcept = default;
    PdfAlternate& operator=(PdfAlternate&&) noexcept = default;

    // The references left; 0 from a wrapper that holds none.
    int32_t Release() override;
    PdfAlternateType GetSubtype() const;
    QString GetName() const;
    QString GetDescription() const;
    QString GetFileName() const;
    bool SaveContent(const QString& _path) const;

protected:
    ::PdfAlternate* Alternate() const { return Checked<::PdfAlternate>(); }
};

} // namespace Kestrova::Sdk
