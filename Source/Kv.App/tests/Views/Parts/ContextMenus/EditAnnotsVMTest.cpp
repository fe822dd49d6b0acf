// Which panels the annotation property editor offers for a selection, the
// values it shows, and the edits it commits.
#include "Views/Parts/ContextMenus/EditAnnotsFakes.h"

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/AnnotationPropertyDataTemplateSelector.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanelViewModels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::ContextMenus {
namespace edit_annots_vm_test {

namespace {

using namespace ::Kestrova::Testing::Document;
using namespace Testing;
using ::Kestrova::Shared::Services::Localization::Localizer;
using ::Kestrova::Shared::Types::Color::ColorComponents;
using ::Kestrova::Shared::Types::Geometry::Rectangle2D;
using ::Kestrova::Shared::Types::Numerics::UFloat;
using ElementPtr = std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>;

// An appearance drawn in highlight mode, or not.
class InkAppearance final : public ::Kestrova::Shared::Document::Elements::IDocumentAppearance
{
public:
    // The flag is fixed at construction, so one appearance never changes between highlighter and
    // plain ink.
    explicit InkAppearance(bool highlight) : _highlight(highlight) {}
    ::Kestrova::Shared::Document::Objects::DocumentObjectType ObjectType() const override { return {}; }
    std::shared_ptr<::Kestrova::Shared::Document::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation> Annotation() const override
    {
        return nullptr;
    }
    ::Kestrova::Shared::Types::Geometry::Matrix2D Matrix() const override { return {}; }
    // Reports one path although GetPaths hands back an empty list: code that only counts paths
    // sees one, code that walks them sees none.
    uint32_t PathCount() const override { return 1; }
    uint32_t ImageCount() const override { return 0; }
    // The one answer that differs between two instances. The "ink" and "highlighter ink" cases
    // vary in nothing else, so it alone turns the colour row's title from Color into
    // HighlighterColor.
    bool UseHighlightMode() const override { return _highlight; }
    QList<std::shared_ptr<::Kestrova::Shared::Document::Geometry::Elements::Path2D>> GetPaths() const override { return {}; }
    QList<std::shared_ptr<::Kestrova::Shared::Document::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<::Kestrova::Shared::Document::Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<::Kestrova::Shared::Document::Objects::IDocumentObject> GetReferenceContent() const override
    {
        return nullptr;
    }
    ::Kestrova::Shared::Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

private:
    bool _highlight;
};

// The highlight mode is not set on the path itself but reaches it through its appearance, so a
// path used without SetAppearance would not exercise this choice.
ElementPtr Ink(bool highlight)
{
    auto path = std::make_shared<MemoryPath>();
    path->SetAppearance(std::make_shared<InkAppearance>(highlight));
    return path;
}

// Colours carry alpha in the top byte: the default stroke 0xFF336699 is opaque, and the fill
// 0x80112233 has alpha 128 of 255. Each call builds a new object, so a test may alter one
// rectangle without touching another. AFailedCommitIsReportedAndThePanelsShowTheDocumentAgain
// compares against the default stroke, so changing it here means changing it there.
std::shared_ptr<MemoryRectangle> Rect(ColorComponents stroke = ColorComponents(0xFF336699u), double width = 2)
{
    auto rectangle = std::make_shared<MemoryRectangle>();
    rectangle->SetStrokeColor(stroke);
    rectangle->SetFillColor(ColorComponents(0x80112233u));
    rectangle->SetStrokeThickness(UFloat(static_cast<float>(width)));
    return rectangle;
}

// Expected titles go through the localizer instead of being spelled out, so the rows do not depend
// on the wording of the texts.
QString Key(const char* key) { return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key)); }

// "kind:title" per panel, in display order.
QStringList Describe(const EditAnnotsVM& vm)
{
    // Indexed with the selector's result cast to int, so the names must stand in the order of the
    // PropertyPanelKind values. A new kind needs its entry here at the same position, or later
    // rows get the wrong name or an index past the end.
    static const char* const kinds[] = {"Colour", "Size", "Font", "FontStyle", "StrokeStyle", "StartLineEnd",
                                        "EndLineEnd", "BorderStyle", "LinePattern", "Horizontal", "Vertical"};
    QStringList rows;
    const auto& list = vm.EditablePropertyVMs();
    for (int i = 0; i < list.Count(); ++i) {
        const auto* item = list[i].get();
        // The kind comes from the selector and the title from the casts below, so a row checks
        // both: a panel given the wrong template shows a wrong kind beside the right title.
        const auto kind = static_cast<int>(AnnotationPropertyDataTemplateSelector::SelectTemplateCore(item));
        QString title;
        // Each class is asked for its own Title. A class missing from this chain leaves the title
        // empty, giving a row such as "Size:" that matches no expected row with a title.
        if (auto* c = dynamic_cast<const ColorSwatchVM*>(item))
            title = c->Title();
        else if (auto* s = dynamic_cast<const SizeVM*>(item))
            title = s->Title();
        else if (auto* f = dynamic_cast<const FontVM*>(item))
            title = f->Title();
        else if (auto* fs = dynamic_cast<const FontStyleVM*>(item))
            title = fs->Title();
        else if (auto* ss = dynamic_cast<const StrokeStyleVM*>(item))
            title = ss->Title();
        else if (auto* b = dynamic_cast<const BorderStyleVM*>(item))
            title = b->Title();
        else if (auto* ls = dynamic_cast<const LineEndStartStyleVM*>(item))
            title = ls->Title();
        else if (auto* le = dynamic_cast<const LineEndEndStyleVM*>(item))
            title = le->Title();
        else if (auto* lp = dynamic_cast<const LinePatternVM*>(item))
            title = lp->Title();
        else if (auto* h = dynamic_cast<const HorizontalAlignmentVM*>(item))
            title = h->Title();
        else if (auto* v = dynamic_cast<const VerticalAlignmentVM*>(item))
            title = v->Title();
        rows << QString::fromLatin1(kinds[kind]) + QLatin1Char(':') + title;
    }
    return rows;
}

// Must build the text exactly as Describe does, since the rows are compared as whole strings:
// Row("Size", "Thickness") gives "Size:" followed by the localized thickness title.
QString Row(const char* kind, const char* key) { return QString::fromLatin1(kind) + QLatin1Char(':') + Key(key); }

// The index counts panels of type T only, not places in the list. For a rectangle, ColorSwatchVM
// with index 0 is the stroke and index 1 the fill, although the fill is fifth in the list. Gives
// null when there are too few, which tests also use to show that a panel is absent.
template <typename T>
std::shared_ptr<T> Panel(const EditAnnotsVM& vm, int index = 0)
{
    int seen = 0;
    const auto& list = vm.EditablePropertyVMs();
    for (int i = 0; i < list.Count(); ++i) {
        // The counter moves only on a match, because && stops before seen++ when the cast fails.
        // With index 1 the first match compares 0 to 1 and raises seen, and the second compares 1
        // to 1 and is returned.
        if (auto typed = std::dynamic_pointer_cast<T>(list[i]); typed && seen++ == index)
            return typed;
    }
    return nullptr;
}

// Commits finish asynchronously, so a test calls this between a change and the expectations about
// it. Without it the list of edits could still be empty when it is read.
void Wait(const EditAnnotsVM& vm)
{
    ::Kestrova::Shared::Types::Async::BlockingWait(vm.WhenCommitsDone());
    // Comes after the blocking wait so that events the commits left queued for this thread are
    // handled before the test goes on.
    QCoreApplication::processEvents();
}

} // namespace

