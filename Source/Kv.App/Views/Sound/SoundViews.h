#pragma once

// The meta-object compiler cannot read the standard library's concepts.
#ifndef Q_MOC_RUN
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/Modal/IModalContent.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#endif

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
// stream it is given; its view binds play, pause, the position and close.
class SoundPlayerView final : public QObject, public ::Kestrova::Services::ISoundPlayerView
{
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ IsPlaying NOTIFY playingChanged)
    Q_PROPERTY(qint64 position READ Position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ Duration NOTIFY durationChanged)

public:
    // Plays at once; contentType names what the stream holds. Throws
    // InvalidOperationException when the view does not load.
    SoundPlayerView(QQmlEngine& engine, std::shared_ptr<QIODevice> stream, const QString& contentType,
                    std::function<void()> close);
    ~SoundPlayerView() override;

    void Play() override { _player.play(); }
    void Pause() override { _player.pause(); }
    void ClearSource() override;

    Q_INVOKABLE void play() { Play(); }
    Q_INVOKABLE void pause() { Pause(); }
    Q_INVOKABLE void close();

    bool IsPlaying() const { return _player.playbackState() == QMediaPlayer::PlayingState; }
    qint64 Position() const { return _player.position(); }
    qint64 Duration() const { return _player.duration(); }
    QQuickItem* Item() const override { return _item; }
    QMediaPlayer& Player() { return _player; }

signals:
    void playingChanged();
    void positionChanged();
    void durationChanged();

private:
    std::shared_ptr<QIODevice> _stream;
    std::function<void()> _close;
    QAudioOutput _output;
    QMediaPlayer _player;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Sound
