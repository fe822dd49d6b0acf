/*
 * Turns a drag over page text into a highlight, underline, strikeout, squiggly or redaction mark,
 * or cuts the dragged text out of existing marks of the same kind. TextSelectTool runs the drag
 * and calls the hooks overridden here: CreateGraphic at the start, then Submit at the end, or
 * Erase in eraser mode. Submit fills a TData record with what it can read at once and hands it to
 * Commit with a function that adds the rest off the UI thread. The concrete tools differ in record
 * type, annotation type, graphic and the PopulateData and ApplyGraphicAppearanceTo hooks.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeCommit.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewEraser.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Geometry/Graphics/TextGraphicBase.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <memory>

namespace Kestrova::Services {
class ICampaign;
}

namespace Kestrova::Controls {

// The common part of the review tools, apart from the record type.
class TextReviewToolCore : public TextSelectTool
{
public:
    using ToolRecord = std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>;

    // Submit reads canvasSettings through CanvasSettings() without a null test, so a tool that
    // makes marks needs a real one.
    TextReviewToolCore(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                       std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                       EraserFactory eraserFactory,
                       std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                       std::shared_ptr<ISelectionToolSettings> canvasSettings);

    // Returns a reference to the member, which SetTool can replace. Code that needs the same
    // record over a longer stretch copies the pointer first, as RunEraser does.
    const ToolRecord& Tool() const { return _tool; }
    void SetTool(ToolRecord value) { _tool = std::move(value); }
    // Must name the same kind as the TData of the derived tool. RunEraser filters marks by this
    // value and then casts them to TData, so with a mismatch the cast would fail and the cut marks
    // would keep their old appearance.
    virtual Shared::Document::Annotations::AnnotationType TextReviewType() const = 0;

    // A pen's eraser end removes only marks of this kind.
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

    // The tool's colour with its opacity as alpha.
    ColorComponents ToolColor() const;

    // Told of each text highlight added; optional.
    void SetCampaign(std::shared_ptr<::Kestrova::Services::ICampaign> value) { _campaign = std::move(value); }

protected:
    const std::shared_ptr<ISelectionToolSettings>& CanvasSettings() const { return _canvasSettings; }
    // Adds the record through the commit helper, after build on the pool.
    void Commit(std::shared_ptr<Shared::Document::Data::DataMarkupBase> record,
                Shared::Types::Geometry::Rectangle2D region,
                std::function<void(Shared::Document::Data::DataMarkupBase&)> build);

private:
    // Static, with both arguments taken by value, so it does not depend on the tool or on its
    // current campaign while the adding is still pending.
    static Shared::Types::Async::SharedTask<void> ReportAdded(Shared::Types::Async::SharedTask<MarkupPtr> adding,
                                                              std::shared_ptr<::Kestrova::Services::ICampaign> campaign);

private:
    std::shared_ptr<ISelectionToolSettings> _canvasSettings;
    ToolRecord _tool;
    std::shared_ptr<::Kestrova::Services::ICampaign> _campaign;
};

// Turns the selection into a mark of record type TData and erases marks
// of its kind in eraser mode.
template <typename TData>
class ToolTextReviewBase : public TextReviewToolCore
{
public:
    using TextReviewToolCore::TextReviewToolCore;

    // Cuts the selection out of this kind's marks under it: one step.
    bool RunEraser(const Selection& selection,
                   const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>& editor)
    {
        // A copy of the pointer, so one run applies one tool record to the marks it touches even
        // if SetTool is called meanwhile.
        const auto tool = Tool();
        return TextReviewEraser::Run(editor, selection, CurrentIncludeAnnotations(), {TextReviewType()},
                                     TextReviewEraser::Cover::WithinTolerance,
                                     [this, tool](Shared::Document::Data::DataTextReviewBase& record) {
                                         // The eraser works on the common base type. A record that
                                         // is not a TData is left as it is.
                                         if (auto* data = dynamic_cast<TData*>(&record))
                                             ApplyGraphicAppearanceTo(*data, tool);
                                     });
    }

protected:
    // Runs on the pool: it may read only the record and the graphic.
    virtual void PopulateData(TData& /*data*/, const TextGraphic& /*graphic*/) const {}
    // Called for marks the eraser passes back, so that a stored appearance can be brought in line
    // with what is left of the mark. The default suits kinds that need no such step; in this
    // header TextRedactionTool overrides it.
    virtual void ApplyGraphicAppearanceTo(TData& /*data*/, const ToolRecord& /*tool*/) const {}

    // Replaces the base's Submit, which fills the selected text: here the selection ends up in a
    // new record and the canvas selection stays untouched. OnDragCompleted calls it for a drag
    // that is not erasing, and catches and logs what it throws.
    void Submit(Selection selection, Layer layer, TextGraphic graphic) override
    {
        auto page = Page();
        if (!page || !selection) {
            // Even when no mark is made, the layer has to be finished, since OnDragCompleted has
            // already given up its own reference to it.
            if (layer)
                layer->Finish();
            return;
        }
        // One quad for each selected element, in the selection's order: a selection of three
        // elements gives a record with three regions.
        QList<Shared::Types::Geometry::TextQuad2D> regions;
        for (const auto& element : selection->Elements())
            regions.append(element->Quad());
        ColorComponents color = ToolColor();
        // A redaction preview brings its own colour, so the record matches what was drawn during
        // the drag. With an empty graphic the cast gives null and the tool's colour stands.
        if (auto* redaction =
                dynamic_cast<const Shared::Document::Geometry::Graphics::TextRedactionPreview*>(graphic.Vector.get()))
            color = redaction->Color();
        auto record = std::make_shared<TData>();
        // The graphic can reach beyond the text. If the text spans 100 to 112 vertically and a
        // stroke reaches 114, the union spans 100 to 114, so the record's bounds take in the whole
        // stroke. An empty graphic leaves the text's bounds alone.
        const auto bounds = graphic ? selection->Bounds().Union(graphic.Vector->Bounds()) : selection->Bounds();
        record->SetBounds(bounds);
        record->SetPage(page->DocumentPage());
        record->SetColor(color);
        record->SetRegions(std::move(regions));
        // The drawn mark stays on the page until the annotation renders.
        if (layer) {
            layer->Merge();
            layer->Finish();
        }
        const bool autoComment = CanvasSettings()->AutoCommentTextReview();
        // The text is read here, before Commit, so that the build function carries a plain string
        // and never touches the selection from the pool.
        const QString text = autoComment ? selection->ToString() : QString();
        // Keeps the tool alive until the build function has run, as PopulateData is a virtual call
        // on it. This needs the tool to be owned by a shared_ptr.
        auto self = std::static_pointer_cast<ToolTextReviewBase>(shared_from_this());
        // The graphic is captured by value: the copy shares ownership through Vector, and that is
        // what keeps its raw Text pointer valid inside the function.
        Commit(record, bounds, [self, autoComment, text, graphic](Shared::Document::Data::DataMarkupBase& data) {
            // The unchecked cast relies on Commit handing the function the same record it was
            // given, which is the TData made above.
            auto& typed = static_cast<TData&>(data);
            if (autoComment)
                typed.SetContents(text);
            // Runs after the contents are set. The graphic may be empty here, because Submit
            // accepts one.
            self->PopulateData(typed, graphic);
        });
    }

    Shared::Types::Async::SharedTask<void> Erase(Selection selection) override
    {
        // The eraser runs on the UI thread, under the drag end's lock.
        RunEraser(selection, Editor());
        // Nothing is awaited, so the cut is finished before the caller's lock can be released.
        // RunEraser's result is dropped: a run that changes nothing still counts as completed.
        co_return;
    }
};

