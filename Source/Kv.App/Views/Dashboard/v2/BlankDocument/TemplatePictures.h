#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QUrl>

class QQmlEngine;

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// Template thumbnails and previews held in memory, shown as
// "image://templatepicture/<key>". The newest pictures are kept; a page
// lists at most the account's templates and a preview or two.
class TemplatePictures final : public QQuickImageProvider
{
public:
    static constexpr const char* ProviderId = "templatepicture";
    static constexpr int Kept = 64;

    TemplatePictures();

    // The picture's address; empty for a null picture.
    static QUrl Publish(const QImage& picture);
    // The picture published under that address; null when it is gone.
    static QImage Find(const QUrl& address);
    // Adds the provider to the engine once.
    static void Install(QQmlEngine& engine);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
