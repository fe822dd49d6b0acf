/*
 * Stacks a picture and a progress number in one container and fills both from a preview record.
 * Display sizes the item, takes the page's rotation, lays the parts out, decodes the file and then
 * subscribes to the record's image service. Later progress arrives through UpdateProgressText,
 * which moves it to the item's thread. A geometry change runs Layout again, because the
 * container's transform depends on the current centre.
 */
#include "Kv.App/Controls/DocumentViewer/Views/ImagePlaceholder/ImagePlaceholderView.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>

#include <mutex>

namespace Kestrova::Controls {

namespace {

using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Point2D;

// The decoded picture, stretched over the part.
class PlaceholderPicture final : public QQuickPaintedItem
{
public:
    // The pointer is borrowed from the view's _picture. Its address stays the same while Decode
    // replaces the contents, so an update() is enough to show a new picture.
    PlaceholderPicture(const QImage* picture, QQuickItem* parent) : QQuickPaintedItem(parent), _picture(picture)
    {
        setObjectName(QStringLiteral("PreviewImage"));
        setOpacity(0.6);
    }
    void paint(QPainter* painter) override
    {
        if (_picture && !_picture->isNull())
            painter->drawImage(QRectF(0, 0, width(), height()), *_picture);
        painter->setPen(QColor(0x00, 0x78, 0xd4));
        // The half-pixel inset keeps the one-pixel line inside the item: at width 100 it runs from
        // 0.5 to 99.5 and covers columns 0 to 99. The frame is drawn even when there is no
        // picture.
        painter->drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }

private:
    const QImage* _picture;
};

// The progress number, centred and upright.
class PlaceholderProgress final : public QQuickPaintedItem
{
public:
    explicit PlaceholderProgress(QQuickItem* parent) : QQuickPaintedItem(parent)
    {
        setObjectName(QStringLiteral("ProgressText"));
    }
    void SetText(const QString& text)
    {
        _text = text;
        update();
    }
    const QString& Text() const { return _text; }
    void paint(QPainter* painter) override
    {
        if (_text.isEmpty())
            return;
        painter->setPen(QColor(0x00, 0x78, 0xd4));
        QFont font = painter->font();
        // A sixth of the shorter side, but at least 8: a 300 by 120 item gets 20 pixels, a 30 by
        // 30 item gets 8 instead of 5. The floor also keeps the size above zero for an empty item,
        // which QFont requires.
        font.setPixelSize(std::max(8, static_cast<int>(std::min(width(), height()) / 6)));
        painter->setFont(font);
        painter->drawText(QRectF(0, 0, width(), height()), Qt::AlignCenter, _text);
    }

private:
    QString _text;
};

} // namespace

ImagePlaceholderView::ImagePlaceholderView(QQuickItem* parent) : QQuickItem(parent)
{
    setObjectName(QStringLiteral("ImagePlaceholderView"));
    _container = new QQuickItem(this);
    _container->setObjectName(QStringLiteral("Container"));
    auto* background = new QQuickItem(_container);
    background->setObjectName(QStringLiteral("BackgroundGrid"));
    _previewImage = new PlaceholderPicture(&_picture, _container);
    // Created after the picture, so as a later sibling it is painted on top of it.
    _progressText = new PlaceholderProgress(_container);
    Layout();
}

ImagePlaceholderView::~ImagePlaceholderView()
{
    // The progress callback captures this, so the subscription has to end before the view is gone.
    Dispose();
}

void ImagePlaceholderView::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<ImagePlaceholderView>("Kestrova.Controls", 1, 0, "ImagePlaceholderView"); });
}

void ImagePlaceholderView::SetImagePreview(std::optional<ImagePreview> value)
{
    _imagePreview = std::move(value);
    if (_imagePreview)
        Display(*_imagePreview);
}

void ImagePlaceholderView::Display(const ImagePreview& preview)
{
    const double width = static_cast<double>(preview.Bounds.Width());
    const double height = static_cast<double>(preview.Bounds.Height());
    // The size must be set before SetImageSource, since Decode reads it to choose how large to
    // read the file.
    setSize(QSizeF(width, height));
    _rotationDegrees = 0;
    if (preview.Page) {
        switch (preview.Page->Rotation()) {
        case Shared::Document::PageRotation::Clockwise90:
            _rotationDegrees = 90;
            break;
        case Shared::Document::PageRotation::Clockwise180:
            _rotationDegrees = 180;
            break;
        case Shared::Document::PageRotation::Clockwise270:
            _rotationDegrees = 270;
            break;
        default:
            break;
        }
    }
    // Needed besides geometryChange: a record with the same bounds but another page rotation
    // changes no geometry, yet needs a new transform.
    Layout();
    SetImageSource(preview.Source);
    // Only the shown record's service is followed.
    Dispose();
    if (preview.Images) {
        // Held weakly, so the placeholder does not keep the service alive.
        _images = preview.Images;
        _progress = preview.Images->PropertyChanged.Subscribe([this](const QString& name) { UpdateProgressText(name); });
        // The subscription reports only later changes, so the current value is fetched once here.
        SetCompressProgress(preview.Images->CompressProgressPercent());
    }
}

