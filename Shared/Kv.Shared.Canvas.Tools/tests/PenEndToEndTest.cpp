// A pressure stroke from press to a saved file, on the kit back-end.

#include "ToolFakes.h"
#include "KitEditorContext.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace pen_end_to_end_test {

namespace {

using Canvas::Model::Data::ContextDoc::DataEditor;
using Document::Annotations::AnnotationType;
using Document::PdfTron::PdfTronDocument;

// The page of an open document, with a recording live layer.
class OpenPage final : public IToolPage
{
public:
    // The editor arrives as a pointer that may be non-owning, so whoever builds the page must keep
    // the editor alive.
    OpenPage(std::shared_ptr<Document::IPage> page, std::shared_ptr<IDataEditor> editor)
        : page(std::move(page)), editor(std::move(editor))
    {
    }
    std::shared_ptr<Document::IPage> DocumentPage() const override { return page; }
    std::shared_ptr<IDataEditor> DataEditor() const override { return editor; }
    double Scale() const override { return 1; }
    double RotationDegrees() const override { return 0; }
    Types::Geometry::Matrix2D PageToViewer() const override { return {}; }
    // Hands out the same layer each time, so the test can inspect it. This suits a test with a
    // single stroke, as a second one would add to the same record.
    std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float, bool) override { return layer; }
    // Keeps the ids in order, so the test can match them with the annotation that was committed.
    void IgnoreAnnotation(const QString& id) override { ignored.push_back(id); }
    void UnignoreAnnotation(const QString&) override {}
    void InvalidateRegion(const Types::Geometry::Rectangle2D&) override {}

    std::shared_ptr<Document::IPage> page;
    std::shared_ptr<IDataEditor> editor;
    std::shared_ptr<FakeLayer> layer = std::make_shared<FakeLayer>();
    std::vector<QString> ignored;
};

// Blocks until the asynchronous open has finished. Callers check the returned pointer before using
// it.
std::shared_ptr<PdfTronDocument> Open(const std::filesystem::path& path)
{
    auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(QString::fromStdString(path.string()),
                                                                       Shared::Services::Storage::StorageType::LocalState);
    return Kestrova::Testing::WaitFor(PdfTronDocument::Open(file, false, true));
}