TEST(EditAnnotsVMTest, RefusesMissingCollaboratorsInOrder)
{
    EditRig rig;
    // Takes a callable so that the constructor runs inside the try block. A null message means
    // that only the parameter name is compared. An exception of another type is not caught here
    // and fails the test.
    const auto expectNull = [](auto make, const char* param, const char* message) {
        try {
            make();
            // Reached only when the constructor accepted the null, and names the argument that got
            // through.
            ADD_FAILURE() << param;
        } catch (const ::Kestrova::Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(param));
            if (message) {
                EXPECT_EQ(e.Message(), QString::fromLatin1(message));
            }
        }
    };
    // All four arguments are null here, so an exception naming dgate shows that the delegate is
    // checked before the others. The calls below leave out one argument each.
    expectNull([&] { EditAnnotsVM(nullptr, nullptr, nullptr, nullptr); }, "dgate", "Delegate must not be null");
    expectNull([&] { EditAnnotsVM(&rig.owner, nullptr, rig.display, rig.fonts); }, "canvasModelFeatureFlags", nullptr);
    expectNull([&] { EditAnnotsVM(&rig.owner, rig.flags, nullptr, rig.fonts); }, "display", nullptr);
    expectNull([&] { EditAnnotsVM(&rig.owner, rig.flags, rig.display, nullptr); }, "fontService", nullptr);
}

