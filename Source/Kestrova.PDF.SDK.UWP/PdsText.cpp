#include "Kestrova.PDF.SDK.UWP/PdsText.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

QString PdsText::GetText() const
{
    auto* text = Text();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdsTextGetText(text, b, n); });
}

void PdsText::SetText(const QString& _buffer) const
{
    auto* text = Text();
    PdsTextSetText(text, Conversions::Wide(_buffer));
}

PdfTextState PdsText::GetTextState() const
{
    auto* text = Text();
    PdfTextState state;
    PdfTextStateInt raw = state.GetIntStruct();
    PdsTextGetTextState(text, &raw);
    state.SetIntStruct(raw, LifetimeToken());
    return state;
}

void PdsText::SetTextState(const PdfTextState& _text_state) const
{
    auto* text = Text();
    const auto raw = _text_state.GetIntStruct();
    PdsTextSetTextState(text, &raw);
}

std::optional<PdfMatrix> PdsText::GetTextMatrix() const
{
    PdfMatrixInt raw{};
    if (!PdsTextGetTextMatrix(Text(), &raw))
        return std::nullopt;
    PdfMatrix result;
    result.SetIntStruct(raw);
    return result;
}

int32_t PdsText::GetNumChars() const { return PdsTextGetNumChars(Text()); }

int32_t PdsText::GetCharCode(int32_t _index) const { return PdsTextGetCharCode(Text(), _index); }

QString PdsText::GetCharText(int32_t _index) const
{
    auto* text = Text();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdsTextGetCharText(text, _index, b, n); });
}

std::optional<PdfRect> PdsText::GetCharBBox(int32_t _index) const
{
    PdfRectInt raw{};
    if (!PdsTextGetCharBBox(Text(), _index, &raw))
        return std::nullopt;
    PdfRect result;
    result.SetIntStruct(raw);
    return result;
}

std::optional<PdfQuad> PdsText::GetCharQuad(int32_t _index) const
{
    PdfQuadInt raw{};
    if (!PdsTextGetCharQuad(Text(), _index, &raw))
        return std::nullopt;
    PdfQuad result;
    result.SetIntStruct(raw);
    return result;
}

float PdsText::GetCharAdvanceWidth(int32_t _index) const { return PdsTextGetCharAdvanceWidth(Text(), _index); }

std::optional<PdsText> PdsText::SplitAtChar(int32_t _index) const
{
    return WrapAs<PdsText>(PdsTextSplitAtChar(Text(), _index), LifetimeToken());
}

int32_t PdsText::GetCharStateFlags(int32_t _index) const { return PdsTextGetCharStateFlags(Text(), _index); }

bool PdsText::SetCharStateFlags(int32_t _index, int32_t _flags) const
{
    return PdsTextSetCharStateFlags(Text(), _index, _flags);
}

} // namespace Kestrova::Sdk
