#pragma once

#include <QPointer>
#include <QQuickItem>

#include <cstdint>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// A page as screen readers and other assistive tools see it: an image
// named "Page N" over the page's place in the viewport. The page itself is
// placed and zoomed by transforms, which the accessibility tree's extents
// do not follow, so this item, unscaled, takes the page's place as it is
// on the screen, again at each frame the window draws: a zoom, a scroll or
// a window's new size moves the page without telling it. It draws nothing
// and takes no input.
class DocumentViewerPageAccessible final : public QQuickItem
{
public:
    explicit DocumentViewerPageAccessible(std::uint32_t pageNumber);

    // Follows target (the page's visible part) inside host (the viewport);
    // with either missing, or target out of the window, it hides.
    void Cover(QQuickItem* target, QQuickItem* host);

    // Takes the page's place as it is now.
    void Place();

private:
    void FollowFrames();

    QPointer<QQuickItem> _target;
    QMetaObject::Connection _targetParent;
    QMetaObject::Connection _frames;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