TEST(EditAnnotsVMTest, EachKindGetsItsPanelsInOrder)
{
    auto callout = std::make_shared<MemoryFreeTextCallout>();
    // The rows are compared as a list, so their order counts as well as their presence. The two
    // ink cases differ only in the appearance, and the ellipse differs from the rectangle by
    // having no border row.
    const struct
    {
        const char* what;
        ElementPtr element;
        QStringList rows;
    } cases[] = {
        {"ink", Ink(false), {Row("Colour", "Color")}},
        {"highlighter ink", Ink(true), {Row("Colour", "HighlighterColor")}},
        {"line",
         std::make_shared<MemoryLine>(),
         {Row("Colour", "Color"), Row("Size", "Thickness"), Row("StrokeStyle", "DashPattern"),
          Row("StartLineEnd", "Start Line Ending"), Row("EndLineEnd", "End Line Ending"), Row("LinePattern", "LineStyle")}},
        {"polyline",
         std::make_shared<MemoryPolyLine>(),
         {Row("Colour", "Color"), Row("Size", "Thickness"), Row("StrokeStyle", "DashPattern"),
          Row("LinePattern", "LineStyle")}},
        {"rectangle",
         Rect(),
         {Row("Colour", "Stroke"), Row("Size", "Thickness"), Row("StrokeStyle", "DashPattern"),
          Row("BorderStyle", "Border"), Row("Colour", "FillTitle")}},
        {"ellipse",
         std::make_shared<MemoryEllipse>(),
         {Row("Colour", "Stroke"), Row("Size", "Thickness"), Row("StrokeStyle", "DashPattern"), Row("Colour", "FillTitle")}},
        {"free text",
         std::make_shared<MemoryFreeText>(),
         {Row("Colour", "Color"), Row("Font", "Font"), Row("FontStyle", "Font style"), Row("Size", "FontSize"),
          Row("Horizontal", "HorizontalAlignment")}},
        {"callout",
         callout,
         {Row("Colour", "Text"), Row("Font", "Font"), Row("FontStyle", "Font style"), Row("Size", "FontSize"),
          Row("Horizontal", "HorizontalAlignment"), Row("Vertical", "VerticalAlignment"), Row("Colour", "FillTitle")}},
        {"redaction preview", std::make_shared<MemoryRedactionPreview>(), {Row("Colour", "RedactionColour")}},
        {"link", std::make_shared<MemoryLink>(), {Row("Colour", "Color")}},
        {"note", std::make_shared<MemoryNote>(), {}},
    };
    // Every case gets its own rig, so no selection or panel carries over. The selection is set
    // before Make, which lets the panels be read without a call to NotifyElementSelectionChanged.
    for (const auto& c : cases) {
        EditRig rig;
        rig.owner.Selection = {c.element};
        const auto vm = rig.Make();
        EXPECT_EQ(Describe(*vm), c.rows) << c.what;
        // For a single element, being editable and having at least one panel must agree: the note
        // has no rows and is expected not to be editable.
        EXPECT_EQ(vm->AreAllAnnotsEditable(rig.owner.Selection), !c.rows.isEmpty()) << c.what;
    }
    // The redaction fill has no opacity; a rectangle's fill has.
    EditRig rig;
    rig.owner.Selection = {std::make_shared<MemoryRedactionPreview>()};
    // The temporary view model lives until the end of this statement, long enough for the panel to
    // be read.
    EXPECT_FALSE(Panel<ColorSwatchVM>(*rig.Make())->IsAvailableOpacity());
    rig.owner.Selection = {Rect()};
    const auto vm = rig.Make();
    // Index 1 picks the fill, because the stroke is the first colour panel of a rectangle.
    EXPECT_TRUE(Panel<ColorSwatchVM>(*vm, 1)->IsAvailableOpacity());
    EXPECT_EQ(Panel<ColorSwatchVM>(*vm, 1)->TargetPropertyType(), ColorSwatchTargetPropertyType::Fill);
    EXPECT_EQ(vm->CurrentlySelectedAnnotationTypes(), QStringList{QStringLiteral("RectangleMap")});
}

