// The data editor's commands over the kit document the app opens: each page
// command's undo must take back exactly what the kit did, and an XFDF import
// must leave the document unsaved so that the next save writes it.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetComboBox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pdf_tron_document_editor_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Canvas::Model::Data::ContextDoc::DataEditor;
using Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate;
using Kestrova::Shared::Document::IDocument;
using Kestrova::Shared::Document::IPage;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PagesAddArgs;
using Kestrova::Shared::Document::PagesDeleteArgs;
using Kestrova::Shared::Document::PagesDuplicateArgs;
using Kestrova::Shared::Document::PagesImportArgs;
using Kestrova::Shared::Document::PagesReorderArgs;
using Kestrova::Shared::Document::PagesRotateArgs;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Document::StructureChangedArgs;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Shared::Types::Numerics::UDouble;

// Pages 1..count, each showing "PageN".
std::shared_ptr<PdfTronDocument> Numbered(int count)
{
    // The document is built in memory, so no test depends on a file on disk, and each call yields
    // a fresh document that one test can change without affecting another.
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(NumberedPdf(count))));
}

// A minimal settings object to satisfy the editor's constructor. None of the checks below looks at
// the author name it returns.
class Settings final : public Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Stands in for the application behind the editor: it hands out the document and records what the
// editor reports, so that tests can check notifications as well as the document itself.
class Context final : public IDataEditorDelegate
{
public:
    // The parameter hides the member of the same name, so the move empties the parameter. The
    // caller keeps its own pointer, and both then refer to one document.
    explicit Context(std::shared_ptr<IDocument> document) : document(std::move(document)) {}
    std::shared_ptr<IDocument> GetPdf() override { return document; }
    // Each call replaces the list, so it holds only the pages of the latest report. A test that
    // wants to see what Undo reports has to clear it first.
    void InvalidatePageAppearance(const QList<std::uint32_t>& pages) override { invalidated = pages; }
    void InvalidateDocStructure(const StructureChangedArgs&) override { ++structureChanges; }
    // Appended rather than overwritten, so a test can check the whole sequence of reports or just
    // the last one.
    void DocumentDataChanged(bool unsaved) override { changes.push_back(unsaved); }
    // Tests expect this count to stay 0, which catches a command that fails through the delegate
    // without throwing.
    void DataEditorCommandFailed() override { ++failures; }

    std::shared_ptr<IDocument> document;
    QList<std::uint32_t> invalidated;
    std::vector<bool> changes;
    int structureChanges = 0;
    int failures = 0;
};

// A five-page document with an editor on it, plus the page objects as they were at the start.
// Tests reach into its members directly.
struct Fixture
{
    Fixture() : document(Numbered(5)), context(document), editor(context, false, settings)
    {
        // Page numbers start at 1 while the vector starts at 0, so page p is kept at pages[p - 1].
        // These pointers are taken before any command runs and serve as the reference for identity
        // checks.
        for (std::uint32_t p = 1; p <= 5; ++p)
            pages.push_back(document->GetPage(p));
    }

    // The five first page objects are back in their places, upright, and nothing else is there.
    void ExpectAsOpened() const
    {
        // With a wrong count the loop would ask for pages that may not exist, so the check stops
        // here. ASSERT leaves only this function, and the calling test carries on.
        ASSERT_EQ(document->PageCount(), 5u);
        for (std::uint32_t p = 1; p <= 5; ++p) {
            // Compares shared pointers, not content: a page rebuilt with the same text in the same
            // place would still fail. Undo has to bring back the very same objects.
            EXPECT_EQ(document->GetPage(p), pages[p - 1]) << "page " << p;
            EXPECT_EQ(document->GetPage(p)->Rotation(), PageRotation::None) << "page " << p;
        }
    }

