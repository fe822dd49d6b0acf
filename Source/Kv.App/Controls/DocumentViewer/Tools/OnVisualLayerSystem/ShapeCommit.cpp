/*
 * Commits a drawn shape as a task and chooses the viewport that a measurement is taken in.
 * AddAsync hands ToolCommit a wrapper around the page; the wrapper and the success callback hold
 * the same completion source, so whichever reports first settles the task. MeasureViewport::At
 * picks the viewport before the drawing, and the function from AddOnCommit fits AddAsync's build
 * parameter, which brings a new viewport into the document together with its shape.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeCommit.h"

#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolPage;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

// Hears the helper's failure path (unignore, then repaint) to end the task.
class CommitPage final : public IToolPage
{
public:
    CommitPage(std::shared_ptr<IToolPage> inner, TaskCompletionSource<MarkupPtr> done, bool ignores)
        : _inner(std::move(inner)), _done(std::move(done)), _ignores(ignores)
    {
    }

    std::shared_ptr<Shared::Document::IPage> DocumentPage() const override { return _inner->DocumentPage(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override
    {
        return _inner->DataEditor();
    }
    double Scale() const override { return _inner->Scale(); }
    double RotationDegrees() const override { return _inner->RotationDegrees(); }
    Shared::Types::Geometry::Matrix2D PageToViewer() const override { return _inner->PageToViewer(); }
    std::shared_ptr<Shared::Canvas::Tools::IInkLiveLayer> CreateLiveLayer(float opacity, bool highlight) override
    {
        return _inner->CreateLiveLayer(opacity, highlight);
    }
    void IgnoreAnnotation(const QString& id) override
    {
        // Ignoring and unignoring hang on the same flag, so an id that was not ignored through
        // this page is not unignored through it either.
        if (_ignores)
            _inner->IgnoreAnnotation(id);
    }
    void UnignoreAnnotation(const QString& id) override
    {
        if (_ignores)
            _inner->UnignoreAnnotation(id);
    }
    void InvalidateRegion(const Shared::Types::Geometry::Rectangle2D& region) override
    {
        // The repaint is requested before the task ends, so code waiting on the task finds it
        // already under way. If the task already has a result, that result stands.
        _inner->InvalidateRegion(region);
        _done.TrySetResult(MarkupPtr());
    }

private:
    std::shared_ptr<IToolPage> _inner;
    TaskCompletionSource<MarkupPtr> _done;
    // Nothing on the page shows a mark that is not ignored: its add redraws.
    bool _ignores;
};

} // namespace

SharedTask<MarkupPtr> ShapeCommit::AddAsync(std::shared_ptr<IToolPage> page,
                                            std::shared_ptr<Shared::Document::Data::DataMarkupBase> record,
                                            Shared::Types::Geometry::Rectangle2D region,
                                            std::function<void(Shared::Document::Data::DataMarkupBase&)> build,
                                            Shown shown)
{
    TaskCompletionSource<MarkupPtr> done;
    auto task = done.Task();
    // Without a page or a record the task is returned already finished with null, so a caller
    // never waits for a commit that was not started.
    if (!page || !record) {
        done.TrySetResult(MarkupPtr());
        return task;
    }
    // page is moved into the wrapper and must not be used after this line; done is copied, because
    // the callback below needs it too.
    auto watched = std::make_shared<CommitPage>(std::move(page), done, shown == Shown::ByLayer);
    Shared::Canvas::Tools::ToolCommit::AddAnnotation(watched, std::move(record), region, std::move(build),
                                                     [done](const MarkupPtr& markup) { done.TrySetResult(markup); });
    return task;
}

MeasureViewport MeasureViewport::At(const std::shared_ptr<Shared::Document::IPage>& page,
                                    Shared::Types::Geometry::Point2D point, bool useMeasurement, bool isMetric)
{
    MeasureViewport result;
    if (!page)
        return result;
    std::shared_ptr<Shared::Document::Elements::IDocumentViewport> under;
    // Where viewports overlap, the first one in the search order wins.
    for (const auto& viewport : page->SearchViewports()) {
        if (viewport && viewport->Bounds().Contains(point, 0)) {
            under = viewport;
            break;
        }
    }
    // Comes before the early return so that tools that do not measure get this value as well.
    if (under)
        result.MeasurementUnder = under->Measurement();
    if (!useMeasurement)
        return result;
    if (under) {
        // IsNew stays false here, which keeps AddOnCommit from adding a viewport the document
        // already has. isMetric matters only for the new one below.
        result.Viewport = Shared::Document::Data::DataViewport::CreateFrom(*under);
    } else {
        result.Viewport = Shared::Document::Data::DataViewport::CreateFrom(page, isMetric);
        result.IsNew = true;
    }
    return result;
}

// Empty when At was called without measuring or without a page, even if MeasurementUnder has a
// value.
std::optional<Shared::Document::Data::DataMeasure> MeasureViewport::Measurement() const
{
    if (!Viewport)
        return std::nullopt;
    return Viewport->Measurement();
}

std::function<void(Shared::Document::Data::DataMarkupBase&)>
MeasureViewport::AddOnCommit(std::shared_ptr<Shared::Document::IPage> page) const
{
    if (!IsNew || !Viewport || !page)
        return {};
    // Captures the viewport and page as shared pointers instead of this, so the function can
    // outlive the MeasureViewport it came from. A page without a document adds nothing.
    return [viewport = Viewport, page = std::move(page)](Shared::Document::Data::DataMarkupBase&) {
        if (auto document = page->Document())
            document->AddElements({viewport});
    };
}

} // namespace Kestrova::Controls
