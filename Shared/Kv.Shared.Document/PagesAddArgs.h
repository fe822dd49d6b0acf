#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QList>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
}

namespace Kestrova::Shared::Document {

// Insert new pages; the page numbered StartPage and all later ones move
// back by NewPageCount.
class PagesAddArgs
{
public:
    using Pattern = QList<std::shared_ptr<Geometry::Elements::IVectorElement2D>>;

    PagesAddArgs(std::uint32_t startPage, std::uint32_t newPageCount, PaperSize size,
                 Types::Color::ColorComponents backgroundColor, Enumerations::PageOverlayMode backgroundPatternType,
                 std::optional<Pattern> backgroundPattern)
        : _id(QUuid::createUuid())
        , _startPage(startPage)
        , _newPageCount(newPageCount)
        , _size(size)
        , _backgroundColor(backgroundColor)
        , _backgroundPatternType(backgroundPatternType)
        , _backgroundPattern(std::move(backgroundPattern))
    {
    }
    // Draws the template of backgroundPatternType over (0, 0) and size's
    // width and height; no pattern when the mode makes no template.
    PagesAddArgs(std::uint32_t startPage, std::uint32_t newPageCount, PaperSize size,
                 Types::Color::ColorComponents backgroundColor, Enumerations::PageOverlayMode backgroundPatternType);

    const QUuid& Id() const { return _id; }
    std::uint32_t StartPage() const { return _startPage; }
    std::uint32_t NewPageCount() const { return _newPageCount; }
    const PaperSize& Size() const { return _size; }
    Types::Color::ColorComponents BackgroundColor() const { return _backgroundColor; }
    Enumerations::PageOverlayMode BackgroundPatternType() const { return _backgroundPatternType; }
    // The template's drawing for Size; absent for None.
    const std::optional<Pattern>& BackgroundPattern() const { return _backgroundPattern; }

private:
    QUuid _id;
    std::uint32_t _startPage;
    std::uint32_t _newPageCount;
    PaperSize _size;
    Types::Color::ColorComponents _backgroundColor;
    Enumerations::PageOverlayMode _backgroundPatternType;
    std::optional<Pattern> _backgroundPattern;
};

} // namespace Kestrova::Shared::Document