    // Members are constructed in declaration order, whatever the initializer list says. The editor
    // is built from context and settings, and context from document, so those three must stay
    // declared above it; destruction then runs the other way, with the editor going before what it
    // was given.
    std::shared_ptr<PdfTronDocument> document;
    Settings settings;
    Context context;
    DataEditor editor;
    std::vector<std::shared_ptr<IPage>> pages;
};

// One row of the table: a command to run and the document shape expected afterwards. The same
// shape is checked twice, after the command and again after Redo.
struct PageCommandCase
{
    // Becomes part of the test's name through the generator at the end of the instantiation, so it
    // must be unique in the table and contain only letters and digits.
    const char* name;
    // Receives the fixture instead of capturing one, because the table is built before any test
    // runs and each case needs its own document.
    std::function<void(Fixture&)> apply;
    std::uint32_t pagesAfter;
    // Where the first page object of the document went, once applied.
    std::uint32_t firstPageAt;
};

class PdfTronPageCommandUndoTest : public ::testing::TestWithParam<PageCommandCase>
{
};

// Runs one row through apply, Undo and Redo. The rows hold only data, so a new page command is
// covered by adding a row with its count and the new place of page 1.
TEST_P(PdfTronPageCommandUndoTest, UndoGivesBackTheDocumentAsItWasAndRedoAgainWhatTheCommandMade)
{
    const PageCommandCase& c = GetParam();
    Fixture f;
    c.apply(f);
    ASSERT_EQ(f.context.failures, 0);
    EXPECT_EQ(f.document->PageCount(), c.pagesAfter);
    // Asks the page object held since the start where it is now, which shows that the command
    // moved the existing page instead of replacing it.
    EXPECT_EQ(f.pages[0]->PageNumber(), c.firstPageAt);
    ASSERT_TRUE(f.editor.CanUndo());

    f.editor.Undo();
    EXPECT_EQ(f.context.failures, 0);
    f.ExpectAsOpened();
    // No save point was set, so the saved position is the state at opening, and undoing the single
    // command must return to it.
    EXPECT_FALSE(f.editor.IsModified()) << "back at the saved position";

    f.editor.Redo();
    EXPECT_EQ(f.document->PageCount(), c.pagesAfter);
    EXPECT_EQ(f.pages[0]->PageNumber(), c.firstPageAt);
    EXPECT_TRUE(f.editor.IsModified());
}

// Expected values follow from the arguments. Importing two pages twice at 1 gives 5 + 4 = 9 pages
// and pushes page 1 to 5; three pages once at 3 give 8 and leave page 1 alone. Duplicating at 6,
// one past the last page, appends. For reordering, the second list names which page fills each
// place: {3, 1, 2} puts page 3 first and page 1 second, hence 2, not 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTronPageCommandUndoTest,
    ::testing::Values(
        PageCommandCase{"CreateTwoBeforeTheFirst",
                        [](Fixture& f) {
                            // Two new pages at position 1: 5 + 2 = 7 pages, and the old page 1
                            // moves to 3.
                            f.editor.CreatePages(PagesAddArgs(1, 2, PaperSize(UDouble(300), UDouble(400)),
                                                              Kestrova::Shared::Types::Color::ColorComponents(255, 255, 255, 255),
                                                              Kestrova::Shared::Document::Enumerations::PageOverlayMode{}));
                        },
                        7, 3},
        PageCommandCase{"ImportTwoPagesTwiceAtTheStart",
                        [](Fixture& f) { f.editor.ImportPages(PagesImportArgs(1, 2, {2, 1}, Numbered(2))); }, 9, 5},
        PageCommandCase{"ImportThreePagesOnceInTheMiddle",
                        [](Fixture& f) { f.editor.ImportPages(PagesImportArgs(3, 1, {1, 2, 3}, Numbered(3))); }, 8, 1},
        PageCommandCase{"DuplicateTheFirstTwoBeforeThem",
                        [](Fixture& f) { f.editor.DuplicatePages(PagesDuplicateArgs({2, 1}, 1)); }, 7, 3},
        PageCommandCase{"DuplicateBehindTheLast",
                        [](Fixture& f) { f.editor.DuplicatePages(PagesDuplicateArgs({1, 4}, 6)); }, 7, 1},
        PageCommandCase{"RotateClockwise",
                        [](Fixture& f) {
                            // A rotation moves no page, so count and place stay 5 and 1. What
                            // matters for this row is that ExpectAsOpened finds the pages upright
                            // after Undo.
                            f.editor.RotatePages(PagesRotateArgs({1, 3}, PageRotation::Clockwise90, RotationDirection::Clockwise));
                        },
                        5, 1},
        PageCommandCase{"RotateCounterClockwise",
                        [](Fixture& f) {
                            // 270 degrees clockwise is the same position as 90 degrees
                            // counter-clockwise. This row also includes the last page.
                            f.editor.RotatePages(
                                PagesRotateArgs({1, 5}, PageRotation::Clockwise270, RotationDirection::CounterClockwise));
                        },
                        5, 1},
        PageCommandCase{"ReorderARange",
                        [](Fixture& f) { f.editor.ReorderPages(PagesReorderArgs({1, 2, 3}, {3, 1, 2})); }, 5, 2},
        PageCommandCase{"ReorderEveryPage",
                        [](Fixture& f) { f.editor.ReorderPages(PagesReorderArgs({1, 2, 3, 4, 5}, {5, 4, 3, 2, 1})); }, 5,
                        5}),
    [](const auto& info) { return std::string(info.param.name); });

