#pragma once

// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Canvas/Services/Selection/ISelectionCanvasSettings.h"
#include "Kv.Shared.Canvas/Services/Selection/SelectionServiceBase.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"

#include "KvTesting/Canvas/FakeDataEditor.h"
#include "KvTesting/Document/MemoryDocument.h"

namespace Kestrova::Shared::Canvas::Services::Selection::Testing {

namespace Doc = Shared::Document;
using Kestrova::Testing::Document::MemoryDocument;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// Records the commands in order.
class RecordingEditor final : public Canvas::Testing::FakeDataEditor
{
public:
    // Start and Complete are logged like the edits, so a test can see which edits fall inside one
    // multi-command operation.
    void StartMultiCommandOperation() override { Log.append(QStringLiteral("Start")); }
    void CompleteMultiCommandOperation() override { Log.append(QStringLiteral("Complete")); }
    ElementList AddElements(const QList<Ptr<Doc::Data::DataPageElementBase>>& elements) override
    {
        // Logs the number of elements, not which ones; the empty result tells the caller of no
        // added element.
        Log.append(QStringLiteral("Add:%1").arg(elements.size()));
        return {};
    }
    void DeleteElements(const ElementList& elements) override
    {
        // Throws before anything is logged, so a refused delete leaves no Delete entry behind.
        if (ThrowOnDelete)
            throw std::runtime_error("the document refused the delete");
        Log.append(QStringLiteral("Delete:%1").arg(elements.size()));
    }
    bool ThrowOnDelete = false;
    void UpdateAnnotationContents(const Ptr<Doc::Markup::IDocumentMarkup>&, const QString& contents) override
    {
        Log.append(QStringLiteral("Contents:%1").arg(contents));
    }
    void MoveElements(const ElementList& elements, std::uint32_t targetPage, Point2D) override
    {
        // One element moved to page 2 reads "Move:1@2". The target point is not recorded.
        Log.append(QStringLiteral("Move:%1@%2").arg(elements.size()).arg(targetPage));
    }
    void TransformElements(const ElementList& elements, const Matrix2D& matrix) override
    {
        Log.append(QStringLiteral("Transform:%1").arg(elements.size()));
        // Keeps the matrix of the latest transform; earlier ones are overwritten and clearing Log
        // does not reset it.
        LastMatrix = matrix;
    }
    void EditAnnots(const QList<Ptr<Doc::IAnnotationEditArgs>>& args) override
    {
        // Looks at the first argument alone. The entry shows its font size, such as "Edit:18", or
        // "Edit:-1" when the list is empty, the argument is no free text edit or it carries no
        // size.
        auto text = args.isEmpty() ? nullptr : std::dynamic_pointer_cast<Doc::EditArgs::PdfFreeTextEditArgs>(args.first());
        Log.append(QStringLiteral("Edit:%1").arg(text && text->FontSize ? *text->FontSize : -1));
    }

    QStringList Log;
    Matrix2D LastMatrix;
};

// A document over the in-memory document, with a recording editor.
class MemoryContextDoc final : public Model::Data::ContextDoc::IContextDocForView
{
public:
    // Relies on the declaration order of the members. Memory comes first because the page count is
    // read from it after the parameter was moved away, and Editor comes before the Gate that wraps
    // it. The views get null sources, so the page count stays what it was at construction and the
    // loading state is Ready from the start.
    explicit MemoryContextDoc(std::shared_ptr<MemoryDocument> document)
        : Memory(std::move(document)), Gate(Editor),
          _pageCountView(nullptr, _pageCountSource, static_cast<std::uint32_t>(Memory->GetPages().size())),
          _loadingStateView(nullptr, _loadingStateSource, Model::Data::DocLoadingState::Ready)
    {
    }

