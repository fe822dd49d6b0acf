// A pen stroke on the ink surface of a shown page, on the kit back-end:
// one smoothed ink annotation, the wet ink gone after the next frame, the
// pen's eraser end taking it away again in one undo step, and the file
// saved with exactly that one ink annotation.

#include "InkSurface/InkSurfaceRig.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <regex>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace ink_surface_end_to_end_test {

namespace {

using Document::Annotations::AnnotationType;

// The same pen turned round: IsEraser returns true, and that is how the pen tool can tell this
// press from a drawing one. The test drives the stroke through capture, which is null until the
// tool calls CapturePath.
class EraserEndInput final : public IToolInput
{
public:
    EraserEndInput(std::shared_ptr<ShownPage> page, PointerInput first) : page(std::move(page)), first(first) {}
    PointerType Type() const override { return PointerType::Pen; }
    bool IsEraser() const override { return true; }
    bool IsTouchEnabled() const override { return false; }
    bool CanHandle(bool) const override { return true; }
    std::shared_ptr<IStrokeCapture> CapturePath() override { return capture = std::make_shared<FakeCapture>(first); }
    std::shared_ptr<IToolPage> Page() const override { return page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }
    std::shared_ptr<ShownPage> page;
    PointerInput first;
    std::shared_ptr<FakeCapture> capture;
};

// Ink annotations in a file, read from qpdf's uncompressed rewrite of it.
std::ptrdiff_t InkAnnotationCount(const std::filesystem::path& path)
{
    // Gives the rewrite a name of its own, ink.pdf to ink.qdf.pdf, so the saved file is left as it
    // was for the other checks.
    const auto plain = std::filesystem::path(path).replace_extension(".qdf.pdf");
    std::string output;
    if (kit_test::run_qpdf("--qdf --object-streams=disable '" + path.string() + "' '" + plain.string() + "'", &output)
        != 0) {
        ADD_FAILURE() << output;
        // No real count is negative, so the caller's comparison fails too, next to the output of
        // qpdf.
        return -1;
    }
    const std::string bytes = kit_test::read_file(plain);
    // The lookahead rejects longer names that begin with Ink: "/Subtype /Ink" followed by a space
    // or a slash counts, while "/InkList" does not.
    static const std::regex ink(R"(/Subtype\s*/Ink(?![A-Za-z0-9]))");
    return std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), ink), std::sregex_iterator());
}

TEST(InkSurfaceEndToEndTest, ADefaultPenStrokeBecomesOneInkAnnotationThatThePensEraserTakesInOneUndoStep)
{
    Diagnostics::UIThreadRegistry::Register();
    Canvas::Services::Geometry::Win2dGeometryService::Install();
    kit_test::ScratchDir scratch;
    const auto path = scratch.file("ink.pdf");
    kit_test::write_file(path, kit_test::simple_pdf(1));
    auto opened = OpenKitDocument(path);
    ASSERT_TRUE(opened);
    // The default pen: a pressure pen of 2 points.
    InkSurfaceRig rig(opened, PenRecord(2.0f));
    // Drops the test's own reference. Otherwise it would keep the document alive after the two
    // resets before the file is opened again.
    opened.reset();
    ASSERT_TRUE(rig.TakesThePen());

    ASSERT_TRUE(rig.surface->Press(Input(100, 400, 0.4f)));
    // Sixty samples along a wave, with x from 102 to 220, y within 10 of 400, and pressure rising
    // from 0.31 to 0.9.
    for (int i = 1; i <= 60; ++i)
        rig.surface->Move({Input(100 + i * 2, 400 + 10 * std::sin(i / 6.0), 0.3f + 0.01f * i)});
    rig.surface->Release(Input(220, 400));
    EXPECT_EQ(rig.page->merges, 1);
    // Checked before the window has had a chance to show a frame. The wet ink must still be there
    // at this point, or the stroke would vanish for a moment.
    EXPECT_TRUE(rig.manager->IsDrying());
    ASSERT_TRUE(rig.window.WaitUntil([&] { return !rig.manager->IsDrying(); })) << "the wet ink goes on the next frame";
    EXPECT_EQ(rig.surface->DryingCount(), 0u);
    // The annotation need not be there when the ink has dried, so the count is waited for
    // separately.
    ASSERT_TRUE(rig.window.WaitUntil([&] { return rig.document->GetPage(1)->GetAnnotationCount() == 1; }));
    const auto annotations = rig.document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Type(), AnnotationType::Path);
    ASSERT_EQ(rig.page->ignored.size(), 1u);
    // The page was told to ignore exactly one annotation, and it is the one this stroke made.
    EXPECT_EQ(annotations[0]->Id(), rig.page->ignored[0]);
    const auto paths = annotations[0]->Appearance()->GetPaths();
    ASSERT_FALSE(paths.isEmpty());
    EXPECT_GT(paths[0]->Data()->Figures().size(), 0u) << "a filled, smoothed outline";

    // The eraser end runs along the stroke, from before its start to past its end.
    const auto along = [](int k) { return Input(100 + k * 2, 400 + 10 * std::sin(k / 6.0)); };
    // Index -6 gives x = 88, which is 12 units before the stroke starts at 100. Index 66 gives x =
    // 232, 12 past its end at 220, so both ends are swept over.
    EraserEndInput eraserInput(rig.page, along(-6));
    ASSERT_TRUE(rig.pen->ProcessPointerPressed(eraserInput));
    ASSERT_TRUE(eraserInput.capture);
    for (int k = -5; k <= 66; ++k)
        eraserInput.capture->Add({along(k)});
    eraserInput.capture->Release(along(66));
    ASSERT_TRUE(rig.window.WaitUntil([&] { return rig.document->GetPage(1)->GetAnnotationCount() == 0; }));

    // Called once, so the count returns to 1 only if the whole erase was recorded as a single
    // step.
    rig.editor->Undo();
    EXPECT_EQ(rig.document->GetPage(1)->GetAnnotationCount(), 1) << "one undo step brings the stroke back";
    rig.Close();

    Kestrova::Testing::WaitFor(rig.document->Save(Document::SaveOptions::None, false, {}));
    // Both remaining references go before the file is opened again, so what is checked next was
    // read from disk and not from the live document.
    rig.document.reset();
    rig.context.document.reset();
    auto reopened = OpenKitDocument(path);
    ASSERT_TRUE(reopened);
    const auto again = reopened->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0]->Type(), AnnotationType::Path);
    // Without qpdf the test fails here instead of passing with the file unchecked.
    ASSERT_TRUE(kit_test::have_qpdf()) << "qpdf checks the saved file";
    std::string output;
    EXPECT_EQ(kit_test::run_qpdf("--check '" + path.string() + "'", &output), 0) << output;
    // Exactly one: the erase and its undo must leave neither a second copy nor a gap in the saved
    // file.
    EXPECT_EQ(InkAnnotationCount(path), 1);
}

} // namespace

} // namespace ink_surface_end_to_end_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
