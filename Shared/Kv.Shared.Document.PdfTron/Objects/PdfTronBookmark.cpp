#include "Kv.Shared.Document.PdfTron/Objects/PdfTronBookmark.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document/Data/DataBookmark.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using Enumerations::PageFitMode;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

namespace {

std::optional<double> NumberAt(const kit::Obj& destination, int index)
{
    if (index >= destination.size())
        return std::nullopt;
    const kit::Obj value = destination.at(index);
    const kit::ObjType type = value.type();
    if (type != kit::ObjType::Int && type != kit::ObjType::Real)
        return std::nullopt;
    const double number = value.to_real();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

} // namespace

DestinationFitTypeHelperXyz DestinationFitTypeHelperXyz::From(const kit::Obj& destination,
                                                              const Rectangle2D& pageBounds)
{
    DestinationFitTypeHelperXyz out;
    out.Left = NumberAt(destination, 2).value_or(pageBounds.MinX());
    out.Top = NumberAt(destination, 3).value_or(pageBounds.MaxY());
    out.Zoom = NumberAt(destination, 4).value_or(0);
    out.Left = std::clamp(out.Left, pageBounds.MinX(), pageBounds.MaxX());
    out.Top = std::clamp(out.Top, pageBounds.MinY(), pageBounds.MaxY());
    return out;
}

PdfTronBookmark::PdfTronBookmark(kit::Bookmark bookmark, std::int32_t index,
                                 std::shared_ptr<Objects::IDocumentBookmark> parent, std::shared_ptr<IPage> targetPage,
                                 QString title)
    : _tronBookmark(std::move(bookmark))
    , _parent(std::move(parent))
    , _index(index)
    , _targetPage(std::move(targetPage))
    , _title(std::move(title))
{
}

std::shared_ptr<PdfTronBookmark> PdfTronBookmark::TryCreate(const kit::Bookmark& bookmark, std::int32_t index,
                                                            std::shared_ptr<Objects::IDocumentBookmark> parent,
                                                            PdfTronDocument& document)
{
    kit::Document* tron = document.TronDocument();
    if (!tron || !bookmark.is_valid())
        return nullptr;
    const kit::Obj destination = kit::resolve_destination(*tron, bookmark.destination());
    const std::optional<kit::DestinationFit> fit = kit::destination_fit(destination);
    if (!fit)
        return nullptr;
    const int pageIndex = kit::destination_page_index(*tron, destination);
    std::shared_ptr<PdfTronPage> page;
    if (pageIndex >= 0)
        page = document.GetPageWithoutLock(static_cast<std::uint32_t>(pageIndex + 1));
    std::shared_ptr<PdfTronBookmark> out(new PdfTronBookmark(
        bookmark, index, std::move(parent), page, QString::fromStdString(bookmark.title())));
    if (!page)
        return out;
    switch (*fit) {
    case kit::DestinationFit::XYZ: {
        const auto xyz = DestinationFitTypeHelperXyz::From(destination, page->Bounds());
        out->_scale = xyz.Zoom;
        out->_offset = xyz.GetPoint();
        out->_fitMode = PageFitMode::Zoom;
        break;
    }
    case kit::DestinationFit::FitH:
    case kit::DestinationFit::FitBH:
        out->_fitMode = PageFitMode::FitWidth;
        break;
    case kit::DestinationFit::FitV:
    case kit::DestinationFit::FitBV:
        out->_fitMode = PageFitMode::FitHeight;
        break;
    default:
        out->_fitMode = PageFitMode::FitPage;
        break;
    }
    return out;
}

void PdfTronBookmark::Update(kit::Document& document, const Data::DataBookmark& data)
{
    _tronBookmark.set_title(document, data.Title().toStdString());
    auto page = std::dynamic_pointer_cast<PdfTronPage>(data.TargetPage());
    std::optional<kit::Page> tronPage = page ? page->TronPage() : std::nullopt;
    if (tronPage) {
        const kit::Obj destination = kit::resolve_destination(document, _tronBookmark.destination());
        if (!destination.is_null() && destination.size() > 0) {
            kit::Obj copy = document.new_array(destination.size());
            copy.push(tronPage->object());
            for (int i = 1; i < destination.size(); ++i)
                copy.push(destination.at(i));
            _tronBookmark.set_destination(copy);
        }
    }
    std::lock_guard hold(_mutex);
    _title = data.Title();
    _targetPage = data.TargetPage();
}

std::shared_ptr<Objects::IDocumentBookmark> PdfTronBookmark::Parent() const
{
    std::lock_guard hold(_mutex);
    return _parent;
}

std::int32_t PdfTronBookmark::Index() const
{
    std::lock_guard hold(_mutex);
    return _index;
}

std::shared_ptr<IPage> PdfTronBookmark::TargetPage() const
{
    std::lock_guard hold(_mutex);
    return _targetPage;
}

PageFitMode PdfTronBookmark::FitMode() const
{
    std::lock_guard hold(_mutex);
    return _fitMode;
}

double PdfTronBookmark::Scale() const
{
    std::lock_guard hold(_mutex);
    return _scale;
}

Point2D PdfTronBookmark::Offset() const
{
    std::lock_guard hold(_mutex);
    return _offset;
}

QString PdfTronBookmark::Title() const
{
    std::lock_guard hold(_mutex);
    return _title;
}

} // namespace Kestrova::Shared::Document::PdfTron
