// The window's tool factory over every tool type: the class made, its
// settings and its type, a new tool per call, the pen by UseLegacyInk.
#include "Controls/DocumentViewer/Tools/ViewerToolBench.h"
#include "Controls/DocumentViewer/Tools/ViewerAdapters/ViewerHyperLinkSelection.h"
#include "Services/Tools/UnavailableCalibrationModal.h"

#include "Kv.App/Controls/DocumentViewer/Tools/LaserInkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/LinkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/CalibrationTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MultiLineTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiplex.h"
#include "Kv.App/Controls/DocumentViewer/Tools/PanTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/RedactionTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SelectionTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewRemoveTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/SelectionToolViewerInput.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Controls/DocumentViewer/Tools/BookmarkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/NoteInsertTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SoundTool.h"
#include "Kv.App/Services/Tools/NoteToolServices.h"
#include "Kv.App/Services/Tools/SelectionToolServices.h"
#include "Kv.App/Services/Tools/ShapeToolServices.h"
#include "Kv.App/Services/Tools/ToolTableServices.h"

#include "Services/SoundServiceFakes.h"

#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Services::Tools {
namespace tool_table_test {

namespace {

using Controls::Testing::FakeCanvasModelUI;
using Controls::Testing::FakeSelectionSettings;
using Shared::Canvas::Tools::ToolBase;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory;
using Shared::Types::Color::ColorComponents;
using ToolRecord = std::shared_ptr<KvPdfTool>;

// One DocumentInputHandlerFactory is filled by four row functions, and the tests ask it for the
// tool of a given record. Create returns an input handler, so Unwrap takes the tool out of it
// before its class, record and settings are compared. Tool classes that come through creators are
// replaced by InjectedTool, which remembers the creator's name, the record and the highlight flag.
// The shared bench supplies a page with annotations, text and undo, on which one test drags with
// the made tools. The row functions must run in the fixture's order, because later rows replace
// earlier ones of the same type.
class SwitchableInk final : public Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    Shared::Canvas::KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const override { return {}; }
    bool UseLegacyInk() const override
    {
        // Counts the calls, so a test can tell a setting read at each Create from one remembered
        // since the factory was built.
        ++reads;
        return legacy;
    }
    void SetLastFreeTextWidth(double) override {}
    void SetLastFreeTextHeight(double) override {}
    // A test sets this after the factory exists; the next pen made has to follow it.
    bool legacy = false;
    // Mutable because UseLegacyInk is const and still has to count.
    mutable int reads = 0;
};

// Stands for a tool class the factory gets through a creator.
class InjectedTool final : public ToolBase
{
public:
    InjectedTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> icons, QString kind,
                 ToolRecord record, bool highlight = false)
        : ToolBase(std::move(icons)), kind(std::move(kind)), record(std::move(record)), highlight(highlight)
    {
    }
    // Names the creator that made the tool. With one class standing for many, this is what tells a
    // "Lasso" from a "Callout".
    QString kind;
    ToolRecord record;
    // Set only through the pen creators, which receive the flag from the factory; the other
    // creators leave it false.
    bool highlight;
};

class NoEraser final : public Shared::Canvas::Tools::IEraserAnalytics
{
public:
    void TrackEraserUsed() override {}
    void TrackPartialEraserUsed() override {}
};

// A modal service that shows nothing and never has visible content.
class NoModal final : public Modal::IModalService
{
public:
    // The co_return makes this a coroutine, which is how it yields a task without building one by
    // hand.
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override { co_return; }
    void Close() override {}
    void GoBack() override {}

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Page 1 is active throughout: setting another page is ignored, and a subscriber gets a null
// handle and is never called back.
class NoDisplay final : public Controls::IActivePageDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return 1; }
    void SetActivePageNumber(std::uint32_t, bool) override {}
    std::shared_ptr<void> SubscribeActivePageChanged(std::function<void()>) override { return nullptr; }
};

