#pragma once

#include "Kv.App/Controls/DocumentViewer/Forms/IDocumentFormElement.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidget;
}

namespace Kestrova::Controls {

// A save with nothing to write.
Shared::Types::Async::SharedTask<> CompletedSave();

// What every data-editing field control shares: the dispatcher, the
// editor, the record, the control and the hooks that Dispose ends. The
// control is deleted with the field control.
class DocumentFormElementBase : public IDocumentFormElement, public std::enable_shared_from_this<DocumentFormElementBase>
{
public:
    using IThreadDispatcher = Shared::Services::Threading::IThreadDispatcher;
    using IDataEditor = Shared::Canvas::Model::Data::ContextDoc::IDataEditor;

    ~DocumentFormElementBase() override;

    QQuickItem* Element() const override { return _element; }
    void Dispose() override;

    // Writes the control's value when it differs from the record's, on a
    // background task.
    virtual Shared::Types::Async::SharedTask<> SaveData() = 0;
    // Writes a differing value at once, on this thread: what was typed
    // reaches the document before the page's controls go.
    virtual void CommitPending() {}
    // Writes what the control still holds once a save under way has
    // ended, so no value is written twice. UI thread.
    Shared::Types::Async::SharedTask<> CommitPendingAsync();
    // Starts watching the record; called once the object is shared.
    void Start();

protected:
    DocumentFormElementBase(std::shared_ptr<IThreadDispatcher> threadDispatcher, std::shared_ptr<IDataEditor> editor,
                            std::shared_ptr<Shared::Document::Annotations::IDocumentWidget> widget);

    // Sets the control and its connections; the item is null when the
    // engine could not make it.
    void SetElement(QQuickItem* item) { _element = item; }
    void Hook(QMetaObject::Connection connection) { _connections.push_back(connection); }
    // The record's value shown again in the control (UI thread).
    virtual void ShowRecordValue() = 0;
    // Runs a save's handler body, logging a failure under its name.
    void SaveFrom(const char* handlerName);

    std::shared_ptr<IThreadDispatcher> _threadDispatcher;
    std::shared_ptr<IDataEditor> _editor;

private:
    void OnDataModified();
    static Shared::Types::Async::SharedTask<> CommitAfterSave(std::shared_ptr<DocumentFormElementBase> self,
                                                              Shared::Types::Async::SharedTask<> saving);
    static Shared::Types::Async::SharedTask<> SaveLogged(std::shared_ptr<DocumentFormElementBase> self, QString handlerName);

    std::shared_ptr<Shared::Document::Annotations::IDocumentWidget> _widget;
    QPointer<QQuickItem> _element;
    std::vector<QMetaObject::Connection> _connections;
    Shared::Types::Framework::EventConnection _modified;
    // The latest save started by the control's own handlers.
    Shared::Types::Async::SharedTask<> _saving;
    bool _disposed = false;
};

} // namespace Kestrova::Controls
