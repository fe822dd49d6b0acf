/*
 * Turns the markup selected in the library into new annotations on a page, and shows its thumbnail
 * as the preview. Apply converts the elements to records, gives them fresh ids, has the page
 * ignore those ids and then hands the batch to Stamp, which edits the document on the thread pool;
 * if that fails, the ignoring is taken back. The preview takes its own path: GetPreviewElement
 * returns a container at once, and LoadPreviewImage fills it when the thumbnail has been read.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/MarkupLibraryTool.h"

#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"
#include "Kv.App/Services/MarkupRenderService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <QFile>
#include <QPainter>
#include <QUuid>

namespace Kestrova::Controls {

using Shared::Document::Data::DataMarkupBase;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Matrix2D;

namespace {

using Editor = Shared::Canvas::Model::Data::ContextDoc::IDataEditor;

// Add, move and group as one step of the history, off the UI thread.
SharedTask<void> Stamp(std::shared_ptr<Editor> editor, QList<std::shared_ptr<DataMarkupBase>> records, Matrix2D transform)
{
    // The rest runs on a pool thread. The parameters are taken by value, so the coroutine's frame
    // keeps them alive across the switch.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    editor->StartMultiCommandOperation();
    try {
        const auto added = editor->AddAnnotations(records);
        Editor::ElementList elements;
        for (const auto& markup : added)
            elements.append(markup);
        editor->TransformElements(elements, transform);
        if (added.size() > 1)
            editor->GroupElements(added, true);
    } catch (...) {
        // A started operation is completed on the failing path too; the exception then goes on to
        // Apply, which needs it to undo its ignore marks.
        editor->CompleteMultiCommandOperation();
        throw;
    }
    editor->CompleteMultiCommandOperation();
}

} // namespace

MarkupPreviewImage::MarkupPreviewImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    // LoadPreviewImage scales this item. Qt's default origin is the centre, so a shrinking picture
    // would draw its top-left corner inwards.
    setTransformOrigin(QQuickItem::TopLeft);
}

void MarkupPreviewImage::SetImage(QImage image)
{
    _image = std::move(image);
    setSize(_image.size());
    update();
}

void MarkupPreviewImage::paint(QPainter* painter)
{
    if (!_image.isNull())
        painter->drawImage(QPointF(0, 0), _image);
}

MarkupLibraryTool::MarkupLibraryTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    std::shared_ptr<Services::IMarkupLibraryService> markupLibrary)
    : InsertToolRectangle(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory)),
      _markupLibrary(Required(std::move(markupLibrary), "markupLibrary"))
{
    SetIsEraserPrevented(false);
    SetIsPreviewEnabled(true);
    // The handler captures a bare this, so the connection must not outlive the tool; that is why
    // it is kept as a member.
    _selectedMarkupChanged = _markupLibrary->SelectedMarkupChanged.Subscribe([this] { OnSelectedMarkupChanged(); });
}

void MarkupLibraryTool::OnSelectedMarkupChanged()
{
    ForgetPreviewElement();
}

Matrix2D MarkupLibraryTool::PlacementTransform(const Rectangle2D& markupBounds, const Rectangle2D& bounds)
{
    // Example: a 5 by 5 rectangle has area 25, so the scale stays 1. Markup bounds of (10, 10) to
    // (110, 60) put into (200, 295) to (205, 300) give the offsets 200 - 10 = 190 and 300 - 60 =
    // 240, and the markup's top-left corner (10, 60) lands on (200, 300).
    double scale = 1;
    if (static_cast<double>(bounds.Area()) > MinBoundsArea)
        scale = Shared::Types::Geometry::Dimensions::CalculateOptimalScale(
            static_cast<double>(markupBounds.Width()), static_cast<double>(markupBounds.Height()),
            static_cast<double>(bounds.Width()), static_cast<double>(bounds.Height()), false);
    const Rectangle2D scaled = markupBounds.Scale(scale);
    // Page y points up: MaxY is the top.
    const double offsetX = bounds.MinX() - scaled.MinX();
    const double offsetY = bounds.MaxY() - scaled.MaxY();
    // The scale is applied before the translation, because the offsets are measured from the
    // bounds already scaled.
    return Matrix2D::Identity().Multiply(Matrix2D::CreateScale(scale)).Multiply(Matrix2D::CreateTranslation(offsetX, offsetY));
}

SharedTask<bool> MarkupLibraryTool::OnDragCompleted(Line2D line, bool constrained)
{
    auto completing = InsertToolRectangle::OnDragCompleted(line, constrained);
    const bool result = co_await std::move(completing);
    // The preview comes back only when the base has finished with the drag, whether the result is
    // true or false.
    SetIsPreviewEnabled(true);
    co_return result;
}

// A drag ended by a lost capture is over too: the preview comes back as
// after a release, or it would stay off for the tool's life.
void MarkupLibraryTool::OnDragCanceled()
{
    InsertToolRectangle::OnDragCanceled();
    SetIsPreviewEnabled(true);
}

SharedTask<bool> MarkupLibraryTool::Apply(Rectangle2D bounds)
{
    // Page, editor and markup are read once, before the first await, so selecting another markup
    // meanwhile does not change what is stamped.
    const auto page = Page();
    const auto editor = page ? page->DataEditor() : nullptr;
    const auto markup = _markupLibrary->SelectedMarkup();
    if (!page || !editor || !markup || markup->Elements.isEmpty())
        co_return false;
    const Matrix2D transform = PlacementTransform(markup->Bounds, bounds);
    const auto documentPage = page->DocumentPage();

    // The conversion tasks are all created before the first is awaited. Awaiting them in list
    // order keeps the records in the order of the elements; an element that converts to null is
    // left out and the others go on.
    QList<SharedTask<Services::IMarkupLibraryService::RecordPtr>> conversions;
    for (const auto& element : markup->Elements)
        conversions.append(_markupLibrary->ConvertToDataAnnotation(element, documentPage));
    QList<std::shared_ptr<DataMarkupBase>> records;
    for (auto& conversion : conversions) {
        auto record = co_await std::move(conversion);
        if (record)
            records.append(std::move(record));
    }
    if (records.isEmpty())
        co_return false;
    QStringList ignored;
    for (const auto& record : records) {
        // The id has to be set before IgnoreAnnotation, which goes by it. A new id for each record
        // also keeps two stamps of the same markup apart.
        record->SetId(QUuid::createUuid().toString(QUuid::WithoutBraces));
        record->SetPage(documentPage);
        page->IgnoreAnnotation(record->Id());
        ignored.append(record->Id());
    }
    try {
        auto stamping = Stamp(editor, records, transform);
        co_await std::move(stamping);
    } catch (...) {
        // Nothing was added: the page draws those ids again.
        for (const auto& id : ignored)
            page->UnignoreAnnotation(id);
        throw;
    }
    co_return true;
}

std::unique_ptr<QQuickItem> MarkupLibraryTool::GetPreviewElement()
{
    auto grid = std::make_unique<QQuickItem>();
    // The container is the image's parent and deletes it, so the tool keeps only a QPointer, which
    // turns null with the item.
    auto* image = new MarkupPreviewImage(grid.get());
    _previewImage = image;
    auto loading = LoadPreviewImage(_markupLibrary, _previewImage);
    Shared::Types::Async::FireAndForget(std::move(loading), QStringLiteral("LoadPreviewImage"));
    return grid;
}

SharedTask<void> MarkupLibraryTool::LoadPreviewImage(std::weak_ptr<Services::IMarkupLibraryService> library,
                                                     QPointer<MarkupPreviewImage> image)
{
    // No pointer to the tool is held here. The service is kept alive while the load runs, and the
    // item may be deleted meanwhile, hence the check of image after the await.
    const auto service = library.lock();
    const auto markup = service ? service->SelectedMarkup() : nullptr;
    if (!markup)
        co_return;
    auto asking = service->GetThumbnailUrl(markup->ImageFilename());
    const auto url = co_await std::move(asking);
    // The negated comparison turns away NaN as well as zero and negative scales, which the
    // division below could not use.
    if (url.Path.isEmpty() || !(url.Scale > 0))
        co_return;
    QFile file(url.Path);
    if (!file.open(QIODevice::ReadOnly))
        co_return;
    QImage picture = Services::MarkupRenderService::DecodeImage(file.readAll());
    if (!image || picture.isNull())
        co_return;
    // Example: a 200 by 100 pixel picture with a Scale of 2 makes an item of 200 by 100, scaled by
    // 0.5 and so shown at 100 by 50.
    image->setScale(1.0 / url.Scale);
    image->SetImage(std::move(picture));
}

} // namespace Kestrova::Controls
