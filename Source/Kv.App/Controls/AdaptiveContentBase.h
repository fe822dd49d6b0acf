#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QPointer>
#include <QQuickItem>

class QQmlComponent;

namespace Kestrova::Controls {

// A control that shows content made from a template: Apply creates the
// template's item, hands it the data context and makes it the content,
// which fills the control. The control is active while it is in a window:
// OnActivate runs each time it is added to one, OnDeactivate each time it
// leaves, so a control removed and added again is activated again.
class AdaptiveContentBase : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* content READ Content NOTIFY contentChanged)

public:
    explicit AdaptiveContentBase(QQuickItem* parent = nullptr);
    ~AdaptiveContentBase() override;

    QQuickItem* Content() const { return _content; }
    // Takes the item; the old content is deactivated and deleted. Raises
    // ContentChanged on every set, the same item again included.
    void SetContent(QQuickItem* value);
    // A null template clears the content. The data context, when given, is
    // the new item's "dataContext" property. A template that fails to make
    // an item clears the content too.
    void Apply(QQmlComponent* contentTemplate, QObject* dataContext);

    // Whether the control is in a window, kept before OnActivate and
    // OnDeactivate run.
    bool IsLoaded() const { return _isLoaded; }

    // Raised with the control, the old and the new content.
    Shared::Types::Framework::Event<AdaptiveContentBase*, QQuickItem*, QQuickItem*> ContentChanged;

Q_SIGNALS:
    void contentChanged();

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void LayoutContent();

    QPointer<QQuickItem> _content;
    bool _isLoaded = false;
};

} // namespace Kestrova::Controls
