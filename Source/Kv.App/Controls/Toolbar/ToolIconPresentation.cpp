/*
 * Turns icon path markup into painter paths and polygons on demand and caches the results. Copies
 * of a builder share one State, so whichever copy asks first runs the parse and the others reuse
 * its outcome, including a failed one. The two lookup tables are filled from the catalogue on
 * first use, and the builders inside their copied entries still point at the catalogue's State
 * objects.
 */
#include "Kv.App/Controls/Toolbar/ToolIconPresentation.h"

#include "Kv.App/Controls/Toolbar/PathMarkup.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QTransform>

#include <mutex>

namespace Kestrova::Controls::Toolbar {

// Held through a shared pointer because std::once_flag can be neither copied nor moved, while
// builders are passed by value. The pointer also lets const methods fill the cache.
struct GeometryBuilder::State
{
    Qt::FillRule Rule;
    QStringList Paths;
    std::once_flag Parsed;
    QPainterPath Path;
    QList<QPolygonF> Polygons;
    bool Valid = false;

    void Parse()
    {
        std::call_once(Parsed, [this] {
            QPainterPath joined;
            joined.setFillRule(Rule);
            // An empty list counts as invalid, just like one unparsable string. Either way Path
            // and Polygons stay empty, because the pieces joined so far exist only in a local, and
            // call_once prevents another attempt.
            bool valid = !Paths.isEmpty();
            for (const QString& text : Paths) {
                const std::optional<QPainterPath> part = PathMarkup::Parse(text);
                if (!part) {
                    valid = false;
                    break;
                }
                joined.addPath(*part);
            }
            Valid = valid;
            if (valid) {
                joined.setFillRule(Rule);
                Path = joined;
                // Flattened at sixteen times the size, so curves stay smooth
                // when the icon is drawn large.
                constexpr double Fineness = 16;
                const QTransform up = QTransform::fromScale(Fineness, Fineness);
                const QTransform down = QTransform::fromScale(1 / Fineness, 1 / Fineness);
                // Mapping down undoes the scale, so Polygons and Path share coordinates: a point
                // at (3, 1.5) is flattened at (48, 24) and returns to (3, 1.5).
                for (const QPolygonF& polygon : joined.toSubpathPolygons(up))
                    Polygons.append(down.map(polygon));
            }
        });
    }
};

GeometryBuilder::GeometryBuilder(Qt::FillRule fillRule, QStringList paths)
    : _state(std::make_shared<State>())
{
    _state->Rule = fillRule;
    _state->Paths = std::move(paths);
}

Qt::FillRule GeometryBuilder::FillRule() const
{
    return _state->Rule;
}

const QStringList& GeometryBuilder::PathData() const
{
    return _state->Paths;
}

QPainterPath GeometryBuilder::Build() const
{
    _state->Parse();
    return _state->Path;
}

const QList<QPolygonF>& GeometryBuilder::Polygons() const
{
    _state->Parse();
    return _state->Polygons;
}

bool GeometryBuilder::IsValid() const
{
    _state->Parse();
    return _state->Valid;
}

GeometryBuilder GeometryBuilderForPathData(std::initializer_list<QString> paths)
{
    return GeometryBuilder(Qt::WindingFill, QStringList(paths));
}

GeometryBuilder GeometryBuilderForPathData(Qt::FillRule fillRule, std::initializer_list<QString> paths)
{
    return GeometryBuilder(fillRule, QStringList(paths));
}

// Absent layers are skipped, so a position does not identify a layer: with only a fill and overlay
// 2 set, they land at 0 and 1.
std::vector<GeometryBuilder> ToolIconPresentation::Builders() const
{
    std::vector<GeometryBuilder> builders;
    for (const Builder* builder : {&_colourStroke, &_colourFill, &_static, &_outlineFill})
        if (*builder)
            builders.push_back(**builder);
    for (const Builder& overlay : _overlays)
        if (overlay)
            builders.push_back(*overlay);
    return builders;
}

QColor ToolIconPresentation::DefaultOutlineFillColor()
{
    static const QColor color = QColor::fromRgba(
        Shared::Types::Color::ColorComponents::FromHex(QStringLiteral("#3E4554")).WithOpacity(Shared::Types::Numerics::ProportionF(1.0f)));
    return color;
}

const std::vector<ToolIconPresentation::CatalogueEntry>& ToolIconPresentation::Catalogue()
{
    static const std::vector<CatalogueEntry> catalogue = BuildCatalogue();
    return catalogue;
}

const QHash<ToolIconPresentation::KvPdfToolType, ToolIconPresentation>& ToolIconPresentation::ToolTable()
{
    static const QHash<KvPdfToolType, ToolIconPresentation> table = [] {
        QHash<KvPdfToolType, ToolIconPresentation> made;
        for (const CatalogueEntry& entry : Catalogue())
            if (!entry.IsSecondary)
                made.insert(entry.Key, entry.Presentation);
        return made;
    }();
    return table;
}

// A table of its own lets a type keep primary and alternative artwork under the same key. In both
// tables, insert makes a later entry replace an earlier one with an equal key.
const QHash<ToolIconPresentation::KvPdfToolType, ToolIconPresentation>& ToolIconPresentation::ToolTableSecondary()
{
    static const QHash<KvPdfToolType, ToolIconPresentation> table = [] {
        QHash<KvPdfToolType, ToolIconPresentation> made;
        for (const CatalogueEntry& entry : Catalogue())
            if (entry.IsSecondary)
                made.insert(entry.Key, entry.Presentation);
        return made;
    }();
    return table;
}

} // namespace Kestrova::Controls::Toolbar
