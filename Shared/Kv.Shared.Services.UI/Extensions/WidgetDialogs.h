#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

class QDialog;
class QWindow;

namespace Kestrova::Shared::Services::Extensions {

// Widget dialogs (print, files) over the app's Qt Quick windows.
class WidgetDialogs
{
public:
    // Shows the dialog modal over the window (the focused one when null) and
    // completes with its result code once it has finished, outside its
    // signals, on the dialog's thread; no nested event loop runs. A dialog
    // destroyed unanswered gives QDialog::Rejected. The caller keeps the
    // dialog and deletes it after the answer.
    static Types::Async::SharedTask<int> Answer(QDialog& dialog, QWindow* over = nullptr);

    // The window a dialog belongs over: the focused one, else the first
    // visible top-level window that is no dialog's.
    static QWindow* OwnerWindow();
};

} // namespace Kestrova::Shared::Services::Extensions
