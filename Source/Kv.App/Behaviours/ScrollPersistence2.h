/*
 * Holds the settings and connections of a scroll behaviour that attaches only to Qt Quick list
 * views. QML sets the id, the two switches and the padding as properties, and the attach and
 * detach overrides bracket the time the behaviour works on an item. The position table comes from
 * a static method, so reaching it takes no instance.
 */
#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"
#include "Kv.App/Behaviors/ScrollPersistence.h"

#include <QCoro/QCoroTask>
#include <QMarginsF>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

namespace Kestrova::Behaviours {

// ScrollPersistence for a list view, restored a UI turn after loading
// (animated with UseAnimations); with ScrollToSelected it also keeps the
// current item in view with Padding, trying twice 10 ms apart while the
// item is not realised.
class ScrollPersistence2 : public Behaviors::Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QVariant scrollId READ Id WRITE SetId NOTIFY idChanged)
    Q_PROPERTY(bool scrollToSelected READ ScrollToSelected WRITE SetScrollToSelected)
    Q_PROPERTY(bool useAnimations READ UseAnimations WRITE SetUseAnimations)
    Q_PROPERTY(QVariant padding READ PaddingValue WRITE SetPaddingValue)

public:
    using Behavior::Behavior;
    QVariant Id() const { return _id; }
    // No check for an equal value: idChanged goes out on every write, after the new id is stored.
    void SetId(const QVariant& value)
    {
        _id = value;
        Q_EMIT idChanged();
    }
    bool ScrollToSelected() const { return _scrollToSelected; }
    void SetScrollToSelected(bool value) { _scrollToSelected = value; }
    bool UseAnimations() const { return _useAnimations; }
    void SetUseAnimations(bool value) { _useAnimations = value; }
    QMarginsF Padding() const { return _padding; }
    // The order is left, top, right, bottom, so margins of 1, 2, 3 and 4 read back as a list in
    // that order.
    QVariant PaddingValue() const { return QVariantList{_padding.left(), _padding.top(), _padding.right(), _padding.bottom()}; }
    void SetPaddingValue(const QVariant& value) { _padding = Behaviors::ToThickness(value); }
    static Behaviors::ScrollPositionTable& Positions();

Q_SIGNALS:
    void idChanged();

protected:
    // Matching by class name follows the meta-object chain, so types derived from the list view
    // pass too; null is refused.
    bool Accepts(QObject* element) const override { return element && element->inherits("QQuickListView"); }
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnSelectionChanged();

private:
    void OnLoaded();
    // Both arguments are taken by value, so they live in the coroutine's frame across a
    // suspension.
    QCoro::Task<void> AddMargin(int index, int attempt);

    QVariant _id;
    bool _scrollToSelected = false;
    bool _useAnimations = false;
    QMarginsF _padding;
    QPointer<QQuickItem> _scroller;
    Behaviors::LoadTracker _loading;
    QMetaObject::Connection _selection;
};

} // namespace Kestrova::Behaviours