// The rotation is the only undoable step here. Undo must skip over the deletion and still reach
// page 2, whose number is unaffected because the deleted pages come after it.
TEST(PdfTronDocumentEditorTest, ADeletionIsNotAnUndoStepSoUndoTakesBackTheEditBeforeIt)
{
    Fixture f;
    f.editor.RotatePages(PagesRotateArgs({2}, PageRotation::Clockwise90, RotationDirection::Clockwise));
    const PagesDeleteArgs deletion({4, 5});
    f.editor.DeletePages(&deletion);
    EXPECT_EQ(f.document->PageCount(), 3u);

    f.editor.Undo();
    EXPECT_EQ(f.document->PageCount(), 3u) << "deleted pages stay deleted";
    EXPECT_EQ(f.document->GetPage(2)->Rotation(), PageRotation::None);
    EXPECT_FALSE(f.editor.CanUndo());
    // The undo history is back at its start, yet the document must still count as changed, so
    // IsModified cannot rest on the undo position alone.
    EXPECT_TRUE(f.editor.IsModified()) << "the deletion still differs from the file";
}

TEST(PdfTronDocumentEditorTest, AnXfdfImportAddsItsAnnotationsAndLeavesTheDocumentUnsavedWithoutAnUndoStep)
{
    Fixture f;
    f.editor.ImportXfdf(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)"
                                       R"(<square page="1" name="b" rect="100,100,200,200" title="Ana"/>)"
                                       R"(</annots></xfdf>)"));
    // XFDF counts pages from 0 while GetPage counts from 1, so page="1" in the import lands on
    // page 2.
    EXPECT_EQ(f.document->GetPage(2)->GetAllAnnotations().size(), 1u);
    // The import reports all five pages as needing a redraw, although only one of them received an
    // annotation.
    EXPECT_EQ(f.context.invalidated, (QList<std::uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(f.editor.IsModified()) << "a save must write the imported annotations into the user's file";
    // Exactly one report, saying unsaved. A second report, or a false one, would fail the
    // comparison.
    EXPECT_EQ(f.context.changes, (std::vector<bool>{true}));
    EXPECT_FALSE(f.editor.CanUndo());
}

// An undo past a change that no undo takes back cannot give the file's state.
TEST(PdfTronDocumentEditorTest, AfterAnXfdfImportUndoingToTheSavedPositionStillLeavesTheDocumentUnsaved)
{
    Fixture f;
    f.editor.RotatePages(PagesRotateArgs({2}, PageRotation::Clockwise90, RotationDirection::Clockwise));
    // The saved state now includes the rotated page 2, leaving the rotation of page 3 as the only
    // undo step beyond it.
    f.editor.SetSavePoint();
    f.editor.RotatePages(PagesRotateArgs({3}, PageRotation::Clockwise90, RotationDirection::Clockwise));
    f.editor.ImportXfdf(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)"
                                       R"(<square page="0" name="b" rect="100,100,200,200"/>)"
                                       R"(</annots></xfdf>)"));
    // Takes back the rotation of page 3 and so reaches the saved position, while the imported
    // square stays on page 1.
    f.editor.Undo();
    EXPECT_EQ(f.document->GetPage(3)->Rotation(), PageRotation::None);
    EXPECT_EQ(f.document->GetPage(1)->GetAllAnnotations().size(), 1u);
    EXPECT_TRUE(f.editor.IsModified());
    EXPECT_EQ(f.context.changes.back(), true);
}

