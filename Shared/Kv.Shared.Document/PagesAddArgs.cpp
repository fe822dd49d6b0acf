/*
 * Builds the arguments for adding pages from an overlay mode: the mode's graphic is created for
 * the page size, drawn, and handed to the constructor that takes a finished pattern.
 */
#include "Kv.Shared.Document/PagesAddArgs.h"

#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

namespace Kestrova::Shared::Document {

namespace {

std::optional<PagesAddArgs::Pattern> DrawPattern(Enumerations::PageOverlayMode mode, const PaperSize& size)
{
    const auto graphic = DocumentExtensions::CreateGraphic(mode, size);
    // Without a graphic the pattern is absent, which differs from a present but empty list.
    if (!graphic)
        return std::nullopt;
    return graphic->Draw();
}

} // namespace

PagesAddArgs::PagesAddArgs(std::uint32_t startPage, std::uint32_t newPageCount, PaperSize size,
                           Types::Color::ColorComponents backgroundColor,
                           Enumerations::PageOverlayMode backgroundPatternType)
    : PagesAddArgs(startPage, newPageCount, size, backgroundColor, backgroundPatternType,
                   DrawPattern(backgroundPatternType, size))
{
}

} // namespace Kestrova::Shared::Document
