#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

class QWindow;

namespace Kestrova::Shared::Canvas::Tools {

enum class CustomCursorType {
    PanHand = 101,
    PanHold = 102,
    Highlight = 103,
};

// The application's image cursors, each with its hot spot.
class CustomCursorExtensions
{
public:
    // An image cursor; the hot spot is clamped into the image.
    static QCursor CreateCursor(const QImage& image, QPoint hotSpot);
    // A cursor's PNG picture of the application's own, read as PNG without
    // asking every image plug-in about it (which loads them all at start-up);
    // a null image when it cannot be read.
    static QImage ReadPng(const QString& path);
    // Registers the image of a cursor type (start-up does this once).
    static void RegisterCursor(CustomCursorType type, const QImage& image, QPoint hotSpot);
    // False when the type has no image or there is no window.
    static bool SetCustomCursor(QWindow* window, CustomCursorType cursorType);
};

} // namespace Kestrova::Shared::Canvas::Tools