// AddAnnotation counts pages from 0, so index 1 is page 2, as the ids spell out. Page 3 has no
// annotation but lies within the cleared range.
TEST(PdfTronDocumentEditorTest, ClearingPagesAndUndoingBringsTheAnnotationsBackWithTheirIds)
{
    Fixture f;
    AddAnnotation(*f.document, 1, "on-two");
    AddAnnotation(*f.document, 3, "on-four");
    AddAnnotation(*f.document, 4, "on-five");
    // The range is given from high to low on purpose for this check: 4 to 2 must cover pages 2, 3
    // and 4, the same as 2 to 4.
    f.editor.ClearAnnotations(Kestrova::Shared::Types::Numerics::Range<std::uint32_t>(4, 2));
    EXPECT_EQ(f.context.invalidated, (QList<std::uint32_t>{2, 3, 4}));
    EXPECT_TRUE(f.document->GetPage(2)->GetAllAnnotations().empty());
    EXPECT_TRUE(f.document->GetPage(4)->GetAllAnnotations().empty());
    ASSERT_EQ(f.document->GetPage(5)->GetAllAnnotations().size(), 1u) << "outside the range";

    // Without this, the list left by the clearing would satisfy the next check even if Undo
    // reported nothing.
    f.context.invalidated.clear();
    f.editor.Undo();
    EXPECT_EQ(f.context.invalidated, (QList<std::uint32_t>{2, 3, 4}));
    const auto two = f.document->GetPage(2)->GetAllAnnotations();
    const auto four = f.document->GetPage(4)->GetAllAnnotations();
    // The sizes are asserted before front() is called, since front() on an empty container is
    // undefined.
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(four.size(), 1u);
    EXPECT_EQ(two.front()->Id(), QStringLiteral("on-two"));
    EXPECT_EQ(four.front()->Id(), QStringLiteral("on-four"));
}

