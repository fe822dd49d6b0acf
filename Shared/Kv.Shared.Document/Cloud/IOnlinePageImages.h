#pragma once

#include <QString>

class QImage;

namespace Kestrova::Shared::Document::Cloud {

// The decoded images that a cloud page's annotations show, for the viewer.
class IOnlinePageImages
{
public:
    virtual ~IOnlinePageImages() = default;

    // Null while the resource is not available yet.
    virtual QImage GetPageImage(const QString& id) const = 0;
};

} // namespace Kestrova::Shared::Document::Cloud
