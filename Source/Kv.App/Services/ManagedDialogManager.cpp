#include "Kv.App/Services/ManagedDialogManager.h"

#include "Kv.App/Services/Detail/QmlSignalRelay.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

#include <optional>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

const QUrl ViewSource(QStringLiteral("qrc:/Kestrova/App/Services/ManagedDialogView.qml"));

QVariantList Buttons(const ManagedDialogConfiguration& configuration)
{
    QVariantList buttons;
    const auto add = [&](const ManagedDialogOptionButtonConfiguration& button) {
        buttons.append(QVariantMap{{QStringLiteral("label"), button.Label},
                                   {QStringLiteral("value"), static_cast<int>(button.Value)}});
    };
    add(configuration.OptionButton1);
    if (configuration.OptionButton2)
        add(*configuration.OptionButton2);
    if (configuration.OptionButton3)
        add(*configuration.OptionButton3);
    return buttons;
}

} // namespace

struct ManagedDialogManager::State
{
    struct Shown
    {
        QPointer<QQuickItem> View;
        TaskCompletionSource<ManagedDialogAnswer> Answer;
        QPointer<QQuickItem> Extra;
        QPointer<QQuickItem> ExtraParent;
    };

    QPointer<QQuickItem> Container;
    std::optional<Shown> Current;

    // Takes the shown dialog down and answers its caller.
    void Finish(ManagedDialogAnswer answer)
    {
        if (!Current)
            return;
        Shown shown = std::move(*Current);
        Current.reset();
        if (shown.Extra)
            shown.Extra->setParentItem(shown.ExtraParent);
        if (shown.View) {
            shown.View->setVisible(false);
            shown.View->deleteLater();
        }
        shown.Answer.TrySetResult(answer);
    }
};

ManagedDialogManager::ManagedDialogManager(std::shared_ptr<IUIThreadService> uiThreadService)
    : _uiThreadService(std::move(uiThreadService)), _state(std::make_shared<State>())
{
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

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
    return _state->Current ? _state->Current->View.data() : nullptr;
}

SharedTask<ManagedDialogAnswer> ManagedDialogManager::ShowDialog(std::shared_ptr<ManagedDialogConfiguration> configuration)
{
    if (!configuration) {
        TaskCompletionSource<ManagedDialogAnswer> none;
        none.TrySetResult(ManagedDialogAnswer{ManagedDialogResult::Error, false});
        return none.Task();
    }
    QQuickItem* container = _state->Container;
    if (!container)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The dialog host has no container; FinaliseConstruction comes first."));

    if (_state->Current) {
        const bool checked = _state->Current->View && _state->Current->View->property("checked").toBool();
        const auto replaced = _state->Current->View ? _state->Current->View->property("defaultResult").toInt() : 0;
        _state->Finish({static_cast<ManagedDialogResult>(replaced), checked});
    }

    QQmlEngine* engine = qmlEngine(container);
    if (!engine)
        engine = Shared::Services::Controls::TemplateEngine::For(container);
    QQmlComponent component(engine, ViewSource);
    const QVariantMap properties{
        {QStringLiteral("title"), configuration->Title},
        {QStringLiteral("message"), configuration->Message},
        {QStringLiteral("maxContentColumnWidth"), configuration->MaxContentColumnWidth},
        {QStringLiteral("buttons"), Buttons(*configuration)},
        {QStringLiteral("hasCheckbox"), configuration->Checkbox.has_value()},
        {QStringLiteral("checkboxLabel"), configuration->Checkbox ? configuration->Checkbox->Label : QString()},
        {QStringLiteral("checkboxValue"), configuration->Checkbox && configuration->Checkbox->Value},
        {QStringLiteral("critical"), configuration->Theme == ManagedDialogTheme::Critical},
        {QStringLiteral("defaultResult"), static_cast<int>(configuration->Result)},
    };
    QObject* created = component.createWithInitialProperties(properties);
    auto* view = qobject_cast<QQuickItem*>(created);
    if (!view) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Unable to create the dialog view: ")
                                                             + component.errorString());
    }
    view->setParent(container);
    view->setParentItem(container);

    State::Shown shown;
    shown.View = view;
    if (configuration->ExtraContent) {
        shown.Extra = configuration->ExtraContent;
        shown.ExtraParent = shown.Extra->parentItem();
        shown.Extra->setParentItem(view->property("extraContentSlot").value<QQuickItem*>());
    }
    auto task = shown.Answer.Task();
    _state->Current = std::move(shown);

    std::weak_ptr<State> weak = _state;
    std::weak_ptr<IUIThreadService> uiThread = _uiThreadService;
    new Detail::QmlAnswerRelay(
        [weak, uiThread, view](int result, bool checked) {
            const auto state = weak.lock();
            if (!state || !state->Current || state->Current->View != view)
                return;
            state->Finish({static_cast<ManagedDialogResult>(result), checked});
            // Hidden after the answer, unless the caller showed the next one.
            if (const auto thread = uiThread.lock()) {
                thread->Invoke([weak] {
                    const auto later = weak.lock();
                    if (later && !later->Current && later->Container)
                        later->Container->setVisible(false);
                });
            }
        },
        view);

    container->setVisible(true);
    view->forceActiveFocus();
    return task;
}

} // namespace Kestrova::Services
