#include "Kv.App/Views/FileModalSidebar/FileModalSidebar.h"

#include "Kv.App/Views/BoundFace.h"

#include <QBuffer>

namespace Kestrova::Views::FileModalSidebar {

FileModalSidebar::FileModalSidebar()
{
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/FileModalSidebar/FileModalSidebar.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(*this), QStringLiteral("file sidebar"));
}

FileModalSidebar::~FileModalSidebar()
{
    delete _face.data();
}

void FileModalSidebar::SetThumbnail(const QImage& value)
{
    _thumbnail = value;
    if (!value.isNull())
        SetIsThumbnailPortrait(value.height() > value.width());
    QString source;
    if (!value.isNull()) {
        // A thumbnail is small: the face reads it inline.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        value.save(&buffer, "PNG");
        source = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }
    _thumbnailSource = std::move(source);
    NotifyPropertyChanged("Thumbnail", {"ThumbnailSource"});
}

const Shared::Foundation::Qml::BindingTable<FileModalSidebar>& FileModalSidebar::Bindings()
{
    using VM = FileModalSidebar;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsCloud", &VM::IsCloud)
                                  .Property("IsThumbnailPortrait", &VM::IsThumbnailPortrait)
                                  .Property("Title", &VM::Title)
                                  .Property("ThumbnailSource", &VM::ThumbnailSource)
                                  .Property("MaximumImageDimension",
                                            [](const VM&) { return FileModalSidebarImageSizes::MaximumImageDimension; });
    return table;
}

} // namespace Kestrova::Views::FileModalSidebar
