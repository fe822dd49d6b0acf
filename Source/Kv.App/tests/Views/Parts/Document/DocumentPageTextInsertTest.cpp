// The tool bench first: its fakes name Services:: from inside the canvas
// namespace.
#include "Controls/DocumentViewer/Tools/TextToolFakes.h"
#include "Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolTestSupport.h"

#include "Views/Parts/Document/DocumentViewFakes.h"
#include "Views/Parts/Document/DocumentEditFakes.h"

#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"

#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document {
namespace document_page_text_insert_test {

namespace {

using Kestrova::Testing::WaitFor;
using Count = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Types::Geometry::Point2D;
namespace ToolTesting = ::Kestrova::Controls::Testing;

// Counts the edits of existing text and otherwise makes the real editors.
class RecordingTextFactory final : public Controls::IFreeTextInputFactory
{
public:
    // Takes the real factory to pass calls on to. New editors have to be real, because the first
    // test types into one.
    explicit RecordingTextFactory(std::shared_ptr<Controls::IFreeTextInputFactory> inner) : _inner(std::move(inner)) {}
    std::shared_ptr<Controls::FreeTextInput> Create() override
    {
        // Counted before the real editor is made, so the quiet rows can prove that none was even
        // asked for.
        ++Created;
        return _inner->Create();
    }
    Shared::Types::Async::SharedTask<bool> StartEditFreeText(std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> text,
                                                             std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override
    {
        return _inner->StartEditFreeText(std::move(text), std::move(page));
    }
    // Does not pass the call on. It notes the point and the page and reports success, so the
    // action believes that an edit has begun although no editor opens.
    bool TryStartTextInputAtPoint(Point2D point, std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override
    {
        EditedAt.append(point);
        EditedOn = page;
        return true;
    }
    int Created = 0;
    QList<Point2D> EditedAt;
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> EditedOn;

private:
    std::shared_ptr<Controls::IFreeTextInputFactory> _inner;
};

// Connects the page actions to a real text editor on a tool bench, with a document in memory
// behind them. The callbacks capture this, so the rig must not be copied or moved.
struct TextRig
{
    TextRig()
    {
        tool = ToolTesting::Record(Shared::Canvas::Tools::Model::KvPdfToolType::TextInsert,
                                   ToolTesting::Style{Shared::Types::Color::ColorComponents(0xFF204080u), 0.5f, 12.0f});
        // Deliberately not the family that DefaultFontFamily returns below, so the test can tell
        // which of the two ends up in the text.
        tool->SetFontFamily(QStringLiteral("Liberation Serif"));
        tool->SetHorizontalAlignment(Shared::Types::Geometry::Enumerations::HorizontalAlignment::Center);
        DocumentPageServices services;
        services.ContextDoc = Context;
        services.CanvasModelUI = Canvas;
        services.Clipboard = std::make_shared<Testing::FakeClipboard>();
        services.CanDoPageEdit = [] { return true; };
        services.ContextPageNumber = [this] { return ContextPage; };
        services.Settings = Settings;
        services.FreeTextInputs = Factory;
        services.PointerCoordinate = [] { return Point2D(100, 500); };
        // Reads the field at the time of the call, so a test can take the tool away after the rig
        // is built.
        services.TextTool = [this] { return tool; };
        // Zero by zero stands for no stored size, so a new box gets its default size.
        services.LastFreeTextSize = [] { return std::pair<double, double>(0, 0); };
        services.UsableFontFamily = [](const QString& family) { return family; };
        services.DefaultFontFamily = [] { return QStringLiteral("Liberation Sans"); };
        Actions = std::make_shared<DocumentPageActions>(std::move(services));
        // Set after construction, as it is not one of the services. Whatever page number is asked
        // for, the bench supplies its one page.
        Actions->SetViewerPage([this](std::uint32_t) { return bench.Input(Point2D(0, 0)).Page(); });
    }
    // Looks at page 2 only, the context page the rig starts with.
    std::size_t Annotations() { return static_cast<std::size_t>(Context->Annotations(2).size()); }

    // The bench and the text services come first because the factory below is initialised from
    // them. Members are destroyed in reverse order, so the actions also go before the bench that
    // their editor works on.
    ToolTesting::PlacingBench bench;
    ToolTesting::TextServices text;
    std::shared_ptr<RecordingTextFactory> Factory = std::make_shared<RecordingTextFactory>(text.factory);
    std::shared_ptr<Testing::MemoryContext> Context = std::make_shared<Testing::MemoryContext>(
        QList<Testing::Rectangle2D>{{0, 0, 612, 792}, {0, 0, 612, 792}, {0, 0, 612, 792}});
    std::shared_ptr<Testing::FakeCanvas> Canvas = std::make_shared<Testing::FakeCanvas>();
    std::shared_ptr<Testing::FakeEditSettings> Settings = std::make_shared<Testing::FakeEditSettings>();
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool;
    int ContextPage = 2;
    std::shared_ptr<DocumentPageActions> Actions;
};

// Follows one text from the opened editor to the undo. The action finishes as soon as the editor
// is open; the annotation appears only after the typed text has been confirmed.
TEST(DocumentPageTextInsert, TypedTextIsAddedInTheToolsStyleSelectedAndUndoneAsOneStep)
{
    TextRig rig;
    rig.Canvas->MenuOpen = true;
    WaitFor(rig.Actions->DoAddOrEditText(false));
    EXPECT_FALSE(rig.Canvas->MenuOpen);
    const auto input = rig.Actions->ActiveTextInput();
    ASSERT_TRUE(input && input->IsOpen());
    // Already counted here, before anything is typed, so the counter measures opened editors and
    // not finished texts.
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickInsertText)], 1);
    EXPECT_FLOAT_EQ(input->FontSize, 12.0f);
    // The tool's colour is opaque 204080 and its opacity is 0.5. Half of 255 is 127.5, which
    // rounds to 128, or 0x80, as the alpha.
    EXPECT_EQ(input->Foreground, Shared::Types::Color::ColorComponents(0x80204080u));
    rig.bench.bench.Screenshot(QStringLiteral("DocumentPageTextInsert-editor"));
    ToolTesting::Type(input->TextBox(), QStringLiteral("Hello"));
    // Control with Return confirms the text.
    ToolTesting::Key(input->TextBox(), Qt::Key_Return, Qt::ControlModifier);
    // The text is added while the event loop runs, so the test has to wait for the selection
    // before it reads the page.
    ASSERT_TRUE(rig.bench.bench.RunUntil([&] { return rig.Canvas->SelectedAnnotations().Count() == 1; }));
    ASSERT_EQ(rig.Annotations(), 1u);
    const auto added = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(rig.Context->Annotations(2).front());
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Contents(), QStringLiteral("Hello"));
    // The expected family is the one from DefaultFontFamily, not the Liberation Serif set on the
    // tool. Size and alignment do match the tool.
    EXPECT_EQ(added->FontFamily(), QStringLiteral("Liberation Sans"));
    EXPECT_FLOAT_EQ(static_cast<float>(added->FontSize()), 12.0f);
    EXPECT_EQ(added->HorizontalAlignment(), Shared::Types::Geometry::Enumerations::HorizontalAlignment::Center);
    // The box opens at the pointer and grows down and to the right.
    EXPECT_NEAR(added->Bounds().MinX(), 100, 6);
    // Y grows upwards, so the top edge of the box is its MaxY. The margin of 6 allows for a small
    // offset between the editor and the stored bounds.
    EXPECT_NEAR(added->Bounds().MaxY(), 500, 6);
    // The editor is let go some time after the text was added, so this needs its own wait.
    ASSERT_TRUE(rig.bench.bench.RunUntil([&] { return !rig.Actions->ActiveTextInput(); }));
    // A single undo must take the text away completely; a second step would leave an annotation
    // behind here.
    rig.Context->DataEditor().Undo();
    EXPECT_EQ(rig.Annotations(), 0u);
}

