#pragma once

#include "Kv.Shared.Canvas/Extensions/ShapeExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include <QQuickItem>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {

// What the viewer shows over its pages, read from the pages' overlays as a
// user would see it: page by page, in the order the marks were put there.
class ViewerOverlayItems
{
public:
    static std::vector<QQuickItem*> Find(const DocumentViewer& viewer, const std::function<bool(QQuickItem*)>& match)
    {
        std::vector<QQuickItem*> found;
        for (std::uint32_t number = 1; number <= viewer.PageCount(); ++number) {
            const auto page = viewer.GetPage(number);
            if (!page || !page->Overlay())
                continue;
            for (QQuickItem* child : page->Overlay()->childItems()) {
                if (match(child))
                    found.push_back(child);
            }
        }
        return found;
    }

    // The dashed outlines of what was cut.
    static std::vector<QQuickItem*> CutOutlines(const DocumentViewer& viewer)
    {
        return Find(viewer, [](QQuickItem* item) { return qobject_cast<Extensions::DashedRectangleItem*>(item); });
    }

    // The mark of the current search match; null without one.
    static QQuickItem* SearchHighlight(const DocumentViewer& viewer)
    {
        const auto found = Named(viewer, QStringLiteral("SearchHighlight"));
        return found.empty() ? nullptr : found.front();
    }

    static std::size_t LinkHighlightCount(const DocumentViewer& viewer, std::uint32_t pageNumber)
    {
        const auto page = viewer.GetPage(pageNumber);
        if (!page || !page->Overlay())
            return 0;
        std::size_t count = 0;
        for (QQuickItem* child : page->Overlay()->childItems())
            count += child->objectName() == QLatin1String("LinkHighlight") ? 1 : 0;
        return count;
    }

private:
    static std::vector<QQuickItem*> Named(const DocumentViewer& viewer, const QString& name)
    {
        return Find(viewer, [&name](QQuickItem* item) { return item->objectName() == name; });
    }
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
