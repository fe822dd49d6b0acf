#include "Kv.Shared.Canvas.Model/Commands/CommandModifyShape.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

namespace Markup = Shared::Document::Markup;

namespace {

template <typename T>
std::shared_ptr<T> Remapped(Shared::Document::IDocument& document, const std::shared_ptr<T>& markup, const IdPairs& ids)
{
    const auto element = CommandHelper::CleanIds(document, markup, ids);
    auto result = std::dynamic_pointer_cast<T>(element);
    if (!result)
        throw Diagnostics::InvalidCastException(QStringLiteral("The re-created annotation is of another markup kind."));
    return result;
}

QList<std::uint32_t> PageOf(const Shared::Document::Elements::IDocumentElement& element)
{
    QList<std::uint32_t> pages;
    if (const auto page = element.Page())
        pages.append(page->PageNumber());
    return pages;
}

} // namespace

CommandModifyLine::CommandModifyLine(ICommandDelegate& commandDelegate, std::shared_ptr<Markup::IDocumentLine> lineMarkup,
                                     const Types::Geometry::Line2D& line)
    : _cmdDelegate(commandDelegate), _lineMarkup(std::move(lineMarkup)), _line(line)
{
}

void CommandModifyLine::Apply()
{
    const auto document = _cmdDelegate.GetPdf();
    const auto line = _line;
    const auto pages = PageOf(*_lineMarkup);
    _line = _lineMarkup->Line();
    document->ModifyLinePoints(_lineMarkup, line);
    _cmdDelegate.InvalidatePageAppearance(pages);
}

void CommandModifyLine::UpdateIds(const IdPairs& ids)
{
    _lineMarkup = Remapped(*_cmdDelegate.GetPdf(), _lineMarkup, ids);
}

CommandModifyPolygon::CommandModifyPolygon(ICommandDelegate& commandDelegate,
                                           std::shared_ptr<Markup::IDocumentPolygon> markup,
                                           Types::Geometry::Polygon2D shape)
    : _cmdDelegate(commandDelegate), _markup(std::move(markup)), _shape(std::move(shape))
{
}

void CommandModifyPolygon::Apply()
{
    const auto document = _cmdDelegate.GetPdf();
    const auto shape = _shape;
    const auto pages = PageOf(*_markup);
    _shape = _markup->Shape();
    // The redraw is asked for before the document call here.
    _cmdDelegate.InvalidatePageAppearance(pages);
    document->ModifyShape(_markup, shape);
}

void CommandModifyPolygon::UpdateIds(const IdPairs& ids)
{
    _markup = Remapped(*_cmdDelegate.GetPdf(), _markup, ids);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
