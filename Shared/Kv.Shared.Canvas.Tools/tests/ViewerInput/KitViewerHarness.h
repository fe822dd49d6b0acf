/*
 * KitContextDoc passes page queries straight to one PdfTronDocument, while edits go through its
 * gate to its editor, which calls back to the context for the same document. QueuedUIDispatcher
 * posts UI work to the Qt application object and runs background work on the caller's thread.
 * Posted work runs only when the Qt thread processes events, so a test that waits for it must keep
 * the event loop turning. LegacyInk and Author supply fixed settings.
 */
#pragma once

// What a test needs to put a kit-backed document behind a real viewer: a
// dispatcher that sends UI work to the Qt thread, the document as the
// viewer sees it, and the own-pen setting.

// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::Testing {

namespace Viewer = KestrovaCanvas;
using Canvas::Model::Data::ContextDoc::ContextDoc;
using Canvas::Model::Data::ContextDoc::DataEditor;
using Canvas::Model::Data::ContextDoc::GatedDataEditor;
using Canvas::Model::Data::DocLoadingState;
using Document::PdfTron::PdfTronDocument;
using Types::Async::SharedTask;
using Types::Async::TaskCompletionSource;

// UI work from the pool goes to the Qt thread, as the application's
// dispatcher sends it; everything else runs where it is asked.
class QueuedUIDispatcher final : public Shared::Services::Threading::IThreadDispatcher
{
public:
    using IThreadDispatcher::FireInBackgroundAndForget;
    using IThreadDispatcher::FireOnUIAndForget;
    using IThreadDispatcher::RunInBackgroundAsync;
    using IThreadDispatcher::RunOnUIAsync;

    // On the UI thread the function runs at once and its own task is returned. From elsewhere the
    // caller gets a task that Relay finishes once the posted function is done.
    SharedTask<void> RunOnUIAsync(AsyncAction function, Shared::Services::Threading::UIPriority, bool) override
    {
        if (IsOnUIThread())
            return function();
        TaskCompletionSource<> done;
        Post([function, done] { Relay(function, done); });
        return done.Task();
    }
    // On the UI thread the action has finished when this returns, and an exception goes straight
    // to the caller. From another thread the exception arrives through the task.
    SharedTask<void> RunOnUIAsync(Action action, Shared::Services::Threading::UIPriority, bool) override
    {
        TaskCompletionSource<> done;
        if (IsOnUIThread()) {
            action();
            done.TrySetResult();
            return done.Task();
        }
        Post([action, done] {
            // Caught here and not left to Post, which would only log it: the task would then stay
            // unfinished and its waiter would hang.
            try {
                action();
                done.TrySetResult();
            } catch (...) {
                done.TrySetException(std::current_exception());
            }
        });
        return done.Task();
    }
    // No second thread is used: the function starts on the caller's thread before this returns.
    SharedTask<void> RunInBackgroundAsync(AsyncAction function, bool) override { return function(); }
    SharedTask<void> RunInBackgroundAsync(Action action, bool) override
    {
        action();
        TaskCompletionSource<> done;
        done.TrySetResult();
        return done.Task();
    }
    void FireOnUIAndForget(AsyncAction function, Shared::Services::Threading::UIPriority, bool) override
    {
        // Queued even when called on the UI thread, so the function runs after the current event
        // handler has returned. Its task is dropped.
        Post([function] { function(); });
    }
    void FireOnUIAndForget(Action action, Shared::Services::Threading::UIPriority, bool) override
    {
        Post(std::move(action));
    }
    void FireOnUIAndBlock(Shared::Services::Threading::ManualResetEvent&, Action action) override
    {
        // On the UI thread the action must run directly: a blocking queued call to one's own
        // thread would wait for itself forever.
        if (IsOnUIThread())
            action();
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::BlockingQueuedConnection);
    }
    void FireInBackgroundAndForget(AsyncAction function) override { function(); }
    void FireInBackgroundAndForget(Action action) override { action(); }
    // The UI thread is the one the application object lives in, so that object must exist before
    // this is asked.
    bool IsOnUIThread() const override { return QThread::currentThread() == QCoreApplication::instance()->thread(); }
    const Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }

