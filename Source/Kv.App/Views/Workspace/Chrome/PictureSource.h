#pragma once

#include <QImage>
#include <QString>
#include <QVariantList>

namespace Kestrova::Views::Workspace::Chrome {

// A picture as markup can show it without an image provider; none for none.
QString PictureSource(const QImage& picture);

// Each picture of a list as PictureSource gives it, in the list's order.
template <typename Pictures>
QVariantList PictureSources(const Pictures& pictures)
{
    QVariantList sources;
    for (const QImage& picture : pictures)
        sources.append(PictureSource(picture));
    return sources;
}

} // namespace Kestrova::Views::Workspace::Chrome
