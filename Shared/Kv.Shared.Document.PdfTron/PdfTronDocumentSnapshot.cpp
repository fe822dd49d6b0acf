// Snapshots: page content around a region, or one annotation, lifted into
// a temporary kit document of its own.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "kit_page_tree.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Kestrova::Shared::Document::PdfTron {

namespace {

// The distance kept around the region's box on each side.
constexpr double KeptMargin = 200;

class FullSavePeriod
{
public:
    explicit FullSavePeriod(PdfTronDocument& document) : _document(document) { _document.BeginFullSavePeriod(); }
    ~FullSavePeriod() { _document.EndFullSavePeriod(); }
    FullSavePeriod(const FullSavePeriod&) = delete;
    FullSavePeriod& operator=(const FullSavePeriod&) = delete;

private:
    PdfTronDocument& _document;
};

std::string Number(double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Moves the page's content so the crop box's corner lands on (0, 0).
void MoveContent(kit::Document& document, kit::Page& page, double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    const std::string text = "1 0 0 1 " + Number(dx) + " " + Number(dy) + " cm\n";
    kit::Obj contents = page.object().get("Contents");
    kit::Obj list = document.new_array(2);
    list.push(document.add_stream(document.new_dict(1), std::vector<unsigned char>(text.begin(), text.end()), false));
    if (contents.type() == kit::ObjType::Array) {
        for (int i = 0; i < contents.size(); ++i)
            list.push(contents.at(i));
    } else if (!contents.is_null()) {
        list.push(contents);
    }
    page.object().put("Contents", list);
}

void SetBoxes(kit::Page& page, double width, double height)
{
    const std::vector<double> numbers{0, 0, width, height};
    page.object().put_numbers("CropBox", numbers);
    page.object().put_numbers("MediaBox", numbers);
}

} // namespace

IDocument::Ptr<Objects::IDocumentObject> PdfTronDocument::ExtractSnapshot(const Ptr<IPage>& page,
                                                                          const Types::Geometry::Polygon2D& region)
{
    const auto tronPage = std::dynamic_pointer_cast<PdfTronPage>(page);
    if (!tronPage)
        throw Diagnostics::ArgumentException(QStringLiteral("Page needs to be backed by pdf"), QStringLiteral("page"));
    PdfTronLockScope scope = GetReadLock("ExtractSnapshot");
    if (!scope || !TronDocument())
        return nullptr;
    FullSavePeriod period(*this);
    const Types::Geometry::Rectangle2D crop = tronPage->CropBounds();
    kit::Document temp = CreateTemp({}, {}, {}, 0, tronPage->PaperSize(),
                                    {crop.MinX(), crop.MinY(), crop.MaxX(), crop.MaxY()});
    kit::import_pages(temp, 0, *TronDocument(), {static_cast<int>(tronPage->PageNumber()) - 1});
    kit::Page copy = temp.page(0);
    // The page's own origin is moved to (0, 0), with the kept area.
    MoveContent(temp, copy, -crop.MinX(), -crop.MinY());
    SetBoxes(copy, crop.Width(), crop.Height());
    copy.set_rotation(0);

    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    for (const auto& point : region.Points()) {
        x1 = std::min(x1, point.X()), y1 = std::min(y1, point.Y());
        x2 = std::max(x2, point.X()), y2 = std::max(y2, point.Y());
    }
    if (region.Points().empty())
        x1 = y1 = x2 = y2 = 0;
    const kit::Rect kept{x1 - KeptMargin - crop.MinX(), y1 - KeptMargin - crop.MinY(), x2 + KeptMargin - crop.MinX(),
                         y2 + KeptMargin - crop.MinY()};
    kit::RedactionAppearance white;
    white.border = false;
    white.positive_overlay = std::array<double, 3>{1, 1, 1};
    white.negative_overlay = std::array<double, 3>{1, 1, 1};
    DoApplyRedaction(temp, {{0, kept, true}}, white);
    return std::make_shared<PdfTronReferenceContent>(std::move(temp), 0);
}

IDocument::Ptr<Objects::IDocumentObject>
PdfTronDocument::CopySnapshot(const Ptr<Annotations::IDocumentAnnotation>& annotation)
{
    const auto tron = std::dynamic_pointer_cast<PdfTronAnnotationBase>(annotation);
    const auto page = tron ? std::dynamic_pointer_cast<PdfTronPage>(tron->Page()) : nullptr;
    if (!page || page->Document().get() != this)
        return nullptr;
    PdfTronLockScope scope = GetReadLock("CopySnapshot");
    if (!scope || !TronDocument())
        return nullptr;
    const Types::Geometry::Rectangle2D crop = page->CropBounds();
    kit::Document temp = CreateTemp({}, {}, {}, 1, page->PaperSize(), {0, 0, crop.Width(), crop.Height()});
    kit::import_pages(temp, 0, *TronDocument(), {static_cast<int>(page->PageNumber()) - 1});
    kit::Page copy = temp.page(0);
    copy.set_rotation(0);
    kit::Obj annots = copy.object().get("Annots");
    const int index = tron->Index();
    if (annots.type() != kit::ObjType::Array || index < 0 || index >= annots.size())
        return nullptr;
    kit::Obj moved = annots.at(index);
    annots.erase(index);
    kit::Page blank = temp.page(1);
    kit::Obj list = temp.new_array(1);
    moved.put("P", blank.object());
    list.push(moved);
    blank.object().put("Annots", list);
    kit::remove_page(temp, 0);
    return std::make_shared<PdfTronReferenceContent>(std::move(temp), 0);
}

std::shared_ptr<PdfTronReferenceContent> PdfTronDocument::GetReferenceContent(std::uint32_t pageNumber)
{
    kit::Document* document = TronDocument();
    const int count = document ? document->page_count() : 0;
    if (pageNumber < 1 || pageNumber > static_cast<std::uint32_t>(count))
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"), static_cast<qulonglong>(pageNumber),
                                                       QStringLiteral("The document has no such page."));
    return std::make_shared<PdfTronReferenceContent>(shared_from_this(), static_cast<int>(pageNumber) - 1);
}

} // namespace Kestrova::Shared::Document::PdfTron
