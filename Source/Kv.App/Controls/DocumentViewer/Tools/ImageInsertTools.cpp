/*
 * Adds a picked or photographed image to the page where the user pressed. A completed drag starts
 * Insert, which asks the derived tool for a file, checks it, lets the image service make the
 * record, commits it and selects the result. The two tools differ only in PickImage. A file that
 * is refused or fails on the way ends in the same size message.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/ImageInsertTools.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeCommit.h"

#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <QBuffer>
#include <QImageReader>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;

bool ImageFileCheck::IsUsable(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    reader.setAllocationLimit(Shared::Canvas::Services::Image::ImageService::AllocationLimitMegabytes);
    if (!reader.canRead())
        return false;
    // The header's size alone: nothing is decoded here.
    const QSize size = reader.size();
    // A format that does not tell its size in the header gives an invalid one, and the image is
    // refused.
    if (!size.isValid() || size.isEmpty())
        return false;
    // Computed in double because the product can exceed an int: 50000 by 50000 is already 2.5
    // billion pixels. An image of 4000 by 3000 needs 48,000,000 bytes, about 45.8 MB, which is
    // then held against the limit.
    const double bytesNeeded = static_cast<double>(size.width()) * size.height() * 4;
    return bytesNeeded <= Shared::Canvas::Services::Image::ImageService::AllocationLimitMegabytes * 1024.0 * 1024.0;
}

SharedTask<bool> ImageFileCheck::IsUsable(std::shared_ptr<IFile> file)
{
    if (!file)
        co_return false;
    auto sizing = file->GetSize();
    const std::uint64_t size = co_await std::move(sizing);
    // Checked before the copy, so an oversized file is never read into memory. Exactly 64 MB still
    // passes.
    if (size == 0 || size > MaxFileBytes)
        co_return false;
    const auto memory = Shared::Services::Storage::ByteStream::FromBytes();
    auto copy = file->CopyTo(memory);
    co_await std::move(copy);
    // Back to the start, so that ReadAll returns the bytes just copied in.
    memory->Seek(0);
    co_return IsUsable(memory->ReadAll());
}

ImageInsertToolBase::ImageInsertToolBase(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Services::IDialogService> dialogService,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : ToolSingleLineBase(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory)),
      _dialogService(Required(std::move(dialogService), "dialogService")),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI"))
{
    // A plain press and release must reach the tool, as that is what starts an insertion.
    SetDisableTap(false);
}

// The drawn line and the constraint flag are ignored: the drag is only the trigger, and the image
// service decides the position.
SharedTask<bool> ImageInsertToolBase::OnDragCompleted(Line2D, bool)
{
    auto page = Page();
    if (!page || !page->DocumentPage() || !Editor())
        co_return false;
    // The coroutine holds the tool through self, so it stays alive while a dialog or file access
    // is awaited. This needs a tool owned by a shared pointer.
    auto self = std::static_pointer_cast<ImageInsertToolBase>(shared_from_this());
    auto insert = Insert(std::move(self), std::move(page));
    const bool result = co_await std::move(insert);
    co_return result;
}

SharedTask<bool> ImageInsertToolBase::Insert(std::shared_ptr<ImageInsertToolBase> self,
                                             std::shared_ptr<IShapeToolPage> page)
{
    auto picking = self->PickImage();
    std::shared_ptr<IFile> file = co_await std::move(picking);
    // No file means the user cancelled: nothing is shown and the selection stays as it was.
    if (!file)
        co_return false;
    std::shared_ptr<Shared::Document::Data::DataRectangle> data;
    // A refused file leaves data null, and an exception is logged and resets it, so both reach the
    // message below. The message has to be shown outside the handler because C++ does not allow
    // co_await inside a catch block.
    try {
        auto check = ImageFileCheck::IsUsable(file);
        if (co_await std::move(check)) {
            Shared::Canvas::Services::Image::ImageService images;
            auto make = images.CreateDataImageFromFile(file, page->DocumentPage());
            data = co_await std::move(make);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("ImageInsert"));
        data.reset();
    }
    if (!data) {
        auto shown = self->_dialogService->ShowMessageOkOnly(
            Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(SizeTitleKey()),
            Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(SizeMessageKey()));
        co_await std::move(shown);
        // True although nothing was added: the user has picked a file and been told the outcome,
        // unlike the cancelled case.
        co_return true;
    }
    const Shared::Types::Geometry::Rectangle2D region = data->Bounds();
    auto add = ShapeCommit::AddAsync(page, data, region);
    MarkupPtr markup = co_await std::move(add);
    auto& selected = self->_canvasModelUI->SelectedAnnotations();
    // The new image replaces the whole selection; if the commit returned no markup, the selection
    // is left empty.
    selected.Clear();
    if (markup)
        selected.Add(markup);
    co_return true;
}

ImageInsertFromFileTool::ImageInsertFromFileTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Services::IFileSystemService> fileSystemService, std::shared_ptr<Services::IDialogService> dialogService,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory)
    : ImageInsertToolBase(std::move(toolIconService), std::move(dialogService), std::move(canvasModelUI),
                          std::move(eraserSettings), std::move(eraserFactory)),
      _fileSystemService(Required(std::move(fileSystemService), "fileSystemService"))
{
}

SharedTask<std::shared_ptr<IFile>> ImageInsertFromFileTool::PickImage()
{
    // The type filter only narrows what the user can choose; the content is still checked in
    // Insert.
    return _fileSystemService->BrowseForFile(_fileSystemService->SupportedImageFileTypes());
}

ImageInsertFromCameraTool::ImageInsertFromCameraTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Services::IDialogService> dialogService,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> canvasSettings, EraserFactory eraserFactory,
    std::shared_ptr<Services::ICameraService> cameraService)
    : ImageInsertToolBase(std::move(toolIconService), std::move(dialogService), std::move(canvasModelUI),
                          std::move(canvasSettings), std::move(eraserFactory)),
      _cameraService(Required(std::move(cameraService), "cameraService"))
{
}

SharedTask<std::shared_ptr<IFile>> ImageInsertFromCameraTool::PickImage()
{
    // A photo takes the same path as a picked file, size checks included.
    return _cameraService->CapturePhoto();
}

} // namespace Kestrova::Controls
