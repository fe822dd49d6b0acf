#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfTextState.h"
#include "Kestrova.PDF.SDK.UWP/PdsElement.h"
#include "Kestrova.PDF.SDK.UWP/PdsTextRun.h"

#include <QString>

#include <optional>

namespace Kestrova::Sdk {

// An extracted word, without the blank after it.
class PdsWord : public PdsElement
{
public:
    using PdsElement::PdsElement;

    QString GetText() const;
    int32_t GetNumChars() const;
    // 0, the empty text or a zero box for an index outside the word.
    int32_t GetCharCode(int32_t _index) const;
    QString GetCharText(int32_t _index) const;
    // The state of the run holding the character; its font and colours are
    // the text object's own, borrowed.
    PdfTextState GetCharTextState(int32_t _index) const;
    PdfRect GetCharBBox(int32_t _index) const;
    int32_t GetNumTextRuns() const;
    std::optional<PdsTextRun> GetTextRun(int32_t _index) const;

private:
    ::PdsWord* Word() const { return Checked<::PdsWord>(); }
};

} // namespace Kestrova::Sdk
