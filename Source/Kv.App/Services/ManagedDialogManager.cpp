/*
 * Shows one dialog at a time over a host container and hands its answer back as a task. ShowDialog
 * builds a container item, a view inside it and a view model, and records them in a State shared
 * with the callbacks. A close asked through the view model stores the answer and starts the
 * fade-out; the container's closed() signal then runs Finish, which takes the items down and
 * completes the task. FinaliseConstruction has to supply the host container before the first
 * dialog. Replacing a dialog or destroying the manager runs Finish at once, without the fade.
 */
#include "Kv.App/Services/ManagedDialogManager.h"

#include "Kv.App/Services/Detail/QmlSignalRelay.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/ManagedDialog/ManagedDialogStyleSelector.h"
#include "Kv.App/Views/ManagedDialog/ManagedDialogViewModel.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <optional>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using Views::ManagedDialog::ManagedDialogViewModel;
using ThemePalette = Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

namespace {

const QUrl ManagedDialogViewSource(QStringLiteral("qrc:/Kestrova/App/Views/ManagedDialog/ManagedDialogView.qml"));
const QUrl ManagedDialogContainerSource(
    QStringLiteral("qrc:/Kestrova/App/Views/ManagedDialog/ManagedDialogViewContainer.qml"));

// The properties are set while the component is being created, so the QML can use them from its
// first bindings. A result that is no QQuickItem is deleted before the throw; deleting null is
// harmless when nothing was created.
QQuickItem* CreateItem(QQmlEngine* engine, const QUrl& source, const QVariantMap& properties)
{
    QQmlComponent component(engine, source);
    QObject* created = component.createWithInitialProperties(properties);
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Unable to create the dialog view: ")
                                                             + component.errorString());
    }
    // Keeps the QML garbage collector from deleting the item. The C++ side has to give it a parent
    // or delete it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

// One value for the whole process. Each State copies it when it is made, so a later change leaves
// existing managers as they are.
int& DefaultManagedDialogFade()
{
    static int milliseconds = 150;
    return milliseconds;
}

} // namespace

// Held by shared_ptr so that signal handlers and posted calls can keep a weak_ptr to it. Once the
// manager is gone they find nothing and return.
struct ManagedDialogManager::State
{
    struct Shown
    {
        QPointer<QQuickItem> Container;
        QPointer<ManagedDialogViewModel> ViewModel;
        TaskCompletionSource<ManagedDialogAnswer> Answer;
        QPointer<QQuickItem> Extra;
        QPointer<QQuickItem> ExtraParent;
        std::shared_ptr<ShortcutManager> Shortcuts;
        // The answer waiting for the fade-out; the first close wins.
        std::optional<ManagedDialogAnswer> Closing;
    };

    QPointer<QQuickItem> Container;
    std::optional<Shown> Current;
    int FadeDuration = DefaultManagedDialogFade();

    // Takes the shown dialog down, then answers its caller.
    void Finish(ManagedDialogAnswer answer)
    {
        if (!Current)
            return;
        // Current is emptied before the teardown starts, so a call that comes back in here
        // meanwhile finds no dialog and the same one is not finished twice.
        Shown shown = std::move(*Current);
        Current.reset();
        if (shown.Shortcuts)
            shown.Shortcuts->RemoveContext(Keyboard::ShortcutKeyContext::ManagedDialog);
        // Puts lent content back under the parent item it had before the dialog. If that parent
        // has been destroyed, its QPointer is null and the content is left without a parent item.
        if (shown.Extra)
            shown.Extra->setParentItem(shown.ExtraParent);
        if (shown.Container) {
            shown.Container->setVisible(false);
            shown.Container->setParentItem(nullptr);
            // Finish can run inside the container's own closed() signal, so the item must outlive
            // the current call. The view and the view model are its children and go with it.
            shown.Container->deleteLater();
        }
        // Answered last: code waiting on the task may show the next dialog straight away, and by
        // now Current is free and the shortcut context is removed.
        shown.Answer.TrySetResult(answer);
    }
};

