#include "Kestrova.PDF.SDK.UWP/PsRegex.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

void PsRegex::Destroy()
{
    PsRegexDestroy(Regex());
    ClearHandle();
}

bool PsRegex::SetPattern(const QString& _pattern) const { return PsRegexSetPattern(Regex(), Conversions::Wide(_pattern)); }

bool PsRegex::Search(const QString& _text, int32_t _position) const
{
    return PsRegexSearch(Regex(), Conversions::Wide(_text), _position);
}

QString PsRegex::GetText() const
{
    auto* regex = Regex();
    return Conversions::ReadText([&](char16_t* b, int n) { return PsRegexGetText(regex, b, n); });
}

int32_t PsRegex::GetPosition() const { return PsRegexGetPosition(Regex()); }
int32_t PsRegex::GetLength() const { return PsRegexGetLength(Regex()); }
int32_t PsRegex::GetNumMatches() const { return PsRegexGetNumMatches(Regex()); }

QString PsRegex::GetMatchText(int32_t _index) const
{
    auto* regex = Regex();
    return Conversions::ReadText([&](char16_t* b, int n) { return PsRegexGetMatchText(regex, _index, b, n); });
}

} // namespace Kestrova::Sdk
