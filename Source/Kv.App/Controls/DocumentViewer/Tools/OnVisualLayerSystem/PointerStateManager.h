#pragma once

#include "Kv.App/Controls/Enums.h"

#include "Kv.Shared.Foundation/Collections/ValueChangedEventArgs.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Controls {

// Follows whether a pointer hovers over an item and whether it is pressed
// on it, and reports every change of the two together. UI thread only.
class PointerStateManager final : public QObject
{
public:
    // Follows element's pointer events for its lifetime (hover events are
    // turned on for it).
    explicit PointerStateManager(QQuickItem& element);
    ~PointerStateManager() override;

    PointerState Current() const { return _current; }

    Shared::Types::Framework::Event<const PointerStateManager&, const Shared::Foundation::Collections::ValueChangedEventArgs<PointerState>&>
        Changed;

    // The element's events, as the filter hands them on.
    void OnEntered();
    void OnExited();
    void OnMoved();
    void OnPressed();
    // Release, capture loss and cancellation alike.
    void OnReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetCurrent(PointerState value);

    QPointer<QQuickItem> _element;
    PointerState _current = PointerState::None;
    bool _ignoreMovement = false;
    bool _followsRelease = false;
};

} // namespace Kestrova::Controls
