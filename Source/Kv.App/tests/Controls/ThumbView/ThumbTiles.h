#pragma once

#include "Kv.App/Controls/ImageListItem.h"

#include <QList>
#include <QQuickItem>
#include <QRectF>

namespace Kestrova::Controls::Testing {

// The page grid's cells in the visual tree (its delegates have no QObject
// parent), each with its tile once made.
inline void CollectCells(QQuickItem* item, QList<QQuickItem*>& cells)
{
    if (item->objectName() == u"Cell") {
        cells.append(item);
        return;
    }
    for (auto* child : item->childItems())
        CollectCells(child, cells);
}

inline ImageListItem* TileIn(QQuickItem* item)
{
    if (auto* tile = qobject_cast<ImageListItem*>(item))
        return tile;
    for (auto* child : item->childItems())
        if (auto* tile = TileIn(child))
            return tile;
    return nullptr;
}

// Whether every cell at least partly inside the grid's viewport, widened by
// margin above and below, shows its page's picture (`fadedIn`: all the way,
// for a picture taken of the screen); `inView` counts them. A cell whose
// tile is not made yet shows nothing.
inline bool EveryTileDrawn(QQuickItem* grid, double margin = 0, int* inView = nullptr, bool fadedIn = false)
{
    QList<QQuickItem*> cells;
    CollectCells(grid, cells);
    const QRectF viewport(0, -margin, grid->width(), grid->height() + 2 * margin);
    int shown = 0;
    int drawn = 0;
    for (auto* cell : cells) {
        if (!cell->isVisible() || cell->width() <= 0 || cell->height() <= 0)
            continue;
        const QRectF box = cell->mapRectToItem(grid, QRectF(0, 0, cell->width(), cell->height()));
        if (!box.intersects(viewport))
            continue;
        ++shown;
        ImageListItem* tile = TileIn(cell);
        ImageAsync* picture = tile ? tile->Picture() : nullptr;
        if (!picture || picture->State() != u"LoadSuccessful" || picture->BitmapImageSource().isNull())
            continue;
        const QQuickItem* image = picture->GetTemplateChild<QQuickItem>(ImageAsync::PART_Image);
        if (!fadedIn || !image || image->opacity() > 0.99)
            ++drawn;
    }
    if (inView)
        *inView = shown;
    return shown > 0 && drawn == shown;
}

inline bool EveryTileFadedIn(QQuickItem* grid)
{
    return EveryTileDrawn(grid, 0, nullptr, true);
}

} // namespace Kestrova::Controls::Testing
