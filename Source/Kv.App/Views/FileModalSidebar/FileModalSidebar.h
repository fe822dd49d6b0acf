#pragma once

#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace Kestrova::Views::FileModalSidebar {

struct FileModalSidebarImageSizes
{
    // The largest width and height of the thumbnail's frame.
    static constexpr int MaximumImageDimension = 160;
};

// The side of the modals that act on one document: its thumbnail in a
// shadowed frame, its title and a badge for a cloud document. The host sets
// the properties; the control works out the thumbnail's orientation.
class FileModalSidebar final : public Shared::Foundation::NotifyBase
{
public:
    // A markup failure is logged and leaves no face.
    FileModalSidebar();
    ~FileModalSidebar() override;
    FileModalSidebar(const FileModalSidebar&) = delete;
    FileModalSidebar& operator=(const FileModalSidebar&) = delete;

    QQuickItem* Item() const { return _face.data(); }

    bool IsCloud() const { return _isCloud; }
    void SetIsCloud(bool value) { SetProperty(_isCloud, value, "IsCloud"); }
    // Taller than wide; kept when the thumbnail is cleared.
    bool IsThumbnailPortrait() const { return _isThumbnailPortrait; }
    void SetIsThumbnailPortrait(bool value) { SetProperty(_isThumbnailPortrait, value, "IsThumbnailPortrait"); }
    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetProperty(_title, value, "Title"); }
    const QImage& Thumbnail() const { return _thumbnail; }
    void SetThumbnail(const QImage& value);
    int ThumbnailWidth() const { return _thumbnail.width(); }
    int ThumbnailHeight() const { return _thumbnail.height(); }

    static const Shared::Foundation::Qml::BindingTable<FileModalSidebar>& Bindings();

private:
    bool _isCloud = false;
    bool _isThumbnailPortrait = false;
    QString _title;
    QImage _thumbnail;
    QPointer<QQuickItem> _face;
    QPointer<QQuickItem> _picture;
};

} // namespace Kestrova::Views::FileModalSidebar
