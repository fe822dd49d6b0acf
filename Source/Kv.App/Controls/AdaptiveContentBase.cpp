/*
 * Swaps the single child that fills the control and turns window changes into activation. Apply
 * builds an item from a template and passes it to SetContent, which takes ownership, sizes it and
 * only then tells listeners. itemChange compares the new window state with _isLoaded, so only a
 * real change between having and not having a window reaches OnActivate or OnDeactivate.
 */
#include "Kv.App/Controls/AdaptiveContentBase.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace Kestrova::Controls {

AdaptiveContentBase::AdaptiveContentBase(QQuickItem* parent) : QQuickItem(parent)
{
    // A parent given here was set before the scene change could be heard.
    _isLoaded = window() != nullptr;
}

AdaptiveContentBase::~AdaptiveContentBase()
{
    delete _content.data();
}

void AdaptiveContentBase::SetContent(QQuickItem* value)
{
    // Every set is reported, also of the content already shown.
    if (value == _content) {
        ContentChanged.Raise(this, value, value);
        return;
    }
    QQuickItem* old = _content;
    _content = value;
    if (_content) {
        // The QObject parent makes the control the owner; the parent item is what puts the content
        // on screen. Both are needed.
        _content->setParent(this);
        _content->setParentItem(this);
        LayoutContent();
    }
    // Raised while the old item is still alive and in place, so a handler can read from it. It
    // goes only afterwards, through deleteLater.
    ContentChanged.Raise(this, old, _content.data());
    Q_EMIT contentChanged();
    if (old) {
        old->setParentItem(nullptr);
        old->deleteLater();
    }
}

void AdaptiveContentBase::Apply(QQmlComponent* contentTemplate, QObject* dataContext)
{
    if (!contentTemplate) {
        SetContent(nullptr);
        return;
    }
    QVariantMap initial;
    if (dataContext && contentTemplate->isReady())
        initial.insert(QStringLiteral("dataContext"), QVariant::fromValue(dataContext));
    QObject* created = initial.isEmpty() ? contentTemplate->create() : contentTemplate->createWithInitialProperties(initial);
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Content template made no item"))
            .WithProperty(QStringLiteral("Errors"), contentTemplate->errorString())
            .Write();
        // Here the object is null or not a QQuickItem, so nothing else would own it. The null item
        // then clears the content below.
        delete created;
    }
    SetContent(item);
}

void AdaptiveContentBase::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    const bool loaded = value.window != nullptr;
    // A move straight from one window to another keeps loaded true and ends here.
    if (loaded == _isLoaded)
        return;
    _isLoaded = loaded;
    if (loaded)
        OnActivate();
    else
        OnDeactivate();
}

void AdaptiveContentBase::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    LayoutContent();
}

void AdaptiveContentBase::LayoutContent()
{
    if (!_content)
        return;
    _content->setPosition({0, 0});
    _content->setSize(size());
}

} // namespace Kestrova::Controls
