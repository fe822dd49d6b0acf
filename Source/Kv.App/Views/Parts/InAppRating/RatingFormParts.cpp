/*
 * Looks up the parts of a rating form by object name, giving null for a missing face or part.
 */
#include "Kv.App/Views/Parts/InAppRating/RatingFormParts.h"

#include "Kv.App/Behaviors/GestureTranslationBehavior.h"

namespace Kestrova::Views::Parts::InAppRating {

QQuickItem* RatingFormParts::Find(QQuickItem* face, const char* name)
{
    if (!face)
        return nullptr;
    // The face is tested itself because findChild looks only at descendants.
    if (face->objectName() == QLatin1String(name))
        return face;
    return face->findChild<QQuickItem*>(QString::fromLatin1(name));
}

QQuickItem* RatingFormParts::Container(QQuickItem* face)
{
    return Find(face, "container");
}

QObject* RatingFormParts::GestureBehaviour(QQuickItem* face)
{
    // Needs both the name and the type to match, so another object called "gestureBehaviour" is
    // passed over.
    return face ? face->findChild<Behaviors::GestureTranslationBehavior*>(QStringLiteral("gestureBehaviour")) : nullptr;
}

QQuickItem* RatingFormParts::FormBackground(QQuickItem* face)
{
    return Find(face, "formBackground");
}

} // namespace Kestrova::Views::Parts::InAppRating