class NoAreaState final : public Controls::IPageAreaSelectionState
{
public:
    void SetSelectedPage(std::uint32_t) override {}
    void SetSelectedArea(const Shared::Types::Geometry::Rectangle2D&) override {}
    void ClearContextTip() override {}
};

// Only the type varies between records; the opacity of 0.5, the thickness of 2.0 and the colours
// stay the same. A difference between two made tools therefore comes from the type or the ink
// setting.
ToolRecord Record(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(0.5f), Shared::Types::Numerics::UFloat(2.0f),
                             ColorComponents(0xFF102030u), nullptr, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, ColorComponents(),
                             Shared::Types::Numerics::ProportionF(1.0f));
}

// Each handler class has its own Tool(), so each is tried in turn. A null handler, or one of a
// fourth class, gives null, which the callers report as a failed assertion. A row that starts to
// use another handler class needs a branch here.
std::shared_ptr<ToolBase> Unwrap(const std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>& handler)
{
    if (auto h = std::dynamic_pointer_cast<Shared::Canvas::Tools::ViewerInput::ToolInputHandler>(handler))
        return h->Tool();
    if (auto h = std::dynamic_pointer_cast<Controls::ViewerToolInputHandler>(handler))
        return h->Tool();
    if (auto h = std::dynamic_pointer_cast<Controls::ShapeToolInputHandler>(handler))
        return h->Tool();
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so a switched ink setting, a selection or an
// added annotation does not carry over to the next one.
class ToolTableTest : public ::testing::Test
{
protected:
    ToolTableTest()
    {
        const auto icons = v.bench.icons;
        // Makes a creator for one kind of pen. Icons and kind are captured by value, because the
        // factory calls the creator long after this constructor has returned.
        const auto pen = [icons](QString kind) {
            return [icons, kind](ToolRecord record, bool highlight) -> std::shared_ptr<ToolBase> {
                return std::make_shared<InjectedTool>(icons, kind, std::move(record), highlight);
            };
        };
        // Both creators have the same type, so the compiler would accept them swapped. The first
        // is the pen for legacy ink, the second the one used otherwise.
        factory = std::make_shared<DocumentInputHandlerFactory>(ink, pen(QStringLiteral("PressurePen")),
                                                                pen(QStringLiteral("PlatformInkPen")));
        // The services are given by position, and the bench's settings object fills two
        // neighbouring places.
        AddShapeToolRows(*factory, ShapeToolServices{icons, v.bench.snapping, v.bench.selection, v.bench.settings,
                                                     v.bench.settings, std::make_shared<UnavailableCalibrationModal>(),
                                                     v.bench.EraserFactory()});
        AddSelectionToolRows(*factory,
                             SelectionToolServices{icons, canvas, selectionSettings, v.bench.settings,
                                                   v.bench.EraserFactory(), geometry, v.bench.selection,
                                                   v.bench.settings, v.bench.snapping, std::make_shared<NoDisplay>(),
                                                   std::make_shared<NoAreaState>()});
        // Filled by position as well; Injected is assigned further down, before the table is
        // handed over. The link panel creator returns null, so no panel is made in these tests.
        ToolTableServices table{icons,
                                v.bench.settings,
                                std::make_shared<NoEraser>(),
                                std::make_shared<Shared::Canvas::Services::Input::InputTransformerService>(),
                                v.bench.EraserFactory(),
                                canvas,
                                selectionSettings,
                                geometry,
                                std::make_shared<NoModal>(),
                                [](const Controls::HyperLinkPanelOptions&) { return nullptr; },
                                std::make_shared<Controls::ViewerHyperLinkSelection>(),
                                {},
                                {}};
        // Unlike the pen creators, these take the record alone, so the tool's highlight flag keeps
        // its default of false.
        const auto injected = [icons](QString kind) {
            return [icons, kind](const ToolRecord& record) -> std::shared_ptr<ToolBase> {
                return std::make_shared<InjectedTool>(icons, kind, record);
            };
        };
        // The order decides which tool type gets which creator. A swapped pair, say "Lasso" and
        // "Callout", shows up as a wrong kind in the table test, except for the three kinds that
        // are replaced below.
        table.Injected = InjectedToolCreators{injected("Signature"),      injected("TextInsert"),
                                              injected("CameraImage"),    injected("FileImage"),
                                              injected("NoteInsert"),     injected("Sound"),
                                              injected("Bookmark"),       injected("Lasso"),
                                              injected("Callout"),        injected("MarkupLibrary")};
        // Has to stay ahead of AddNoteToolRows. The table test expects NoteInsertTool, SoundTool
        // and BookmarkTool for their types, and an InjectedTool left in one of those places would
        // fail its row.
        AddToolTableRows(*factory, table);
        // The note, sound and bookmark tools' own rows replace the injected ones.
        AddNoteToolRows(*factory, NoteToolServices{icons, std::make_shared<Sound::Testing::FakeLegacyModal>(),
                                                   std::make_shared<Sound::Testing::FakeCampaign>(),
                                                   std::make_shared<Sound::Testing::FakeSoundService>(),
                                                   [](const std::shared_ptr<Shared::Document::IPage>&) { return QUuid(); },
                                                   std::make_shared<NoDisplay>()});
    }

    // Returns the tool without its handler; shared ownership keeps the tool alive. An exception
    // from Create passes through, and a test that needs the handler itself calls the factory
    // directly.
    std::shared_ptr<ToolBase> Made(const ToolRecord& record)
    {
        return Unwrap(factory->Create(record));
    }

    // Declared first, so it is destroyed last, after the factory that was given its icons,
    // settings and selection. The constructor body can use all the members above the factory,
    // since their initialisers have run by then.
    Controls::Testing::ViewerBench v;
    std::shared_ptr<SwitchableInk> ink = std::make_shared<SwitchableInk>();
    std::shared_ptr<FakeCanvasModelUI> canvas = std::make_shared<FakeCanvasModelUI>();
    std::shared_ptr<FakeSelectionSettings> selectionSettings = std::make_shared<FakeSelectionSettings>();
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometry =
        std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>();
    std::shared_ptr<DocumentInputHandlerFactory> factory;
};

// The pointer is borrowed and valid only while the caller holds the tool. It is null for a null
// tool or another class, but a class derived from T also passes, so rows that need the exact class
// compare typeid instead.
template <typename T>
T* As(const std::shared_ptr<ToolBase>& tool)
{
    return dynamic_cast<T*>(tool.get());
}

// The record stored as the tool's Tool.
template <typename T>
bool Carries(const std::shared_ptr<ToolBase>& tool, const ToolRecord& record)
{
    // Compares shared pointers: the tool must hold the very record passed to Create, and a copy
    // with equal values would not do.
    auto* t = As<T>(tool);
    return t && t->Tool() == record;
}

// The flag is compared even when the caller leaves it out, so the rows for Pen1 and Pen2 also
// check that an ordinary pen is not made as a highlighter.
bool Injected(const std::shared_ptr<ToolBase>& tool, const char* kind, const ToolRecord& record,
              bool highlight = false)
{
    auto* t = As<InjectedTool>(tool);
    return t && t->kind == QLatin1String(kind) && t->record == record && t->highlight == highlight;
}

// False for a tool of another class, so a row can use it as its class check too, as the one for
// TextReviewEraser does.
template <typename T>
bool SelectionColored(const std::shared_ptr<ToolBase>& tool)
{
    auto* t = As<T>(tool);
    return t && t->SelectionColor() == DocumentInputHandlerFactory::SelectionColor;
}

TEST_F(ToolTableTest, EveryToolTypeMakesItsClassWithItsSettingsAndType)
{
    using T = KvPdfToolType;
    struct Row
    {
        T type;
        // False where the made tool does not report the row's type as its own. Its Type() is then
        // expected to be Signature, as for SoundInsert or Snapshot.
        bool setsType;
        // Rows whose lambda leaves the record unnamed check the class or the settings only, not
        // which record the tool holds.
        std::function<bool(const std::shared_ptr<ToolBase>&, const ToolRecord&)> matches;
    };
    using Tool = const std::shared_ptr<ToolBase>&;
    using Rec = const ToolRecord&;
    // Several types share one class and differ only in its flags: LineTool serves ShapeLine,
    // ShapeArrow and MeasureLinear. Such rows also check the flags that must be off, or a mix-up
    // between those types would pass.
    const std::vector<Row> rows{
        {T::Signature, true, [](Tool t, Rec r) { return Injected(t, "Signature", r); }},
        {T::TextInsert, true, [](Tool t, Rec r) { return Injected(t, "TextInsert", r); }},
        {T::Pen1, true, [](Tool t, Rec r) { return Injected(t, "PlatformInkPen", r); }},
        {T::Pen2, true, [](Tool t, Rec r) { return Injected(t, "PlatformInkPen", r); }},
        {T::Pan, true, [](Tool t, Rec) { return As<Controls::PanTool>(t) != nullptr; }},
        {T::Eraser, true, [](Tool t, Rec r) { return Carries<Shared::Canvas::Tools::EraserTool>(t, r); }},
        {T::ShapeArrow, true,
         [](Tool t, Rec r) { return Carries<Controls::LineTool>(t, r) && As<Controls::LineTool>(t)->IsForcedArrow(); }},
        {T::ShapeEllipse, true, [](Tool t, Rec r) { return Carries<Controls::EllipseTool>(t, r); }},
        {T::ShapeLine, true,
         [](Tool t, Rec r) {
             // May be null here; it is used only after Carries has confirmed the class, so the
             // order of the && operands matters.
             auto* line = As<Controls::LineTool>(t);
             return Carries<Controls::LineTool>(t, r) && !line->IsForcedArrow() && !line->UseMeasurement();
         }},
        {T::ShapeRectangle, true,
         [](Tool t, Rec r) {
             return Carries<Controls::RectangleTool>(t, r) && !As<Controls::RectangleTool>(t)->UseMeasurement();
         }},
        {T::ImageInsertFromCamera, true, [](Tool t, Rec r) { return Injected(t, "CameraImage", r); }},
        {T::ImageInsertFromFile, true, [](Tool t, Rec r) { return Injected(t, "FileImage", r); }},
        {T::TextSelect, true,
         [](Tool t, Rec) {
             // An exact match, which a tool of a derived class would fail. Dereferencing t is
             // possible because the loop asserts a non-null tool before it calls matches.
             return typeid(*t) == typeid(Controls::TextSelectTool) && SelectionColored<Controls::TextSelectTool>(t);
         }},
        {T::RectangleSelect, true,
         [](Tool t, Rec) { return typeid(*t) == typeid(Controls::RectangleSelectionTool); }},
        {T::NoteInsert, true, [](Tool t, Rec) { return As<Controls::NoteInsertTool>(t) != nullptr; }},
        {T::SoundInsert, false, [](Tool t, Rec r) { return Carries<Controls::SoundTool>(t, r); }},
        {T::Bookmark, true, [](Tool t, Rec) { return As<Controls::BookmarkTool>(t) != nullptr; }},
        {T::TextHighlight, true,
         [](Tool t, Rec r) {
             return Carries<Controls::TextHighlightTool>(t, r) && SelectionColored<Controls::TextHighlightTool>(t);
         }},
        {T::TextReviewEraser, true, [](Tool t, Rec) { return SelectionColored<Controls::TextReviewRemoveTool>(t); }},
        {T::TextSquiggly, true,
         [](Tool t, Rec r) {
             return Carries<Controls::TextSquigglyTool>(t, r) && SelectionColored<Controls::TextSquigglyTool>(t);
         }},
        {T::TextUnderline, true,
         [](Tool t, Rec r) {
             return Carries<Controls::TextUnderlineTool>(t, r) && SelectionColored<Controls::TextUnderlineTool>(t);
         }},
        {T::TextStrikeout, true,
         [](Tool t, Rec r) {
             return Carries<Controls::TextStrikeoutTool>(t, r) && SelectionColored<Controls::TextStrikeoutTool>(t);
         }},
        {T::LaserPen, true, [](Tool t, Rec r) { return Carries<Controls::LaserInkTool>(t, r); }},
        {T::ShapePolygon, true,
         [](Tool t, Rec r) {
             // The drawn polygon has both flags off and MeasureAreaPolygon has both on, so the two
             // rows together show that each type sets them.
             auto* p = As<Controls::PolygonTool>(t);
             return Carries<Controls::PolygonTool>(t, r) && !p->IsSimple() && !p->UseMeasurement();
         }},
        {T::Link, true, [](Tool t, Rec r) { return Carries<Controls::LinkTool>(t, r); }},
        {T::ShapeRectangleCloud, false,
         [](Tool t, Rec r) {
             // This type makes two tools in one: a rectangle and a polygon cloud that share the
             // record. Only the rectangle is given the type; the polygon, like the multiplex
             // around them, still reports Signature.
             auto* multiplex = As<Controls::ToolMultiplex>(t);
             if (!multiplex)
                 return false;
             const auto& single = multiplex->SingleLineTool();
             const auto& multi = multiplex->MultiLineTool();
             return Carries<Controls::CloudToolRectangle>(single, r) && single->Type() == T::ShapeRectangleCloud
                 && Carries<Controls::CloudToolPolygon>(multi, r) && multi->Type() == T::Signature;
         }},
        {T::MeasureCalibration, true,
         [](Tool t, Rec) {
             // The expected colours are fixed and differ from the record's 0xFF102030, so they
             // cannot have been taken from the record.
             auto* c = As<Controls::CalibrationTool>(t);
             return c && c->BackgroundColor() == ColorComponents(0x34, 0x8F, 0xC3, 77)
                 && c->ForegroundColor() == ColorComponents(0, 0, 0, 204);
         }},
        {T::MeasureLinear, true,
         [](Tool t, Rec r) {
             auto* line = As<Controls::LineTool>(t);
             return Carries<Controls::LineTool>(t, r) && line->UseMeasurement() && !line->IsForcedArrow();
         }},
        {T::MeasureAreaRectangle, true,
         [](Tool t, Rec r) {
             return Carries<Controls::RectangleTool>(t, r) && As<Controls::RectangleTool>(t)->UseMeasurement();
         }},
        {T::MeasureAreaPolygon, true,
         [](Tool t, Rec r) {
             auto* p = As<Controls::PolygonTool>(t);
             return Carries<Controls::PolygonTool>(t, r) && p->IsSimple() && p->UseMeasurement();
         }},
        {T::LassoSelect, true, [](Tool t, Rec r) { return Injected(t, "Lasso", r); }},
        {T::ShapePolyLine, true,
         [](Tool t, Rec r) {
             // The same class serves MeasureLinearPolyLine, where both measuring flags are on;
             // here both must be off.
             auto* p = As<Controls::PolyLineTool>(t);
             return Carries<Controls::PolyLineTool>(t, r) && !p->MeasureTotalLength() && !p->MeasureSegmentLengths();
         }},
        {T::MeasureLinearPolyLine, true,
         [](Tool t, Rec r) {
             auto* p = As<Controls::PolyLineTool>(t);
             return Carries<Controls::PolyLineTool>(t, r) && p->MeasureTotalLength() && p->MeasureSegmentLengths();
         }},
        {T::Callout, true, [](Tool t, Rec r) { return Injected(t, "Callout", r); }},
        {T::HighlightPen, true, [](Tool t, Rec r) { return Injected(t, "PlatformInkPen", r, true); }},
        {T::PageSelection, false, [](Tool t, Rec) { return As<Controls::PageSelectionTool>(t) != nullptr; }},
        {T::AreaSelection, false, [](Tool t, Rec) { return As<Controls::AreaSelectionTool>(t) != nullptr; }},
        {T::Snapshot, false, [](Tool t, Rec) { return As<Controls::SnapshotToolRectangle>(t) != nullptr; }},
        {T::MarkupLibrary, true, [](Tool t, Rec r) { return Injected(t, "MarkupLibrary", r); }},
        {T::Redaction, false, [](Tool t, Rec r) { return Carries<Controls::RedactionTool>(t, r); }},
        {T::TextRedaction, true,
         [](Tool t, Rec r) {
             return Carries<Controls::TextRedactionTool>(t, r) && SelectionColored<Controls::TextRedactionTool>(t);
         }},
    };
    // Catches a row lost in an edit. A new tool type needs a row above and this number raised by
    // one.
    ASSERT_EQ(rows.size(), 41u);
    for (const auto& row : rows) {
        const auto record = Record(row.type);
        const auto first = Made(record);
        // Stops the whole test, because the row's check may dereference the tool.
        ASSERT_TRUE(first) << static_cast<int>(row.type);
        EXPECT_TRUE(row.matches(first, record)) << static_cast<int>(row.type);
        // For example, a Pan row expects Pan, while a Redaction row, with setsType false, expects
        // Signature.
        EXPECT_EQ(first->Type(), row.setsType ? row.type : T::Signature) << static_cast<int>(row.type);
        const auto second = Made(record);
        // The first tool is still held here, so the second cannot be given its address by reuse;
        // equal pointers would mean a cached tool.
        EXPECT_NE(first.get(), second.get()) << static_cast<int>(row.type);
    }
}

TEST_F(ToolTableTest, TypesThatAreNoToolFailNamingTheirNumberAndMakeNothing)
{
    // The numbers are cast to the enum, so they reach the factory like any other type.
    for (const int value : {13, -1, 69, 6, 46}) {
        try {
            factory->Create(Record(static_cast<KvPdfToolType>(value)));
            // Does not end the test, so the remaining numbers are still tried. An exception of
            // another type is not caught below and fails the test.
            ADD_FAILURE() << value;
        } catch (const Shared::Diagnostics::NotImplementedException& e) {
            // The number is part of the text: 13 has to give "ToolType.13's conversion requires an
            // explicit implementation."
            EXPECT_EQ(e.Message(),
                      QStringLiteral("ToolType.%1's conversion requires an explicit implementation.").arg(value));
        }
    }
}

TEST_F(ToolTableTest, ThePenFollowsUseLegacyInkAtEachCallAndLeavesEarlierPensAlone)
{
    // One record serves both pens, so the ink setting is the only thing that differs between them.
    const auto record = Record(KvPdfToolType::Pen2);
    const auto platform = Made(record);
    EXPECT_EQ(As<InjectedTool>(platform)->kind, QStringLiteral("PlatformInkPen"));
    EXPECT_EQ(platform->Type(), KvPdfToolType::Pen2);
    ink->legacy = true;
    // Taken after the first pen was made, so its reads do not count. The next Create must add
    // exactly one: none would mean a remembered setting.
    const int reads = ink->reads;
    const auto pressure = Made(record);
    EXPECT_EQ(ink->reads, reads + 1);
    EXPECT_EQ(As<InjectedTool>(pressure)->kind, QStringLiteral("PressurePen"));
    // The pen made before the switch keeps its kind, since the setting is consulted only when a
    // tool is made.
    EXPECT_EQ(As<InjectedTool>(platform)->kind, QStringLiteral("PlatformInkPen"));
    // Legacy ink is still on, so the highlighter comes from the pressure pen creator with the flag
    // set. The setting and the flag work independently.
    const auto highlighter = Made(Record(KvPdfToolType::HighlightPen));
    EXPECT_TRUE(As<InjectedTool>(highlighter)->highlight);
    EXPECT_EQ(As<InjectedTool>(highlighter)->kind, QStringLiteral("PressurePen"));
}

TEST_F(ToolTableTest, ADragWithEachMadeToolEndsInARecordASelectionOrNothing)
{
    using Shared::Types::Geometry::Point2D;
    // Record means one new annotation that a single undo removes. The two selections must leave
    // the annotations as they were, and Nothing must also select no annotation.
    enum class Outcome
    {
        Record,
        Selection,
        TextSelection,
        Nothing,
    };
    // The default drag spans a box from (100, 100) to (200, 180), which takes in the target's
    // corner at (120, 120). The text cases replace both points, since their tools need words under
    // the drag.
    struct Case
    {
        KvPdfToolType type;
        Outcome outcome;
        Point2D start{100, 100};
        Point2D end{200, 180};
    };
    // Along the words "Hello world" at the bottom 700.
    const Point2D textStart(101, 705);
    // Both ends have y 705, so the drag runs level along the line of text.
    const Point2D textEnd(150, 705);
    const std::vector<Case> cases{
        {KvPdfToolType::ShapeRectangle, Outcome::Record},
        {KvPdfToolType::ShapeEllipse, Outcome::Record},
        {KvPdfToolType::ShapeLine, Outcome::Record},
        {KvPdfToolType::ShapeArrow, Outcome::Record},
        {KvPdfToolType::ShapeRectangleCloud, Outcome::Record},
        {KvPdfToolType::MeasureLinear, Outcome::Record},
        {KvPdfToolType::MeasureAreaRectangle, Outcome::Record},
        {KvPdfToolType::Redaction, Outcome::Record},
        {KvPdfToolType::TextHighlight, Outcome::Record, textStart, textEnd},
        {KvPdfToolType::TextUnderline, Outcome::Record, textStart, textEnd},
        {KvPdfToolType::TextSquiggly, Outcome::Record, textStart, textEnd},
        {KvPdfToolType::TextStrikeout, Outcome::Record, textStart, textEnd},
        {KvPdfToolType::TextRedaction, Outcome::Record, textStart, textEnd},
        {KvPdfToolType::TextSelect, Outcome::TextSelection, textStart, textEnd},
        {KvPdfToolType::RectangleSelect, Outcome::Selection},
        {KvPdfToolType::Snapshot, Outcome::Selection},
        {KvPdfToolType::Link, Outcome::Nothing},
        {KvPdfToolType::LaserPen, Outcome::Nothing},
        {KvPdfToolType::AreaSelection, Outcome::Nothing},
        {KvPdfToolType::PageSelection, Outcome::Nothing},
    };
    // Set before the first drag, as the text tools have nothing to mark without words.
    v.SetText({{700, {QStringLiteral("Hello"), QStringLiteral("world")}}});
    // What the selecting tools find.
    auto target = Shared::Document::Data::DataRectangle::CreateNew(
        v.bench.Page()->DocumentPage(), Shared::Types::Geometry::Rectangle2D(120, 120, 160, 150),
        Shared::Types::Numerics::UFloat(2.0f), ColorComponents(0xFF000000u), ColorComponents(0u), {},
        KvPdfTool::BorderStyles::None);
    v.bench.Editor().AddAnnotation(target);
    // Counted with the target already added, so the target is part of the base that each case is
    // compared with.
    const auto before = v.bench.Annotations().size();
    for (const auto& c : cases) {
        // A selection left by the previous case would satisfy the wait for a count of 1 without
        // the tool doing anything, or break the count of 0 for Nothing.
        canvas->SelectedAnnotations().Clear();
        canvas->SelectedText().Clear();
        const auto tool = Made(Record(c.type));
        ASSERT_TRUE(tool) << static_cast<int>(c.type);
        v.Drag(*tool, c.start, c.end);
        switch (c.outcome) {
        case Outcome::Record:
            // The annotation need not be there when Drag returns, so the bench runs until the
            // count has grown by one.
            EXPECT_TRUE(v.bench.RunUntil([&] { return v.bench.Annotations().size() == before + 1; }))
                << static_cast<int>(c.type);
            // Leaves only the switch, and the loop goes on with the next case. Without exactly one
            // new annotation, the undo below could take back something other than this case's
            // work.
            if (v.bench.Annotations().size() != before + 1)
                break;
            ASSERT_TRUE(v.bench.CanUndo());
            // Shows that the drag is one undo step and also brings the count back to before, on
            // which all later cases rely.
            v.bench.Undo();
            EXPECT_TRUE(v.bench.RunUntil([&] { return v.bench.Annotations().size() == before; }))
                << static_cast<int>(c.type);
            break;
        case Outcome::Selection:
            // Records made by earlier cases have been undone, so the target is what remains to be
            // found.
            EXPECT_TRUE(v.bench.RunUntil([&] { return canvas->SelectedAnnotations().Count() == 1; }))
                << static_cast<int>(c.type);
            EXPECT_EQ(v.bench.Annotations().size(), before) << static_cast<int>(c.type);
            break;
        case Outcome::TextSelection:
            EXPECT_TRUE(v.bench.RunUntil([&] { return canvas->SelectedText().Count() == 1; }))
                << static_cast<int>(c.type);
            EXPECT_EQ(v.bench.Annotations().size(), before) << static_cast<int>(c.type);
            break;
        case Outcome::Nothing:
            // There is no change to wait for, so events are run for a while to let a late
            // annotation or selection appear before the counts are read.
            v.bench.RunEvents(50);
            EXPECT_EQ(v.bench.Annotations().size(), before) << static_cast<int>(c.type);
            EXPECT_EQ(canvas->SelectedAnnotations().Count(), 0) << static_cast<int>(c.type);
            break;
        }
    }
}

TEST_F(ToolTableTest, AMissingServiceOfTheTableRowsFailsNamingIt)
{
    // Value-initialised, so its pointers are null. The icon service is the one expected to be
    // named, although the others are missing too.
    ToolTableServices none{};
    try {
        AddToolTableRows(*factory, none);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("toolIconService"));
    }
}

