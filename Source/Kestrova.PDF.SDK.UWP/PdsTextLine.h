#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsWord.h"

namespace Kestrova::Sdk {

// An extracted line of words.
class PdsTextLine : public PdsElement
{
public:
    using PdsElement::PdsElement;

    // The non-empty words, one blank between them.
    QString GetText() const;
    bool HasTextState() const;
    // The state of the line's first word, borrowed as a word's is.
    PdfTextState GetTextState() const;
    int32_t GetNumWords() const;
    std::optional<PdsWord> GetWord(int32_t _index) const;
    int32_t GetTextLineFlags() const;

private:
    ::PdsTextLine* Line() const { return Checked<::PdsTextLine>(); }
};

} // namespace Kestrova::Sdk
