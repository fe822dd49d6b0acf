/*
 * Keeps recently published images in one queue shared by the whole process, and serves them to
 * QML. Publish stores an image under its cache key and returns an address holding that key; Find
 * and requestImage look the key up again. A mutex guards the queue, and Install must have run on
 * an engine before its QML can load these addresses.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"

#include <QQmlEngine>

#include <deque>
#include <mutex>
#include <utility>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

namespace {

// Pictures are asked for from the scene graph's loader thread.
std::mutex& TemplatePictureMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::deque<std::pair<QString, QImage>>& TemplatePictureStore()
{
    static std::deque<std::pair<QString, QImage>> pictures;
    return pictures;
}

QImage FindTemplatePicture(const QString& key)
{
    std::lock_guard lock(TemplatePictureMutex());
    for (const auto& [k, picture] : TemplatePictureStore()) {
        if (k == key)
            return picture;
    }
    return {};
}

} // namespace

TemplatePictures::TemplatePictures() : QQuickImageProvider(QQuickImageProvider::Image) {}

QUrl TemplatePictures::Publish(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Unmodified copies of a QImage share their cache key, so publishing the same picture again
    // reuses its entry and address.
    const QString key = QString::number(picture.cacheKey());
    {
        std::lock_guard lock(TemplatePictureMutex());
        auto& pictures = TemplatePictureStore();
        bool known = false;
        for (const auto& [k, _] : pictures)
            known = known || k == key;
        if (!known) {
            pictures.emplace_back(key, picture);
            // The oldest entry goes first: a 65th picture pushes out the first. Publishing a known
            // picture again does not renew its place.
            while (pictures.size() > static_cast<size_t>(Kept))
                pictures.pop_front();
        }
    }
    return QUrl(QStringLiteral("image://%1/%2").arg(QString::fromLatin1(ProviderId), key));
}

QImage TemplatePictures::Find(const QUrl& address)
{
    if (address.scheme() != u"image" || address.host() != QLatin1String(ProviderId))
        return {};
    // The path is "/123" for key "123", so the leading slash is cut off.
    return FindTemplatePicture(address.path().mid(1));
}

void TemplatePictures::Install(QQmlEngine& engine)
{
    const QString id = QString::fromLatin1(ProviderId);
    if (!engine.imageProvider(id))
        engine.addImageProvider(id, new TemplatePictures());
}

QImage TemplatePictures::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage found = FindTemplatePicture(id);
    // A key that has been dropped gives a white pixel, stretched to any requested size, because a
    // null image would make QML report a load error.
    if (found.isNull()) {
        found = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        found.fill(Qt::white);
    }
    if (requestedSize.width() > 0 && requestedSize.height() > 0 && requestedSize != found.size())
        found = found.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = found.size();
    return found;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
