/*
 * Waits for a tool tip's aboutToShow signal, then looks at its position in a queued call and
 * closes it if that is the origin.
 */
#include "Kv.App/Behaviours/ToolTipStickyFixBehvaior.h"

#include <QMetaObject>
#include <QVariant>

namespace Kestrova::Behaviours {

ToolTipStickyFixBehvaior::~ToolTipStickyFixBehvaior()
{
    // Detaching here lets the virtual OnDetaching still reach this class; during the base
    // destructor it no longer would.
    Detach();
}

bool ToolTipStickyFixBehvaior::Accepts(QObject* element) const { return element && element->inherits("QQuickToolTip"); }

void ToolTipStickyFixBehvaior::OnAttached()
{
    // Checked a turn after the show starts, once the pop-up is placed.
    connect(AssociatedObject(), SIGNAL(aboutToShow()), this, SLOT(OnLoaded()), Qt::QueuedConnection);
}

void ToolTipStickyFixBehvaior::OnDetaching()
{
    if (QObject* toolTip = AssociatedObject())
        disconnect(toolTip, nullptr, this, nullptr);
}

void ToolTipStickyFixBehvaior::OnLoaded()
{
    QObject* toolTip = AssociatedObject();
    // Both offsets must be exactly zero: a tip at (0, 12) stays open.
    if (toolTip && toolTip->property("x").toDouble() == 0 && toolTip->property("y").toDouble() == 0)
        QMetaObject::invokeMethod(toolTip, "close");
}

} // namespace Kestrova::Behaviours
