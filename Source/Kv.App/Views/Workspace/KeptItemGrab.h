#pragma once

#include <QImage>
#include <QSize>

class QQuickItem;

namespace Kestrova::Views::Workspace {

// Renders an item's subtree at `targetSize` device pixels, as grabToImage
// does, through one scene-graph layer kept per window: the layer's image is
// painted again in place by the next grab once nobody holds it (a held image
// keeps its pixels), so a window-sized grab does not pay for freshly mapped
// memory every time. Runs only where the window renders on this thread with
// the software scene graph, within the frame it renders now; anywhere else
// (another backend, a render thread, a window that does not render) it
// returns a null image and the caller grabs the usual way. GUI thread only.
QImage GrabItemIntoKeptLayer(QQuickItem* item, QSize targetSize);

} // namespace Kestrova::Views::Workspace
