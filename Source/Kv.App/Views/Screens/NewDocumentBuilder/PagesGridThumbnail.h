#pragma once

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"

#include <QVariant>

namespace Kestrova::Views::Screens::NewDocumentBuilder {

// A tile's thumbnail: the asynchronous image with its handler settable from
// the markup, where the tile's view model hands it over as a value.
class PagesGridThumbnail : public Controls::ImageAsync
{
    Q_OBJECT
    Q_PROPERTY(QVariant imageHandler READ ImageHandlerValue WRITE SetImageHandlerValue NOTIFY imageHandlerChanged)

public:
    using ImageAsync::ImageAsync;

    QVariant ImageHandlerValue() const;
    // Anything but a handler clears it, which also drops a running fetch.
    void SetImageHandlerValue(const QVariant& value);

Q_SIGNALS:
    void imageHandlerChanged();
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