TEST(PenEndToEndTest, APressureStrokeBecomesOneUndoableInkAnnotationThatSurvivesASave)
{
    // Registers the test's thread as the UI thread before any document or editor is created on it.
    Diagnostics::UIThreadRegistry::Register();
    kit_test::ScratchDir scratch;
    const auto path = scratch.file("ink.pdf");
    // The document starts as a real one-page file, because the later save and reopen go through
    // the same path.
    kit_test::write_file(path, kit_test::simple_pdf(1));
    auto document = Open(path);
    ASSERT_TRUE(document);
    // The settings and the context are declared before the editor, so they are destroyed after it.
    CanvasSettings canvasSettings;
    Context context(document);
    auto editor = std::make_shared<DataEditor>(context, false, canvasSettings);
    // The editor lives as long as this test; the tool holds a non-owning view.
    auto page = std::make_shared<OpenPage>(document->GetPage(1),
                                               std::shared_ptr<IDataEditor>(editor, editor.get()));

    auto settings = std::make_shared<FakeInkSettings>();
    // The last argument selects the pressure pen; the thickness is 3 and the colour is opaque.
    auto record = Model::KvPdfTool::Create(
        Model::KvPdfToolType::Pen1, Types::Numerics::ProportionF(1.0f), Types::Numerics::UFloat(3.0f),
        Types::Color::ColorComponents(0xFF0030C0u), {}, Model::KvPdfTool::LineEndStyle::None,
        Model::KvPdfTool::LineEndStyle::None, Model::KvPdfTool::LinePatterns::None, Types::Color::ColorComponents(0u),
        Types::Numerics::ProportionF(1.0f), false, {}, Model::KvPdfTool::LinkAnnotationBorderStyle::Solid,
        Model::LinkBorderThickness::Thin, true, false, false, Model::PenType::Pressure);
    // The factory for another pen returns null, so the stroke has to be drawn by this tool itself.
    auto tool = std::make_shared<PenWithPressureTool>(
        std::make_shared<FakeIconService>(), settings, std::make_shared<FakeTransformer>(),
        std::make_shared<FakeAnalytics>(), record, [](auto, bool) { return nullptr; },
        [] { return std::make_shared<FakeEraser>(); }, false);

    class PenInput final : public IToolInput
    {
    public:
        PenInput(std::shared_ptr<OpenPage> page, PointerInput first) : page(std::move(page)), first(first) {}
        PointerType Type() const override { return PointerType::Pen; }
        bool IsEraser() const override { return false; }
        bool IsTouchEnabled() const override { return false; }
        bool CanHandle(bool) const override { return true; }
        // Stores the capture and returns it in one expression, so the tool and the test hold the
        // same object.
        std::shared_ptr<IStrokeCapture> CapturePath() override { return capture = std::make_shared<FakeCapture>(first); }
        std::shared_ptr<IToolPage> Page() const override { return page; }
        void SetWindowCursor(int) override {}
        int WindowCursor() const override { return 0; }
        std::shared_ptr<OpenPage> page;
        PointerInput first;
        std::shared_ptr<FakeCapture> capture;
    } input(page, Testing::Input(100, 400, 0.4f));

    ASSERT_TRUE(tool->ProcessPointerPressed(input));
    // Sends 60 batches of one sample each. x runs from 103 to 280, y swings by up to 20 around
    // 400, and the pressure climbs from 0.31 to 0.9, so the outline varies in both direction and
    // width.
    for (int i = 1; i <= 60; ++i)
        input.capture->Add({Testing::Input(100 + i * 3, 400 + 20 * std::sin(i / 6.0), 0.3f + 0.01f * i)});
    // The press adds one fill and the 60 moves add one each, which makes 61.
    EXPECT_EQ(page->layer->fills.size(), 61u);
    input.capture->Release(Testing::Input(280, 400));
    ASSERT_TRUE(tool->LastCommit());
    // Being ready is asserted before the result is fetched, so an unfinished commit fails here
    // instead of blocking the test.
    ASSERT_TRUE(Ready(*tool->LastCommit()));
    ASSERT_TRUE(tool->LastCommit()->get());

    auto annotations = document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Type(), AnnotationType::Path);
    ASSERT_EQ(page->ignored.size(), 1u);
    // The page must be told to ignore the very annotation that was committed, not some other id.
    EXPECT_EQ(annotations[0]->Id(), page->ignored[0]);

    // A single undo has to remove the whole stroke, so the 61 samples count as one step.
    editor->Undo();
    EXPECT_EQ(document->GetPage(1)->GetAnnotationCount(), 0);
    // The redo also prepares the save below: without it the file would hold no annotation to find
    // again.
    editor->Redo();
    EXPECT_EQ(document->GetPage(1)->GetAnnotationCount(), 1);

    Kestrova::Testing::WaitFor(document->Save(Document::SaveOptions::None, false, {}));
    // The context is a second owner of the document, so both pointers are released before the file
    // is opened again. From here on the context hands out null.
    document.reset();
    context.document.reset();
    auto reopened = Open(path);
    ASSERT_TRUE(reopened);
    auto again = reopened->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0]->Type(), AnnotationType::Path);
    // The model reports the type as Path, while the file has to carry the PDF name for ink. The
    // plain text search works only while that name is written uncompressed; a save that packed it
    // into a compressed object stream would hide it.
    const std::string bytes = kit_test::read_file(path);
    EXPECT_NE(bytes.find("/Ink"), std::string::npos);
    // This check is skipped without notice where qpdf is not installed. Exit code 0 is required,
    // and since qpdf returns another code for mere warnings, those fail the test too. Its output
    // is printed on failure.
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path.string() + "'", &output), 0) << output;
    }
}

} // namespace

} // namespace pen_end_to_end_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
