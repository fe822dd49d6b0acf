#pragma once

class QQuickItem;

namespace Kestrova::Shared::Services::Controls {

// Takes a face out of its window at once and deletes it when control is
// back in the event loop. A face is often dropped from one of its own
// handlers (a button that closes its page), and the handler must not go on
// in a deleted item. If the face's engine goes first, it takes the face
// with it. Null does nothing. UI thread only.
void RetireItem(QQuickItem* item);

} // namespace Kestrova::Shared::Services::Controls
