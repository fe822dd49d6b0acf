/*
 * Pins down how the disk PDF editor refuses bad page arguments and which editor each kind of
 * document model hands out. The first test runs a table of calls against one three-page model,
 * awaits each, and compares the argument name, the message and the page count afterwards. The
 * second binds one context document to a cloud model and then to a disk model, and checks the
 * editor and the model conversions around that binding. The fixture supplies the store, the models
 * and the contexts.
 */
#include "Concepts/FileManagement/Disk/Documents/DocumentModelsFixture.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include <gtest/gtest.h>

namespace disk_pdf_document_editor_test {

using namespace Kestrova;
using namespace Kestrova::FileManagement;
using DocumentManagement::DocumentEditorExtensions;
using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Document::PageRotation;
using Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Testing::WaitFor;
namespace Doc = Shared::Document;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class DiskPdfDocumentEditorTest : public FileManagement::Testing::DocumentModelsFixture
{
};

TEST_F(DiskPdfDocumentEditorTest, AFailedCheckNamesItsArgumentAndChangesNothing)
{
    const auto model = Model(QStringLiteral("{T}"));
    // The bounds in the table follow from this count: the highest existing page is 3, and the
    // highest page to insert before is 4, which means after the end.
    model->SetPageCount(3);
    const auto context = MakeContext(QStringLiteral("{T}"), QString(), QStringLiteral("Three"));
    auto editor = std::make_shared<DiskPdfDocumentEditor>(std::make_shared<Services::AppLaunch::NullServices::Campaign>(),
                                                          model, context);
    struct Case
    {
        const char* Name;
        // Calls the editor and hands back its task. A check may throw from the call itself or when
        // the task is awaited; both happen inside the try below.
        std::function<Shared::Types::Async::SharedTask<>(DiskPdfDocumentEditor&)> Run;
        QString Parameter;
        QString Message;
    };
    const Shared::Document::PaperSize size;
    // Rows are chosen so that one rule fails at a time. Inserting none uses page 4, a valid
    // position, so the count is what gets refused. Reordering 0, 1 or 4, 3 is an unbroken run, so
    // only the bounds are wrong; 1, 3 and 2, 2 lie within bounds but leave a gap or repeat a
    // number. Deleting 1, 3, 2 names real pages, yet would leave the document empty.
    const std::vector<Case> cases = {
        {"insert before 0", [&](auto& e) { return e.InsertPagesBefore(0, 1, size, {}, {}); }, "pageNumber", "Value too low [0]"},
        {"insert before count + 2", [&](auto& e) { return e.InsertPagesBefore(5, 1, size, {}, {}); }, "pageNumber",
         "Value too high [5]"},
        {"insert none", [&](auto& e) { return e.InsertPagesBefore(4, 0, size, {}, {}); }, "count", QString()},
        {"reorder one", [](auto& e) { return e.ReorderPages({1}); }, "desiredPageNumberOrder",
         "At least 2 pages are required"},
        {"reorder 0, 1", [](auto& e) { return e.ReorderPages({0, 1}); }, "desiredPageNumberOrder",
         "One or more page numbers are too low"},
        {"reorder 4, 3", [](auto& e) { return e.ReorderPages({4, 3}); }, "desiredPageNumberOrder",
         "One or more page numbers are too high"},
        {"reorder 1, 3 (a gap)", [](auto& e) { return e.ReorderPages({1, 3}); }, "desiredPageNumberOrder",
         "page subset must be a complete sequence"},
        {"reorder 2, 2 (a repeat)", [](auto& e) { return e.ReorderPages({2, 2}); }, "desiredPageNumberOrder",
         "page subset must be a complete sequence"},
        {"delete 0", [](auto& e) { return e.DeletePage(0); }, "pageNumber", "Invalid page number [0]"},
        {"delete count + 1", [](auto& e) { return e.DeletePage(4); }, "pageNumber", "Not that many pages [4]"},
        {"duplicate count + 1", [](auto& e) { return e.DuplicatePage(4); }, "pageNumber", "Not that many pages [4]"},
        {"rotate -1", [](auto& e) { return e.RotatePage(-1, PageRotation::Clockwise90, RotationDirection::Clockwise); },
         "pageNumber", "Invalid page number [-1]"},
        {"delete 1, 0", [](auto& e) { return e.DeletePages({1, 0}); }, "pageNumbers", "Invalid page number [1, 0]"},
        {"delete 2, 9", [](auto& e) { return e.DeletePages({2, 9}); }, "pageNumbers", "Not that many pages [2, 9]"},
        {"delete the set 1, 3, 2 (every page)", [](auto& e) { return e.DeletePageSet(Doc::PagesDeleteArgs({1, 3, 2})); },
         "pageNumbers", "A document keeps at least one page [1, 3, 2]"},
        {"delete the set 1, 4", [](auto& e) { return e.DeletePageSet(Doc::PagesDeleteArgs({1, 4})); }, "pageNumbers",
         "Not that many pages [1, 4]"},
        {"delete no set", [](auto& e) { return e.DeletePageSet(Doc::PagesDeleteArgs(QList<std::uint32_t>{})); }, "pageNumbers",
         "At least 1 page is required"},
        {"duplicate the set 1, 3 before 5", [](auto& e) { return e.DuplicatePageSet(Doc::PagesDuplicateArgs({1, 3}, 5)); },
         "insertBeforePage", "Value too high [5]"},
        {"duplicate the set 0, 2", [](auto& e) { return e.DuplicatePageSet(Doc::PagesDuplicateArgs({0, 2}, 1)); },
         "pageNumbers", "Invalid page number [0, 2]"},
        {"rotate the set 1, 4",
         [](auto& e) {
             // Page 1 exists and page 4 does not: one bad number refuses the whole set, and the
             // message lists the set in the order it was given.
             return e.RotatePageSet(Doc::PagesRotateArgs({1, 4}, PageRotation::Clockwise90, RotationDirection::Clockwise));
         },
         "pageNumbers", "Not that many pages [1, 4]"},
        {"reorder the run 2-4 as 4, 2, 3", [](auto& e) { return e.ReorderPageSet(Doc::PagesReorderArgs({2, 3, 4}, {4, 2, 3})); },
         "pagesAfter", "One or more page numbers are too high"},
        {"reorder 1, 2 as 1, 3", [](auto& e) { return e.ReorderPageSet(Doc::PagesReorderArgs({1, 2}, {1, 3})); },
         "pagesAfter", "page subset must be a complete sequence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            WaitFor(c.Run(*editor));
            // Reached when the call went through. It records the failure without leaving the loop,
            // so the remaining rows still run. An exception of another type is not caught here and
            // ends the test.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.Parameter);
            EXPECT_EQ(e.Message(), c.Message);
        }
        // The same model serves all rows, so a refused edit that still changed the count would
        // also shift the bounds for the rows after it.
        EXPECT_EQ(model->PageCount(), 3);
    }
    // A missing campaign service or context is refused on construction, before any edit can be
    // asked for.
    EXPECT_THROW(DiskPdfDocumentEditor(nullptr, model, context), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(DiskPdfDocumentEditor(std::make_shared<Services::AppLaunch::NullServices::Campaign>(), model, nullptr),
                 Shared::Diagnostics::ArgumentNullException);
}

TEST_F(DiskPdfDocumentEditorTest, EachModelOffersItsOwnEditorKind)
{
    const auto context = MakeContext(QStringLiteral("{T}"), QString(), QStringLiteral("Shared plan"));

    const auto cloud = std::make_shared<CloudPdfDocument>();
    EXPECT_EQ(cloud->DisplayName(), QStringLiteral("Cloud Document"));
    // Until a context document is bound there is no editor, and the name is a fixed one. Callers
    // have to expect null here.
    EXPECT_EQ(cloud->Editor(), nullptr);
    WaitFor(cloud->SetContextDoc(context));
    EXPECT_EQ(cloud->DisplayName(), context->Title().Value());
    EXPECT_TRUE(DocumentEditorExtensions::AsPdfEditor(cloud->Editor()));
    // The cloud editor counts as a PDF editor but not as a disk one, so the narrower conversion
    // gives null instead of throwing.
    EXPECT_EQ(DocumentEditorExtensions::AsDiskPdfEditor(cloud->Editor()), nullptr);
    EXPECT_TRUE(DocumentModelConversions::IsOnline(cloud));
    EXPECT_EQ(DocumentModelConversions::AsDiskDocument(cloud), nullptr);
    EXPECT_FALSE(DocumentModelConversions::IsDiskDocumentWithUnsavedChanges(cloud));
    try {
        cloud->ThrowWhenNotDiskPdf();
        ADD_FAILURE();
    } catch (const Shared::Diagnostics::NotSupportedException& e) {
        // The message names the model's own storage medium, which tells the reader of a log what
        // kind of document was passed.
        EXPECT_EQ(e.Message(), QStringLiteral("Storage media of KestrovaCloud is not supported"));
    }

    const auto disk = Model(QStringLiteral("{T}"));
    EXPECT_EQ(disk->Editor(), nullptr);
    WaitFor(disk->SetContextDoc(context));
    // The disk editor answers to both conversions, so code that handles any PDF editor accepts it
    // too.
    EXPECT_TRUE(DocumentEditorExtensions::AsDiskPdfEditor(disk->Editor()));
    EXPECT_TRUE(DocumentEditorExtensions::AsPdfEditor(disk->Editor()));
    EXPECT_TRUE(disk->Query());
    EXPECT_FALSE(DocumentModelConversions::IsOnline(disk));
    // The flag is set on the context document, not on the model; the conversion sees it through
    // the binding.
    context->SetHasUnsavedChanges(true);
    EXPECT_TRUE(DocumentModelConversions::IsDiskDocumentWithUnsavedChanges(disk));

    const auto renderer =
        std::make_shared<Shared::Document::PdfTron::Concepts::DocumentManagement::Disk::DiskPdfDocumentRenderer>();
    try {
        // The other arguments are valid, so the reported name can come from nothing but the
        // missing file operations.
        DiskPdfDocument(Store, nullptr, std::make_shared<Services::AppLaunch::NullServices::Campaign>(),
                        QStringLiteral("{T}"), renderer);
        ADD_FAILURE();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("applicationFileOperations"));
    }
}

} // namespace disk_pdf_document_editor_test
