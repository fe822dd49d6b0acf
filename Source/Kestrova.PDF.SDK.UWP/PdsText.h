#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfTextState.h"
#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"

#include <QString>

namespace Kestrova::Sdk {

class PdsText : public PdsPageObject
{
public:
    using PdsPageObject::PdsPageObject;

    QString GetText() const;
    void SetText(const QString& _buffer) const;
    // Fields the engine leaves unwritten keep the record's defaults; the
    // font and colours read back are borrowed.
    PdfTextState GetTextState() const;
    void SetTextState(const PdfTextState& _text_state) const;
    std::optional<PdfMatrix> GetTextMatrix() const;
    int32_t GetNumChars() const;
    int32_t GetCharCode(int32_t _index) const;
    QString GetCharText(int32_t _index) const;
    std::optional<PdfRect> GetCharBBox(int32_t _index) const;
    std::optional<PdfQuad> GetCharQuad(int32_t _index) const;
    float GetCharAdvanceWidth(int32_t _index) const;
    // The characters after _index as a new text object after this one.
    std::optional<PdsText> SplitAtChar(int32_t _index) const;
    int32_t GetCharStateFlags(int32_t _index) const;
    bool SetCharStateFlags(int32_t _index, int32_t _flags) const;

private:
    ::PdsText* Text() const { return static_cast<::PdsText*>(static_cast<void*>(Object())); }
};

} // namespace Kestrova::Sdk
