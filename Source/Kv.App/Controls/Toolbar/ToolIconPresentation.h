#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"

#include <QColor>
#include <QHash>
#include <QPainterPath>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Controls::Toolbar {

// Makes one layer of a tool icon from path markup. The strings are parsed
// once, on the first Build; every Build after that hands out the cached
// path (painter paths are values, so no two icons share one).
class GeometryBuilder
{
public:
    GeometryBuilder(Qt::FillRule fillRule, QStringList paths);

    Qt::FillRule FillRule() const;
    const QStringList& PathData() const;
    // The strings joined under the fill rule; an empty path when one of
    // them is not path markup (the catalogue's tests catch that).
    QPainterPath Build() const;
    // The built path as closed polygons (the artwork has straight edges;
    // curves are flattened finely for the 24-unit box), made once.
    const QList<QPolygonF>& Polygons() const;
    // Whether every string is path markup.
    bool IsValid() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

// One string, or several, under the nonzero rule; or under the given rule.
GeometryBuilder GeometryBuilderForPathData(std::initializer_list<QString> paths);
GeometryBuilder GeometryBuilderForPathData(Qt::FillRule fillRule, std::initializer_list<QString> paths);

struct ToolIconCatalogueEntry;

// The layers and fixed colours of one tool type's icon, and the catalogue
// of every tool type's icon, built once for the process.
class ToolIconPresentation
{
public:
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using Builder = std::optional<GeometryBuilder>;

    ToolIconPresentation() = default;

    const QString& Tag() const { return _tag; }
    void SetTag(QString value) { _tag = std::move(value); }
    const Builder& BuildColourStrokeData() const { return _colourStroke; }
    void SetBuildColourStrokeData(GeometryBuilder value) { _colourStroke = std::move(value); }
    const Builder& BuildColourFillData() const { return _colourFill; }
    void SetBuildColourFillData(GeometryBuilder value) { _colourFill = std::move(value); }
    const Builder& BuildOutlineFillData() const { return _outlineFill; }
    void SetBuildOutlineFillData(GeometryBuilder value) { _outlineFill = std::move(value); }
    const Builder& BuildStaticData() const { return _static; }
    void SetBuildStaticData(GeometryBuilder value) { _static = std::move(value); }
    // Overlays 1 to 6.
    const Builder& BuildOverlayPathData(int overlay) const { return _overlays.at(overlay - 1); }
    void SetBuildOverlay1PathData(GeometryBuilder value) { _overlays[0] = std::move(value); }
    void SetBuildOverlay2PathData(GeometryBuilder value) { _overlays[1] = std::move(value); }
    void SetBuildOverlay3PathData(GeometryBuilder value) { _overlays[2] = std::move(value); }
    void SetBuildOverlay4PathData(GeometryBuilder value) { _overlays[3] = std::move(value); }
    void SetBuildOverlay5PathData(GeometryBuilder value) { _overlays[4] = std::move(value); }
    void SetBuildOverlay6PathData(GeometryBuilder value) { _overlays[5] = std::move(value); }

    QColor StaticColor() const { return _staticColor; }
    void SetStaticColor(QColor value) { _staticColor = value; }
    const std::optional<QColor>& ForceFillColor() const { return _forceFill; }
    void SetForceFillColor(QColor value) { _forceFill = value; }
    const std::optional<QColor>& ForceStrokeColor() const { return _forceStroke; }
    void SetForceStrokeColor(QColor value) { _forceStroke = value; }
    const std::optional<QColor>& ForceOutlineFillColor() const { return _forceOutline; }
    void SetForceOutlineFillColor(QColor value) { _forceOutline = value; }
    // Overlays 1 to 6.
    const std::optional<QColor>& OverlayColor(int overlay) const { return _overlayColors.at(overlay - 1); }
    void SetOverlay1Color(QColor value) { _overlayColors[0] = value; }
    void SetOverlay2Color(QColor value) { _overlayColors[1] = value; }
    void SetOverlay3Color(QColor value) { _overlayColors[2] = value; }
    void SetOverlay4Color(QColor value) { _overlayColors[3] = value; }
    void SetOverlay5Color(QColor value) { _overlayColors[4] = value; }
    void SetOverlay6Color(QColor value) { _overlayColors[5] = value; }

    // Every builder the entry has, in layer order.
    std::vector<GeometryBuilder> Builders() const;

    // "#3E4554", opaque.
    static QColor DefaultOutlineFillColor();
    // The primary catalogue (38 tool types) and the alternative artwork of
    // four text-markup types; both made once.
    static const QHash<KvPdfToolType, ToolIconPresentation>& ToolTable();
    static const QHash<KvPdfToolType, ToolIconPresentation>& ToolTableSecondary();

    using CatalogueEntry = ToolIconCatalogueEntry;
    // The 42 entries in catalogue order, under their names.
    static const std::vector<CatalogueEntry>& Catalogue();

private:
    static std::vector<CatalogueEntry> BuildCatalogue();

    QString _tag;
    Builder _colourStroke, _colourFill, _outlineFill, _static;
    std::array<Builder, 6> _overlays;
    QColor _staticColor{Qt::white};
    std::optional<QColor> _forceFill, _forceStroke, _forceOutline;
    std::array<std::optional<QColor>, 6> _overlayColors;
};

// A catalogue entry under its name and key.
struct ToolIconCatalogueEntry
{
    QString Name;
    Shared::Canvas::Tools::Model::KvPdfToolType Key;
    bool IsSecondary;
    ToolIconPresentation Presentation;
};

} // namespace Kestrova::Controls::Toolbar