ManagedDialogManager::ManagedDialogManager(std::shared_ptr<IUIThreadService> uiThreadService,
                                           ShortcutSource keyboardShortcutManager,
                                           std::shared_ptr<ThemeApplicator> themeApplicator)
    : _uiThreadService(std::move(uiThreadService)), _keyboardShortcutManager(std::move(keyboardShortcutManager)),
      _themeApplicator(std::move(themeApplicator)), _state(std::make_shared<State>())
{
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Views::ManagedDialog::ManagedDialogStyleSelector::Register();
}

// The empty ShortcutSource selects the other constructor, which checks uiThreadService first. The
// manager passed in is then wrapped in a function returning that same instance at each dialog.
ManagedDialogManager::ManagedDialogManager(std::shared_ptr<IUIThreadService> uiThreadService,
                                           std::shared_ptr<ShortcutManager> keyboardShortcutManager,
                                           std::shared_ptr<ThemeApplicator> themeApplicator)
    : ManagedDialogManager(std::move(uiThreadService), ShortcutSource{}, std::move(themeApplicator))
{
    Guard::IsNotNull(keyboardShortcutManager, "keyboardShortcutManager");
    Guard::IsNotNull(_themeApplicator, "themeApplicator");
    _keyboardShortcutManager = [keyboardShortcutManager] { return keyboardShortcutManager; };
}

// A caller still waiting gets Error with an unchecked box, instead of a task that does not
// complete.
ManagedDialogManager::~ManagedDialogManager()
{
    if (_state->Current)
        _state->Finish({ManagedDialogResult::Error, false});
}

void ManagedDialogManager::FinaliseConstruction(QQuickItem* dialogContainer)
{
    Guard::IsNotNull(dialogContainer, "dialogContainer");
    _state->Container = dialogContainer;
    dialogContainer->setVisible(false);
}

QQuickItem* ManagedDialogManager::ShownView() const
{
    // The container is a QPointer and may have been destroyed while Current is still set, so both
    // are tested.
    if (!_state->Current || !_state->Current->Container)
        return nullptr;
    return _state->Current->Container->property("content").value<QQuickItem*>();
}

void ManagedDialogManager::SetDefaultFadeDuration(int milliseconds)
{
    DefaultManagedDialogFade() = milliseconds;
}

void ManagedDialogManager::SetFadeDuration(int milliseconds)
{
    _state->FadeDuration = milliseconds;
}

