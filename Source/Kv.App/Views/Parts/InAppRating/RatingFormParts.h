#pragma once

#include <QQuickItem>

namespace Kestrova::Views::Parts::InAppRating {

// The named parts every rating form has, which its host finds by name.
struct RatingFormParts
{
    // The form's canvas, moved by its composite translation.
    static QQuickItem* Container(QQuickItem* face);
    // The drag behaviour attached to the canvas.
    static QObject* GestureBehaviour(QQuickItem* face);
    // The visible body, whose size bounds the dragging.
    static QQuickItem* FormBackground(QQuickItem* face);
    // A named item of the face, itself included.
    static QQuickItem* Find(QQuickItem* face, const char* name);
};

} // namespace Kestrova::Views::Parts::InAppRating
