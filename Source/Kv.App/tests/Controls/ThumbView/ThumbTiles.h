#pragma once

#include "Kv.App/Controls/ImageListItem.h"

#include <QList>
#include <QQuickItem>
#include <QRectF>

namespace Kestrova::Controls::Testing {

// The page grid's tiles in the visual tree (its delegates have no QObject parent).
inline void CollectTiles(QQuickItem* item, QList<ImageListItem*>& tiles)
{
    if (auto* tile = qobject_cast<ImageListItem*>(item))
        tiles.append(tile);
    for (auto* child : item->childItems())
        CollectTiles(child, tiles);
}

// Whether every tile at least partly inside the grid's viewport, widened by
// margin above and below, shows its page's picture (`fadedIn`: all the way,
// for a picture taken of the screen); `inView` counts them.
inline bool EveryTileDrawn(QQuickItem* grid, double margin = 0, int* inView = nullptr, bool fadedIn = false)
{
    QList<ImageListItem*> tiles;
    CollectTiles(grid, tiles);
    const QRectF viewport(0, -margin, grid->width(), grid->height() + 2 * margin);
    int shown = 0;
    int drawn = 0;
    for (auto* tile : tiles) {
        if (!tile->isVisible() || tile->width() <= 0 || tile->height() <= 0)
            continue;
        const QRectF box = tile->mapRectToItem(grid, QRectF(0, 0, tile->width(), tile->height()));
        if (!box.intersects(viewport))
            continue;
        ++shown;
        ImageAsync* picture = tile->Picture();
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