SharedTask<ManagedDialogAnswer> ManagedDialogManager::ShowDialog(std::shared_ptr<ManagedDialogConfiguration> configuration)
{
    // A null configuration is answered with Error at once. This comes before the container check
    // and leaves a dialog already shown untouched.
    if (!configuration) {
        TaskCompletionSource<ManagedDialogAnswer> none;
        none.TrySetResult(ManagedDialogAnswer{ManagedDialogResult::Error, false});
        return none.Task();
    }
    QQuickItem* placeholder = _state->Container;
    if (!placeholder)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The dialog host has no container yet."));

    // One dialog at a time: the one shown gives way and answers its preset.
    if (_state->Current) {
        // Finish empties Current, which this reference points into, so result and check box are
        // read out first.
        const auto& replaced = *_state->Current;
        const bool checked = replaced.ViewModel && replaced.ViewModel->CheckboxValue();
        const auto result = replaced.ViewModel ? replaced.ViewModel->Configuration()->Result : ManagedDialogResult::Error;
        _state->Finish({result, checked});
    }

    // An item that was not created by QML may have no engine of its own; the template engine then
    // stands in.
    QQmlEngine* engine = qmlEngine(placeholder);
    if (!engine)
        engine = Shared::Services::Controls::TemplateEngine::For(placeholder);

    State::Shown shown;
    // Finish returns the content to the parent item it has at this point, so that is noted before
    // the container and view are built.
    if (configuration->ExtraContent) {
        shown.Extra = configuration->ExtraContent;
        shown.ExtraParent = shown.Extra->parentItem();
    }
    auto* viewModel = new ManagedDialogViewModel(configuration);
    QQuickItem* container = CreateItem(engine, ManagedDialogContainerSource,
                                       {{QStringLiteral("fadeDuration"), _state->FadeDuration},
                                        {QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(viewModel)}});
    // From here the container owns the view model, so deleting the container in the catch below
    // frees both.
    viewModel->setParent(container);
    QQuickItem* view = nullptr;
    try {
        view = CreateItem(engine, ManagedDialogViewSource,
                          {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(viewModel)}});
    } catch (...) {
        delete container;
        throw;
    }
    view->setParent(container);
    if (_themeApplicator)
        _themeApplicator->Register(view, ThemePalette::Light);
    container->setProperty("content", QVariant::fromValue(view));
    // The QObject parent settles ownership and the parent item places the container in the scene.
    // Neither call does the work of the other.
    container->setParent(placeholder);
    container->setParentItem(placeholder);

    shown.Container = container;
    shown.ViewModel = viewModel;
    shown.Answer = viewModel->ShownView();
    shown.Shortcuts = _keyboardShortcutManager ? _keyboardShortcutManager() : nullptr;
    // Taken before shown is moved into Current, since the source is no longer to be used here
    // after that.
    auto task = shown.Answer.Task();
    _state->Current = std::move(shown);

    std::weak_ptr<State> weak = _state;
    std::weak_ptr<IUIThreadService> uiThread = _uiThreadService;
    // The container's fade-out ends the dialog with the first close asked.
    Detail::QmlSignalRelay::Connect(container, "closed()", [weak, uiThread, container] {
        // A late signal is ignored when the manager is gone, when another dialog has taken over,
        // or when no close was asked.
        const auto state = weak.lock();
        if (!state || !state->Current || state->Current->Container != container || !state->Current->Closing)
            return;
        state->Finish(*state->Current->Closing);
        // Hidden after the answer, unless the caller showed the next one.
        if (const auto thread = uiThread.lock()) {
            thread->Invoke([weak] {
                const auto later = weak.lock();
                if (later && !later->Current && later->Container)
                    later->Container->setVisible(false);
            });
        }
    });
    // Two closes during one 150 ms fade: the first, say OptionButton1 with the box checked, fills
    // Closing and starts the fade; the second finds Closing set and returns. Finish then answers
    // OptionButton1, checked.
    viewModel->DoCloseView = [weak, container](ManagedDialogResult result, bool checked) {
        const auto state = weak.lock();
        if (!state || !state->Current || state->Current->Container != container || state->Current->Closing)
            return;
        // Has to be stored before the fade starts. With a fade of 0 ms closed() may arrive during
        // the call below, and its handler ignores a dialog with no Closing.
        state->Current->Closing = ManagedDialogAnswer{result, checked};
        QMetaObject::invokeMethod(container, "fadeOut");
    };

    if (const auto& shortcuts = _state->Current->Shortcuts) {
        using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<Keyboard::ShortcutKeyContext,
                                                                         Keyboard::ShortcutKeyCommand>;
        // The shortcut manager may hold this action longer than the dialog lives, hence the
        // guarded pointer.
        QPointer<ManagedDialogViewModel> dismissed = viewModel;
        Set::CommandActions actions;
        actions.emplace(Keyboard::ShortcutKeyCommand::Exit, [dismissed] {
            if (dismissed)
                dismissed->dismiss();
        });
        // Must use the same context key that Finish removes.
        shortcuts->SetCurrentContext(Set(Keyboard::ShortcutKeyContext::ManagedDialog, std::move(actions)), false);
    }

    placeholder->setVisible(true);
    view->forceActiveFocus();
    return task;
}

} // namespace Kestrova::Services
