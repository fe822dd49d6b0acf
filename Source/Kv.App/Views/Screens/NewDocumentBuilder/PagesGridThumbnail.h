#pragma once

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"

#include <QVariant>

#include <chrono>
#include <cstdint>

namespace Kestrova::Views::Screens::NewDocumentBuilder {

// A tile's thumbnail: the asynchronous image with its handler settable from
// the markup, where the tile's view model hands it over as a value. A tile
// that shows nothing yet takes a new handler only once it has kept it for
// HandOverDelay, so the rows a fast scroll passes start no fetches; a
// cleared handler goes at once, with its fetch.
class PagesGridThumbnail : public Controls::ImageAsync
{
    Q_OBJECT
    Q_PROPERTY(QVariant imageHandler READ ImageHandlerValue WRITE SetImageHandlerValue NOTIFY imageHandlerChanged)

public:
    static constexpr std::chrono::milliseconds HandOverDelay{150};

    using ImageAsync::ImageAsync;

    // The handler given, handed over or not yet.
    QVariant ImageHandlerValue() const;
    // Anything but a handler clears it.
    void SetImageHandlerValue(const QVariant& value);

Q_SIGNALS:
    void imageHandlerChanged();

private:
    void HandOver();

    CreateImageHandler _pending;
    std::uint64_t _handOverGeneration = 0;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
