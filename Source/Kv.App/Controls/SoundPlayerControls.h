#pragma once

#include "Kv.Shared.Foundation/ICommand.h"

#include <QColor>
#include <QQuickItem>

namespace Kestrova::Controls {

// The sound note player's transport controls: the panel's brushes and the
// command that closes the player.
class SoundPlayerControls : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor controlPanelBackground READ ControlPanelBackground WRITE SetControlPanelBackground NOTIFY brushesChanged)
    Q_PROPERTY(QColor controlPanelBorderBrush READ ControlPanelBorderBrush WRITE SetControlPanelBorderBrush NOTIFY brushesChanged)

public:
    using QQuickItem::QQuickItem;

    QColor ControlPanelBackground() const { return _background; }
    void SetControlPanelBackground(QColor value) { _background = value; Q_EMIT brushesChanged(); }
    QColor ControlPanelBorderBrush() const { return _border; }
    void SetControlPanelBorderBrush(QColor value) { _border = value; Q_EMIT brushesChanged(); }
    Shared::Foundation::ICommand* CloseCommand() const { return _closeCommand; }
    void SetCloseCommand(Shared::Foundation::ICommand* value) { _closeCommand = value; }

Q_SIGNALS:
    void brushesChanged();

private:
    QColor _background{Qt::black};
    QColor _border{Qt::transparent};
    Shared::Foundation::ICommand* _closeCommand = nullptr;
};

} // namespace Kestrova::Controls
