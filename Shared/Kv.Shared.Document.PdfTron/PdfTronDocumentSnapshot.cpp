// Snapshots: page content around a region, or one annotation, lifted into
// a temporary kit document of its own.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "kit_content_filter.h"
#include "kit_error.h"
#include "kit_page_tree.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace Kestrova::Shared::Document::PdfTron {

namespace {

// The distance kept around the region's box on each side.
constexpr double KeptMargin = 200;

// Holds this document's full-save period open for the object's lifetime, since DoApplyRedaction
// throws without one. It cannot be copied, because each begin needs exactly one end.
class SnapshotFullSavePeriod
{
public:
    explicit SnapshotFullSavePeriod(PdfTronDocument& document) : _document(document) { _document.BeginFullSavePeriod(); }
    ~SnapshotFullSavePeriod() { _document.EndFullSavePeriod(); }
    SnapshotFullSavePeriod(const SnapshotFullSavePeriod&) = delete;
    SnapshotFullSavePeriod& operator=(const SnapshotFullSavePeriod&) = delete;

private:
    PdfTronDocument& _document;
};

// Fixed notation with four decimals, as PDF content has no exponent form: 12.5 becomes "12.5000".
// A value too long for the buffer becomes "0".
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
    // With the crop corner at (10, 20) the caller passes -10 and -20, giving "1 0 0 1 -10.0000
    // -20.0000 cm", which draws that corner at (0, 0).
    const std::string text = "1 0 0 1 " + Number(dx) + " " + Number(dy) + " cm\n";
    kit::Obj contents = page.object().get("Contents");
    kit::Obj list = document.new_array(2);
    // The matrix stream has to come first: the streams of a Contents array are read as one, and cm
    // affects only what follows it.
    list.push(document.add_stream(document.new_dict(1), std::vector<unsigned char>(text.begin(), text.end()), false));
    if (contents.type() == kit::ObjType::Array) {
        // Items are added one by one, since a Contents array holds streams and not further arrays.
        for (int i = 0; i < contents.size(); ++i)
            list.push(contents.at(i));
    } else if (!contents.is_null()) {
        list.push(contents);
    }
    page.object().put("Contents", list);
}

// Both boxes start at (0, 0), which fits only content that MoveContent has already shifted.
void SetSnapshotBoxes(kit::Page& page, double width, double height)
{
    const std::vector<double> numbers{0, 0, width, height};
    page.object().put_numbers("CropBox", numbers);
    page.object().put_numbers("MediaBox", numbers);
}

bool IsName(const kit::Obj& value, std::string_view name)
{
    return value.type() == kit::ObjType::Name && value.to_name() == name;
}

// The box an XObject of resources covers in the space it is drawn in.
std::optional<kit::Rect> XObjectBox(const kit::Obj& resources, const std::string& name)
{
    const kit::Obj xobject = resources.get("XObject").get(name);
    if (!xobject.is_stream())
        return std::nullopt;
    // PDF draws an image into the unit square, whatever its pixel size; the matrix in force at the
    // drawing scales it.
    if (IsName(xobject.get("Subtype"), "Image"))
        return kit::Rect{0, 0, 1, 1};
    const kit::Obj bbox = xobject.get("BBox");
    if (!IsName(xobject.get("Subtype"), "Form") || bbox.type() != kit::ObjType::Array || bbox.size() != 4)
        return std::nullopt;
    kit::Matrix m;
    const kit::Obj matrix = xobject.get("Matrix");
    if (matrix.type() == kit::ObjType::Array && matrix.size() == 6)
        m = {matrix.at(0).to_real(), matrix.at(1).to_real(), matrix.at(2).to_real(),
             matrix.at(3).to_real(), matrix.at(4).to_real(), matrix.at(5).to_real()};
    // Starting from infinities, the first corner sets all four limits.
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    // All four corners are transformed, because a rotation can turn any of them into an extreme. A
    // BBox of 0 0 10 20 under the matrix 0 1 -1 0 0 0 gives x from -20 to 0 and y from 0 to 10.
    for (const int i : {0, 2})
        for (const int j : {1, 3}) {
            const double x = bbox.at(i).to_real(), y = bbox.at(j).to_real();
            const double px = m.a * x + m.c * y + m.e, py = m.b * x + m.d * y + m.f;
            x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
        }
    return kit::Rect{x1, y1, x2, y2};
}

