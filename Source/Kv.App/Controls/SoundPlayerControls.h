#pragma once

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QMediaPlayer>
#include <QPointer>

namespace Kestrova::Controls {

// The sound note player's transport controls over the player its host
// hands it: play and pause, the position and the time. The close button
// shows only with a close command; the panel's two brushes and the command
// are read when the template arrives, later changes wait for the next one.
class SoundPlayerControls : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QColor controlPanelBackground READ ControlPanelBackground WRITE SetControlPanelBackground NOTIFY brushesChanged)
    Q_PROPERTY(QColor controlPanelBorderBrush READ ControlPanelBorderBrush WRITE SetControlPanelBorderBrush NOTIFY brushesChanged)
    Q_PROPERTY(QObject* mediaPlayer READ MediaPlayerObject NOTIFY mediaPlayerChanged)

public:
    static inline const QString PART_CloseButton = QStringLiteral("CloseButton");
    static inline const QString PART_ControlPanelGrid = QStringLiteral("ControlPanelGrid");
    static inline const QString PART_Border = QStringLiteral("ControlPanel_ControlPanelVisibilityStates_Border");

    explicit SoundPlayerControls(QQuickItem* parent = nullptr);
    static void Register();

    QColor ControlPanelBackground() const { return _background; }
    void SetControlPanelBackground(QColor value) { _background = value; Q_EMIT brushesChanged(); }
    QColor ControlPanelBorderBrush() const { return _border; }
    void SetControlPanelBorderBrush(QColor value) { _border = value; Q_EMIT brushesChanged(); }
    Shared::Foundation::ICommand* CloseCommand() const { return _closeCommand; }
    void SetCloseCommand(Shared::Foundation::ICommand* value) { _closeCommand = value; }

    QMediaPlayer* MediaPlayer() const { return _player; }
    void SetMediaPlayer(QMediaPlayer* value);

    // The play button's act: pauses a playing player, plays any other.
    Q_INVOKABLE void PlayPause();
    Q_INVOKABLE void Close();

Q_SIGNALS:
    void brushesChanged();
    void mediaPlayerChanged();

protected:
    SoundPlayerControls(QUrl defaultTemplate, QQuickItem* parent);
    void OnApplyTemplate() override;

private:
    QObject* MediaPlayerObject() const;

    QColor _background{Qt::black};
    QColor _border{Qt::transparent};
    Shared::Foundation::ICommand* _closeCommand = nullptr;
    QPointer<QMediaPlayer> _player;
};

// The same transport controls without a close button or panel brushes.
class SoundPlayerMinimalControls : public SoundPlayerControls
{
    Q_OBJECT

public:
    explicit SoundPlayerMinimalControls(QQuickItem* parent = nullptr);

protected:
    void OnApplyTemplate() override {}
};

} // namespace Kestrova::Controls