void ImagePlaceholderView::Dispose()
{
    _progress.Disconnect();
    _images.reset();
}

void ImagePlaceholderView::UpdateProgressText(const QString& name)
{
    if (name != QLatin1String("CompressProgressPercent"))
        return;
    const auto images = _images.lock();
    if (!images)
        return;
    // Read on the notifying thread and captured by value. If the call is queued and the view is
    // destroyed first, Qt drops it, because the view is its context object.
    const int percent = images->CompressProgressPercent();
    // The service may speak from the pool; the item changes on its thread.
    QMetaObject::invokeMethod(
        this, [this, percent] { SetCompressProgress(percent); }, Qt::AutoConnection);
}

void ImagePlaceholderView::SetImageSource(const QUrl& value)
{
    if (value == _imageSource)
        return;
    _imageSource = value;
    Decode();
    emit imageSourceChanged();
}

void ImagePlaceholderView::SetCompressProgress(int value)
{
    // Repeating 40 stops here. Repeating 0 does not, because its text is empty: it clears the part
    // and emits the signal again.
    if (value == _compressProgress && !ProgressText().isEmpty())
        return;
    // Stored first, because ProgressText builds its text from this field.
    _compressProgress = value;
    static_cast<PlaceholderProgress*>(_progressText.data())->SetText(ProgressText());
    emit compressProgressChanged();
}

QString ImagePlaceholderView::ProgressText() const
{
    // Zero and negative values give an empty text, which the progress part does not paint; 1 gives
    // "1".
    return _compressProgress > 0 ? QString::number(_compressProgress) : QString();
}

void ImagePlaceholderView::Decode()
{
    // Cleared first, so an empty source or a failed read leaves a null image and paint draws the
    // frame alone.
    _picture = QImage();
    const QString path = _imageSource.isLocalFile() ? _imageSource.toLocalFile() : _imageSource.toString();
    if (!path.isEmpty()) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        // A picture too large to hold is not drawn rather than taking the memory.
        reader.setAllocationLimit(AllocationLimitMegabytes);
        const QSize full = reader.size();
        // Drawn at the placeholder's size only: a large picture is read smaller.
        const QSizeF target = size().isEmpty() ? QSizeF(full) : size() * 2;
        // Twice the item's size is the limit: at 200 by 100 the target is 400 by 200, so a 4000 by
        // 4000 file is read as 200 by 200. A smaller file keeps its own size, and expandedTo keeps
        // a tiny target from rounding to zero.
        if (full.isValid() && (full.width() > target.width() || full.height() > target.height()))
            reader.setScaledSize(full.scaled(target.toSize().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio));
        _picture = reader.read();
    }
    if (_previewImage)
        _previewImage->update();
}

void ImagePlaceholderView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    Layout();
}

void ImagePlaceholderView::Layout()
{
    // A geometry change can come before the constructor has made the container.
    if (!_container)
        return;
    const double w = width(), h = height();
    _container->setSize(QSizeF(w, h));
    for (QQuickItem* part : {_previewImage.data(), _progressText.data()})
        if (part)
            part->setSize(QSizeF(w, h));
    // Upright on the page: the page's units go up, the picture's rows down,
    // so it is flipped, then turned with the page, both about its centre.
    const Point2D centre(w / 2, h / 2);
    // The factor is pi/180, so 90 degrees becomes about 1.571 radians. The order matters at 90 and
    // 270 degrees, where turning before flipping would leave the picture upside down.
    const Matrix2D matrix =
        Matrix2D::CreateFlipY(centre).Multiply(Matrix2D::CreateRotation(_rotationDegrees * 0.017453292519943295, centre));
    // The matrix already contains the centre, so the item's own origin moves from Qt's default
    // centre to the corner.
    _container->setTransformOrigin(QQuickItem::TopLeft);
    Shared::Canvas::KestrovaCanvas::AffineTransform2D::Set(_container, matrix);
}

} // namespace Kestrova::Controls