// The page's resources, inherited from the page tree where it has none.
kit::Obj PageResources(const kit::Obj& page)
{
    kit::Obj node = page;
    // The level limit ends the climb when Parent links form a loop. An empty object is returned if
    // no level has resources.
    for (int level = 0; level < 64 && !node.is_null(); ++level) {
        if (kit::Obj resources = node.get("Resources"); !resources.is_null())
            return resources;
        node = node.get("Parent");
    }
    return {};
}

} // namespace

// Accepts a content stream or a page dictionary and fails on anything else. Either way the content
// is gathered into one run of bytes, cut down to the region, and added to the document as a new
// stream; the source object is not altered.
kit::Obj PdfTronDocument::ExtractSnapshot(kit::Document& document, const kit::Obj& content,
                                          const Types::Geometry::Polygon2D& snapshotClippingRegion)
{
    std::vector<unsigned char> bytes;
    kit::Obj resources;
    kit::Obj dict = document.new_dict(4);
    if (content.is_stream()) {
        bytes = content.stream_bytes();
        resources = content.get("Resources");
        for (int i = 0; i < content.size(); ++i) {
            const std::string key = content.key_at(i);
            // These three entries describe how the old data was stored and would be false for the
            // new bytes.
            if (key != "Length" && key != "Filter" && key != "DecodeParms")
                dict.put(key, content.value_at(i));
        }
    } else if (content.type() == kit::ObjType::Dict && IsName(content.get("Type"), "Page")) {
        const kit::Obj contents = content.get("Contents");
        auto add = [&](const kit::Obj& stream) {
            if (!stream.is_stream())
                return;
            const std::vector<unsigned char> part = stream.stream_bytes();
            bytes.insert(bytes.end(), part.begin(), part.end());
            // The break keeps the last token of one stream apart from the first of the next: "10"
            // followed by "20 m" would otherwise read as "1020 m".
            bytes.push_back('\n');
        };
        if (contents.type() == kit::ObjType::Array) {
            for (int i = 0; i < contents.size(); ++i)
                add(contents.at(i));
        } else {
            add(contents);
        }
        resources = PageResources(content);
    } else {
        KIT_FAIL(kit::Error::kArgument, "neither a page nor a content stream");
    }
    std::vector<std::array<double, 2>> region;
    for (const auto& point : snapshotClippingRegion.Points())
        region.push_back({point.X(), point.Y()});
    // Lets the filter ask for the extent of a named XObject, which the content bytes alone do not
    // tell. It refers to the local resources, so it must not outlive this call.
    const kit::XObjectBounds bounds = [&resources](const std::string& name) { return XObjectBox(resources, name); };
    return document.add_stream(dict, kit::keep_within(bytes, region, bounds), true);
}

