/*
 * Builds the entries of the template lists and exposes them to QML. A standard entry gets its
 * pictures as image provider URLs made from the pattern's number, so no image is loaded here; the
 * bindings then give the view that same number, the pictures and the names.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"

#include "Kv.App/Components/PageOverlayImageProvider.h"
#include "Kv.App/Converters/EnumLocalizeConverter.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

OverlayHolder::OverlayHolder(QString templateId, PageOverlayMode overlayMode)
    : _templateId(std::move(templateId)), _overlayMode(overlayMode)
{
}

QUrl OverlayHolder::PatternPicture(PageOverlayMode overlayMode)
{
    return QUrl(QStringLiteral("image://%1/%2")
                    .arg(QString::fromLatin1(Components::PageOverlayImageProvider::ProviderId))
                    .arg(static_cast<int>(overlayMode)));
}

std::shared_ptr<OverlayHolder> OverlayHolder::Standard(PageOverlayMode overlayMode)
{
    // The empty id is what makes IsCustomTemplate false. The pictures are set before the holder is
    // handed out, because their setters raise no notification.
    auto holder = std::make_shared<OverlayHolder>(QString(), overlayMode);
    const QUrl picture = PatternPicture(overlayMode);
    // One picture for the three sizes: a view asks for it at the size it shows.
    holder->SetPreviewImage(picture);
    holder->SetListImage(picture);
    holder->SetComboImage(picture);
    return holder;
}

QString OverlayHolder::OverlayName() const
{
    // Looks at the mode alone, so a custom template also gets its mode's name here;
    // IsCustomTemplate tells a view when to show Title instead.
    return Converters::EnumLocalizeConverter::Convert(_overlayMode);
}

const Shared::Foundation::Qml::BindingTable<OverlayHolder>& OverlayHolder::Bindings()
{
    using H = OverlayHolder;
    // Built on the first call and shared by all holders, which is why each getter takes the holder
    // as its argument.
    static const auto table = Shared::Foundation::Qml::BindingTable<H>()
                                  .Property("TemplateId", &H::TemplateId)
                                  .Property("OverlayMode", [](const H& h) { return static_cast<int>(h.OverlayMode()); })
                                  .Property("IsCustomTemplate", &H::IsCustomTemplate)
                                  .Property("PreviewImage", &H::PreviewImage)
                                  .Property("ListImage", &H::ListImage)
                                  .Property("ComboImage", &H::ComboImage)
                                  .Property("Title", &H::Title)
                                  .Property("OverlayName", &H::OverlayName);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