TEST(EditAnnotsVMTest, AMixedSelectionGetsWhatEveryKindOffers)
{
    // A panel stays only if the kinds share it: a rectangle with a line loses the border, line end
    // and line pattern rows. The colour title may change too, from the rectangle's Stroke to
    // Color. A highlighter with plain ink is different, as it keeps two colour rows, one for each.
    const struct
    {
        const char* what;
        SelectionElementList selection;
        QStringList rows;
        // Kept apart from the rows because the two can disagree. The note leaves the rectangle's
        // five rows in place but makes the answer false, while an empty selection has no rows and
        // still answers true.
        bool editable;
    } cases[] = {
        {"rectangle and line",
         {Rect(), std::make_shared<MemoryLine>()},
         {Row("Colour", "Color"), Row("Size", "Thickness"), Row("StrokeStyle", "DashPattern")},
         true},
        {"highlighter and ink", {Ink(true), Ink(false)}, {Row("Colour", "HighlighterColor"), Row("Colour", "Color")}, true},
        {"rectangle and redaction", {Rect(), std::make_shared<MemoryRedactionPreview>()}, {Row("Colour", "FillTitle")}, true},
        {"note beside a rectangle",
         {std::make_shared<MemoryNote>(), Rect()},
         {Row("Colour", "Stroke"), Row("Size", "Thickness"), Row("StrokeStyle", "DashPattern"),
          Row("BorderStyle", "Border"), Row("Colour", "FillTitle")},
         false},
        {"nothing", {}, {}, true},
        {"an erased region", {std::make_shared<MemoryEraseContent>()}, {}, false},
    };
    for (const auto& c : cases) {
        EditRig rig;
        rig.owner.Selection = c.selection;
        const auto vm = rig.Make();
        EXPECT_EQ(Describe(*vm), c.rows) << c.what;
        EXPECT_EQ(vm->AreAllAnnotsEditable(c.selection), c.editable) << c.what;
    }
    // The rectangle's fill title and the redaction's differ: the shared one.
    EditRig rig;
    rig.owner.Selection = {Rect(), std::make_shared<MemoryRedactionPreview>()};
    const auto vm = rig.Make();
    // The redaction allows no opacity, and the shared fill panel follows it although the rectangle
    // alone would allow it.
    EXPECT_FALSE(Panel<ColorSwatchVM>(*vm)->IsAvailableOpacity());
    // The types are listed in the order of the selection, not sorted.
    EXPECT_EQ(vm->CurrentlySelectedAnnotationTypes(),
              (QStringList{QStringLiteral("RectangleMap"), QStringLiteral("RedactionPreviewMap")}));
}

