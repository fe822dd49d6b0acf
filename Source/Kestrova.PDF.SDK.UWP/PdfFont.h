#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfFontCodepage.h"
#include "Kestrova.PDF.SDK.UWP/PdfFontState.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <QString>

#include <optional>

namespace Kestrova::Sdk {

class PdsDictionary;
class PsStream;

// A font of a document, owned by the document: borrowed, so no scope exit
// frees it.
class PdfFont : public PdfSDKBase
{
public:
    PdfFont() = default;
    explicit PdfFont(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdfFont(const PdfFont&) = default;
    PdfFont& operator=(const PdfFont&) = default;

    QString GetFontName() const;
    QString GetFaceName() const;
    PdfFontState GetFontState() const;
    // Empty, unknown charset and false when no system font stands in.
    QString GetSystemFontName() const;
    PdfFontCharset GetSystemFontCharset() const;
    bool GetSystemFontBold() const;
    bool GetSystemFontItalic() const;
    bool SaveToStream(const PsStream* _stream, PdfFontFormat _format) const;
    bool GetEmbedded() const;
    // Empty when the font maps the code to nothing.
    QString GetUnicodeFromCharcode(int32_t _charcode) const;
    bool SetUnicodeForCharcode(int32_t _charcode, const QString& _buffer) const;
    std::optional<PdsDictionary> GetObject() const;

private:
    ::PdfFont* Font() const { return Checked<::PdfFont>(); }
};

} // namespace Kestrova::Sdk
