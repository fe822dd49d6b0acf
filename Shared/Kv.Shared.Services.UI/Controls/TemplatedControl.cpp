#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"
#include "Kv.Shared.Services.UI/Controls/Design.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Extensions/VisualStates.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QFocusEvent>
#include <QHash>
#include <QQmlContext>

#include <utility>

namespace Kestrova::Shared::Services::Controls {

using Diagnostics::Logging::Logger;

TemplatedControl::TemplatedControl(QUrl defaultTemplate, QQuickItem* parent)
    : QQuickItem(parent), _defaultTemplate(std::move(defaultTemplate))
{
    Design::Register();
    // Made inside a window already: the base constructor's scene change
    // reached no override, so the entry runs once the derived class exists.
    if (window())
        QMetaObject::invokeMethod(this, [this] { EnterOrLeaveWindow(); }, Qt::QueuedConnection);
}

TemplatedControl::~TemplatedControl() = default;

QQmlComponent* TemplatedControl::DefaultTemplate(QQmlEngine* engine, const QUrl& url)
{
    // One component per engine and template: a grid makes a row of controls
    // at a time, and a component of its own for each cost more than its face.
    // The engine owns them; a pointer to a gone engine's component reads null.
    static QHash<std::pair<QQmlEngine*, QUrl>, QPointer<QQmlComponent>> components;
    QPointer<QQmlComponent>& component = components[{engine, url}];
    if (!component)
        component = new QQmlComponent(engine, url, engine);
    return component;
}

void TemplatedControl::SetTemplate(QQmlComponent* value)
{
    if (_template == value)
        return;
    _template = value;
    Q_EMIT controlTemplateChanged();
}

void TemplatedControl::ApplyTemplate()
{
    if (_templateApplied)
        return;
    _templateApplied = true;
    QQmlComponent* component = _template;
    if (!component && !_defaultTemplate.isEmpty())
        component = DefaultTemplate(TemplateEngine::For(this), _defaultTemplate);
    if (component) {
        QQmlContext* context = qmlContext(this);
        if (!context)
            context = component->engine()->rootContext();
        // Qt 6.4 crashes creating from a component that is not ready.
        QObject* created = component->isReady()
            ? component->createWithInitialProperties({{"control", QVariant::fromValue(this)}}, context)
            : nullptr;
        _root = qobject_cast<QQuickItem*>(created);
        if (!_root) {
            delete created;
            Logger::AsWarning("The control's template could not be created")
                .WithProperty("Template", component->url().toString())
                .WithProperty("Errors", component->errorString())
                .Write();
        } else {
            _root->setParent(this);
            _root->setParentItem(this);
            // A template whose content arrives later (a palette given its
            // colours after it was made) grows the control with it.
            connect(_root, &QQuickItem::implicitWidthChanged, this, &TemplatedControl::FollowRootImplicitSize);
            connect(_root, &QQuickItem::implicitHeightChanged, this, &TemplatedControl::FollowRootImplicitSize);
            LayoutRoot();
        }
    }
    OnApplyTemplate();
    Q_EMIT templateApplied();
}

QObject* TemplatedControl::GetTemplateChild(const QString& name) const
{
    if (!_root)
        return nullptr;
    if (_root->objectName() == name)
        return _root;
    return _root->findChild<QObject*>(name);
}

QQuickItem* TemplatedControl::GetRequiredTemplateChild(const QString& name, const std::optional<QString>& message) const
{
    if (auto* child = GetTemplateChild<QQuickItem>(name))
        return child;
    throw Diagnostics::InvalidOperationException(
        message.value_or(name + QStringLiteral(" should not be null! Check the default Generic.xaml.")));
}

bool TemplatedControl::GoToState(const QString& stateName, bool useTransitions)
{
    QObject* group = Extensions::VisualStates::GroupOfState(_root, stateName);
    if (!group)
        return false;
    // A row a view is destroying keeps its objects a while after their
    // context went; applying a state then would run bindings of a context
    // that no longer exists.
    const QQmlContext* context = qmlContext(group);
    if (context && !context->isValid())
        return false;
    if (_useTransitions != useTransitions) {
        _useTransitions = useTransitions;
        Q_EMIT useTransitionsChanged();
    }
    group->setProperty("state", stateName);
    return true;
}

void TemplatedControl::componentComplete()
{
    QQuickItem::componentComplete();
    ApplyAccessible();
    if (!_deferWhileHidden || Shows())
        ApplyTemplate();
}

void TemplatedControl::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        EnterOrLeaveWindow(value.window);
    else if (change == ItemVisibleHasChanged && value.boolValue && _deferWhileHidden && window())
        ApplyTemplate(); // not when it shows by leaving its parent, as when both are destroyed
}