private:
    static void Post(Action action)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [action = std::move(action)] {
                // Nobody waits for posted work, and an exception must not escape into Qt's event
                // loop, so it is logged here.
                try {
                    action();
                } catch (...) {
                    Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("UI work"));
                }
            },
            Qt::QueuedConnection);
    }
    // The parameters are taken by value because the coroutine may suspend at the await, after the
    // posting lambda is gone. Errors from the call itself and from the awaited task both end up in
    // done, so the waiter is released either way.
    static SharedTask<void> Relay(AsyncAction function, TaskCompletionSource<> done)
    {
        try {
            auto task = function();
            co_await std::move(task);
            done.TrySetResult();
        } catch (...) {
            done.TrySetException(std::current_exception());
        }
    }

    Types::Framework::Event<std::exception_ptr> _unhandled;
};

class Author final : public Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// The open document as the viewer sees it: the kit document, its data
// editor behind the read-only gate, always loaded.
class KitContextDoc final : public Canvas::Model::Data::ContextDoc::IContextDocForView,
                            public Canvas::Model::Data::ContextDoc::IDataEditorDelegate
{
public:
    // The page count is read through this->document because the parameter of the same name has
    // already been moved from. The views take their values here and nothing in the class changes
    // them later.
    explicit KitContextDoc(std::shared_ptr<PdfTronDocument> document)
        : document(std::move(document)), editor(*this, false, author), gate(editor),
          _pageCountView(nullptr, _pageCountSource, this->document->PageCount()),
          _loadingStateView(nullptr, _loadingStateSource, DocLoadingState::Ready)
    {
    }

    // Callers get the gate and not the bare editor. Undo in the tests goes the same way.
    Canvas::Model::Data::ContextDoc::IGatedDataEditor& DataEditor() override { return gate; }
    std::shared_ptr<Document::IDocument> Document() const override { return document; }
    bool IsReadOnly() const override { return false; }
    void SetIsReadOnly(bool) override {}
    const View<std::uint32_t>& PageCount() const override { return _pageCountView; }
    const View<DocLoadingState>& LoadingState() const override { return _loadingStateView; }
    bool IsPasswordProtected() const override { return false; }
    QUuid DocId() const override { return {}; }
    QUuid UniqueDocId() const override { return {}; }
    std::shared_ptr<Document::IPage> GetPage(std::uint32_t pageNumber) override { return document->GetPage(pageNumber); }
    std::optional<QList<std::shared_ptr<Document::IPage>>> GetPages() override { return document->GetPages(); }
    // Empty for every page, whatever the document holds. Tests that count annotations must ask the
    // document's page instead.
    QList<std::shared_ptr<Document::Annotations::IDocumentAnnotation>> GetAllAnnotationsForPage(std::int32_t) override
    {
        return {};
    }

    // The editor works on the same object that Document() returns, so a test sees its edits in the
    // document at once.
    std::shared_ptr<Document::IDocument> GetPdf() override { return document; }
    // This notice and the three after it are dropped: the context passes no changes on to the
    // viewer.
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const Document::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    void DataEditorCommandFailed() override {}

    // The order of these four members matters. The editor is built with a reference to author and
    // the gate with one to editor, so each must come after what it refers to.
    std::shared_ptr<PdfTronDocument> document;
    Author author;
    Canvas::Model::Data::ContextDoc::DataEditor editor;
    GatedDataEditor gate;

private:
    // Declared before its view, whose constructor is given it. It stays null, so no new count is
    // ever published; the loading state works the same way.
    std::shared_ptr<Foundation::Observable<ContextDoc*, std::uint32_t>> _pageCountSource;
    View<std::uint32_t> _pageCountView;
    std::shared_ptr<Foundation::Observable<ContextDoc*, DocLoadingState>> _loadingStateSource;
    View<DocLoadingState> _loadingStateView;
};

// Fixed at the legacy setting, which makes the factory use its first creator.
class LegacyInk final : public Viewer::IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    Viewer::DoubleTapAction GetDoubleTapAction() const override { return Viewer::DoubleTapAction::None; }
    bool UseLegacyInk() const override { return true; }
    void SetLastFreeTextWidth(double) override {}
    void SetLastFreeTextHeight(double) override {}
};

} // namespace Kestrova::Shared::Canvas::Tools::Testing
