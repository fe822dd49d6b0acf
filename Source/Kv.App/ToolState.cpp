/*
 * Builds a tool's state from an identifier, icon type and selection flag, and derives the tooltip
 * from the icon type on each call.
 */
#include "Kv.App/ToolState.h"

#include "Kv.App/Extensions/IconTypeToNameExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace Kestrova {

namespace {

const QUuid& CheckedId(const QUuid& toolId)
{
    if (toolId.isNull())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("toolId must be set"));
    return toolId;
}

} // namespace

// ToolId is const, so the check runs in the initialiser list.
ToolState::ToolState(const QUuid& toolId, IconType toolType, bool isSelected) : ToolId(CheckedId(toolId))
{
    SetIconType(toolType);
    SetIsSelected(isSelected);
}

QString ToolState::ToolTip() const
{
    return IconTypeToNameExtensions::GetDisplayName(_iconType);
}

} // namespace Kestrova
