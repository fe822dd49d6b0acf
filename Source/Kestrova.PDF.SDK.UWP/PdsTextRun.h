#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"

#include <optional>

namespace Kestrova::Sdk {

// The characters of a word that one text object holds. Borrowed, valid as
// long as its word.
class PdsTextRun : public PdfSDKBase
{
public:
    PdsTextRun() = default;
    explicit PdsTextRun(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdsTextRun(const PdsTextRun&) = default;
    PdsTextRun& operator=(const PdsTextRun&) = default;

    // Indices into the text object, the last one past the run; -1 on failure.
    int32_t GetFirstCharIndex() const;
    int32_t GetLastCharIndex() const;
    // The text object holding the run: a reference the caller never
    // acquired, borrowed like every page object.
    std::optional<PdsText> GetTextObject() const;
};

} // namespace Kestrova::Sdk
