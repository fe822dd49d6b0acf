// New kit documents: blank, template, temporary, from an image, built from
// pages of open documents.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocumentPageCache.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include "kit_content_writer.h"
#include "kit_error.h"
#include "kit_page_tree.h"
#include "pc_date.h"

#include <QDateTime>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Guard;
using Extensions::TronExtensions;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;
using Geometry::Elements::IVectorElement2D;
using Geometry::Elements::Path2D;
using Types::Color::ColorComponents;
using Types::Geometry::LineSegment2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;

namespace {

// The same string serves as the key in the page's XObject dictionary and as the operand of Do in
// the page content, so PlaceForm has to use one name for both.
constexpr const char* BackgroundName = "KvBg";
constexpr const char* ImageName = "KvImage";

// The box starts at the origin and takes the paper's width and height unscaled: a size of 612 by
// 792 gives {0, 0, 612, 792}.
kit::Rect PageRect(const PaperSize& size)
{
    return {0, 0, static_cast<double>(size.Dimensions().Width()), static_cast<double>(size.Dimensions().Height())};
}

// Writes one box as both MediaBox and CropBox, so a viewer that clips to either shows the same
// area. The order is x1, y1, x2, y2.
void SetBoxes(kit::Page& page, const kit::Rect& box)
{
    const std::vector<double> numbers{box.x1, box.y1, box.x2, box.y2};
    page.object().put_numbers("MediaBox", numbers);
    page.object().put_numbers("CropBox", numbers);
}

// Draws a form first on the page, under whatever the page shows.
void PlaceForm(kit::Document& document, kit::Page& page, const char* name, const kit::Obj& form)
{
    // A missing entry, or one that is no dictionary, is replaced by a new dictionary stored on the
    // page. An existing one is extended, so the page's other fonts and images stay reachable.
    kit::Obj resources = page.object().get("Resources");
    if (resources.is_null() || resources.type() != kit::ObjType::Dict) {
        resources = document.new_dict(1);
        page.object().put("Resources", resources);
    }
    kit::Obj xobjects = resources.get("XObject");
    if (xobjects.is_null() || xobjects.type() != kit::ObjType::Dict) {
        xobjects = document.new_dict(1);
        resources.put("XObject", xobjects);
    }
    // A second form put under the same name on the same page takes the place of the first in this
    // dictionary.
    xobjects.put(name, document.add_object(form));
    // q and Q save and restore the graphics state around the form, so nothing it sets leaks into
    // the content that follows. The name goes into the text as it is, so it must hold only
    // characters that a PDF name can carry unescaped.
    const std::string text = std::string("q /") + name + " Do Q\n";
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    kit::Obj contents = page.object().get("Contents");
    kit::Obj stream = document.add_stream(document.new_dict(1), bytes, false);
    // With no content on the page yet, the stream can stand alone as Contents and needs no array.
    if (contents.is_null()) {
        page.object().put("Contents", stream);
        return;
    }
    // Later streams paint over earlier ones, so the form's stream goes in first. Contents [A, B]
    // become [form, A, B], and a single stream A becomes [form, A]. A new array is built instead
    // of changing the old one, which another page might share.
    kit::Obj list = document.new_array(2);
    list.push(stream);
    if (contents.type() == kit::ObjType::Array) {
        // The old entries are pushed one by one because a PDF content array must hold streams, not
        // another array.
        for (int i = 0; i < contents.size(); ++i)
            list.push(contents.at(i));
    } else {
        list.push(contents);
    }
    page.object().put("Contents", list);
}

// Collects a filled rectangle and the given elements into one appearance and places it as a single
// form. The box is read back from the page, so SetBoxes must have run before this, as
// AppendBlankPages makes sure.
void SetBackground(kit::Document& document, kit::Page& page, ColorComponents color,
                   const QList<std::shared_ptr<IVectorElement2D>>& elements)
{
    const kit::Rect box = page.box(kit::Box::Media);
    QList<std::shared_ptr<IVectorElement2D>> drawn;
    // A fully transparent color adds no rectangle. Otherwise the rectangle is the first element
    // drawn, so the background elements lie on top of it.
    if (color.Alpha() != 0) {
        // The figure starts at the lower left corner and runs through the other three back to its
        // start, so the four segments cover the whole media box.
        auto figure = std::make_shared<PathFigure2D>(Point2D(box.x1, box.y1));
        for (const Point2D corner : {Point2D(box.x2, box.y1), Point2D(box.x2, box.y2), Point2D(box.x1, box.y2),
                                     Point2D(box.x1, box.y1)})
            figure->Segments().push_back(std::make_shared<LineSegment2D>(corner));
        figure->SetIsClosed(true);
        auto fill = std::make_shared<Path2D>();
        fill->SetData(std::make_shared<PathGeometry2D>(std::move(figure)));
        fill->SetFill(color);
        drawn.push_back(fill);
    }
    // Null elements are dropped here, so the appearance below never receives one.
    for (const auto& element : elements)
        if (element)
            drawn.push_back(element);
    // No color and no elements leave the page without a background form or an extra content
    // stream.
    if (drawn.isEmpty())
        return;
    const Data::DataAppearance appearance(Types::Geometry::Rectangle2D(box.x1, box.y1, box.x2, box.y2),
                                          drawn);
    // The result is optional: when no form comes back, the page stays as it was.
    std::optional<kit::Obj> form = TronExtensions::CreateAppearance(document, &appearance);
    if (form)
        PlaceForm(document, page, BackgroundName, *form);
}

// Takes the document by value and hands it back, so callers move it through. Each page is inserted
// at the current page count, which is the end. A pageCount of 0 returns the document unchanged.
kit::Document AppendBlankPages(kit::Document document, std::uint32_t pageCount, const kit::Rect& box,
                               const std::function<void(kit::Document&, kit::Page&)>& paint)
{
    for (std::uint32_t i = 0; i < pageCount; ++i) {
        kit::Page page = kit::insert_blank_page(document, document.page_count(), box);
        // The boxes are set before paint runs, because SetBackground sizes its fill by the page's
        // media box.
        SetBoxes(page, box);
        if (paint)
            paint(document, page);
    }
    return document;
}

// Brings the angle into 0 to 359 before choosing. The remainder of a negative number is negative
// in C++, hence the added 360: -90 becomes 270, and 450 becomes 90. An angle that is no quarter
// turn, such as 45, counts as no rotation.
PageRotation FromDegrees(int degrees)
{
    switch (((degrees % 360) + 360) % 360) {
    case 90:
        return PageRotation::Clockwise90;
    case 180:
        return PageRotation::Clockwise180;
    case 270:
        return PageRotation::Clockwise270;
    default:
        return PageRotation::None;
    }
}

} // namespace

