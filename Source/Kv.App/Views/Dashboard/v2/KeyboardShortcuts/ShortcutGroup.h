#pragma once

#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/Shortcut.h"

#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QColor>
#include <QString>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// A named, coloured section of rows; its colour is also the captions'.
class ShortcutGroup
{
public:
    using Rows = Shared::Types::Collections::ObservableCollection<std::shared_ptr<Shortcut>>;

    const QString& GroupName() const { return _groupName; }
    void SetGroupName(const QString& value) { _groupName = value; }
    const QColor& GroupColour() const { return _groupColour; }
    void SetGroupColour(const QColor& value) { _groupColour = value; }
    Rows& Shortcuts() { return _shortcuts; }
    const Rows& Shortcuts() const { return _shortcuts; }

private:
    QString _groupName;
    QColor _groupColour;
    Rows _shortcuts;
};

// One block of sections on the screen.
using ShortcutList = Shared::Types::Collections::ObservableCollection<std::shared_ptr<ShortcutGroup>>;

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