TEST(PdfTronDocumentEditorTest, DeletingAndMovingAnAnnotationUndoAndRedoKeepingItsId)
{
    Fixture f;
    AddAnnotation(*f.document, 1, "kept");
    using Kestrova::Shared::Document::Elements::IDocumentElement;
    // Yields the page's annotation only if there is exactly one. Null therefore means none or
    // several, so a duplicate left behind by an undo fails as well. Looking it up afresh after
    // each step avoids relying on an object from before the deletion.
    const auto only = [&](std::uint32_t page) -> std::shared_ptr<IDocumentElement> {
        const auto all = f.document->GetPage(page)->GetAllAnnotations();
        return all.size() == 1 ? std::static_pointer_cast<IDocumentElement>(all.front()) : nullptr;
    };
    const auto original = only(2);
    ASSERT_TRUE(original);
    const auto bounds = original->Bounds();

    f.editor.DeleteElements({original});
    EXPECT_FALSE(only(2));
    f.editor.Undo();
    ASSERT_TRUE(only(2));
    EXPECT_EQ(std::dynamic_pointer_cast<Kestrova::Shared::Document::Annotations::IDocumentAnnotation>(only(2))->Id(),
              QStringLiteral("kept"));
    f.editor.Redo();
    EXPECT_FALSE(only(2));
    f.editor.Undo();
    ASSERT_TRUE(only(2));

    // The point acts as an offset, not a target position: the left edge is expected at its old
    // value plus 10, on page 4.
    f.editor.MoveElements({only(2)}, 4, Kestrova::Shared::Types::Geometry::Point2D(10, 0));
    EXPECT_FALSE(only(2));
    ASSERT_TRUE(only(4));
    EXPECT_NEAR(only(4)->Bounds().MinX(), bounds.MinX() + 10, 1e-6);
    f.editor.Undo();
    EXPECT_FALSE(only(4));
    const auto back = only(2);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::dynamic_pointer_cast<Kestrova::Shared::Document::Annotations::IDocumentAnnotation>(back)->Id(),
              QStringLiteral("kept"));
    EXPECT_NEAR(back->Bounds().MinX(), bounds.MinX(), 1e-6);
    EXPECT_EQ(f.context.failures, 0);
}

// The kit answers an edit with the previous values; undo applies them.
TEST(PdfTronDocumentEditorTest, UndoingAColourAndThicknessEditGivesTheShapeItsFormerLook)
{
    Fixture f;
    AddAnnotation(*f.document, 0, "square");
    const auto all = f.document->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 1u);
    const auto square = std::dynamic_pointer_cast<Kestrova::Shared::Document::Markup::IDocumentRectangle>(all.front());
    ASSERT_TRUE(square);
    const auto colour = square->StrokeColor();
    const double thickness = square->StrokeThickness();
    const Kestrova::Shared::Types::Color::ColorComponents red(255, 0, 0);
    // If the square were red already, the colour checks after the edit and after Undo could not
    // tell the two states apart.
    ASSERT_NE(colour, red);

    // The arguments start from the square's present values, and the test then overrides just the
    // colour and the thickness.
    auto args = Kestrova::Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*square);
    args->Color = red;
    args->Thickness = thickness + 3;
    f.editor.EditAnnots({args});
    // Fetched again from the page, so the check reads what the document now holds and not the
    // object obtained before the edit.
    const auto edited = std::dynamic_pointer_cast<Kestrova::Shared::Document::Markup::IDocumentRectangle>(
        f.document->GetPage(1)->GetAllAnnotations().front());
    EXPECT_EQ(edited->StrokeColor(), red);
    EXPECT_NEAR(edited->StrokeThickness(), thickness + 3, 1e-6);

    f.editor.Undo();
    const auto restored = std::dynamic_pointer_cast<Kestrova::Shared::Document::Markup::IDocumentRectangle>(
        f.document->GetPage(1)->GetAllAnnotations().front());
    EXPECT_EQ(restored->StrokeColor(), colour);
    EXPECT_NEAR(restored->StrokeThickness(), thickness, 1e-6);
    EXPECT_EQ(restored->Id(), QStringLiteral("square"));
    f.editor.Redo();
    EXPECT_EQ(std::dynamic_pointer_cast<Kestrova::Shared::Document::Markup::IDocumentRectangle>(
                  f.document->GetPage(1)->GetAllAnnotations().front())
                  ->StrokeColor(),
              red);
    EXPECT_EQ(f.context.failures, 0);
}