TEST(EditAnnotsVMTest, MixedValuesShowTheirMixedForms)
{
    EditRig rig;
    // Alpha 0x80 is 128 of 255, about 0.502, yet the panel is expected to show exactly 0.5, so the
    // opacity it shows is a rounded one.
    auto a = Rect(ColorComponents(0x80FF0000u), 10);
    auto b = Rect(ColorComponents(0xFF00FF00u), 32);
    // Only the first rectangle is dashed, which makes the stroke styles differ.
    a->SetDashedPattern({2, 2});
    rig.owner.Selection = {a, b};
    auto vm = rig.Make();
    const auto stroke = Panel<ColorSwatchVM>(*vm);
    EXPECT_TRUE(stroke->IsMultiColorSelection());
    // A mixed colour is shown as zero in all channels, alpha included, so the flag is what tells
    // it from a real colour value.
    EXPECT_EQ(stroke->SelectedColor().Value(), 0u);
    EXPECT_TRUE(stroke->IsMultiOpacitySelection());
    // The shown opacity matches the first rectangle, which is also the less opaque of the two.
    EXPECT_DOUBLE_EQ(stroke->SelectedOpacity(), 0.5);
    const auto size = Panel<SizeVM>(*vm);
    EXPECT_TRUE(size->IsMultiSizeSelection());
    // A mix of 10 and 32 shows 10, the first and smaller thickness. The font size further down
    // treats the same two numbers differently.
    EXPECT_DOUBLE_EQ(size->Size(), 10);
    EXPECT_DOUBLE_EQ(size->MinSize(), 0.5);
    EXPECT_DOUBLE_EQ(size->MaxSize(), 64);
    const auto dash = Panel<StrokeStyleVM>(*vm);
    EXPECT_TRUE(dash->IsMultiStyleSelection());
    // The style has a value of its own for a mix, so neither rectangle's style is shown as if it
    // held for both.
    EXPECT_EQ(dash->SelectedStyle(), StrokeStyles::Unknown);

    // One size is rounded to one decimal, half-way to even.
    rig.owner.Selection = {Rect(ColorComponents(0xFF000000u), 2.25)};
    // The view model is kept and only told of the new selection. The panels are looked up again
    // afterwards, since the pointers taken above belong to the earlier selection.
    vm->NotifyElementSelectionChanged();
    EXPECT_FALSE(Panel<SizeVM>(*vm)->IsMultiSizeSelection());
    // 2.25 is exact in binary, so this is a true tie: 22.5 tenths go to the even 22, giving 2.2.
    // Rounding half up would give 2.3.
    EXPECT_DOUBLE_EQ(Panel<SizeVM>(*vm)->Size(), 2.2);
    EXPECT_FALSE(Panel<ColorSwatchVM>(*vm)->IsMultiColorSelection());
    EXPECT_EQ(Panel<ColorSwatchVM>(*vm)->SelectedColor().Alpha(), 255);

    // Two cloudy polygons show a cloud border; a measured rectangle no border.
    auto p1 = std::make_shared<MemoryPolygon>();
    auto p2 = std::make_shared<MemoryPolygon>();
    // Both polygons must be cloudy, since the expectation is one common border style and not a
    // mixed one.
    p1->SetIsCloudy(true);
    p2->SetIsCloudy(true);
    rig.owner.Selection = {p1, p2};
    vm->NotifyElementSelectionChanged();
    // Stops the test if the panel is absent, because the next statement dereferences it.
    ASSERT_TRUE(Panel<BorderStyleVM>(*vm));
    EXPECT_EQ(Panel<BorderStyleVM>(*vm)->SelectedBorderStyle(),
              ::Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle::Cloud);
    auto measured = Rect();
    // A default measure is enough: having one at all removes the border panel, while the stroke
    // style panel stays.
    measured->SetMeasure(::Kestrova::Shared::Document::Data::DataMeasure{});
    rig.owner.Selection = {measured};
    vm->NotifyElementSelectionChanged();
    EXPECT_FALSE(Panel<BorderStyleVM>(*vm));
    EXPECT_TRUE(Panel<StrokeStyleVM>(*vm));

    // Two text boxes of 10 and 32 points: the default 32, mixed.
    auto t1 = std::make_shared<MemoryFreeText>();
    auto t2 = std::make_shared<MemoryFreeText>();
    t1->SetFontSize(UFloat(10));
    t2->SetFontSize(UFloat(32));
    rig.owner.Selection = {t1, t2};
    vm->NotifyElementSelectionChanged();
    const auto fontSize = Panel<SizeVM>(*vm);
    EXPECT_TRUE(fontSize->IsMultiSizeSelection());
    // Here a mix of 10 and 32 shows 32, where the stroke thickness showed 10, so the two size
    // panels do not share one rule for mixed values.
    EXPECT_DOUBLE_EQ(fontSize->Size(), 32);
    EXPECT_DOUBLE_EQ(fontSize->MinSize(), 6);
    EXPECT_DOUBLE_EQ(fontSize->MaxSize(), 72);
    // The boxes were given different font sizes and nothing else, and the style panel still
    // reports a mixed selection.
    EXPECT_TRUE(Panel<FontStyleVM>(*vm)->IsMultiAlignmentSelection());
    // The font list is one group of every font.
    const auto fonts = Panel<FontVM>(*vm);
    // Must hold before front() is called below, which is undefined on an empty list.
    ASSERT_EQ(fonts->Fonts().size(), 1u);
    EXPECT_EQ(fonts->Fonts().front().Key(), ::Kestrova::Enumerations::FontGroupType::All);
    EXPECT_EQ(fonts->Fonts().front().Fonts().size(), rig.fonts->GetAllFonts().size());
}

