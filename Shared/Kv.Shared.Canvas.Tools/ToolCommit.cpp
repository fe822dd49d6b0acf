/*
 * Adds an annotation in two stages. The calling thread marks the id as ignored, fetches the editor
 * and registers the edit; a pool task then builds the record, adds it and undoes the ignore on
 * failure. The outcome reaches the caller only through the shared future, as true or false and not
 * as an exception.
 */
#include "Kv.Shared.Canvas.Tools/ToolCommit.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"


namespace Kestrova::Shared::Canvas::Tools {

using Diagnostics::Logging::Logger;

std::shared_future<bool> ToolCommit::AddAnnotation(std::shared_ptr<IToolPage> page, Record record,
                                                   Types::Geometry::Rectangle2D region,
                                                   std::function<void(Document::Data::DataMarkupBase&)> build,
                                                   std::function<void(const Markup&)> added)
{
    auto promise = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> future = promise->get_future().share();
    // Without a page or record the future is ready at once, and neither callback runs.
    if (!page || !record) {
        promise->set_value(false);
        return future;
    }
    const QString id = record->Id();
    page->IgnoreAnnotation(id);
    auto editor = page->DataEditor();
    // Begun before posting, so the edit already counts while its task waits in the queue.
    auto inFlight = std::make_shared<Types::Async::EditsInFlight::Edit>(Types::Async::EditsInFlight::Instance().Begin());
    Types::Async::ThreadPool::Instance().Post([page, record, region, id, editor, build = std::move(build),
                                          added = std::move(added), promise, inFlight] {
        Markup markup;
        try {
            // Checked inside the try so that a null editor takes the same cleanup path as a failed
            // add.
            if (!editor)
                throw std::runtime_error("The page has no data editor.");
            if (build)
                build(*record);
            markup = editor->AddAnnotation(record);
            if (!markup)
                throw std::runtime_error("The document did not add the annotation.");
            if (added)
                added(markup);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Adding a new annotation"));
            markup.reset();
        }
        if (!markup) {
            page->UnignoreAnnotation(id);
            page->InvalidateRegion(region);
        }
        // Set after the cleanup calls, so a waiter that reads false knows they have already been
        // made.
        promise->set_value(markup != nullptr);
        inFlight->End();
    });
    return future;
}

} // namespace Kestrova::Shared::Canvas::Tools
