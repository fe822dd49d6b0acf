#pragma once

#include "Kv.DataModel/MarkupLibrary/SavedMarkupElement.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QString>

namespace Kestrova {

// One item of the markup library: a stamp made of saved annotations.
struct SavedMarkup
{
    QString Id = QStringLiteral("");
    // The union of the source annotations' bounds, in their page's space.
    Shared::Types::Geometry::Rectangle2D Bounds;
    QList<SavedMarkupElement> Elements;

    // The key of the item's preview bitmap.
    QString ImageFilename() const { return QStringLiteral("bitmap-") + Id + QStringLiteral(".png"); }
};

} // namespace Kestrova
