/*
 * Runs the save and refresh cycle shared by the editing field controls. A change of the record
 * arrives through the subscription made in Start and is passed to the UI thread, where the derived
 * class shows the value. A control's handler goes through SaveFrom, which keeps the task in
 * _saving; CommitPendingAsync waits for that task before writing what is left. Dispose ends the
 * subscription and the control's connections, and queued work checks _disposed before it touches
 * the control.
 */
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentFormElementBase.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Controls {

Shared::Types::Async::SharedTask<> CompletedSave()
{
    co_return;
}

// The dispatcher and the widget are required, and a null widget is reported as "data". The editor
// may be null: SaveFrom then does nothing.
DocumentFormElementBase::DocumentFormElementBase(std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                 std::shared_ptr<IDataEditor> editor,
                                                 std::shared_ptr<Shared::Document::Annotations::IDocumentWidget> widget)
    : _threadDispatcher(threadDispatcher ? std::move(threadDispatcher)
                                         : throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("threadDispatcher"))),
      _editor(std::move(editor)),
      _widget(widget ? std::move(widget) : throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("data")))
{
}

DocumentFormElementBase::~DocumentFormElementBase()
{
    // Must come before the delete: a control that loses the focus while it is destroyed would
    // otherwise call a handler of this half-destroyed object.
    Dispose();
    delete _element.data();
}

void DocumentFormElementBase::Start()
{
    // Empty inside a constructor, since no shared_ptr owns the object yet; a subscription made
    // there would never reach it.
    std::weak_ptr<DocumentFormElementBase> weak = weak_from_this();
    _modified = _widget->Modified.Subscribe([weak](const auto&) {
        if (auto self = weak.lock())
            self->OnDataModified();
    });
}

void DocumentFormElementBase::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _modified.Disconnect();
    for (const auto& connection : _connections)
        QObject::disconnect(connection);
    _connections.clear();
}

void DocumentFormElementBase::OnDataModified()
{
    // Raised on any thread: the control changes on the UI thread only.
    std::weak_ptr<DocumentFormElementBase> weak = weak_from_this();
    // The object is looked up again when the work runs, as it may have been disposed or released
    // while the work was queued.
    _threadDispatcher->FireOnUIAndForget(
        [weak] {
            if (auto self = weak.lock(); self && !self->_disposed && self->_element)
                self->ShowRecordValue();
        },
        Shared::Services::Threading::UIPriority::Normal, false);
}

void DocumentFormElementBase::SaveFrom(const char* handlerName)
{
    if (_disposed || !_editor)
        return;
    const QString name = QString::fromLatin1(handlerName);
    // The task holds a shared_ptr to this object, so a save outlives the page's release of the
    // control.
    _saving = SaveLogged(shared_from_this(), name);
    Shared::Types::Async::FireAndForget(_saving, name);
}

Shared::Types::Async::SharedTask<> DocumentFormElementBase::CommitPendingAsync()
{
    return CommitAfterSave(shared_from_this(), _saving);
}

Shared::Types::Async::SharedTask<> DocumentFormElementBase::CommitAfterSave(std::shared_ptr<DocumentFormElementBase> self,
                                                                            Shared::Types::Async::SharedTask<> saving)
{
    // Not valid until a handler has started a save. SaveLogged catches a failed save, so the
    // commit below still runs and tries the value again.
    if (saving.IsValid())
        co_await saving;
    // The save may end on a pool thread: the control is read on the UI one.
    // (The work is named before the await: g++ 12 mishandles closures made
    // inside one.)
    std::function<void()> commit = [self] {
        if (!self->_disposed)
            self->CommitPending();
    };
    auto committing = self->_threadDispatcher->RunOnUIAsync(std::move(commit));
    co_await std::move(committing);
}

Shared::Types::Async::SharedTask<> DocumentFormElementBase::SaveLogged(std::shared_ptr<DocumentFormElementBase> self,
                                                                       QString handlerName)
{
    try {
        co_await self->SaveData();
    } catch (...) {
        // The control keeps what the user entered; the record keeps its value.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, handlerName);
    }
}

} // namespace Kestrova::Controls
