/*
 * Keeps the application's image cursors in a process-wide table keyed by cursor type and turns an
 * entry into a QCursor when one is set on a window. RegisterCursor fills the table and
 * SetCustomCursor reads it, both under one mutex, so an image must be registered before it can be
 * shown.
 */
#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"

#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPixmap>
#include <QWindow>

#include <algorithm>

namespace Kestrova::Shared::Canvas::Tools {

namespace {

struct CursorImage
{
    QImage image;
    QPoint hotSpot;
};

QMutex& RegistryMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<int, CursorImage>& Registry()
{
    static QHash<int, CursorImage> registry;
    return registry;
}

} // namespace

QImage CustomCursorExtensions::ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QCursor CustomCursorExtensions::CreateCursor(const QImage& image, QPoint hotSpot)
{
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // The last pixel is at width - 1, so a hot spot of 40 in an image 32 pixels wide becomes 31.
    const int x = std::clamp(hotSpot.x(), 0, image.width() - 1);
    const int y = std::clamp(hotSpot.y(), 0, image.height() - 1);
    return QCursor(QPixmap::fromImage(image), x, y);
}

void CustomCursorExtensions::RegisterCursor(CustomCursorType type, const QImage& image, QPoint hotSpot)
{
    QMutexLocker lock(&RegistryMutex());
    Registry().insert(static_cast<int>(type), CursorImage{image, hotSpot});
}

bool CustomCursorExtensions::SetCustomCursor(QWindow* window, CustomCursorType cursorType)
{
    if (window == nullptr)
        return false;
    // The entry is copied out so that the lock is released before the window is touched.
    CursorImage cursor;
    {
        QMutexLocker lock(&RegistryMutex());
        const auto it = Registry().constFind(static_cast<int>(cursorType));
        if (it == Registry().constEnd())
            return false;
        cursor = *it;
    }
    window->setCursor(CreateCursor(cursor.image, cursor.hotSpot));
    return true;
}

} // namespace Kestrova::Shared::Canvas::Tools
