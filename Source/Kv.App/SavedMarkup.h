#pragma once

#include "Kv.App/SavedMarkupElement.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QList>
#include <QString>

namespace Kestrova {

// A group of annotations the user saved for reuse, with its thumbnail.
class SavedMarkup
{
public:
    // Lower-case, hyphenated, 36 characters; empty until the markup is added.
    QString Id = QStringLiteral("");
    // The union of the source annotations' bounds on their page (y up).
    ::Kestrova::Shared::Types::Geometry::Rectangle2D Bounds;
    // In ascending z-order of the source annotations.
    QList<SavedMarkupElement> Elements;

    // The thumbnail's resource key; never stored.
    QString ImageFilename() const { return QStringLiteral("bitmap-") + Id + QStringLiteral(".png"); }
};

void to_json(nlohmann::ordered_json& json, const SavedMarkup& markup);
void from_json(const nlohmann::json& json, SavedMarkup& markup);

// The whole library file: UTF-8 JSON without indentation, an array of
// markups. Blank text reads as an empty library; anything else that is not
// such an array throws.
class SavedMarkupFile
{
public:
    static QByteArray Write(const QList<SavedMarkup>& markups);
    static QList<SavedMarkup> Read(const QByteArray& bytes);

    // [MinX, MaxY, MaxX, MinY], each rounded to two decimals (halves to
    // even) at single precision. Any other array reads as all zero.
    static nlohmann::ordered_json WriteBounds(const ::Kestrova::Shared::Types::Geometry::Rectangle2D& bounds);
    static ::Kestrova::Shared::Types::Geometry::Rectangle2D ReadBounds(const nlohmann::json& token);
};

} // namespace Kestrova
