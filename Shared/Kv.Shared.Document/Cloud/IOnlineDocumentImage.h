#pragma once

#include <QString>

namespace Kestrova::Shared::Document::Cloud {

// An image of a cloud document's appearance.
class IOnlineDocumentImage
{
public:
    virtual ~IOnlineDocumentImage() = default;

    // The cloud resource id of the image.
    virtual QString Id() const = 0;
};

} // namespace Kestrova::Shared::Document::Cloud
