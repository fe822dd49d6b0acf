#include "Kv.App/Controls/SoundPlayerControls.h"

#include <QMediaPlayer>
#include <QQmlEngine>
#include <QQuickItem>

#include <mutex>

namespace Kestrova::Controls {

SoundPlayerControls::SoundPlayerControls(QQuickItem* parent)
    : SoundPlayerControls(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/SoundPlayer/SoundPlayerControls.qml")), parent)
{
}

SoundPlayerControls::SoundPlayerControls(QUrl defaultTemplate, QQuickItem* parent)
    : TemplatedControl(std::move(defaultTemplate), parent)
{
}

void SoundPlayerControls::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<SoundPlayerControls>("Kestrova.Controls", 1, 0, "SoundPlayerControls");
        qmlRegisterType<SoundPlayerMinimalControls>("Kestrova.Controls", 1, 0, "SoundPlayerMinimalControls");
    });
}

void SoundPlayerControls::SetMediaPlayer(QMediaPlayer* value)
{
    if (_player == value)
        return;
    _player = value;
    Q_EMIT mediaPlayerChanged();
}

QObject* SoundPlayerControls::MediaPlayerObject() const
{
    return _player.data();
}

void SoundPlayerControls::PlayPause()
{
    if (!_player)
        return;
    if (_player->playbackState() == QMediaPlayer::PlayingState)
        _player->pause();
    else
        _player->play();
}

void SoundPlayerControls::Close()
{
    if (_closeCommand && _closeCommand->CanExecute(QVariant()))
        _closeCommand->Execute(QVariant());
}

void SoundPlayerControls::OnApplyTemplate()
{
    if (auto* close = GetTemplateChild<QQuickItem>(PART_CloseButton))
        close->setVisible(_closeCommand != nullptr);
    if (auto* grid = GetTemplateChild<QQuickItem>(PART_ControlPanelGrid))
        grid->setProperty("color", _background);
    if (auto* border = GetTemplateChild<QQuickItem>(PART_Border))
        border->setProperty("borderColor", _border);
}

SoundPlayerMinimalControls::SoundPlayerMinimalControls(QQuickItem* parent)
    : SoundPlayerControls(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/SoundPlayer/SoundPlayerMinimalControls.qml")), parent)
{
}

} // namespace Kestrova::Controls