TEST(EditAnnotsVMTest, ACloudDocumentGetsNoFontOrAlignmentPanels)
{
    // The first case has the font flag on, so the missing font rows come from the cloud document
    // alone. The second has the flag off in a document that is not in the cloud: the font rows go
    // but the alignment rows stay.
    const struct
    {
        bool cloud;
        bool fontFlag;
        QStringList rows;
    } cases[] = {
        {true, true, {Row("Colour", "Text"), Row("Size", "FontSize"), Row("Colour", "FillTitle")}},
        {false, false,
         {Row("Colour", "Text"), Row("Size", "FontSize"), Row("Horizontal", "HorizontalAlignment"),
          Row("Vertical", "VerticalAlignment"), Row("Colour", "FillTitle")}},
    };
    for (const auto& c : cases) {
        EditRig rig(c.cloud, c.fontFlag);
        rig.owner.Selection = {std::make_shared<MemoryFreeTextCallout>()};
        const auto vm = rig.Make();
        EXPECT_EQ(Describe(*vm), c.rows) << c.cloud;
        // Alignment follows the cloud setting and not the font flag, which is off in the case
        // where alignment is enabled.
        EXPECT_EQ(vm->IsAlignmentEnabled(), !c.cloud);
    }
    // The flag is read again when it changes.
    EditRig rig(false, false);
    rig.owner.Selection = {std::make_shared<MemoryFreeText>()};
    const auto vm = rig.Make();
    EXPECT_FALSE(Panel<FontVM>(*vm));
    rig.flags->FontSelection = true;
    // The font flag is already on at this point, but the notice names another flag, so the panels
    // must stay as they are. Only the notice with the font flag's own name, below, brings the font
    // panel.
    vm->OnCanvasModelFeatureFlagsChanged(QStringLiteral("IsMultiWindowEnabled"));
    EXPECT_FALSE(Panel<FontVM>(*vm));
    vm->OnCanvasModelFeatureFlagsChanged(QStringLiteral("IsFontSelectionEnabled"));
    EXPECT_TRUE(Panel<FontVM>(*vm));
}