// A text field, a combo box with nothing chosen and a check box already on.
std::shared_ptr<PdfTronDocument> FormDocument()
{
    // The appearance for the checked state, a filled 20 by 20 square. The unchecked one below
    // draws nothing.
    const std::string on = kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 1 rg 0 0 20 20 re f");
    const std::string off = kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "");
    // References such as "4 0 R" rely on the order of this list, with the first entry as object 1:
    // the fields are 4 to 6, the two appearances 7 and 8, and the font 9. Inserting an entry
    // anywhere but at the end means renumbering the references. The choice field has no /V, so
    // nothing is chosen, while the check box has /V and /AS both at /Yes, so it starts on.
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R] "
        "/DR << /Font << /Helv 9 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R 6 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Tx /T (name) /Rect [50 700 250 730] /DA (/Helv 0 Tf 0 g) "
        "/V (old) >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Ch /Ff 131072 /T (choice) /Rect [50 600 250 625] "
        "/DA (/Helv 0 Tf 0 g) /Opt [(One) (Two)] >>",
        "<< /Type /Annot /Subtype /Widget /P 3 0 R /FT /Btn /T (agree) /Rect [50 500 70 520] /V /Yes /AS /Yes "
        "/AP << /N << /Yes 7 0 R /Off 8 0 R >> >> >>",
        on,
        off,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    }))));
}

// Edits three kinds of field and undoes them in reverse: check box, combo box, text box.
TEST(PdfTronDocumentEditorTest, UndoingFormFieldEditsWritesBackWhatTheFieldsHeld)
{
    const auto document = FormDocument();
    Context context(document);
    Settings settings;
    DataEditor editor(context, false, settings);
    std::shared_ptr<Kestrova::Shared::Document::Annotations::IDocumentWidgetTextBox> text;
    std::shared_ptr<Kestrova::Shared::Document::Annotations::IDocumentWidgetComboBox> combo;
    std::shared_ptr<Kestrova::Shared::Document::Annotations::IDocumentWidgetCheckbox> check;
    // The widgets are told apart by their interface and not by their order on the page.
    for (const auto& annotation : document->GetPage(1)->GetAllAnnotations()) {
        if (auto t = std::dynamic_pointer_cast<Kestrova::Shared::Document::Annotations::IDocumentWidgetTextBox>(annotation))
            text = t;
        if (auto c = std::dynamic_pointer_cast<Kestrova::Shared::Document::Annotations::IDocumentWidgetComboBox>(annotation))
            combo = c;
        if (auto b = std::dynamic_pointer_cast<Kestrova::Shared::Document::Annotations::IDocumentWidgetCheckbox>(annotation))
            check = b;
    }
    ASSERT_TRUE(text && combo && check);
    ASSERT_TRUE(check->IsChecked());
    const QStringList chosenBefore = combo->Selected();
    // Makes sure that choosing "Two" is a real change, otherwise its undo would prove nothing.
    ASSERT_FALSE(chosenBefore.contains(QStringLiteral("Two")));

    editor.UpdateTextBox(text, QStringLiteral("new"));
    editor.UpdateComboBox(combo, QStringLiteral("Two"));
    // The box is on already, so this sets the value it has. An undo that merely flipped the edit's
    // value would switch the box off; it has to restore the former state.
    editor.UpdateCheckBox(check, true);
    EXPECT_EQ(text->Text(), QStringLiteral("new"));
    EXPECT_EQ(combo->Selected(), QStringList{QStringLiteral("Two")});
    EXPECT_TRUE(check->IsChecked());

    editor.Undo();
    EXPECT_TRUE(check->IsChecked()) << "the box was on before the edit";
    editor.Undo();
    EXPECT_EQ(combo->Selected(), chosenBefore) << "nothing was chosen before the edit";
    editor.Undo();
    EXPECT_EQ(text->Text(), QStringLiteral("old"));
    EXPECT_EQ(context.failures, 0);
    EXPECT_FALSE(editor.IsModified());

    // Redo starts with the edit that was undone last, which is the text box.
    editor.Redo();
    EXPECT_EQ(text->Text(), QStringLiteral("new"));
}

} // namespace

} // namespace pdf_tron_document_editor_test
