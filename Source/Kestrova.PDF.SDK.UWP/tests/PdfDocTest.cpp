/*
 * Exercises a document through the binding: opening, closing, pages, saving, object creation,
 * forms, outlines, fonts, images and undo. Most tests build a small PDF in memory, call the
 * binding and then read the result back through a second route, such as reopening a saved file or
 * looking an object up again. Refusals come back as false, an empty optional or a null pointer,
 * with the code held by the shared sdk object until a later call changes it. Use of a closed
 * document, or of an object taken from one, throws instead. Several tests write raw PDF objects,
 * whose numbers must match their place in the list.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include "Kestrova.PDF.SDK.UWP/PdsContent.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdfLinkAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfMarkupAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfTextMarkupAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfWidgetAnnot.h"

#include <typeinfo>
#include <vector>

namespace Kestrova::Sdk::Testing {
namespace pdf_doc_test {

namespace {

using PdfDocTest = BindingTest;

TEST_F(PdfDocTest, CloseEndsTheDocumentAndEverythingFromIt)
{
    PdfDoc doc = OpenSimple(2);
    // Both objects are taken before the close, to show that they end with the document although
    // their own wrappers are still in scope.
    auto root = doc.GetRootObject();
    auto undo = doc.CreateUndo(QStringLiteral("edit"), nullptr);
    ASSERT_TRUE(root && undo);
    EXPECT_EQ(doc.Close(), 0);
    // Close clears the handle, so a second Close throws, while Dispose on the same wrapper is
    // harmless.
    EXPECT_EQ(doc._obj(), nullptr);
    EXPECT_THROW(doc.Close(), InvalidObjectException);
    EXPECT_THROW(doc.GetNumPages(), InvalidObjectException);
    EXPECT_THROW(root->GetNumKeys(), InvalidObjectException);
    EXPECT_THROW(undo->GetTitle(), InvalidObjectException);
    doc.Dispose();  // does nothing now
}

TEST_F(PdfDocTest, ADocumentReachedBackFromAnObjectIsBorrowed)
{
    PdfDoc doc = OpenSimple(2);
    auto root = doc.GetRootObject();
    ASSERT_TRUE(root.has_value());
    {
        auto back = root->GetDoc();
        ASSERT_TRUE(back.has_value());
        // The wrapper is a new one but refers to the same document. Only doc owns it, so neither
        // the Dispose below nor the scope exit after it may close it.
        EXPECT_EQ(back->_obj(), doc._obj());
        back->Dispose();
    }
    {
        auto back = root->GetDoc();
        ASSERT_TRUE(back.has_value());
    }  // scope exit: no close either
    // Both borrowed wrappers are gone by now; these calls would throw if either had closed the
    // document.
    EXPECT_EQ(doc.GetNumPages(), 2);
    EXPECT_GT(root->GetNumKeys(), 0);
}

TEST_F(PdfDocTest, ScopeExitClosesAnOwnedDocument)
{
    const QString path = WritePdf("scoped.pdf", kit_test::simple_pdf(1));
    // Declared outside the block so that it outlives the document and can show what the scope exit
    // did.
    std::optional<PdsDictionary> root;
    {
        auto doc = sdk.OpenDoc(path);
        ASSERT_TRUE(doc.has_value());
        root = doc->GetRootObject();
        // The move hands over ownership and leaves the source without a handle. At the end of the
        // block moved closes the document, and the emptied optional has nothing left to close.
        PdfDoc moved = std::move(*doc);
        EXPECT_EQ(doc->_obj(), nullptr);
        EXPECT_EQ(moved.GetNumPages(), 1);
    }
    ASSERT_TRUE(root.has_value());
    EXPECT_THROW(root->GetNumKeys(), InvalidObjectException);
}

TEST_F(PdfDocTest, InfoLangVersionAndFlags)
{
    PdfDoc doc = OpenSimple(1, "/Title (Hello)");
    EXPECT_EQ(doc.GetInfo(QStringLiteral("Title")), QStringLiteral("Hello"));
    // A document without a language reads as an empty string, not as a failure.
    EXPECT_EQ(doc.GetLang(), QStringLiteral(""));
    EXPECT_TRUE(doc.SetLang(QStringLiteral("de-CH")));
    EXPECT_EQ(doc.GetLang(), QStringLiteral("de-CH"));
    // Null is refused, so it cannot be used to remove the language.
    EXPECT_FALSE(doc.SetLang(QString()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    auto created = sdk.CreateDoc();
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->GetVersion(), 17);
    EXPECT_TRUE(created->SetVersion(16));
    EXPECT_EQ(created->GetVersion(), 16);
    EXPECT_TRUE(created->ClearFlags());
    EXPECT_EQ(created->GetFlags(), 0);
}

TEST_F(PdfDocTest, PagesAndSaves)
{
    PdfDoc doc = OpenSimple(3);
    EXPECT_EQ(doc.GetNumPages(), 3);
    // Page numbers start at zero: three pages are 0 to 2, so 3 is the first one outside.
    EXPECT_FALSE(doc.AcquirePage(3).has_value());
    // LastError joins the numeric code and the engine's text with a space.
    EXPECT_EQ(LastError(), "9 Index out of bounds of array.");
    EXPECT_TRUE(doc.MovePage(0, 2));
    int asked = 0;
    // The range includes both ends, so 1 to 1 deletes a single page and three become two. The
    // procedure returns 0 to let the work go on; the 7 is the data handed to it.
    EXPECT_TRUE(doc.DeletePages(1, 1, [&](const std::any&) { ++asked; return 0; }, 7));
    EXPECT_EQ(doc.GetNumPages(), 2);

    const QString target = QString::fromStdString(dir.file("saved.pdf").string());
    EXPECT_TRUE(doc.Save(target, PdfSDK::kSaveFull));
    // The count is read from a fresh open of the file, so it shows what was written and not what
    // doc holds in memory.
    auto reopened = sdk.OpenDoc(target);
    ASSERT_TRUE(reopened.has_value()) << LastError();
    EXPECT_EQ(reopened->GetNumPages(), 2);

    auto memory = sdk.CreateMemStream();
    ASSERT_TRUE(memory.has_value());
    EXPECT_TRUE(reopened->SaveToStream(&*memory, PdfSDK::kSaveFull));
    EXPECT_GT(memory->GetSize(), 0);
    // The stream is read straight after the save, with no call to move its position back. It is
    // declared before fromStream and therefore outlives the document read from it.
    auto fromStream = sdk.OpenDocFromStream(&*memory);
    ASSERT_TRUE(fromStream.has_value()) << LastError();
    EXPECT_EQ(fromStream->GetNumPages(), 2);
}

TEST_F(PdfDocTest, DeletePagesLeavesAPageAndNeverOneStillHeld)
{
    // Each row gives an inclusive page range, whether page 1 is held, whether the procedure
    // cancels, and the expected code and page count. In a document of three pages, 0 to 2 would
    // leave none and 1 to 3 passes the last index, 2. Only the last row succeeds: 3 - 2 = 1 page
    // left.
    struct Case { const char* name; int from; int to; bool holdSecond; bool cancel; int code; int pagesLeft; };
    const std::vector<Case> cases = {
        {"every page", 0, 2, false, false, kPdfErrorIndexOutOfBounds, 3},
        {"past the end", 1, 3, false, false, kPdfErrorIndexOutOfBounds, 3},
        {"a page still acquired", 1, 2, true, false, kPdfErrorObjectInUse, 3},
        {"a cancel", 1, 2, false, true, kPdfErrorCancelled, 3},
        {"all but one, with no cancel procedure", 1, 2, false, false, kPdfErrorNone, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new document, so a deletion in one cannot change the next. The
        // held page is declared after it and is released before the document closes.
        PdfDoc doc = OpenSimple(3);
        std::optional<PdfPage> held;
        if (c.holdSecond)
            held = doc.AcquirePage(1);
        // Left empty unless the case cancels, which also covers a call without a procedure.
        PdfCancelDelegate cancel;
        // Any call of this procedure answers 1, which stops the deletion. The document must then
        // keep all three pages, not lose some of them.
        if (c.cancel)
            cancel = [](const std::any&) { return 1; };
        EXPECT_EQ(doc.DeletePages(c.from, c.to, cancel), c.code == kPdfErrorNone);
        // The code is checked after success too: it must then be kPdfErrorNone and not the error
        // of an earlier case.
        EXPECT_EQ(sdk.GetErrorType(), c.code);
        EXPECT_EQ(doc.GetNumPages(), c.pagesLeft);
    }
}

TEST_F(PdfDocTest, AMissingInfoKeyReadsEmptyAndIsRefused)
{
    PdfDoc doc = OpenSimple(1, "/Title (Hello)");
    const QString read = doc.GetInfo(QString());
    EXPECT_TRUE(read.isEmpty());
    // The result is empty but not null even for a refused key, so a caller can tell the refusal
    // only by the error type.
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_FALSE(doc.SetInfo(QString(), QStringLiteral("x")));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfDocTest, ObjectLookupsFollowTheKindRule)
{
    PdfDoc doc = OpenSimple(2);
    auto root = doc.GetRootObject();
    ASSERT_TRUE(root.has_value());
    // The lookup returns a pointer to the base type. The cast shows that the object behind it has
    // the class of its kind, here a dictionary.
    auto byId = doc.GetObjectById(root->GetId());
    ASSERT_NE(byId, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PdsDictionary>(byId), nullptr);
    // An id that no object has gives a null pointer and does not throw.
    EXPECT_EQ(doc.GetObjectById(9999), nullptr);

    // Walks from the catalog to the page tree and its Kids. The second entry, index 1, must be
    // reported as page number 1, since both count from zero.
    auto pages = root->GetDictionary(QStringLiteral("Pages"));
    ASSERT_TRUE(pages.has_value());
    auto kids = pages->GetArray(QStringLiteral("Kids"));
    ASSERT_TRUE(kids.has_value());
    auto second = kids->GetDictionary(1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(doc.GetPageNumFromObject(&*second), 1);

    // The first argument asks for an indirect object. PDF streams must be indirect, so the same
    // call with false is refused further down.
    auto stream = doc.CreateStreamObject(true, nullptr, QByteArray("abc"));
    ASSERT_TRUE(stream.has_value()) << LastError();
    // Read fills a buffer that already has its size: three bytes for the three characters of the
    // content.
    QByteArray data(3, '\0');
    EXPECT_TRUE(stream->Read(0, data));
    EXPECT_EQ(data, QByteArray("abc"));
    EXPECT_FALSE(doc.CreateStreamObject(false, nullptr, QByteArray("abc")).has_value());
    EXPECT_FALSE(doc.CreateNameObject(false, QString()).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfDocTest, UndoEntries)
{
    PdfDoc doc = OpenSimple(1);
    // Counts are compared with this starting value, so the test does not depend on the undo list
    // being empty after opening.
    const int before = doc.GetNumUndos();
    int marker = 0;
    auto undo = doc.CreateUndo(QStringLiteral(""), &marker);
    ASSERT_TRUE(undo.has_value()) << LastError();
    EXPECT_EQ(doc.GetNumUndos(), before + 1);
    EXPECT_EQ(undo->GetTitle(), QStringLiteral(""));
    // The data pointer comes back unchanged. It is an address held for the caller, so marker has
    // to live as long as it is used.
    EXPECT_EQ(undo->GetData(), &marker);
    // New entries go to the end of the list, so the highest index is the newest entry.
    auto last = doc.GetUndo(doc.GetNumUndos() - 1);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->_obj(), undo->_obj());

    // Changes made between BeginOperation and EndOperation are recorded in this entry, here the
    // new key in the catalog.
    EXPECT_TRUE(undo->BeginOperation());
    auto root = doc.GetRootObject();
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->PutNumber(QStringLiteral("Answer"), 42));
    EXPECT_TRUE(undo->EndOperation());
    EXPECT_GE(undo->GetNumEntries(), 1);
    // The operation is already closed, so ending it again without a new begin is refused.
    EXPECT_FALSE(undo->EndOperation());

    // Executing takes the recorded change back: the key is gone, and the entry now counts as a
    // redo.
    EXPECT_TRUE(undo->Execute());
    EXPECT_FALSE(root->Known(QStringLiteral("Answer")));
    EXPECT_EQ(doc.GetNumRedos(), 1);
    // Clears from index 0 to the end, which empties the list.
    EXPECT_TRUE(doc.ClearRedos(0));
    EXPECT_EQ(doc.GetNumRedos(), 0);
    // A negative index gives an empty optional.
    EXPECT_FALSE(doc.GetUndo(-1).has_value());
}

TEST_F(PdfDocTest, MetadataWritesToAStream)
{
    PdfDoc doc = OpenSimple(1);
    auto first = doc.GetMetadata();
    auto second = doc.GetMetadata();
    ASSERT_TRUE(first && second);
    // Disposing one of two metadata wrappers must leave the other usable, as the save through
    // second shows.
    first->Dispose();
    auto stream = sdk.CreateMemStream();
    ASSERT_TRUE(stream.has_value());
    EXPECT_TRUE(second->SaveToStream(&*stream)) << LastError();
    EXPECT_FALSE(second->SaveToStream(nullptr));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfDocTest, FormDataFailureComesThrough)
{
    PdfDoc doc = OpenSimple(1);
    EXPECT_FALSE(doc.ExportFormData(QStringLiteral("x.pdf"), kFormDataFormatUnknown).has_value());
    // No format is refused before anything is done.
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfDocTest, SecurityHandlerSetAndRemovedOnlyExplicitly)
{
    PdfDoc doc = OpenSimple(1);
    const PdfStandardSecurityParams params(-4, 4, kStandardEncryptionMethodAESv1, 1);
    auto handler = sdk.CreateStandardSecurityHandler(QStringLiteral("u"), QStringLiteral("o"), params);
    ASSERT_TRUE(handler) << LastError();
    const bool set = doc.SetSecurityHandler(&*handler);
    EXPECT_TRUE(set) << LastError();
    // Setting a handler marks the document as needing a full save.
    EXPECT_NE(doc.GetFlags() & PdfSDK::kDocNeedsFullSave, 0);
    // Passing null is how a handler is removed.
    EXPECT_TRUE(doc.SetSecurityHandler(nullptr)) << LastError();
}

TEST_F(PdfDocTest, CorpusFilesOpenThroughTheBinding)
{
    // The corpus is optional, so a machine without one skips the test and does not fail it.
    const auto corpus = kit_test::corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int opened = 0;
    for (const auto& row : kit_test::fact_rows(corpus)) {
        // The limit counts files that opened, not rows read. Once five have opened, the remaining
        // rows are passed over.
        if (row.empty() || opened >= 5)
            continue;
        const auto path = corpus / row[0];
        auto doc = sdk.OpenDoc(QString::fromStdString(path.string()));
        // A file that does not open is skipped without failing; the test only checks the ones that
        // do.
        if (!doc)
            continue;
        ++opened;
        EXPECT_GE(doc->GetNumPages(), 0) << path;
        EXPECT_TRUE(doc->GetRootObject().has_value()) << path;
    }
}

TEST_F(PdfDocTest, AFileAndADocumentMadeInMemoryReportTheirState)
{
    PdfDoc file = OpenSimple(1);
    // False alone is ambiguous. With no error set it means that the document is not secured; the
    // document made in memory below also answers false, but with kPdfErrorInvalidDocument.
    EXPECT_FALSE(file.IsSecured());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNone);
    EXPECT_EQ(file.GetUserPermissions(), PdfSDK::kUserPermissionAll);
    auto trailer = file.GetTrailerObject();
    ASSERT_TRUE(trailer.has_value()) << LastError();
    EXPECT_TRUE(trailer->Known(QStringLiteral("Root")));
    EXPECT_TRUE(file.SetPdfStandard(PdfSDK::kPdfStandardPDFUA));

    auto created = sdk.CreateDoc();
    ASSERT_TRUE(created.has_value());
    EXPECT_FALSE(created->IsSecured());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorInvalidDocument);
    // A document made in memory reports no permissions at all and has no trailer, unlike the
    // opened file above.
    EXPECT_EQ(created->GetUserPermissions(), PdfSDK::kUserPermissionNone);
    EXPECT_FALSE(created->GetTrailerObject().has_value());
}

TEST_F(PdfDocTest, FieldsCalculationOrderAndScriptsAreReadFromTheCatalog)
{
    // The page is object 3 and the listed objects follow from 4: the form is 4, the widget 5, the
    // name dictionary 6, the script tree 7 and the script action 8. Adding or moving an entry
    // shifts these numbers, and the references have to change with them. The last argument goes
    // into the catalog.
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 200] /Annots [5 0 R]"},
                           {"<< /Fields [5 0 R] /CO [5 0 R] >>",
                            "<< /Type /Annot /Subtype /Widget /FT /Tx /T (total) /V (3) /Rect [10 10 90 30] /P 3 0 R >>",
                            "<< /JavaScript 7 0 R >>", "<< /Names [(init) 8 0 R] >>",
                            "<< /S /JavaScript /JS (app.alert\\(1\\)) >>"},
                           "/AcroForm 4 0 R /Names 6 0 R");
    ASSERT_EQ(doc.GetNumFormFields(), 1) << LastError();
    auto field = doc.GetFormField(0);
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(field->GetFullName(), QStringLiteral("total"));
    EXPECT_FALSE(doc.GetFormField(1).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    // The same widget is listed under /CO, so it is found in the calculation order as well as
    // among the fields.
    ASSERT_EQ(doc.GetNumCalculatedFormFields(), 1);
    auto calculated = doc.GetCalculatedFormField(0);
    ASSERT_TRUE(calculated.has_value());
    EXPECT_EQ(calculated->GetFullName(), QStringLiteral("total"));
    EXPECT_FALSE(doc.GetCalculatedFormField(1).has_value());

    ASSERT_EQ(doc.GetNumDocumentJavaScripts(), 1);
    EXPECT_EQ(doc.GetDocumentJavaScriptName(0), QStringLiteral("init"));
    // The backslashes before the parentheses belong to the PDF string syntax and are not part of
    // the script that is read back.
    EXPECT_EQ(doc.GetDocumentJavaScript(0), QStringLiteral("app.alert(1)"));
    const QString missing = doc.GetDocumentJavaScript(1);
    EXPECT_TRUE(missing.isEmpty());
    // As with a missing info key, an index past the end reads as empty but not null.
    EXPECT_FALSE(missing.isNull());

    // The engine removes no name tree: the refusal and its code come through.
    EXPECT_FALSE(doc.RemoveNameTree(QString()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_FALSE(doc.RemoveNameTree(QStringLiteral("JavaScript")));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNotImplemented);
    // The script is still there, so the refused removal changed nothing.
    EXPECT_EQ(doc.GetNumDocumentJavaScripts(), 1);
}

TEST_F(PdfDocTest, NewObjectsKeepTheirValuesAndAnAnnotationIsFoundByItsDictionary)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 200] /Annots [4 0 R]"},
                           {"<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] >>"});
    // The text holds an accented letter and a character outside the 16-bit range, which takes two
    // UTF-16 units. Both must survive the way into the document and back.
    auto text = doc.CreateStringObject(false, QStringLiteral("h\u00e9llo \U0001F600"), true);
    ASSERT_TRUE(text.has_value()) << LastError();
    EXPECT_EQ(text->GetText(), QStringLiteral("h\u00e9llo \U0001F600"));
    EXPECT_FALSE(doc.CreateStringObject(false, QString(), false).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    auto number = doc.CreateNumberObject(true, 2.5f);
    ASSERT_TRUE(number.has_value());
    EXPECT_FLOAT_EQ(number->GetValue(), 2.5f);
    // An object made as indirect gets an id above zero, by which it can be looked up.
    EXPECT_GT(number->GetId(), 0);

    auto action = doc.CreateAction(kActionURI);
    ASSERT_TRUE(action.has_value()) << LastError();
    EXPECT_EQ(action->GetSubtype(), kActionURI);

    // The rectangle belongs to this kind of destination, which fits a given area into the view.
    // The document has one page, so page 0 is valid and page 1 below is refused.
    auto dest = doc.CreateViewDestination(0, kDestFitR, PdfRect(10, 20, 110, 120), 0);
    ASSERT_TRUE(dest.has_value()) << LastError();
    EXPECT_EQ(dest->GetPageNum(doc), 0);
    EXPECT_EQ(dest->GetFitType(), kDestFitR);
    EXPECT_FALSE(doc.CreateViewDestination(1, kDestFit, PdfRect(), 0).has_value());
    // A bad page number is reported here as malformed input, not as an index out of bounds.
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    auto content = doc.CreateContent();
    ASSERT_TRUE(content.has_value()) << LastError();
    EXPECT_EQ(content->GetNumObjects(), 0);

    // Object 4 is the first listed object, the square annotation that the page refers to.
    auto square = doc.GetObjectById(4);
    ASSERT_NE(square, nullptr);
    auto annot = doc.GetAnnotFromObject(square.get());
    ASSERT_NE(annot, nullptr) << LastError();
    EXPECT_EQ(annot->GetSubtype(), kAnnotSquare);
    // A number is a valid object but no annotation, which gives a different code from passing
    // null.
    EXPECT_EQ(doc.GetAnnotFromObject(&*number), nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorInvalidObject);
    EXPECT_EQ(doc.GetAnnotFromObject(nullptr), nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfDocTest, OutlineAndStructureTreeAreRemovedAndMadeAgain)
{
    // Object 4 is the outline and 5 its only entry, which points to the page, object 3.
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 200]"},
                           {"<< /Type /Outlines /First 5 0 R /Last 5 0 R /Count 1 >>",
                            "<< /Title (One) /Parent 4 0 R /Dest [3 0 R /Fit] >>"},
                           "/Outlines 4 0 R");
    auto outline = doc.GetBookmarkRoot();
    ASSERT_TRUE(outline.has_value()) << LastError();
    EXPECT_EQ(outline->GetNumChildren(), 1);
    EXPECT_TRUE(doc.RemoveBookmarks());
    EXPECT_FALSE(doc.GetBookmarkRoot().has_value());
    // Having no outline is not an error: the optional is empty while the code stays at
    // kPdfErrorNone. For the same reason a second removal succeeds.
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNone);
    EXPECT_TRUE(doc.RemoveBookmarks());

    // The outline is built from the structure tree, which must be there.
    EXPECT_FALSE(doc.CreateBookmarks());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorInvalidStructTree);
    ASSERT_TRUE(doc.CreateStructTree().has_value());
    int asked = 0;
    // The procedure would cancel if asked, since the comma expression counts the call and then
    // returns 1. The new structure tree is empty, so it is never asked and the call succeeds.
    EXPECT_TRUE(doc.CreateBookmarks([&](const std::any&) { return ++asked, 1; })) << LastError();
    EXPECT_EQ(asked, 0);
    auto made = doc.GetBookmarkRoot();
    ASSERT_TRUE(made.has_value());
    // An empty structure tree still yields an outline root, only without entries.
    EXPECT_EQ(made->GetNumChildren(), 0);

    EXPECT_TRUE(doc.GetStructTree().has_value());
    EXPECT_TRUE(doc.RemoveStructTree());
    EXPECT_FALSE(doc.GetStructTree().has_value());
}

TEST_F(PdfDocTest, UndoAndRedoListsAreClearedFromTheirEnd)
{
    PdfDoc doc = OpenSimple(1);
    ASSERT_EQ(doc.GetNumUndos(), 0);
    for (const char* title : {"one", "two", "three"})
        ASSERT_TRUE(doc.CreateUndo(QString::fromLatin1(title), nullptr).has_value());
    // An index past the end or below zero succeeds and clears nothing, so all three entries
    // remain.
    EXPECT_TRUE(doc.ClearUndos(5));
    EXPECT_TRUE(doc.ClearUndos(-1));
    EXPECT_EQ(doc.GetNumUndos(), 3);
    // Clears from the given index to the end: entries 1 and 2 go, and "one" at index 0 stays.
    EXPECT_TRUE(doc.ClearUndos(1));
    ASSERT_EQ(doc.GetNumUndos(), 1);
    EXPECT_EQ(doc.GetUndo(0)->GetTitle(), QStringLiteral("one"));

    auto undo = doc.GetUndo(0);
    auto root = doc.GetRootObject();
    ASSERT_TRUE(undo && root);
    // The entry was created empty and is filled only now, through a wrapper fetched from the list.
    ASSERT_TRUE(undo->BeginOperation());
    ASSERT_TRUE(root->PutNumber(QStringLiteral("Answer"), 42));
    ASSERT_TRUE(undo->EndOperation());
    ASSERT_TRUE(undo->Execute());
    ASSERT_EQ(doc.GetNumRedos(), 1);
    auto redo = doc.GetRedo(0);
    ASSERT_TRUE(redo.has_value()) << LastError();
    // The entry keeps its title when it moves from the undo list to the redo list.
    EXPECT_EQ(redo->GetTitle(), QStringLiteral("one"));
    EXPECT_FALSE(doc.GetRedo(1).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfDocTest, PagesOfAnotherDocumentAreInsertedUnlessCancelled)
{
    auto target = sdk.OpenDoc(WritePdf("target.pdf", kit_test::simple_pdf(1)));
    auto source = sdk.OpenDoc(WritePdf("source.pdf", kit_test::simple_pdf(3)));
    ASSERT_TRUE(target && source) << LastError();
    int asked = 0;
    // The procedure returns the data it is given, so the final 1 both cancels and shows that the
    // data arrives. The cast throws if the data is not exactly an int.
    EXPECT_FALSE(target->InsertPages(0, &*source, 0, 1, PdfSDK::kPageInsertAll,
                                     [&](const std::any& data) { return ++asked, std::any_cast<int>(data); }, 1));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorCancelled);
    // The first answer already stops the work, and the target keeps its single page.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(target->GetNumPages(), 1);
    // The index is the page after which the copies go.
    EXPECT_TRUE(target->InsertPages(0, &*source, 1, 2, PdfSDK::kPageInsertNone)) << LastError();
    // Source pages 1 to 2 are two copies, so the target has 1 + 2 = 3 pages.
    EXPECT_EQ(target->GetNumPages(), 3);
    EXPECT_FALSE(target->InsertPages(5, &*source, 0, 0, PdfSDK::kPageInsertNone));
    EXPECT_EQ(target->GetNumPages(), 3);
    // Pages are copied, not moved, so the source still has all of its own.
    EXPECT_EQ(source->GetNumPages(), 3);
}

TEST_F(PdfDocTest, FormDataExportedAsFdfIsImportedIntoAnotherDocument)
{
    // Used as object 5 in both form documents, where /Annots and /Fields refer to it by that
    // number.
    const std::string field = "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Ada) /Rect [10 10 90 30] /P 3 0 R >>";
    PdfDoc filled = OpenPages({"/MediaBox [0 0 200 200] /Annots [5 0 R]"}, {"<< /Fields [5 0 R] >>", field},
                              "/AcroForm 4 0 R");
    auto data = filled.ExportFormData(QStringLiteral("filled.pdf"), kFormDataFormatFDF);
    ASSERT_TRUE(data.has_value()) << LastError();
    auto stream = sdk.CreateMemStream();
    ASSERT_TRUE(stream.has_value());
    ASSERT_TRUE(data->SaveToStream(&*stream)) << LastError();

    // Loads from the stream just written, again without moving its position back first.
    auto loaded = sdk.LoadFormDataFromStream(&*stream, kFormDataFormatFDF);
    ASSERT_TRUE(loaded.has_value()) << LastError();
    EXPECT_EQ(loaded->GetFormat(), kFormDataFormatFDF);
    EXPECT_FALSE(sdk.LoadFormDataFromStream(nullptr, kFormDataFormatFDF).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    // Only fields the document has take a value.
    std::string empty = field;
    // Replaces the five characters "(Ada)" by an empty string. The field keeps its name but has no
    // value, so a later "Ada" can only come from the import.
    empty.replace(empty.find("(Ada)"), 5, "()");
    auto other = sdk.OpenDoc(WritePdf("other.pdf", kit_test::simple_pdf(1)));
    ASSERT_TRUE(other.has_value());
    // Importing into a document without fields succeeds and creates none.
    EXPECT_TRUE(other->ImportFormData(&*loaded)) << LastError();
    EXPECT_EQ(other->GetNumFormFields(), 0);
    PdfDoc blank = OpenPages({"/MediaBox [0 0 200 200] /Annots [5 0 R]"}, {"<< /Fields [5 0 R] >>", empty},
                             "/AcroForm 4 0 R");
    EXPECT_TRUE(blank.ImportFormData(&*loaded)) << LastError();
    auto imported = blank.GetFormFieldByName(QStringLiteral("name"));
    ASSERT_TRUE(imported.has_value()) << LastError();
    EXPECT_EQ(imported->GetValue(), QStringLiteral("Ada"));
}

TEST_F(PdfDocTest, FontsAreEmbeddedUnlessCancelled)
{
    auto created = sdk.CreateDoc();
    ASSERT_TRUE(created.has_value());
    auto sys = sdk.FindSysFont(QStringLiteral("DejaVu Sans"), 0, kFontDefANSICodepage);
    if (!sys)
        GTEST_SKIP() << "no system font";
    // Embedding while the font is created is not implemented. The font is therefore created
    // without it and embedded by a separate call.
    EXPECT_FALSE(created->CreateFont(&*sys, kFontAnsiCharset, PdfSDK::kFontCreateEmbedded).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNotImplemented);
    auto font = created->CreateFont(&*sys, kFontAnsiCharset, 0);
    ASSERT_TRUE(font.has_value()) << LastError();
    // A cancelled embedding fails but leaves the font usable, as the next call embeds the same
    // one.
    EXPECT_FALSE(created->EmbedFont(&*font, true, [](const std::any&) { return 1; }));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorCancelled);
    EXPECT_TRUE(created->EmbedFont(&*font, false)) << LastError();
    EXPECT_TRUE(created->EmbedFonts(true)) << LastError();
}

TEST_F(PdfDocTest, ExecutingAnOlderEntryUndoesTheNewerOnesAndARedoGoesBack)
{
    PdfDoc doc = OpenSimple(1);
    auto root = doc.GetRootObject();
    ASSERT_TRUE(root.has_value());
    // Copies of the wrappers are kept so that the oldest entry can be executed after newer ones
    // exist.
    std::vector<PdfDocUndo> entries;
    for (int i = 0; i < 3; ++i) {
        auto undo = doc.CreateUndo(QStringLiteral("edit %1").arg(i), nullptr);
        ASSERT_TRUE(undo.has_value());
        ASSERT_TRUE(undo->BeginOperation());
        // Each entry records its own key, Step0 to Step2, so the catalog shows which edits are in
        // force.
        ASSERT_TRUE(root->PutNumber(QStringLiteral("Step%1").arg(i), static_cast<float>(i)));
        ASSERT_TRUE(undo->EndOperation());
        entries.push_back(*undo);
    }
    ASSERT_EQ(doc.GetNumUndos(), 3);
    // Executing entry 0 takes back entries 1 and 2 as well, since they were made on top of it. All
    // three move to the redo list.
    ASSERT_TRUE(entries[0].Execute()) << LastError();
    EXPECT_EQ(doc.GetNumUndos(), 0);
    EXPECT_EQ(doc.GetNumRedos(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(root->Known(QStringLiteral("Step%1").arg(i))) << i;

    // The newest redo entry is the oldest edit: doing it again brings it back.
    auto redo = doc.GetRedo(doc.GetNumRedos() - 1);
    ASSERT_TRUE(redo.has_value());
    EXPECT_EQ(redo->GetTitle(), QStringLiteral("edit 0"));
    // Moves one entry back: redo goes from 3 to 2 and undo from 0 to 1. Only Step0 returns,
    // because the two later edits were not done again.
    ASSERT_TRUE(redo->Execute()) << LastError();
    EXPECT_EQ(doc.GetNumUndos(), 1);
    EXPECT_EQ(doc.GetNumRedos(), 2);
    EXPECT_TRUE(root->Known(QStringLiteral("Step0")));
    EXPECT_FALSE(root->Known(QStringLiteral("Step1")));

    EXPECT_TRUE(doc.ClearUndos(0));
    EXPECT_EQ(doc.GetNumUndos(), 0);
}

TEST_F(PdfDocTest, AnAnnotationLookedUpByItsDictionaryTakesTheClassOfItsKind)
{
    // Holds the address of a type description, since std::type_info cannot be copied. typeid
    // results live until the program ends.
    struct Case { const char* subtype; const std::type_info* wrapper; };
    const std::vector<Case> cases = {
        {"FreeText", &typeid(PdfAnnot)},         {"Square", &typeid(PdfAnnot)},
        {"Ink", &typeid(PdfAnnot)},              {"Stamp", &typeid(PdfAnnot)},
        {"Squiggly", &typeid(PdfTextMarkupAnnot)}, {"Widget", &typeid(PdfWidgetAnnot)},
        {"Link", &typeid(PdfLinkAnnot)},         {"Text", &typeid(PdfTextAnnot)},
    };
    std::string annots;
    std::vector<std::string> objects;
    // The page is object 3, so case i becomes object i + 4: Squiggly, at index 4, is object 8. The
    // lookup below uses the same sum.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        annots += std::to_string(i + 4) + " 0 R ";
        objects.push_back(std::string("<< /Type /Annot /Subtype /") + cases[i].subtype + " /Rect [0 0 10 10] >>");
    }
    PdfDoc doc = OpenPages({"/MediaBox [0 0 100 100] /Annots [" + annots + "]"}, objects);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].subtype);
        auto dict = doc.GetObjectById(static_cast<int32_t>(i + 4));
        ASSERT_NE(dict, nullptr);
        auto annot = doc.GetAnnotFromObject(dict.get());
        ASSERT_NE(annot, nullptr) << LastError();
        // typeid compares the exact class behind the pointer. A cast would also accept a derived
        // class where a plain PdfAnnot is expected.
        EXPECT_EQ(typeid(*annot), *cases[i].wrapper);
    }
}

TEST_F(PdfDocTest, AnImageReadFromAStreamBecomesAnImageObjectOfTheDocument)
{
    PdfDoc doc = OpenSimple(1);
    auto image = sdk.CreateImage(6, 4, kImageDIBFormatRgb32);
    auto png = sdk.CreateMemStream();
    ASSERT_TRUE(image && png);
    // With default parameters the image is written in a form that the next call reads as PNG, so
    // the test needs no image file.
    ASSERT_TRUE(image->SaveToStream(&*png, PdfImageParams())) << LastError();
    auto xobject = doc.CreateXObjectFromImage(&*png, kImageFormatPng, 0);
    ASSERT_TRUE(xobject.has_value()) << LastError();
    EXPECT_GT(xobject->GetId(), 0);
    auto dict = xobject->GetStreamDict();
    ASSERT_TRUE(dict.has_value());
    // The size in the stream dictionary must be that of the image created above, 6 by 4.
    EXPECT_EQ(dict->GetInteger(QStringLiteral("Width"), 0), 6);
    EXPECT_EQ(dict->GetInteger(QStringLiteral("Height"), 0), 4);
    EXPECT_FALSE(doc.CreateXObjectFromImage(nullptr, kImageFormatPng, 0).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    // An image fills the unit square, which this matrix scales to 60 by 40 and shifts by 10 each
    // way. Its right edge is therefore at 60 + 10 = 70.
    auto placed = page->GetContent()->AddNewImage(-1, &*xobject, PdfMatrix(60, 0, 0, 40, 10, 10));
    ASSERT_TRUE(placed) << LastError();
    EXPECT_NEAR(placed->GetBBox().right, 70, 0.01);
}

} // namespace

} // namespace pdf_doc_test
} // namespace Kestrova::Sdk::Testing