    Model::Data::ContextDoc::IGatedDataEditor& DataEditor() override { return Gate; }
    std::shared_ptr<Doc::IDocument> Document() const override { return Memory; }
    // Stays writable: SetIsReadOnly below is ignored, so edits can't be switched off through this
    // document.
    bool IsReadOnly() const override { return false; }
    void SetIsReadOnly(bool) override {}
    const View<std::uint32_t>& PageCount() const override { return _pageCountView; }
    const View<Model::Data::DocLoadingState>& LoadingState() const override { return _loadingStateView; }
    bool IsPasswordProtected() const override { return false; }
    // Both ids are null, so two documents of this class can't be told apart by them.
    QUuid DocId() const override { return {}; }
    QUuid UniqueDocId() const override { return {}; }
    std::shared_ptr<Doc::IPage> GetPage(std::uint32_t pageNumber) override { return Memory->GetPage(pageNumber); }
    std::optional<QList<std::shared_ptr<Doc::IPage>>> GetPages() override { return Memory->GetPages(); }
    QList<std::shared_ptr<Doc::Annotations::IDocumentAnnotation>> GetAllAnnotationsForPage(std::int32_t n) override
    {
        return Memory->GetPage(static_cast<std::uint32_t>(n))->GetAllAnnotations();
    }

    std::shared_ptr<MemoryDocument> Memory;
    RecordingEditor Editor;
    Model::Data::ContextDoc::GatedDataEditor Gate;

private:
    // The sources stay null and are declared ahead of the views because the constructor passes
    // them to those views.
    std::shared_ptr<Foundation::Observable<Model::Data::ContextDoc::ContextDoc*, std::uint32_t>> _pageCountSource;
    View<std::uint32_t> _pageCountView;
    std::shared_ptr<Foundation::Observable<Model::Data::ContextDoc::ContextDoc*, Model::Data::DocLoadingState>>
        _loadingStateSource;
    View<Model::Data::DocLoadingState> _loadingStateView;
};

// Remembers the last free text size it was told; 0 means that none was stored yet.
class Settings final : public ISelectionCanvasSettings
{
public:
    bool IsScaleUniformByDefault() const override { return false; }
    void SetLastFreeTextWidth(double value) override { Width = value; }
    void SetLastFreeTextHeight(double value) override { Height = value; }
    double Width = 0;
    double Height = 0;
};

// Creates no label items: each create call returns null, and so does the current input element.
// Applied counts how often pending input was to be applied, which is the one trace it leaves.
class NoLabels final : public IMeasurementLabelService
{
public:
    bool IsFocusInputOnLoaded() const override { return false; }
    void ApplyPendingInputChanges() override { ++Applied; }
    QQuickItem* CurrentInputElement() const override { return nullptr; }
    Model::Selection::MeasurementInputType EditingState() const override { return Model::Selection::MeasurementInputType::None; }
    void SetEditingState(Model::Selection::MeasurementInputType) override {}
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, Types::Numerics::Angle, const Rectangle2D&) override
    {
        return nullptr;
    }
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, const ElementPtr&, const Rectangle2D&) override
    {
        return nullptr;
    }
    void UpdateShapeMeasurementLabel(QQuickItem*, const PagePtr&, double, const Rectangle2D&) override {}
    QQuickItem* CreateLineMeasurementLabel(const PagePtr&, double, Types::Numerics::Angle, const Types::Geometry::Line2D&) override
    {
        return nullptr;
    }
    void UpdateLineMeasurementLabel(QQuickItem*, const PagePtr&, double, const Types::Geometry::Line2D&) override {}
    Matrix2D CalculateTransform(const QString&, Model::Selection::ScaleAxis, const PagePtr&, const Rectangle2D&,
                                const ElementPtr&) override
    {
        // A default matrix, whatever text and axis were passed in.
        return {};
    }
    int Applied = 0;
};

// Makes the abstract service usable by filling its hooks with counters, so a test can tell that a
// hook ran without needing its real effect.
class TestService final : public SelectionServiceBase
{
public:
    using SelectionServiceBase::SelectionServiceBase;
    int Contexts = 0;
    int ContextsRemoved = 0;
    int ElementTaps = 0;
    int TextReviews = 0;

protected:
    void SetKeyboardShortcutContext() override { ++Contexts; }
    void RemoveKeyboardShortcutContext() override { ++ContextsRemoved; }
    void DetachCustomVisuals() override {}
    // The co_return makes this a coroutine, as the task return type needs; the body finishes
    // without waiting for anything.
    Types::Async::SharedTask<void> HandleElementSelection(const ElementList&, const Rectangle2D&) override
    {
        ++ElementTaps;
        co_return;
    }
    void CreateTextReviewSelection(const AnnotationPtr&) override { ++TextReviews; }
};

} // namespace Kestrova::Shared::Canvas::Services::Selection::Testing
