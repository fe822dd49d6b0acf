#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include <vector>

namespace Kestrova::Sdk::Testing {
namespace pdf_doc_test {

namespace {

using PdfDocTest = BindingTest;

TEST_F(PdfDocTest, CloseEndsTheDocumentAndEverythingFromIt)
{
    PdfDoc doc = OpenSimple(2);
    auto root = doc.GetRootObject();
    auto undo = doc.CreateUndo(QStringLiteral("edit"), nullptr);
    ASSERT_TRUE(root && undo);
    EXPECT_EQ(doc.Close(), 0);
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
        EXPECT_EQ(back->_obj(), doc._obj());
        back->Dispose();
    }
    {
        auto back = root->GetDoc();
        ASSERT_TRUE(back.has_value());
    }  // scope exit: no close either
    EXPECT_EQ(doc.GetNumPages(), 2);
    EXPECT_GT(root->GetNumKeys(), 0);
}

TEST_F(PdfDocTest, ScopeExitClosesAnOwnedDocument)
{
    const QString path = WritePdf("scoped.pdf", kit_test::simple_pdf(1));
    std::optional<PdsDictionary> root;
    {
        auto doc = sdk.OpenDoc(path);
        ASSERT_TRUE(doc.has_value());
        root = doc->GetRootObject();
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
    EXPECT_EQ(doc.GetLang(), QStringLiteral(""));
    EXPECT_TRUE(doc.SetLang(QStringLiteral("de-CH")));
    EXPECT_EQ(doc.GetLang(), QStringLiteral("de-CH"));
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
    EXPECT_FALSE(doc.AcquirePage(3).has_value());
    EXPECT_EQ(LastError(), "9 Index out of bounds of array.");
    EXPECT_TRUE(doc.MovePage(0, 2));
    int asked = 0;
    EXPECT_TRUE(doc.DeletePages(1, 1, [&](const std::any&) { ++asked; return 0; }, 7));
    EXPECT_EQ(doc.GetNumPages(), 2);

    const QString target = QString::fromStdString(dir.file("saved.pdf").string());
    EXPECT_TRUE(doc.Save(target, PdfSDK::kSaveFull));
    auto reopened = sdk.OpenDoc(target);
    ASSERT_TRUE(reopened.has_value()) << LastError();
    EXPECT_EQ(reopened->GetNumPages(), 2);

    auto memory = sdk.CreateMemStream();
    ASSERT_TRUE(memory.has_value());
    EXPECT_TRUE(reopened->SaveToStream(&*memory, PdfSDK::kSaveFull));
    EXPECT_GT(memory->GetSize(), 0);
    auto fromStream = sdk.OpenDocFromStream(&*memory);
    ASSERT_TRUE(fromStream.has_value()) << LastError();
    EXPECT_EQ(fromStream->GetNumPages(), 2);
}

TEST_F(PdfDocTest, DeletePagesLeavesAPageAndNeverOneStillHeld)
{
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
        PdfDoc doc = OpenSimple(3);
        std::optional<PdfPage> held;
        if (c.holdSecond)
            held = doc.AcquirePage(1);
        PdfCancelDelegate cancel;
        if (c.cancel)
            cancel = [](const std::any&) { return 1; };
        EXPECT_EQ(doc.DeletePages(c.from, c.to, cancel), c.code == kPdfErrorNone);
        EXPECT_EQ(sdk.GetErrorType(), c.code);
        EXPECT_EQ(doc.GetNumPages(), c.pagesLeft);
    }
}

TEST_F(PdfDocTest, AMissingInfoKeyReadsEmptyAndIsRefused)
{
    PdfDoc doc = OpenSimple(1, "/Title (Hello)");
    const QString read = doc.GetInfo(QString());
    EXPECT_TRUE(read.isEmpty());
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
    auto byId = doc.GetObjectById(root->GetId());
    ASSERT_NE(byId, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PdsDictionary>(byId), nullptr);
    EXPECT_EQ(doc.GetObjectById(9999), nullptr);

    auto pages = root->GetDictionary(QStringLiteral("Pages"));
    ASSERT_TRUE(pages.has_value());
    auto kids = pages->GetArray(QStringLiteral("Kids"));
    ASSERT_TRUE(kids.has_value());
    auto second = kids->GetDictionary(1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(doc.GetPageNumFromObject(&*second), 1);

    auto stream = doc.CreateStreamObject(true, nullptr, QByteArray("abc"));
    ASSERT_TRUE(stream.has_value()) << LastError();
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
    const int before = doc.GetNumUndos();
    int marker = 0;
    auto undo = doc.CreateUndo(QStringLiteral(""), &marker);
    ASSERT_TRUE(undo.has_value()) << LastError();
    EXPECT_EQ(doc.GetNumUndos(), before + 1);
    EXPECT_EQ(undo->GetTitle(), QStringLiteral(""));
    EXPECT_EQ(undo->GetData(), &marker);
    auto last = doc.GetUndo(doc.GetNumUndos() - 1);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->_obj(), undo->_obj());

    EXPECT_TRUE(undo->BeginOperation());
    auto root = doc.GetRootObject();
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->PutNumber(QStringLiteral("Answer"), 42));
    EXPECT_TRUE(undo->EndOperation());
    EXPECT_GE(undo->GetNumEntries(), 1);
    EXPECT_FALSE(undo->EndOperation());

    EXPECT_TRUE(undo->Execute());
    EXPECT_FALSE(root->Known(QStringLiteral("Answer")));
    EXPECT_EQ(doc.GetNumRedos(), 1);
    EXPECT_TRUE(doc.ClearRedos(0));
    EXPECT_EQ(doc.GetNumRedos(), 0);
    EXPECT_FALSE(doc.GetUndo(-1).has_value());
}

TEST_F(PdfDocTest, MetadataWritesToAStream)
{
    PdfDoc doc = OpenSimple(1);
    auto first = doc.GetMetadata();
    auto second = doc.GetMetadata();
    ASSERT_TRUE(first && second);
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
    EXPECT_NE(doc.GetFlags() & PdfSDK::kDocNeedsFullSave, 0);
    EXPECT_TRUE(doc.SetSecurityHandler(nullptr)) << LastError();
}

TEST_F(PdfDocTest, CorpusFilesOpenThroughTheBinding)
{
    const auto corpus = kit_test::corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int opened = 0;
    for (const auto& row : kit_test::fact_rows(corpus)) {
        if (row.empty() || opened >= 5)
            continue;
        const auto path = corpus / row[0];
        auto doc = sdk.OpenDoc(QString::fromStdString(path.string()));
        if (!doc)
            continue;
        ++opened;
        EXPECT_GE(doc->GetNumPages(), 0) << path;
        EXPECT_TRUE(doc->GetRootObject().has_value()) << path;
    }
}

} // namespace

} // namespace pdf_doc_test
} // namespace Kestrova::Sdk::Testing
