#pragma once

// The meta-object compiler cannot read the standard library's concepts.
#ifndef Q_MOC_RUN
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/Modal/IModalContent.h"

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#endif

#include "Kv.App/Controls/SoundPlayerControls.h"

#include <QAudioOutput>
#include <QIODevice>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Sound {

// One of the sound dialogs' QML views over its view model, as a modal's
// content or as the hosted recorder. The view model lives as long as the
// view.
class SoundDialogView final : public ::Kestrova::Services::Modal::IModalContent,
                              public ::Kestrova::Services::ISoundRecorderView
{
public:
    // file names a view under qrc:/Kestrova/App/Views/Sound/; throws
    // InvalidOperationException with the engine's errors when it does not
    // load.
    template <typename TViewModel>
    SoundDialogView(QQmlEngine& engine, const QString& file, std::shared_ptr<TViewModel> viewModel)
        : SoundDialogView(engine, file, new ::Kestrova::Shared::Foundation::Qml::ViewModelBridge(viewModel), viewModel)
    {
    }
    ~SoundDialogView() override;
    SoundDialogView(const SoundDialogView&) = delete;
    SoundDialogView& operator=(const SoundDialogView&) = delete;

    QQuickItem* Item() const override { return _item; }

private:
    SoundDialogView(QQmlEngine& engine, const QString& file, QObject* bridge, std::shared_ptr<void> viewModel);

    std::shared_ptr<void> _viewModel;
    std::unique_ptr<QObject> _bridge;
    QPointer<QQuickItem> _item;
};

// The player of a sound note, from memory: its media player reads the
// stream it is given; the transport controls play, pause, seek and, while
// a close command is set, close. The view's CloseCommand reaches the
// controls' one way.
class SoundPlayerView final : public QObject, public ::Kestrova::Services::ISoundPlayerView
{
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ IsPlaying NOTIFY playingChanged)

public:
    // contentType names what the stream holds; close becomes the close
    // command (none: no close button). Throws InvalidOperationException
    // when the view does not load.
    SoundPlayerView(QQmlEngine& engine, std::shared_ptr<QIODevice> stream, const QString& contentType,
                    std::function<void()> close);
    ~SoundPlayerView() override;

    void Play() override { _player.play(); }
    void Pause() override { _player.pause(); }
    void ClearSource() override;

    // Runs the close command when it can.
    Q_INVOKABLE void close();

    ::Kestrova::Shared::Foundation::ICommand* CloseCommand() const { return _closeCommand.get(); }
    void SetCloseCommand(std::shared_ptr<::Kestrova::Shared::Foundation::ICommand> value);

    bool IsPlaying() const { return _player.playbackState() == QMediaPlayer::PlayingState; }
    qint64 Position() const { return _player.position(); }
    qint64 Duration() const { return _player.duration(); }
    QQuickItem* Item() const override { return _item; }
    QMediaPlayer& Player() { return _player; }
    ::Kestrova::Controls::SoundPlayerControls* Controls() const { return _controls; }

signals:
    void playingChanged();

private:
    std::shared_ptr<QIODevice> _stream;
    std::shared_ptr<::Kestrova::Shared::Foundation::ICommand> _closeCommand;
    QAudioOutput _output;
    QMediaPlayer _player;
    QPointer<QQuickItem> _item;
    QPointer<::Kestrova::Controls::SoundPlayerControls> _controls;
};

} // namespace Kestrova::Views::Sound