// A multiplied highlight in the tool's colour.
class TextHighlightTool final : public ToolTextReviewBase<Shared::Document::Data::DataTextHighlight>
{
public:
    using ToolTextReviewBase::ToolTextReviewBase;
    Shared::Document::Annotations::AnnotationType TextReviewType() const override
    {
        return Shared::Document::Annotations::AnnotationType::TextHighlight;
    }

protected:
    // Called once at the start of a drag that is not erasing; an eraser drag shows the plain
    // selection graphic instead.
    TextGraphic CreateGraphic() override;
};

// The three line marks: a stroke at least 1 thick.
class TextUnderlineTool final : public ToolTextReviewBase<Shared::Document::Data::DataTextUnderline>
{
public:
    TextUnderlineTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                      std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                      EraserFactory eraserFactory,
                      std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                      std::shared_ptr<ISelectionToolSettings> canvasSettings);
    Shared::Document::Annotations::AnnotationType TextReviewType() const override
    {
        return Shared::Document::Annotations::AnnotationType::TextUnderline;
    }

protected:
    TextGraphic CreateGraphic() override;
    // Gets the graphic as it stood at the last drag update, so the record can take over what was
    // on screen.
    void PopulateData(Shared::Document::Data::DataTextUnderline& data, const TextGraphic& graphic) const override;
};

