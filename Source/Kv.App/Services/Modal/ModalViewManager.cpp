/*
 * Stacks modal views over a placeholder item and takes them down again with a fade. Showing a view
 * builds a record of the view, its container and its change subscription, and pushes it on the
 * open stack. Closing moves that record to a second list, where it waits for the container's
 * closed() signal before Finish releases it. The view just shown decides the shortcut state, and
 * an empty open stack turns shortcuts back on.
 */
#include "Kv.App/Services/Modal/ModalViewManager.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <limits>

namespace Kestrova::Services::Modal {

ModalViewManager::ModalViewManager(std::shared_ptr<ShortcutManager> keyboardShortcutManager, QQuickItem* placeholder,
                                   QQmlEngine& engine, QObject* parent)
    : QObject(parent), _keyboardShortcutManager(std::move(keyboardShortcutManager)), _placeholder(placeholder),
      _engine(engine)
{
    Shared::Diagnostics::Guard::IsNotNull(_keyboardShortcutManager, "keyboardShortcutManager");
}

ModalViewManager::~ModalViewManager()
{
    // Containers still fading out are taken down too. The subscription is cut first because its
    // callback holds a raw this and the view may outlive the manager.
    for (auto* list : {&_activeModalContainers, &_closing}) {
        for (auto& open : *list) {
            open->Changed.Disconnect();
            if (auto* drawn = dynamic_cast<IModalViewItem*>(open->View.get()); drawn && drawn->Item())
                drawn->Item()->setParentItem(nullptr);
            delete open->Container.data();
        }
    }
}

QQuickItem* ModalViewManager::TopContainer() const
{
    return _activeModalContainers.empty() ? nullptr : _activeModalContainers.back()->Container.data();
}

void ModalViewManager::ShowModalView(std::shared_ptr<AppData::UI::IModalView> view)
{
    if (!view) {
        Close();
        return;
    }
    auto open = std::make_shared<Open>();
    open->View = view;
    if (auto* notifying = dynamic_cast<INotifyModalViewProperties*>(view.get())) {
        auto* sender = view.get();
        open->Changed = notifying->ViewPropertiesChanged.Subscribe([this, sender] { OnModalViewChanged(sender); });
    }

    QQmlComponent component(&_engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Services/Modal/ModalViewContainer.qml")));
    auto* container = qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("fadeDuration"), _fadeDuration}}));
    // Thrown before the record is pushed, so a container that fails to load leaves the stack and
    // the shortcuts as they were.
    if (!container)
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    QQmlEngine::setObjectOwnership(container, QQmlEngine::CppOwnership);
    open->Container = container;
    if (auto* drawn = dynamic_cast<IModalViewItem*>(view.get()))
        container->setProperty("content", QVariant::fromValue<QQuickItem*>(drawn->Item()));
    const auto properties = view->ViewProperties();
    SetViewModalProperties(*container, &properties);

    _activeModalContainers.push_back(open);
    if (view->HasKeyboardShortcuts())
        _keyboardShortcutManager->Enable();
    else
        _keyboardShortcutManager->Disable();

    // The first parent governs lifetime, the second places the container in the scene. If the
    // placeholder's destruction deletes it, the record's QPointer turns null.
    container->setParent(_placeholder);
    container->setParentItem(_placeholder);
}

void ModalViewManager::Close()
{
    if (_activeModalContainers.empty())
        return;
    // Popped before the fade, so a view shown meanwhile lands on the rest.
    auto open = _activeModalContainers.back();
    _activeModalContainers.pop_back();
    // A container already deleted can no longer report closed(), so the record is finished at
    // once.
    if (!open->Container) {
        Finish(open);
        return;
    }
    // Listed and connected before fadeOut runs, so a closed() emitted during that call still finds
    // its record.
    _closing.push_back(open);
    QObject::connect(open->Container, SIGNAL(closed()), this, SLOT(OnContainerClosed()));
    QMetaObject::invokeMethod(open->Container, "fadeOut");
}

void ModalViewManager::OnContainerClosed()
{
    auto* container = sender();
    for (auto it = _closing.begin(); it != _closing.end(); ++it) {
        if ((*it)->Container == container) {
            // The copy keeps the record alive once erase drops the list's reference.
            auto open = *it;
            _closing.erase(it);
            Finish(open);
            return;
        }
    }
}

void ModalViewManager::Finish(const std::shared_ptr<Open>& open)
{
    // Containers still fading do not count here. If another view opened during the fade, its
    // shortcut setting stands.
    if (_activeModalContainers.empty())
        _keyboardShortcutManager->Enable();
    open->Changed.Disconnect();
    if (!open->Container)
        return;
    // The view's item belongs to the view's owner, not to the container.
    if (auto* drawn = dynamic_cast<IModalViewItem*>(open->View.get()); drawn && drawn->Item())
        drawn->Item()->setParentItem(nullptr);
    open->Container->setParentItem(nullptr);
    // Deferred because this can run inside the container's own closed() signal.
    open->Container->deleteLater();
}

void ModalViewManager::OnModalViewChanged(AppData::UI::IModalView* sender)
{
    if (!sender)
        return;
    if (auto* top = TopContainer()) {
        const auto properties = sender->ViewProperties();
        SetViewModalProperties(*top, &properties);
    }
}

// Properties are set by name, so these strings must match what the container's QML declares. Null
// properties mean no limits and no offset: limitHeight becomes infinity, where a MaxHeight of 400
// would give 400.
void ModalViewManager::SetViewModalProperties(QQuickItem& container, const AppData::UI::ModalViewProperties* properties)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    container.setProperty("stretch", properties && properties->IsStretchModal);
    container.setProperty("limitHeight", properties ? properties->MaxHeight : infinity);
    container.setProperty("limitWidth", properties ? properties->MaxWidth : infinity);
    container.setProperty("offsetX", properties ? properties->OffsetX : 0.0);
    container.setProperty("offsetY", properties ? properties->OffsetY : 0.0);
}

} // namespace Kestrova::Services::Modal