// Every factory here starts from this document, which has its info entries but gets its pages from
// the caller. The producer text fills both Creator and Producer.
kit::Document PdfTronDocument::CreateTronDocument(const QString& producer, const QString& author, const QString& title)
{
    kit::Document document = kit::Document::create();
    const QDateTime now = QDateTime::currentDateTime();
    // The local time is restated with its explicit offset from UTC before it is formatted. The
    // string is made once, so CreationDate and ModDate of a new document are exactly equal.
    const std::string date = pc_format_creation_date(TronExtensions::ToTron(now.toOffsetFromUtc(now.offsetFromUtc())));
    document.set_info_text("Author", author.toStdString());
    document.set_info_text("Title", title.toStdString());
    document.set_info_text("CreationDate", date);
    document.set_info_text("ModDate", date);
    document.set_info_text("Creator", producer.toStdString());
    document.set_info_text("Producer", producer.toStdString());
    return document;
}

// Blank pages with an optional plain color. The lambda runs once per page, after that page's boxes
// are set.
std::shared_ptr<PdfTronDocument> PdfTronDocument::CreateNew(const QString& producer, const QString& author,
                                                            const QString& title, std::uint32_t pageCount,
                                                            const PaperSize& size, ColorComponents backgroundColor)
{
    // Alpha 0 and the value 0xFFFFFFFF both skip painting, so such pages carry no background form.
    // The other overload has no such test: it draws the rectangle for 0xFFFFFFFF too.
    const bool paint = backgroundColor.Alpha() != 0 && backgroundColor.Value() != 0xFFFFFFFFu;
    kit::Document document =
        AppendBlankPages(CreateTronDocument(producer, author, title), pageCount, PageRect(size),
                         [&](kit::Document& d, kit::Page& page) {
                             if (paint)
                                 SetBackground(d, page, backgroundColor, {});
                         });
    return std::make_shared<PdfTronDocument>(std::move(document));
}

std::shared_ptr<PdfTronDocument>
PdfTronDocument::CreateNew(const QString& producer, const QString& author, const QString& title, std::uint32_t pageCount,
                           const PaperSize& size, const QList<std::shared_ptr<IVectorElement2D>>& background,
                           ColorComponents backgroundColor)
{
    // Each page gets a form of its own, built anew from the same element list. Here the color is
    // left to SetBackground, which drops it only at alpha 0.
    kit::Document document = AppendBlankPages(CreateTronDocument(producer, author, title), pageCount, PageRect(size),
                                              [&](kit::Document& d, kit::Page& page) {
                                                  SetBackground(d, page, backgroundColor, background);
                                              });
    return std::make_shared<PdfTronDocument>(std::move(document));
}