// Works like the underline tool, with its own record type and annotation type, so its eraser
// leaves underlines alone.
class TextStrikeoutTool final : public ToolTextReviewBase<Shared::Document::Data::DataTextStrikeout>
{
public:
    TextStrikeoutTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                      std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                      EraserFactory eraserFactory,
                      std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                      std::shared_ptr<ISelectionToolSettings> canvasSettings);
    Shared::Document::Annotations::AnnotationType TextReviewType() const override
    {
        return Shared::Document::Annotations::AnnotationType::TextStrikeout;
    }

protected:
    TextGraphic CreateGraphic() override;
    void PopulateData(Shared::Document::Data::DataTextStrikeout& data, const TextGraphic& graphic) const override;
};

// Waves along each line; the record keeps them as its appearance.
class TextSquigglyTool final : public ToolTextReviewBase<Shared::Document::Data::DataTextSquiggly>
{
public:
    TextSquigglyTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                     std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                     EraserFactory eraserFactory,
                     std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                     std::shared_ptr<ISelectionToolSettings> canvasSettings);
    Shared::Document::Annotations::AnnotationType TextReviewType() const override
    {
        return Shared::Document::Annotations::AnnotationType::TextSquiggly;
    }

protected:
    TextGraphic CreateGraphic() override;
    // Takes the place of the base's update, which only sets regions and bounds. It runs at each
    // drag update that yields a selection, but not in eraser mode, where UpdateTextSelection is
    // called directly.
    void UpdateGraphic(TextGraphic& graphic, const Shared::Document::Text::TextSelectionAccumulator& selection) override;
    void PopulateData(Shared::Document::Data::DataTextSquiggly& data, const TextGraphic& graphic) const override;
};

// Text marked for redaction: opaque in the tool's fill colour.
class TextRedactionTool final : public ToolTextReviewBase<Shared::Document::Data::DataTextRedactionPreview>
{
public:
    using ToolTextReviewBase::ToolTextReviewBase;
    Shared::Document::Annotations::AnnotationType TextReviewType() const override
    {
        return Shared::Document::Annotations::AnnotationType::TextRedactionPreview;
    }

    // Returns the very type Submit tests for when it takes the record's colour from the graphic
    // instead of from ToolColor(). The tool is taken by reference, so a caller holding a
    // ToolRecord has to rule out null first.
    static std::shared_ptr<Shared::Document::Geometry::Graphics::TextRedactionPreview>
    CreateGraphicFrom(const Shared::Canvas::Tools::Model::KvPdfTool& tool);
    // The record's appearance in the tool's current fill colour; both are
    // required.
    void ApplyGraphicAppearanceTo(Shared::Document::Data::DataTextRedactionPreview& data,
                                  const ToolRecord& tool) const override;
    // The same without a tool object, for marks made elsewhere.
    static void ApplyAppearance(Shared::Document::Data::DataTextRedactionPreview& data, const ToolRecord& tool);

protected:
    TextGraphic CreateGraphic() override;
    void PopulateData(Shared::Document::Data::DataTextRedactionPreview& data, const TextGraphic& graphic) const override;

private:
    // Static, so it can use nothing but the record and the graphic, which is the limit set for
    // work on the pool.
    static void PopulateRedactionData(Shared::Document::Data::DataTextRedactionPreview& data, const TextGraphic& graphic);
};

} // namespace Kestrova::Controls