void TemplatedControl::EnterOrLeaveWindow()
{
    EnterOrLeaveWindow(window());
}

void TemplatedControl::EnterOrLeaveWindow(QQuickWindow* current)
{
    if (current) {
        ApplyAccessible();
        if (!_deferWhileHidden || Shows())
            ApplyTemplate();
        if (!_loaded) {
            _loaded = true;
            Q_EMIT isLoadedChanged();
            OnLoaded();
            Q_EMIT Loaded();
        }
    } else if (_loaded) {
        _loaded = false;
        Q_EMIT isLoadedChanged();
        OnUnloaded();
        Q_EMIT Unloaded();
    }
}

bool TemplatedControl::Shows() const
{
    // A new parent's scene change comes before the item's own visibility
    // follows that parent's.
    return isVisible() && (!parentItem() || parentItem()->isVisible());
}

void TemplatedControl::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    LayoutRoot();
}

void TemplatedControl::LayoutRoot()
{
    if (!_root)
        return;
    _root->setPosition({0, 0});
    _root->setSize(size());
    if (implicitWidth() == 0 && implicitHeight() == 0) {
        _implicitSizeFromRoot = true;
        setImplicitSize(_root->implicitWidth(), _root->implicitHeight());
    }
}

void TemplatedControl::FollowRootImplicitSize()
{
    if (_root && _implicitSizeFromRoot)
        setImplicitSize(_root->implicitWidth(), _root->implicitHeight());
}

void TemplatedControl::SetAccessibleRole(QAccessible::Role role)
{
    _accessibleRole = role;
    if (_accessibleReady)
        AccessibleItem::SetRole(*this, role);
}

void TemplatedControl::SetAccessibleDefaultName(const QString& name)
{
    _accessibleName = name;
    if (_accessibleReady)
        AccessibleItem::SetDefaultName(*this, name);
}

void TemplatedControl::SetAccessibleChecked(bool checked)
{
    _accessibleChecked = checked;
    if (_accessibleReady)
        AccessibleItem::SetChecked(*this, checked);
}

void TemplatedControl::SetAccessibleSelected(bool selected)
{
    _accessibleSelected = selected;
    if (_accessibleReady)
        AccessibleItem::SetSelected(*this, selected);
}

void TemplatedControl::ApplyAccessible()
{
    if (_accessibleReady)
        return;
    _accessibleReady = true;
    if (_accessibleRole != QAccessible::NoRole)
        AccessibleItem::SetRole(*this, _accessibleRole);
    if (_accessibleName)
        AccessibleItem::SetDefaultName(*this, *_accessibleName);
    if (_accessibleChecked)
        AccessibleItem::SetChecked(*this, *_accessibleChecked);
    if (_accessibleSelected)
        AccessibleItem::SetSelected(*this, *_accessibleSelected);
}

void TemplatedControl::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    // A click gives focus too, but only the keyboard's focus needs a cue.
    const Qt::FocusReason reason = event->reason();
    SetVisualFocus(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                   || reason == Qt::ShortcutFocusReason);
}

void TemplatedControl::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    SetVisualFocus(false);
}

void TemplatedControl::SetVisualFocus(bool value)
{
    if (_visualFocus == value)
        return;
    _visualFocus = value;
    Q_EMIT visualFocusChanged();
}

} // namespace Kestrova::Shared::Services::Controls