// Makes a one-page document from a copy of the given page. It answers null when the page or its
// document belongs to another engine, or when the source cannot be locked or is closed.
std::shared_ptr<PdfTronDocument> PdfTronDocument::CreateNewTemplate(const QString& producer, const QString& author,
                                                                    const QString& title, const PaperSize& size,
                                                                    const std::shared_ptr<IPage>& page)
{
    auto tronPage = std::dynamic_pointer_cast<PdfTronPage>(page);
    auto source = tronPage ? std::dynamic_pointer_cast<PdfTronDocument>(tronPage->Document()) : nullptr;
    if (!tronPage || !source)
        return nullptr;
    kit::Document document = CreateTronDocument(producer, author, title);
    {
        // The lock is held only while the source is read. The new document is known to nobody else
        // yet, so changing its boxes afterwards needs no lock.
        PdfTronLockScope scope = source->GetReadLock("CreateNewTemplate");
        if (!scope || !source->TronDocument())
            return nullptr;
        // Page numbers start at 1 and kit indices at 0, so page 3 is index 2.
        const int index = static_cast<int>(tronPage->PageNumber()) - 1;
        kit::import_pages(document, 0, *source->TronDocument(), {index});
    }
    // The boxes go on the copy: the source page stays as the user sees it.
    kit::Page copy = document.page(0);
    // Only the visible area changes: the copied content is neither scaled nor moved to fit the new
    // size.
    SetBoxes(copy, PageRect(size));
    return std::make_shared<PdfTronDocument>(std::move(document));
}

// Returns the bare kit document, which the caller owns, not a PdfTronDocument. The pages take
// cropBox for both of their boxes.
kit::Document PdfTronDocument::CreateTemp(const QString& producer, const QString& author, const QString& title,
                                          std::uint32_t pageCount, const PaperSize& /*size*/, const kit::Rect& cropBox)
{
    return AppendBlankPages(CreateTronDocument(producer, author, title), pageCount, cropBox, {});
}

// Makes pageCount pages for each picture in the file, with a picture's copies next to each other:
// 3 frames and a pageCount of 2 give 6 pages in the order 0, 0, 1, 1, 2, 2. With no frames the
// document has no pages.
std::shared_ptr<PdfTronDocument> PdfTronDocument::CreateFromImage(const QByteArray& image, const QString& producer,
                                                                  const QString& author, const QString& title,
                                                                  std::int32_t pageCount)
{
    Guard::IsPositive(pageCount, u"pageCount");
    kit::Document document = CreateTronDocument(producer, author, title);
    const std::vector<unsigned char> bytes(image.begin(), image.end());
    // A picture file of several pages (a TIFF) keeps every one of them,
    // each on a page of its own and its own size.
    const int frames = kit::ContentWriter(document).image_frame_count(bytes);
    for (int frame = 0; frame < frames; ++frame) {
        // A new writer for each frame keeps the resources of one frame out of the form of the
        // next.
        kit::ContentWriter writer(document);
        // Decoding (and the pixel limit) comes before the frame's pages are made.
        const kit::ImageResource made = writer.add_image_frame(bytes, frame);
        pc_content_builder builder;
        builder.add_image({made.name, made.width, made.height, 1.0});
        // One pixel becomes one page unit, so an 800 by 600 picture gives a page of 800 by 600.
        const kit::Rect box{0, 0, static_cast<double>(made.width), static_cast<double>(made.height)};
        // The form is built once per frame, outside the page loop, so a higher pageCount does not
        // decode the picture again.
        const kit::Obj form = document.add_object(writer.finish(builder.content(), box, {}));
        for (std::int32_t i = 0; i < pageCount; ++i) {
            kit::Page page = kit::insert_blank_page(document, document.page_count(), box);
            PlaceForm(document, page, ImageName, form);
        }
    }
    return std::make_shared<PdfTronDocument>(std::move(document));
}