TEST(EditAnnotsVMTest, OneChangeIsOneEditOfEverySelectedAnnotation)
{
    EditRig rig;
    // The ellipses are made here and not added through the rig's Context. Forward is switched off
    // in this test and in the later ones that edit such loose elements.
    rig.owner.Editor.Forward = false;
    rig.owner.Selection = {std::make_shared<MemoryEllipse>(), std::make_shared<MemoryEllipse>()};
    const auto vm = rig.Make();
    // Invokes the callback that a panel uses to report a choice, so no markup is needed. The first
    // colour panel of an ellipse is its stroke.
    Panel<ColorSwatchVM>(*vm)->ColorChanged(ColorComponents(255, 0, 0));
    Wait(*vm);
    ASSERT_EQ(rig.owner.Editor.Edits.size(), 1u);
    // An entry holds the number of annotations in that edit. One entry of 2 is wanted, not two
    // entries of 1.
    EXPECT_EQ(rig.owner.Editor.Edits.front(), 2);
    EXPECT_EQ(rig.owner.Failures, 0);
}

TEST(EditAnnotsVMTest, CommitsReachTheDocumentInTheOrderMade)
{
    EditRig rig;
    // Added through the Context, unlike the loose elements of other tests, so that the edits can
    // be read back from page 1 and undone.
    const auto element = rig.owner.Context->AddRectangle(1, Rectangle2D(10, 10, 100, 60));
    rig.owner.Selection = {element};
    // Atomic because the hook may run on another thread than the one that reads the results.
    std::atomic<int> calls = 0;
    std::atomic<int> inside = 0;
    std::atomic<bool> overlapped = false;
    // The first edit is slow: the second must still wait for it.
    rig.owner.Editor.BeforeEdit = [&](const auto&) {
        // inside++ gives the number of edits already running: 0 when they take turns, 1 if a
        // second one enters before the first has left.
        if (inside++ > 0)
            overlapped = true;
        // Only the first call sleeps. It stays inside for 80 ms, which gives a second edit that
        // did not wait plenty of time to be noticed.
        if (calls++ == 0)
            QThread::msleep(80);
        // Must come after the sleep, or the slow edit would no longer count as running while it
        // sleeps.
        --inside;
    };
    const auto vm = rig.Make();
    const auto size = Panel<SizeVM>(*vm);
    // Both changes are made without a wait between them, so the second arrives while the first may
    // still be running.
    size->SizeChanged(6);
    size->SizeChanged(9);
    Wait(*vm);
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(rig.owner.Editor.Edits.size(), 2u);
    const auto shape = std::dynamic_pointer_cast<::Kestrova::Shared::Document::Markup::IDocumentShape>(
        rig.owner.Context->Annotations(1).front());
    ASSERT_TRUE(shape);
    // 9 is the later change. Had the edits been applied the other way round, 6 would remain.
    EXPECT_FLOAT_EQ(static_cast<float>(shape->StrokeThickness()), 9.0f);
    // Each one is a step of its own.
    rig.owner.Context->DataEditor().Undo();
    // One undo leads back to 6, the result of the first edit. If both had been merged into one
    // step, it would skip 6 and restore the original thickness.
    EXPECT_FLOAT_EQ(static_cast<float>(shape->StrokeThickness()), 6.0f);
}

