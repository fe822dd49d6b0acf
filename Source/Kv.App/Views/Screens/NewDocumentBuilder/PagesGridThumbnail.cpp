#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridThumbnail.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder {

QVariant PagesGridThumbnail::ImageHandlerValue() const
{
    return ImageHandler() ? QVariant::fromValue(ImageHandler()) : QVariant();
}

void PagesGridThumbnail::SetImageHandlerValue(const QVariant& value)
{
    const bool isHandler = value.metaType() == QMetaType::fromType<CreateImageHandler>();
    if (!isHandler && !ImageHandler())
        return;
    SetImageHandler(isHandler ? value.value<CreateImageHandler>() : CreateImageHandler());
    Q_EMIT imageHandlerChanged();
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
