#include "Kestrova.PDF.SDK.UWP/PdsTextLine.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

QString PdsTextLine::GetText() const
{
    auto* line = Line();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdsTextLineGetText(line, b, n); });
}

bool PdsTextLine::HasTextState() const { return PdsTextLineHasTextState(Line()); }

PdfTextState PdsTextLine::GetTextState() const
{
    auto* line = Line();
    PdfTextState state;
    PdfTextStateInt raw = state.GetIntStruct();
    PdsTextLineGetTextState(line, &raw);
    state.SetIntStruct(raw, LifetimeToken());
    return state;
}

int32_t PdsTextLine::GetNumWords() const { return PdsTextLineGetNumWords(Line()); }

std::optional<PdsWord> PdsTextLine::GetWord(int32_t _index) const
{
    return WrapAs<PdsWord>(PdsTextLineGetWord(Line(), _index), LifetimeToken());
}

int32_t PdsTextLine::GetTextLineFlags() const { return PdsTextLineGetTextLineFlags(Line()); }

} // namespace Kestrova::Sdk