TEST(EditAnnotsVMTest, AFailedCommitIsReportedAndThePanelsShowTheDocumentAgain)
{
    EditRig rig;
    rig.owner.Editor.Forward = false;
    rig.owner.Selection = {Rect()};
    // Throws before the edit is carried out. The exception must not come out of Wait but be
    // counted as a failure by the owner.
    rig.owner.Editor.BeforeEdit = [](const auto&) { throw std::runtime_error("The edit failed."); };
    const auto vm = rig.Make();
    // Holding this pointer keeps the old panel alive, so the comparison below cannot be fooled by
    // a new panel placed at the same address.
    const auto before = Panel<ColorSwatchVM>(*vm);
    vm->LogEditingStarted();
    // The panel already shows the colour the user picked.
    before->SetSelectedColor(ColorComponents(255, 0, 0));
    before->ColorChanged(ColorComponents(255, 0, 0));
    Wait(*vm);
    EXPECT_EQ(rig.owner.Failures, 1);
    const auto after = Panel<ColorSwatchVM>(*vm);
    // The panel is replaced, not reset, so code that keeps a panel across a failed commit holds an
    // outdated one.
    EXPECT_NE(after, before);
    // This is the default stroke from Rect: the red set on the old panel is gone and the
    // document's colour is back.
    EXPECT_EQ(after->SelectedColor().Value(), 0xFF336699u);
    vm->LogEditingFinished();
    // The session had a commit, but a failed one, so both the annotation's entry and the closing
    // entry say Failure.
    EXPECT_EQ(rig.owner.Analytics->Events,
              (QStringList{QStringLiteral("EditAnnotation.Type:RectangleMap, Failure"),
                           QStringLiteral("EditAnnotation.UserFlow:Failure")}));
}

TEST(EditAnnotsVMTest, ClosingReportsEachAnnotationAndTheOutcome)
{
    EditRig rig;
    rig.owner.Editor.Forward = false;
    rig.owner.Selection = {Rect(), std::make_shared<MemoryLine>()};
    const auto vm = rig.Make();
    vm->LogEditingStarted();
    // Closed without any change, this first session counts as a Failure.
    vm->LogEditingFinished();
    vm->LogEditingStarted();
    Panel<SizeVM>(*vm)->SizeChanged(4);
    // The commit has to finish before the session is closed, because the outcome is written on
    // closing.
    Wait(*vm);
    vm->LogEditingFinished();
    // The events of both sessions add up to six. Each session writes one entry per annotation in
    // selection order, then one for the whole flow. The Failure of the first does not carry into
    // the second.
    EXPECT_EQ(rig.owner.Analytics->Events,
              (QStringList{QStringLiteral("EditAnnotation.Type:RectangleMap, Failure"),
                           QStringLiteral("EditAnnotation.Type:LineMap, Failure"),
                           QStringLiteral("EditAnnotation.UserFlow:Failure"),
                           QStringLiteral("EditAnnotation.Type:RectangleMap, Success"),
                           QStringLiteral("EditAnnotation.Type:LineMap, Success"),
                           QStringLiteral("EditAnnotation.UserFlow:Success")}));
    // Disposing drops the panels.
    vm->Dispose();
    EXPECT_EQ(vm->EditablePropertyVMs().Count(), 0);
}

TEST(EditAnnotsVMTest, ARowTemplateIsChosenByTheItemsClass)
{
    // The items are default constructed, so nothing but their class can decide. The temporary
    // owner lives to the end of the statement, which keeps the raw pointer valid during the call.
    EXPECT_EQ(AnnotationPropertyDataTemplateSelector::SelectTemplateCore(std::make_shared<FontVM>().get()),
              PropertyPanelKind::Font);
    EXPECT_EQ(AnnotationPropertyDataTemplateSelector::SelectTemplateCore(std::make_shared<FontStyleVM>().get()),
              PropertyPanelKind::FontStyle);
    EXPECT_EQ(AnnotationPropertyDataTemplateSelector::SelectTemplateCore(std::make_shared<SizeVM>().get()),
              PropertyPanelKind::Size);
    // A missing item is an error and not a kind of its own, so callers must pass an existing
    // panel.
    EXPECT_THROW(AnnotationPropertyDataTemplateSelector::SelectTemplateCore(nullptr),
                 ::Kestrova::Shared::Diagnostics::ArgumentException);
}

} // namespace edit_annots_vm_test
} // namespace Kestrova::Views::Parts::ContextMenus
