/*
 * Builds the sidebar's face from markup and puts into its thumbnail frame a picture that paints
 * straight from the control's own image. Text, flags and sizes reach the markup through the
 * binding table; the picture stands outside that table, so SetThumbnail has to ask it to repaint.
 * The picture reads its owner by reference and must therefore go before the control does.
 */
#include "Kv.App/Views/FileModalSidebar/FileModalSidebar.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QPainter>
#include <QQmlProperty>
#include <QQuickPaintedItem>

namespace Kestrova::Views::FileModalSidebar {

namespace {

// Draws the thumbnail fitted into the frame, from memory: no image loading
// of the markup engine is involved.
class SidebarThumbnailPicture final : public QQuickPaintedItem
{
public:
    explicit SidebarThumbnailPicture(const FileModalSidebar& owner, QQuickItem* parent)
        : QQuickPaintedItem(parent), _owner(owner)
    {
        setObjectName(QStringLiteral("ThumbnailImage"));
        setAntialiasing(true);
    }

    void paint(QPainter* painter) override
    {
        const QImage& image = _owner.Thumbnail();
        if (image.isNull() || width() <= 0 || height() <= 0)
            return;
        // A 400 x 200 image in a 160 x 160 frame becomes 160 x 80 and is drawn 40 down, with equal
        // bands above and below.
        const QSizeF fitted = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, image);
    }

private:
    const FileModalSidebar& _owner;
};

// Depth-first over the visual children, the item itself included; the first match wins. A null
// item gives null, so a face that failed to load ends up without a picture.
QQuickItem* FindSidebarPart(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (auto* child : item->childItems()) {
        if (auto* found = FindSidebarPart(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

FileModalSidebar::FileModalSidebar()
{
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/FileModalSidebar/FileModalSidebar.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(*this), QStringLiteral("file sidebar"));
    if (auto* frame = FindSidebarPart(_face, QStringLiteral("ThumbnailFrame"))) {
        _picture = new SidebarThumbnailPicture(*this, frame);
        // Anchored, not sized once: paint() fits the image to the item's current size, which has
        // to follow the frame.
        QQmlProperty(_picture, QStringLiteral("anchors.fill")).write(QVariant::fromValue<QQuickItem*>(frame));
    }
}

FileModalSidebar::~FileModalSidebar()
{
    // Deleted first because it holds a reference to this control. Had the frame already taken its
    // child along, the QPointer is null and the delete does nothing.
    delete _picture.data();
    Shared::Services::Controls::RetireItem(_face);
}

void FileModalSidebar::SetThumbnail(const QImage& value)
{
    _thumbnail = value;
    // A square image counts as not portrait.
    if (!value.isNull())
        SetIsThumbnailPortrait(value.height() > value.width());
    NotifyPropertyChanged("Thumbnail", {"ThumbnailWidth", "ThumbnailHeight"});
    if (_picture)
        _picture->update();
}

const Shared::Foundation::Qml::BindingTable<FileModalSidebar>& FileModalSidebar::Bindings()
{
    using VM = FileModalSidebar;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsCloud", &VM::IsCloud)
                                  .Property("IsThumbnailPortrait", &VM::IsThumbnailPortrait)
                                  .Property("Title", &VM::Title)
                                  .Property("ThumbnailWidth", &VM::ThumbnailWidth)
                                  .Property("ThumbnailHeight", &VM::ThumbnailHeight)
                                  .Property("MaximumImageDimension",
                                            [](const VM&) { return FileModalSidebarImageSizes::MaximumImageDimension; });
    return table;
}

} // namespace Kestrova::Views::FileModalSidebar
