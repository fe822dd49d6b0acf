#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IImagePreviewPresenter.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>

#include <optional>

namespace Kestrova::Controls {

// The picture being inserted, shown where it goes on its page while the
// image service prepares it, upright with the page, with the service's
// progress as a bare number. The part named "Container" holds the
// picture ("PreviewImage") and the number ("ProgressText").
class ImagePlaceholderView : public QQuickItem, public Shared::Canvas::KestrovaCanvas::IImagePreviewPresenter
{
    Q_OBJECT
    // Set by the viewer for the record it shows.
    Q_PROPERTY(QUrl imageSource READ ImageSource WRITE SetImageSource NOTIFY imageSourceChanged)
    Q_PROPERTY(int compressProgress READ CompressProgress WRITE SetCompressProgress NOTIFY compressProgressChanged)

public:
    using ImagePreview = Shared::Canvas::KestrovaCanvas::ImagePreview;

    // The largest picture decoded, in megabytes: a bigger file shows none.
    static constexpr int AllocationLimitMegabytes = 256;

    explicit ImagePlaceholderView(QQuickItem* parent = nullptr);
    ~ImagePlaceholderView() override;

    static void Register();

    const std::optional<ImagePreview>& GetImagePreview() const { return _imagePreview; }
    // Shows the record; none shows nothing.
    void SetImagePreview(std::optional<ImagePreview> value);
    // Sizes the container to the bounds, turns it with the page, shows the
    // file's picture and follows the record's image service (only its).
    void Display(const ImagePreview& preview) override;
    // Stops following the image service.
    void Dispose() override;

    QUrl ImageSource() const { return _imageSource; }
    void SetImageSource(const QUrl& value);
    int CompressProgress() const { return _compressProgress; }
    void SetCompressProgress(int value);
    // What the progress part shows: the number, no unit.
    QString ProgressText() const;

    QQuickItem* Container() const { return _container; }
    QQuickItem* PreviewImage() const { return _previewImage; }
    QQuickItem* ProgressTextItem() const { return _progressText; }
    const QImage& Picture() const { return _picture; }

signals:
    void imageSourceChanged();
    void compressProgressChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void UpdateProgressText(const QString& name);
    void Decode();
    void Layout();

    std::optional<ImagePreview> _imagePreview;
    QUrl _imageSource;
    int _compressProgress = 0;
    QImage _picture;
    QPointer<QQuickItem> _container;
    QPointer<QQuickItem> _previewImage;
    QPointer<QQuickItem> _progressText;
    Shared::Types::Framework::EventConnection _progress;
    std::weak_ptr<Shared::Canvas::Services::Image::ImageService> _images;
    int _rotationDegrees = 0;
};

} // namespace Kestrova::Controls
