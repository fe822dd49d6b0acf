#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSingleLineBase.h"
#include "Kv.App/Services/Camera/CameraService.h"
#include "Kv.App/Services/IDialogService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Controls {

// Image files come from anywhere: their header is read before any pixel
// is decoded.
struct ImageFileCheck
{
    // Files above this are refused unread.
    static constexpr std::uint64_t MaxFileBytes = 64ull * 1024 * 1024;
    // True when bytes hold an image whose decoded size (4 bytes a pixel)
    // stays within the image service's allocation limit.
    static bool IsUsable(const QByteArray& bytes);
    // The file's bytes when it is small enough and usable; none otherwise.
    static Shared::Types::Async::SharedTask<bool> IsUsable(std::shared_ptr<Shared::Services::Storage::IFile> file);
};

// What the image tools share: the image of a file added where the image
// service puts it, or the size message when it cannot be used.
class ImageInsertToolBase : public ToolSingleLineBase
{
public:
    static QString SizeTitleKey() { return QStringLiteral("ImageUploadSizeTitle"); }
    static QString SizeMessageKey() { return QStringLiteral("ImageUploadSizeMessage"); }

protected:
    ImageInsertToolBase(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                        std::shared_ptr<Services::IDialogService> dialogService,
                        std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                        std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                        EraserFactory eraserFactory);

    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    // The image to add; none when the user cancelled.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> PickImage() = 0;

private:
    static Shared::Types::Async::SharedTask<bool> Insert(std::shared_ptr<ImageInsertToolBase> self,
                                                         std::shared_ptr<IShapeToolPage> page);

    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
};

// A press and release on a page picks an image file and adds it.
class ImageInsertFromFileTool final : public ImageInsertToolBase
{
public:
    ImageInsertFromFileTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                            std::shared_ptr<Services::IFileSystemService> fileSystemService,
                            std::shared_ptr<Services::IDialogService> dialogService,
                            std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                            std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                            EraserFactory eraserFactory);

protected:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> PickImage() override;

private:
    std::shared_ptr<Services::IFileSystemService> _fileSystemService;
};

// A press and release on a page takes a photo and adds it.
class ImageInsertFromCameraTool final : public ImageInsertToolBase
{
public:
    ImageInsertFromCameraTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                              std::shared_ptr<Services::IDialogService> dialogService,
                              std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                              std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> canvasSettings,
                              EraserFactory eraserFactory, std::shared_ptr<Services::ICameraService> cameraService);

protected:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> PickImage() override;

private:
    std::shared_ptr<Services::ICameraService> _cameraService;
};

} // namespace Kestrova::Controls