IDocument::Ptr<Objects::IDocumentObject> PdfTronDocument::ExtractSnapshot(const Ptr<IPage>& page,
                                                                          const Types::Geometry::Polygon2D& region)
{
    const auto tronPage = std::dynamic_pointer_cast<PdfTronPage>(page);
    if (!tronPage)
        throw Diagnostics::ArgumentException(QStringLiteral("Page needs to be backed by pdf"), QStringLiteral("page"));
    PdfTronLockScope scope = GetReadLock("ExtractSnapshot");
    if (!scope || !TronDocument())
        return nullptr;
    SnapshotFullSavePeriod period(*this);
    const Types::Geometry::Rectangle2D crop = tronPage->CropBounds();
    kit::Document temp = CreateTemp({}, {}, {}, 0, tronPage->PaperSize(),
                                    {crop.MinX(), crop.MinY(), crop.MaxX(), crop.MaxY()});
    // The page is copied into the temporary document, and all the changes below are made to that
    // copy.
    kit::import_pages(temp, 0, *TronDocument(), {static_cast<int>(tronPage->PageNumber()) - 1});
    kit::Page copy = temp.page(0);
    // The page's own origin is moved to (0, 0), with the kept area.
    MoveContent(temp, copy, -crop.MinX(), -crop.MinY());
    SetSnapshotBoxes(copy, crop.Width(), crop.Height());
    copy.set_rotation(0);

    // Finds the polygon's bounding box. A region without points would leave infinities here, so it
    // is set to zeros afterwards.
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    for (const auto& point : region.Points()) {
        x1 = std::min(x1, point.X()), y1 = std::min(y1, point.Y());
        x2 = std::max(x2, point.X()), y2 = std::max(y2, point.Y());
    }
    if (region.Points().empty())
        x1 = y1 = x2 = y2 = 0;
    // The crop corner is subtracted because the content has already been moved by it. With a crop
    // corner at x = 10 and a region from x = 100 to 300, the kept span runs from -110 to 490.
    const kit::Rect kept{x1 - KeptMargin - crop.MinX(), y1 - KeptMargin - crop.MinY(), x2 + KeptMargin - crop.MinX(),
                         y2 + KeptMargin - crop.MinY()};
    kit::RedactionAppearance white;
    white.border = false;
    white.positive_overlay = std::array<double, 3>{1, 1, 1};
    white.negative_overlay = std::array<double, 3>{1, 1, 1};
    // The area passed here is the part to keep, unlike in DeleteContent, where it is the part to
    // cut. The period checked inside is the one opened on this document, not on the temporary one.
    DoApplyRedaction(temp, {{0, kept, true}}, white);
    return std::make_shared<PdfTronReferenceContent>(std::move(temp), 0);
}

IDocument::Ptr<Objects::IDocumentObject>
PdfTronDocument::CopySnapshot(const Ptr<Annotations::IDocumentAnnotation>& annotation)
{
    const auto tron = std::dynamic_pointer_cast<PdfTronAnnotationBase>(annotation);
    const auto page = tron ? std::dynamic_pointer_cast<PdfTronPage>(tron->Page()) : nullptr;
    // The annotation must sit on a page of this very document, since its page number and index are
    // used to find it again in the copy.
    if (!page || page->Document().get() != this)
        return nullptr;
    PdfTronLockScope scope = GetReadLock("CopySnapshot");
    if (!scope || !TronDocument())
        return nullptr;
    const Types::Geometry::Rectangle2D crop = page->CropBounds();
    // The temporary document starts with one blank page. Importing at position 0 pushes it to
    // index 1, where it is fetched below.
    kit::Document temp = CreateTemp({}, {}, {}, 1, page->PaperSize(), {0, 0, crop.Width(), crop.Height()});
    kit::import_pages(temp, 0, *TronDocument(), {static_cast<int>(page->PageNumber()) - 1});
    kit::Page copy = temp.page(0);
    copy.set_rotation(0);
    kit::Obj annots = copy.object().get("Annots");
    const int index = tron->Index();
    // The index was taken from the source page, so it is checked against the copied array before
    // use.
    if (annots.type() != kit::ObjType::Array || index < 0 || index >= annots.size())
        return nullptr;
    // The handle is taken before the entry is erased from the array, as the index would afterwards
    // point to the next annotation.
    kit::Obj moved = annots.at(index);
    annots.erase(index);
    kit::Page blank = temp.page(1);
    kit::Obj list = temp.new_array(1);
    // P names the page an annotation belongs to; left alone, it would still refer to the imported
    // page that is removed below.
    moved.put("P", blank.object());
    list.push(moved);
    blank.object().put("Annots", list);
    // Dropping the imported page moves the blank one, now carrying the annotation, from index 1 to
    // 0, the index passed on below.
    kit::remove_page(temp, 0);
    return std::make_shared<PdfTronReferenceContent>(std::move(temp), 0);
}

// Unlike the snapshots, this refers to the live document and shares its ownership instead of
// copying a page out. A missing document counts as having no pages, so any number throws.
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
