#include "Kestrova.PDF.SDK.UWP/PdfFont.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"
#include "Kestrova.PDF.SDK.UWP/PsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

QString PdfFont::GetFontName() const
{
    auto* font = Font();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfFontGetFontName(font, b, n); });
}

QString PdfFont::GetFaceName() const
{
    auto* font = Font();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfFontGetFaceName(font, b, n); });
}

PdfFontState PdfFont::GetFontState() const
{
    auto* font = Font();
    PdfFontState state;
    PdfFontStateInt raw = state.GetIntStruct();
    PdfFontGetFontState(font, &raw);
    state.SetIntStruct(raw);
    return state;
}

QString PdfFont::GetSystemFontName() const
{
    auto* font = Font();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfFontGetSystemFontName(font, b, n); });
}

PdfFontCharset PdfFont::GetSystemFontCharset() const { return PdfFontGetSystemFontCharset(Font()); }

bool PdfFont::GetSystemFontBold() const { return PdfFontGetSystemFontBold(Font()); }

bool PdfFont::GetSystemFontItalic() const { return PdfFontGetSystemFontItalic(Font()); }

bool PdfFont::SaveToStream(const PsStream* _stream, PdfFontFormat _format) const
{
    auto* font = Font();
    return PdfFontSaveToStream(font, HandleOf<::PsStream>(_stream), _format);
}

bool PdfFont::GetEmbedded() const { return PdfFontGetEmbedded(Font()); }

QString PdfFont::GetUnicodeFromCharcode(int32_t _charcode) const
{
    auto* font = Font();
    return Conversions::ReadText(
        [&](char16_t* b, int n) { return PdfFontGetUnicodeFromCharcode(font, _charcode, b, n); });
}

bool PdfFont::SetUnicodeForCharcode(int32_t _charcode, const QString& _buffer) const
{
    auto* font = Font();
    return PdfFontSetUnicodeForCharcode(font, _charcode, Conversions::Wide(_buffer));
}

std::optional<PdsDictionary> PdfFont::GetObject() const
{
    return WrapAs<PdsDictionary>(PdfFontGetObject(Font()), LifetimeToken());
}

} // namespace Kestrova::Sdk
