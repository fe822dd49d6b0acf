/*
 * Loads the highlight cursor's picture from the application's Qt resources and registers it
 * together with its hot spot; an unreadable picture yields false and leaves the cursor
 * registration untouched.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/HighlighterCursor.h"

#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"

#include <QImage>

namespace Kestrova::Controls {

bool HighlighterCursor::Register()
{
    using Shared::Canvas::Tools::CustomCursorExtensions;
    using Shared::Canvas::Tools::CustomCursorType;
    const QImage image = CustomCursorExtensions::ReadPng(QStringLiteral(":/Kestrova/App/Assets/Cursors/Highlight.png"));
    if (image.isNull())
        return false;
    CustomCursorExtensions::RegisterCursor(CustomCursorType::Highlight, image, HotSpot);
    return true;
}

} // namespace Kestrova::Controls
