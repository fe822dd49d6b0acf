#pragma once

#include <QObject>
#include <QVariant>

namespace Kestrova::Views::Dashboard::v2 {

// The home screen's small controls reach their rules through this one
// object (`DashboardRules` in QML); view models come as their bridges.
class DashboardRules final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Makes the home screen's QML types known, once.
    static void Register();

    // up, down, active and margin (left, top, right, bottom); `own` of -1 or
    // undefined is a header without its own option.
    Q_INVOKABLE QVariantMap sortIndicator(const QVariant& own, const QVariant& selected) const;
    Q_INVOKABLE void selectAllToggle(const QVariant& viewModel) const;
    // False when the press goes on to the tile.
    Q_INVOKABLE bool checkBoxPressed(const QVariant& viewModel, const QVariant& item, int modifiers) const;
    Q_INVOKABLE void endMultiSelect(const QVariant& viewModel) const;
};

} // namespace Kestrova::Views::Dashboard::v2