// The viewer shows a page's links while the link tool is its tool and
// clears the selection when it is left: it reads both from the handler the
// table makes, so the handler carries them; the other selecting tools not.
TEST_F(ToolTableTest, TheLinkToolsHandlerCarriesTheViewersLinkMarks)
{
    namespace Canvas = Shared::Canvas::KestrovaCanvas;
    // One flag covers both interfaces: a handler is expected to have the two marks together or
    // neither.
    const struct
    {
        KvPdfToolType type;
        bool marked;
    } cases[] = {
        {KvPdfToolType::Link, true},
        {KvPdfToolType::RectangleSelect, false},
        {KvPdfToolType::Pan, false},
        {KvPdfToolType::TextSelect, false},
    };
    for (const auto& c : cases) {
        // Uses the handler as the factory returns it, because the marks are on the handler and
        // Made would pass on only the tool.
        const auto handler = factory->Create(Record(c.type));
        ASSERT_TRUE(handler) << static_cast<int>(c.type);
        EXPECT_EQ(std::dynamic_pointer_cast<Canvas::IToolCreatesLinkAnnotationHighlightsOnSelect>(handler) != nullptr,
                  c.marked)
            << static_cast<int>(c.type);
        EXPECT_EQ(std::dynamic_pointer_cast<Canvas::IToolClearsSelectionOnDeselect>(handler) != nullptr, c.marked)
            << static_cast<int>(c.type);
    }
    // Checked for the link tool alone; the loop says nothing about this interface for the other
    // types.
    EXPECT_TRUE(std::dynamic_pointer_cast<Canvas::IToolSupportsSelection>(factory->Create(Record(KvPdfToolType::Link))));
}

} // namespace

} // namespace tool_table_test
} // namespace Kestrova::Services::Tools
