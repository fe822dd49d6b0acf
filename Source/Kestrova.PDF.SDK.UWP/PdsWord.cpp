#include "Kestrova.PDF.SDK.UWP/PdsWord.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

QString PdsWord::GetText() const
{
    auto* word = Word();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdsWordGetText(word, b, n); });
}

int32_t PdsWord::GetNumChars() const { return PdsWordGetNumChars(Word()); }

int32_t PdsWord::GetCharCode(int32_t _index) const { return PdsWordGetCharCode(Word(), _index); }

QString PdsWord::GetCharText(int32_t _index) const
{
    auto* word = Word();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdsWordGetCharText(word, _index, b, n); });
}

PdfTextState PdsWord::GetCharTextState(int32_t _index) const
{
    auto* word = Word();
    PdfTextState state;
    PdfTextStateInt raw = state.GetIntStruct();
    PdsWordGetCharTextState(word, _index, &raw);
    state.SetIntStruct(raw, LifetimeToken());
    return state;
}

PdfRect PdsWord::GetCharBBox(int32_t _index) const
{
    PdfRectInt raw{};
    PdsWordGetCharBBox(Word(), _index, &raw);
    PdfRect result;
    result.SetIntStruct(raw);
    return result;
}

int32_t PdsWord::GetNumTextRuns() const { return PdsWordGetNumTextRuns(Word()); }

std::optional<PdsTextRun> PdsWord::GetTextRun(int32_t _index) const
{
    return WrapAs<PdsTextRun>(PdsWordGetTextRun(Word(), _index), LifetimeToken());
}

} // namespace Kestrova::Sdk
