#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Services::Tools {

using ToolList = std::vector<std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>>;

// The tools the application ships with. AllTools and StaticTools are built
// once, on first use, and shared: a change to one of their tools is seen by
// every later reader.
class DefaultTools
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using ColorComponents = Shared::Types::Color::ColorComponents;
    using ProportionF = Shared::Types::Numerics::ProportionF;

    // The 36 tools that can be added to the toolbar.
    static const ToolList& AllTools();
    // Pan and RectangleSelect, always present outside the favourites.
    static const ToolList& StaticTools();
    // The last list LoadDefaultFavourites made; empty before the first call.
    static ToolList DefaultFavourites();
    // A new list of the 33 radial tools, each with a new id, on every call.
    static ToolList DefaultRadial();

    // Picks the favourite set by exact industry name and touch; a missing
    // industry takes the set for any other value.
    static void LoadDefaultFavourites(const std::optional<QString>& userIndustry, bool hasTouch);
    // Compares opacity and thickness bit for bit, without tolerance.
    static bool IsDefaultFavourite(KvPdfToolType type, ColorComponents colour, ProportionF opacity, float thickness);

    // The six colours the favourite colours start with.
    static const std::vector<ColorComponents>& FavouriteColourPalette();

    static std::shared_ptr<KvPdfTool> CreatePen1();
    static std::shared_ptr<KvPdfTool> CreateHighlightPen();
    static std::shared_ptr<KvPdfTool> CreateEraser();
    static std::shared_ptr<KvPdfTool> CreateTextInsert();
    static std::shared_ptr<KvPdfTool> CreateTextHighlight();
    static std::shared_ptr<KvPdfTool> CreateSignature();
    static std::shared_ptr<KvPdfTool> CreateShapeLine();
    static std::shared_ptr<KvPdfTool> CreateShapeArrow();
    static std::shared_ptr<KvPdfTool> CreateShapeRectangle();
    static std::shared_ptr<KvPdfTool> CreateShapeRectangleCloud();
    static std::shared_ptr<KvPdfTool> CreateShapePolygon();
};

} // namespace Kestrova::Services::Tools
