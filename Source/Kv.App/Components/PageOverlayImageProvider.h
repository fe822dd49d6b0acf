#pragma once

#include <QQuickImageProvider>

#include <memory>
#include <mutex>

namespace Kestrova::Services {
class PageRuledLinePatternCache;
}

namespace Kestrova::Components {

// Pictures of the page backgrounds for "image://pageoverlay/<value>", a
// letter-sized white page with the background's pattern drawn over it at
// the requested size (thumbnail size when none is asked for). Values that
// are not a background give a plain page. "<value>/<AARRGGBB>" draws on
// that page colour, "<value>/<AARRGGBB>/<width>x<height>" on a page of
// that size in points, as a new page of them gets it.
class PageOverlayImageProvider final : public QQuickImageProvider
{
public:
    static constexpr const char* ProviderId = "pageoverlay";
    static constexpr int ThumbnailWidth = 68;
    static constexpr int ThumbnailHeight = 88;
    // Larger requests are drawn at this size at most.
    static constexpr int MaximumSide = 1024;

    PageOverlayImageProvider();
    ~PageOverlayImageProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    static QImage Draw(Services::PageRuledLinePatternCache& cache, int overlayMode, QSize size);
    static QImage Draw(Services::PageRuledLinePatternCache& cache, int overlayMode, QSize size, QColor paper,
                       QSizeF pagePoints);

private:
    // Images may be asked for from the scene graph's loader thread.
    std::mutex _mutex;
    std::unique_ptr<Services::PageRuledLinePatternCache> _cache;
};

} // namespace Kestrova::Components
