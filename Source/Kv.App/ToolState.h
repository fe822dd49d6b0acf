#pragma once

#include "Kv.App/Enums.h"
#include "Kv.Shared.Foundation/NotifyBase.h"

#include <QString>
#include <QUuid>

namespace Kestrova {

// The selectable state of one tool in a tool list.
class ToolState : public Shared::Foundation::NotifyBase
{
public:
    // Throws ArgumentException for the empty identifier.
    ToolState(const QUuid& toolId, IconType toolType, bool isSelected);

    const QUuid ToolId;

    IconType GetIconType() const { return _iconType; }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value) { SetProperty(_isSelected, value, "IsSelected"); }
    // The icon's display name.
    QString ToolTip() const;

private:
    void SetIconType(IconType value) { SetProperty(_iconType, value, "IconType"); }

    IconType _iconType = IconType::Unspecified;
    bool _isSelected = false;
};

} // namespace Kestrova
