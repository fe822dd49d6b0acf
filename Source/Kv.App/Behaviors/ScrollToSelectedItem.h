#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"

#include <QCoro/QCoroTask>
#include <QMarginsF>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviors {

// Keeps a list view's current item in view with Padding; an item not yet
// realised is brought in by the list, the padding added on one retry a UI
// turn later. On an item view that is no list view it does nothing
// (logged once).
class ScrollToSelectedItem : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QVariant padding READ PaddingValue WRITE SetPaddingValue)
    Q_PROPERTY(bool useAnimations READ UseAnimations WRITE SetUseAnimations)
    Q_PROPERTY(bool ignoreOnLoaded READ IgnoreOnLoaded WRITE SetIgnoreOnLoaded)

public:
    using Behavior::Behavior;
    QVariant PaddingValue() const { return QVariantList{_padding.left(), _padding.top(), _padding.right(), _padding.bottom()}; }
    void SetPaddingValue(const QVariant& value) { _padding = ToThickness(value); }
    bool UseAnimations() const { return _useAnimations; }
    void SetUseAnimations(bool value) { _useAnimations = value; }
    bool IgnoreOnLoaded() const { return _ignoreOnLoaded; }
    void SetIgnoreOnLoaded(bool value) { _ignoreOnLoaded = value; }
    // Retries made so far.
    int Retries() const { return _retries; }

protected:
    bool Accepts(QObject* element) const override { return element && element->inherits("QQuickItemView"); }
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnSelectionChanged();

private:
    QCoro::Task<void> ScrollTo(int index, bool isRetry);
    int Current() const;

    QMarginsF _padding;
    bool _useAnimations = false;
    bool _ignoreOnLoaded = false;
    bool _loggedWrongList = false;
    int _retries = 0;
    QPointer<QQuickItem> _scroller;
    LoadTracker _loading;
    QMetaObject::Connection _selection;
};

} // namespace Kestrova::Behaviors