// The arguments are taken by value because the coroutine goes on after the caller has returned,
// when references to the caller's variables could dangle. After the switch to the thread pool,
// percentComplete is called from a pool thread.
Types::Async::SharedTask<std::shared_ptr<PdfTronDocument>>
PdfTronDocument::BuildDocument(QString producer, QString author, QString title, BuildDocumentsData buildData,
                               std::stop_token token, std::function<void(double)> percentComplete)
{
    if (token.stop_requested())
        throw Types::Async::OperationCanceledException();
    // Copying pages takes as long as the build is big: never the caller's
    // (often the UI) thread.
    co_await Types::Async::ResumeOnThreadPool();
    kit::Document built = CreateTronDocument(producer, author, title);
    // Kept as a double so that the division in the progress line below is not an integer division.
    const double total = buildData.PageCount();
    double lastProgressUpdate = -1.0;
    int pagesMerged = 0;
    // Runs are appended in order. Pages are copied run by run, then turned, and an exception
    // anywhere drops the whole of built.
    for (const BuildRun& run : buildData.Runs()) {
        // An empty run is skipped before its document is looked at, so that document may be of any
        // kind.
        if (run.Pages().isEmpty())
            continue;
        // A run this engine cannot read would leave its pages out of a file
        // that looks complete: the build fails instead.
        auto source = std::dynamic_pointer_cast<PdfTronDocument>(run.PdfDocument());
        if (!source)
            throw Diagnostics::ArgumentException(QStringLiteral("A run's document was not opened by this engine."),
                                                 QStringLiteral("buildData"));
        std::vector<int> indices;
        // The indices keep the run's order and repeats, since copies are later matched to
        // run.Pages() by position.
        for (const BuildPageData& wanted : run.Pages())
            indices.push_back(wanted.PageNumber() - 1);
        // The page count before this run is both the place to insert at and the mark to roll back
        // to.
        const int first = built.page_count();
        std::vector<kit::Page> copies;
        {
            // The source is read under its own scope; the kit takes both
            // documents' mutexes in address order.
            PdfTronLockScope scope = source->GetReadLock("BuildDocument");
            if (!scope || !source->TronDocument())
                throw Diagnostics::InvalidOperationException(QStringLiteral("A run's document is closed."));
            kit::Document& tron = *source->TronDocument();
            // Every index is checked before the first page is copied. The error gives index + 1,
            // the page number the caller asked for.
            for (const int index : indices)
                if (index < 0 || index >= tron.page_count())
                    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"), index + 1,
                                                                   QStringLiteral("No such page in the source."));
            // Only kit errors lead to the retry; any other exception leaves the build at once.
            try {
                kit::import_pages(built, first, tron, indices, &copies);
            } catch (const kit::Error& error) {
                TronExtensions::Log(error);
                Logger::Write(SeverityLevel::Error, QStringLiteral("Failed while importing pages from Title:%1 with %2 pages.")
                                                        .arg(source->Title())
                                                        .arg(run.PageCount()));
                // Pages copied before the failure go; the retry reads a
                // copy of the source rewritten without unused objects.
                while (built.page_count() > first)
                    kit::remove_page(built, built.page_count() - 1);
                try {
                    // The rewritten copy lives only in memory and is closed after the import, and
                    // the source document itself stays in use as it was.
                    kit::Document cleaned = kit::Document::open_bytes(tron.save_to_buffer());
                    kit::import_pages(built, first, cleaned, indices, &copies);
                    cleaned.close();
                } catch (const kit::Error& again) {
                    TronExtensions::Log(again);
                    Logger::Write(SeverityLevel::Error,
                                  QStringLiteral("Catastrophic failure while importing pages from Title:%1 with %2 pages.")
                                      .arg(source->Title())
                                      .arg(run.PageCount()));
                    // The second failure ends the build, so a document that lacks this run's pages
                    // is never returned.
                    throw;
                }
            }
        }
        // The copies are turned; the sources stay as they are.
        for (qsizetype i = 0; i < run.Pages().size() && i < static_cast<qsizetype>(copies.size()); ++i) {
            // The break leaves only the page loop; the check after that loop turns the stop into
            // an exception. An import already running is not interrupted.
            if (token.stop_requested())
                break;
            kit::Page& copy = copies[static_cast<std::size_t>(i)];
            // The wanted rotation is added to the one the page already had instead of replacing
            // it.
            const PageRotation turned = Enumerations::PageRotationExtensions::Rotate(
                FromDegrees(copy.rotation()), run.Pages()[i].Rotation(),
                Types::Geometry::Enumerations::RotationDirection::Clockwise);
            // The cast hands the enum's own number to the kit, so those values must be what
            // set_rotation expects.
            copy.set_rotation(static_cast<int>(turned));
            ++pagesMerged;
            const double progress = pagesMerged / total * 100.0;
            // Reports come only after a rise of more than one point. With 250 pages each page adds
            // 0.4, so the first page reports 0.4, the fourth 1.6 and the seventh 2.8. The start
            // value of -1 lets the first page report.
            if (progress > lastProgressUpdate + 1.0) {
                lastProgressUpdate = progress;
                if (percentComplete)
                    percentComplete(progress);
            }
        }
        if (token.stop_requested())
            throw Types::Async::OperationCanceledException();
    }
    // The step rule above can swallow the last pages' progress, and an empty build reports nothing
    // in the loop, so completion is always told here.
    if (percentComplete)
        percentComplete(100.0);
    co_return std::make_shared<PdfTronDocument>(std::move(built));
}

} // namespace Kestrova::Shared::Document::PdfTron
