/*
 * Maps a font choice to a family name: the two handwriting choices go through
 * SignatureFonts::Family(), which may load a font file, while Arial and unlisted values get the
 * plain family directly.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureCreationEnums.h"

#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureFonts.h"

namespace Kestrova::Views::Parts::Dialogs {

QString SignatureFontFamilyExtension::ToFontFamily(SignatureFontFamilyType type)
{
    switch (type) {
    case SignatureFontFamilyType::Corinthia: return SignatureFonts::Family(SignatureFonts::Corinthia);
    case SignatureFontFamilyType::HerrVonMuellerhoff: return SignatureFonts::Family(SignatureFonts::HerrVonMuellerhoff);
    default: return QString::fromLatin1(SignatureFonts::Plain);
    }
}

} // namespace Kestrova::Views::Parts::Dialogs
