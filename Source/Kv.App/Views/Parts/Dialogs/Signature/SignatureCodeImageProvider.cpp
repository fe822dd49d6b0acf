/*
 * Keeps the latest published pictures in one process-wide list and hands them to QML by key.
 * Publish() stores a picture and returns the image address that leads requestImage() back to it.
 * The list is static and not part of a provider, so Publish() needs no instance and every
 * installed provider sees the same pictures.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureCodeImageProvider.h"

#include <QQmlEngine>

#include <deque>
#include <mutex>
#include <utility>

namespace Kestrova::Views::Parts::Dialogs {

namespace {

// Pictures may be asked for from the scene graph's loader thread.
std::mutex& CodeMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::deque<std::pair<QString, QImage>>& Codes()
{
    static std::deque<std::pair<QString, QImage>> codes;
    return codes;
}

} // namespace

SignatureCodeImageProvider::SignatureCodeImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString SignatureCodeImageProvider::Publish(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Copies of a QImage share the cache key until one is changed, so publishing the same picture
    // again gives the same address and no second entry.
    const QString key = QString::number(picture.cacheKey());
    {
        std::lock_guard lock(CodeMutex());
        auto& codes = Codes();
        bool known = false;
        for (const auto& [k, _] : codes)
            known = known || k == key;
        if (!known) {
            codes.emplace_back(key, picture);
            // The oldest entry goes first: with Kept at 4, a fifth picture drops the first, whose
            // address then gives the white fallback.
            while (codes.size() > static_cast<size_t>(Kept))
                codes.pop_front();
        }
    }
    return QStringLiteral("image://%1/%2").arg(QString::fromLatin1(ProviderId), key);
}

void SignatureCodeImageProvider::Install(QQmlEngine& engine)
{
    const QString id = QString::fromLatin1(ProviderId);
    // The engine takes ownership of the provider; the check keeps a repeated call from adding a
    // second one.
    if (!engine.imageProvider(id))
        engine.addImageProvider(id, new SignatureCodeImageProvider());
}

QImage SignatureCodeImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage found;
    {
        std::lock_guard lock(CodeMutex());
        for (const auto& [key, picture] : Codes()) {
            if (key == id)
                found = picture;
        }
    }
    if (found.isNull()) {
        found = QImage(1, 1, QImage::Format_RGB32);
        found.fill(Qt::white);
    }
    if (requestedSize.isValid() && !requestedSize.isEmpty())
        found = found.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = found.size();
    return found;
}

} // namespace Kestrova::Views::Parts::Dialogs
