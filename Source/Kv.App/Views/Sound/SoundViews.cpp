/*
 * Makes the sound dialogs and the sound player from QML and supplies the factories that hand them
 * out. The option and review factories build a view model and wrap it in a SoundDialogView, which
 * shows it to QML through a bridge; the recorder's view wraps a model it is given. The player has
 * no view model and passes itself to its face. Factories that make views watch the engine through
 * a QPointer and throw once it is gone.
 */
#include "Kv.App/Views/Sound/SoundViews.h"
#include "Kv.App/Views/Sound/SoundViewFactories.h"

#include "Kv.App/Controls/SoundPlayerControls.h"
#include "Kv.App/ViewModels/Sound/SoundViewModels.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

namespace Kestrova::Views::Sound {

using Shared::Diagnostics::InvalidOperationException;
using ViewModels::Sound::SoundOptionSelectionViewModel;
using ViewModels::Sound::SoundRecordViewModel;
using ViewModels::Sound::SoundReviewViewModel;

namespace {

// Creates a view with its model set before creation completes, so that the bindings find it from
// the start. A failed load and a root that is not a QQuickItem both end in the throw, after any
// stray object is deleted. The item returned is out of the QML garbage collector's reach, so the
// caller has to dispose of it.
QQuickItem* Load(QQmlEngine& engine, const QString& file, const QString& property, QObject* model)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Sound/") + file));
    QObject* created = component.createWithInitialProperties({{property, QVariant::fromValue(model)}});
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        delete created;
        throw InvalidOperationException(QStringLiteral("The view %1 did not load: %2").arg(file, component.errorString()));
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

} // namespace

// Takes ownership of the bridge the public constructor made, so a throw from Load still destroys
// it along with the other members. The view model is held without its type, as it only has to be
// kept alive here.
SoundDialogView::SoundDialogView(QQmlEngine& engine, const QString& file, QObject* bridge, std::shared_ptr<void> viewModel)
    : _viewModel(std::move(viewModel)), _bridge(bridge)
{
    _item = Load(engine, file, QStringLiteral("viewModel"), _bridge.get());
}

SoundDialogView::~SoundDialogView()
{
    // Its own buttons (Close, Add, Record) are what drop it; the bridge goes
    // with the face, after the face's bindings.
    Shared::Services::Controls::RetireItem(_item, _bridge.release());
}

SoundPlayerView::SoundPlayerView(QQmlEngine& engine, std::shared_ptr<QIODevice> stream, const QString& contentType,
                                 std::function<void()> close)
    : _stream(std::move(stream))
{
    // A QMediaPlayer is silent until it has an audio output.
    _player.setAudioOutput(&_output);
    connect(&_player, &QMediaPlayer::playbackStateChanged, this, &SoundPlayerView::playingChanged);
    // The name only hints the format; the backend reads the stream's own.
    const QString name = contentType == QStringLiteral("audio/mpeg") ? QStringLiteral("sound.mp3") : QStringLiteral("sound");
    // The player keeps only a bare pointer to the device. _stream is declared before _player and
    // so is destroyed after it; keep that order.
    if (_stream)
        _player.setSourceDevice(_stream.get(), QUrl(name));
    _item = Load(engine, QStringLiteral("SoundPlayerView.qml"), QStringLiteral("player"), this);
    // The controls go into the face's ControlsHost, or onto its root item when there is no such
    // child.
    auto* host = _item->findChild<QQuickItem*>(QStringLiteral("ControlsHost"));
    _controls = new Controls::SoundPlayerControls(host ? host : _item.data());
    _controls->SetMediaPlayer(&_player);
    auto* sized = host ? host : _item.data();
    // Captures a QPointer to the controls and not this, since the controls can outlive the view
    // and still be resized then.
    const auto fit = [controls = _controls, sized] {
        if (controls)
            controls->setSize(sized->size());
    };
    // The signals below report only later changes, so the first size is set by hand.
    fit();
    connect(sized, &QQuickItem::widthChanged, _controls, fit);
    connect(sized, &QQuickItem::heightChanged, _controls, fit);
    if (close)
        SetCloseCommand(std::make_shared<Shared::Foundation::RelayCommand<>>(std::move(close)));
    _player.play();
}

SoundPlayerView::~SoundPlayerView()
{
    // stop() can change the playback state, so the signal is cut first; otherwise the face's
    // bindings would read from a view that is being destroyed.
    disconnect(&_player, nullptr, this, nullptr);
    _player.stop();
    _player.setSourceDevice(nullptr);
    // The controls outlive this view until their own Close is over.
    if (_controls) {
        // Both pointers lead to things this view owns, so the controls must let go of them before
        // the members are destroyed.
        _controls->SetCloseCommand(nullptr);
        _controls->SetMediaPlayer(nullptr);
    }
    Shared::Services::Controls::RetireItem(_item);
}

// The view owns the command and the controls get a bare pointer to it; null takes the command
// away. Once the controls are gone, only the stored value changes.
void SoundPlayerView::SetCloseCommand(std::shared_ptr<Shared::Foundation::ICommand> value)
{
    _closeCommand = std::move(value);
    if (!_controls)
        return;
    _controls->SetCloseCommand(_closeCommand.get());
    // The controls read the command when their template arrives.
    _controls->ApplyTemplate();
}

// Stops before taking the device away, so the player is not left playing without one. The stream
// itself stays with the view until it is destroyed.
void SoundPlayerView::ClearSource()
{
    _player.stop();
    _player.setSourceDevice(nullptr);
}

void SoundPlayerView::close()
{
    // The local copy keeps the command alive while it runs, even if closing drops this view and
    // its own reference.
    if (auto command = _closeCommand; command && command->CanExecute(QVariant()))
        command->Execute(QVariant());
}

Services::SoundService::SoundOptionSelectionFactory
SoundViewFactories::OptionSelection(QQmlEngine& engine, std::shared_ptr<Services::Modal::IModalService> modalService,
                                    std::shared_ptr<ThemeApplicator> themeApplicatorService)
{
    // The factory may be called after the engine is destroyed; the QPointer is null by then, where
    // a captured reference would dangle.
    QPointer<QQmlEngine> at(&engine);
    return [at, modalService, themeApplicatorService](
               std::function<void()> record, std::function<void()> pick,
               std::function<void(Shared::Document::Enumerations::AddSoundOption)> remember)
               -> std::shared_ptr<Services::Modal::IModalContent> {
        if (!at)
            throw InvalidOperationException(QStringLiteral("The window's engine is gone."));
        auto viewModel = std::make_shared<SoundOptionSelectionViewModel>(modalService, themeApplicatorService,
                                                                         std::move(record), std::move(pick),
                                                                         std::move(remember));
        return std::make_shared<SoundDialogView>(*at, QStringLiteral("SoundOptionSelectionView.qml"), viewModel);
    };
}

// The services are copied into the factory and shared by the recorders it makes, while the
// callbacks belong to a single recorder.
Services::SoundService::SoundRecordViewModelFactory SoundViewFactories::RecordViewModel(RecorderServices services)
{
    return [services](std::function<void()> start, std::function<void()> finish, std::function<void()> close,
                      Services::SoundService::SaveRecording save)
               -> std::shared_ptr<ViewModels::Sound::ISoundRecordViewModel> {
        return std::make_shared<SoundRecordViewModel>(std::move(start), std::move(finish), std::move(close),
                                                      std::move(save), services.ThemeApplicatorService,
                                                      services.DialogService, services.ManagedDialogService,
                                                      services.UIThreadService, services.CaptureDevices);
    };
}

Services::SoundService::SoundReviewFactory
SoundViewFactories::Review(QQmlEngine& engine, std::shared_ptr<Services::Modal::IModalService> modalService,
                           std::shared_ptr<ThemeApplicator> themeApplicatorService)
{
    QPointer<QQmlEngine> at(&engine);
    return [at, modalService, themeApplicatorService](std::function<void()> save, std::function<void()> reset,
                                                      QUrl recording) -> std::shared_ptr<Services::Modal::IModalContent> {
        if (!at)
            throw InvalidOperationException(QStringLiteral("The window's engine is gone."));
        auto viewModel = std::make_shared<SoundReviewViewModel>(std::move(save), std::move(reset), std::move(recording),
                                                                modalService, themeApplicatorService);
        return std::make_shared<SoundDialogView>(*at, QStringLiteral("SoundReviewView.qml"), viewModel);
    };
}

Services::SoundService::SoundRecorderViewFactory SoundViewFactories::RecorderView(QQmlEngine& engine)
{
    QPointer<QQmlEngine> at(&engine);
    return [at](std::shared_ptr<ViewModels::Sound::ISoundRecordViewModel> viewModel)
               -> std::shared_ptr<Services::ISoundRecorderView> {
        if (!at)
            throw InvalidOperationException(QStringLiteral("The window's engine is gone."));
        // The view is built over the concrete SoundRecordViewModel, so another implementation of
        // the interface is refused, and so is a null pointer, which also casts to null.
        auto recorder = std::dynamic_pointer_cast<SoundRecordViewModel>(viewModel);
        if (!recorder)
            throw InvalidOperationException(QStringLiteral("The recorder's view model is not a view's."));
        return std::make_shared<SoundDialogView>(*at, QStringLiteral("SoundRecordView.qml"), recorder);
    };
}

Services::SoundService::SoundPlayerViewFactory SoundViewFactories::PlayerView(QQmlEngine& engine)
{
    QPointer<QQmlEngine> at(&engine);
    return [at](std::shared_ptr<QIODevice> stream, QString contentType,
                std::function<void()> close) -> std::shared_ptr<Services::ISoundPlayerView> {
        if (!at)
            throw InvalidOperationException(QStringLiteral("The window's engine is gone."));
        return std::make_shared<SoundPlayerView>(*at, std::move(stream), contentType, std::move(close));
    };
}

} // namespace Kestrova::Views::Sound
