/*
 * Picks the font family for the canvas text box: the requested one if the font service finds it,
 * otherwise the text styles' default. The box's style comes from UIContainer's shared styles.
 */
#include "Kv.App/TextBoxUIContainer.h"

#include "Kv.App/UIContainer.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/TextStyle.h"

namespace Kestrova {

TextBoxUIContainer::TextBoxUIContainer(std::shared_ptr<Services::IFontService> fontService)
    : _fontService(std::move(fontService))
{
    Shared::Diagnostics::Guard::IsNotNull(_fontService, "fontService");
}

const KvStyle& TextBoxUIContainer::TextEditTextBoxStyle() const { return UIContainer::Styles().TextEditTextBoxStyle(); }

QString TextBoxUIContainer::DefaultFontFamily() const { return Shared::Document::TextStyle::DefaultFontFamily(); }

QString TextBoxUIContainer::GetUsableFontFamily(const QString& fontFamily) const
{
    // An empty name goes straight to the default without a lookup.
    if (fontFamily.isEmpty())
        return DefaultFontFamily();
    return _fontService->GetFontByName(fontFamily) ? fontFamily : DefaultFontFamily();
}

} // namespace Kestrova