// One call that must open no new editor. The last field is the number of edits of existing text
// expected to reach the factory.
struct QuietRow
{
    const char* name;
    bool editExisting;
    bool withTool;
    int contextPage;
    int edits;
};

class DocumentPageTextInsertRows : public ::testing::TestWithParam<QuietRow>
{
};

// Editing the text under the pointer hands over to the editors; no text
// tool or no page opens nothing. None of these counts.
TEST_P(DocumentPageTextInsertRows, OpenNoNewEditorAndCountNothing)
{
    const auto& row = GetParam();
    TextRig rig;
    // The tool is removed before the action runs, which is early enough because the service asks
    // for it only then.
    if (!row.withTool)
        rig.tool = nullptr;
    rig.ContextPage = row.contextPage;
    WaitFor(rig.Actions->DoAddOrEditText(row.editExisting));
    EXPECT_EQ(rig.Factory->Created, 0);
    EXPECT_FALSE(rig.Actions->ActiveTextInput());
    EXPECT_EQ(rig.Factory->EditedAt.size(), row.edits);
    if (row.edits > 0) {
        // The point must be the pointer position from the services, and a page must come with it,
        // since the editors look for the text on that page.
        EXPECT_EQ(rig.Factory->EditedAt.front(), Point2D(100, 500));
        EXPECT_TRUE(rig.Factory->EditedOn);
    }
    EXPECT_EQ(rig.Settings->Counts[static_cast<int>(Count::RightClickInsertText)], 0);
}

// Only the first row hands an edit over. The last asks for the same edit with a context page of 0,
// and the missing page stops it before the factory is called.
INSTANTIATE_TEST_SUITE_P(Rows, DocumentPageTextInsertRows,
                         ::testing::Values(QuietRow{"EditExisting", true, true, 2, 1},
                                           QuietRow{"NoTextTool", false, false, 2, 0},
                                           QuietRow{"OffThePages", false, true, 0, 0},
                                           QuietRow{"EditOffThePages", true, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace document_page_text_insert_test
} // namespace Kestrova::Views::Parts::Document
