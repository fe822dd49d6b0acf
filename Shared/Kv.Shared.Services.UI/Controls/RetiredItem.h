#pragma once

class QObject;
class QQuickItem;

namespace Kestrova::Shared::Services::Controls {

// The one way a view, popup or dialog leaves the window: it goes out of its
// window at once and is deleted when control is back in the event loop. A
// face is often dropped from one of its own handlers (a button that closes
// its page, a pick that closes its dialog), and the handler must not go on
// in a deleted item. If the face's engine goes first, it takes the face
// with it. Null does nothing. UI thread only.
void RetireItem(QQuickItem* item);

// The same for a face whose bindings read an object it does not own (its
// bridge): the companion goes with the face, once the face's bindings are
// gone. Without a face, the companion alone is deleted after the event.
void RetireItem(QQuickItem* item, QObject* companion);

} // namespace Kestrova::Shared::Services::Controls
