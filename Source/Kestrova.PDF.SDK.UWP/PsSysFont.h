#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

namespace Kestrova::Sdk {

// A system font found by FindSysFont: owned by the caller (move-only),
// destroyed by Destroy or the destructor. Its token is the engine root's,
// so a font the root already freed is only forgotten.
class PsSysFont : public OwningBase
{
public:
    PsSysFont() = default;
    explicit PsSysFont(void* obj, Lifetime life = {}) : OwningBase(obj, std::move(life)) {}
    PsSysFont(PsSysFont&&) noexcept = default;
    PsSysFont& operator=(PsSysFont&&) noexcept = default;
    ~PsSysFont() override { DisposeQuietly(); }

    void Destroy() override;
};

} // namespace Kestrova::Sdk
