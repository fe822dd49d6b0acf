// Output of a cloud document over a kit PDF: the merged save writes the
// cloud ink and bookmarks into the file only, copies carry none of them,
// and page look-ups answer from the record.
#include "Model/CloudDocumentFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fstream>

namespace Kestrova::Cloud {
namespace cloud_document_output_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Document::PdfTron::PdfTronDocument;

// Wraps a path without touching the disk here, so it serves for files still to be written as well.
std::shared_ptr<Shared::Services::Storage::FileWrapper> FileAt(const QString& path)
{
    return std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::LocalState);
}

// The title repeats the id, so trees can be compared by title. An empty parent puts the bookmark
// at the top level.
Data::BookmarkDto Mark(const QString& id, const QString& parent, int index, const QString& page)
{
    Data::BookmarkDto record;
    record.Id = id;
    record.Parent = parent;
    record.Index = index;
    record.Title = id;
    record.TargetPage = page;
    // A fixed time in UTC keeps the record the same on any machine and day.
    record.LastEdited = QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC);
    return record;
}

// A half-transparent ink stroke on page 1: drawn twice it would be darker.
Data::AnnotationDto InkRecord()
{
    Data::AnnotationDto ink;
    ink.AnnotationId = QStringLiteral("ink-1");
    ink.PageId = QStringLiteral("p1");
    ink.UserId = QStringLiteral("user-1");
    ink.Type = Enumerations::CloudAnnotationType::Ink;
    ink.StrokeThickness = 12;
    ink.StrokeColor = Shared::Types::Color::ColorComponents(0, 0, 255);
    ink.Opacity = 0.5;
    // One straight segment from (100, 100) to (400, 300). Ink takes its shape from InkVertices,
    // where the fixture's rectangle record uses Vertices.
    auto figure = std::make_shared<Shared::Types::Geometry::PathFigure2D>(Shared::Types::Geometry::Point2D(100, 100));
    figure->AppendLine(Shared::Types::Geometry::Point2D(400, 300));
    ink.InkVertices = std::make_shared<Shared::Types::Geometry::PathGeometry2D>(figure);
    return ink;
}

// qpdf's uncompressed form of a file; empty without qpdf.
std::string Expanded(const QString& path)
{
    // The trailing dash makes qpdf write to standard output, which is captured here. In the
    // expanded form names such as /Subtype can be found by a plain text search; in compressed
    // streams they could not.
    std::string output;
    kit_test::run_qpdf("--qdf --object-streams=disable '" + path.toStdString() + "' -", &output);
    return output;
}

// Uses a real file opened by the PDF kit in place of the memory PDF, so that saves, copies and
// rendering can be checked on actual output.
class CloudDocumentOutputTest : public Testing::CloudDocumentFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because Services and Settle depend on what it installs.
        CloudDocumentFixture::SetUp();
        ASSERT_TRUE(Folder.isValid());
        LocalPath = Folder.filePath(QStringLiteral("local.pdf"));
        const auto bytes = kit_test::simple_pdf(2);
        std::ofstream(LocalPath.toStdString(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The test keeps the same kit document that is handed to the cloud document, so it can
        // look at the local PDF directly. The base's LocalPdf stays null here, and PdfPageOf is
        // therefore not available.
        Kit = WaitFor(PdfTronDocument::Open(FileAt(LocalPath), false, true));
        ASSERT_TRUE(Kit);
        // Two record pages for the two pages of the file.
        Document = WaitFor(Model::OnlineDocument::MakeAndInitialize(Services(), Kit, Record({1, 2})));
        Settle();
    }

    // Hydrates page 1 before pushing the ink, so that the page is ready to take it. A failed
    // assertion here leaves this helper alone, not the test that called it.
    void AddCloudInk()
    {
        auto hydrating = PageAt(0)->HydrateAnnotations();
        Settle();
        ASSERT_TRUE(hydrating.IsCompleted());
        PushAnnotations(QStringLiteral("p1"), {InkRecord()});
        ASSERT_EQ(PageAt(0)->GetAnnotationCount(), 1);
    }


    // The list is mixed on purpose: a child stands before its parent, and 7 before 4. The right
    // order in the file must come from the parents and the indexes.
    void AddCloudBookmarks()
    {
        // Cloud indexes 4 and 7 under one parent are written as 0 and 1.
        Cache->Bookmarks->OnNext(std::make_shared<const QList<Data::BookmarkDto>>(QList<Data::BookmarkDto>{
            Mark(QStringLiteral("Section 7"), QStringLiteral("Chapter"), 7, QStringLiteral("p2")),
            Mark(QStringLiteral("Chapter"), {}, 0, QStringLiteral("p1")),
            Mark(QStringLiteral("Section 4"), QStringLiteral("Chapter"), 4, QStringLiteral("p2")),
            Mark(QStringLiteral("Appendix"), {}, 1024, QStringLiteral("p2"))}));
        Settle();
    }

    // Renders page 1 at scale 1 with annotations. Called with the same settings each time, it
    // gives tiles whose bytes can be compared.
    std::shared_ptr<Shared::Document::ImageContent> Tile()
    {
        const auto page = PageAt(0);
        return WaitFor(page->Rasterize(page->Bounds(), 1.0, true, false, {}));
    }

    // Separate from the base's private folder, which holds the settings.
    QTemporaryDir Folder;
    QString LocalPath;
    std::shared_ptr<PdfTronDocument> Kit;
};

// Over a memory PDF, which refuses bookmarks and can fail its saves.
class CloudDocumentOutputFailureTest : public Testing::CloudDocumentFixture
{
};

using CloudMarkupHistoryTest = CloudDocumentOutputFailureTest;

// Lists one level of the bookmark tree in document order; a null parent asks for the top level.
QStringList Titles(Shared::Document::IDocument& document, const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& parent)
{
    QStringList titles;
    for (const auto& bookmark : document.SearchBookmarks(parent))
        titles.append(bookmark->Title());
    return titles;
}

} // namespace

TEST_F(CloudDocumentOutputTest, TheMergedSaveWritesTheCloudDataIntoTheFileOnly)
{
    AddCloudInk();
    AddCloudBookmarks();
    // The reference tile, with the ink drawn from the cloud and nothing merged yet.
    const auto before = Tile();
    ASSERT_TRUE(before);

    // This thread holds the kit's write lock through the start of the save.
    // A writer may write again and read, so the merge goes on here; a write
    // of the file on another thread waits for the lock, one on this thread
    // would not.
    auto holding = Kit->GetWriteLock("test");
    auto saving = Document->Save(Shared::Document::SaveOptions::None, false, {});
    // Read on this thread, which holds the lock, at a point where the merge is done and the write
    // has not finished.
    ASSERT_EQ(Kit->GetPage(1)->GetAnnotationCount(), 1) << "the merge is in the local PDF while it is written";
    // Asked for while the ink is in the cloud and in the local PDF at once, the moment at which it
    // could be drawn twice.
    auto drawing = PageAt(0)->Rasterize(PageAt(0)->Bounds(), 1.0, true, false, {});
    EXPECT_FALSE(saving.IsCompleted()) << "the write waits for this thread's lock: it runs on another thread";
    // Must come before the waits: the write needs this lock, so waiting for the save while holding
    // it would not end.
    holding.Dispose();
    WaitFor(saving);
    const auto during = WaitFor(drawing);
    ASSERT_TRUE(during);
    EXPECT_TRUE(during->Data() == before->Data()) << "a tile asked for during the save draws the ink once";

    // Once the save has ended the merge is taken out again, so the ink and the bookmarks exist in
    // the written file but not in the open document.
    EXPECT_EQ(Kit->GetPage(1)->GetAnnotationCount(), 0) << "the local PDF keeps no trace";
    EXPECT_TRUE(Kit->SearchBookmarks(nullptr).isEmpty());
    EXPECT_TRUE(Tile()->Data() == before->Data());

    const QString artifacts = QStringLiteral(KV_TEST_ARTIFACTS);
    ASSERT_TRUE(Kestrova::Testing::KeepArtifact(LocalPath, artifacts, QStringLiteral("cloud-merged-save.pdf")));
    // The checks with the external tool are skipped where it is not installed; those made by
    // reading the file back run in any case.
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + LocalPath.toStdString() + "'", &output), 0) << output;
        EXPECT_NE(Expanded(LocalPath).find("/Subtype /Ink"), std::string::npos);
    }

    // Read back as a new document: the ink and the bookmark tree, siblings in order.
    const QString reread = Folder.filePath(QStringLiteral("reread.pdf"));
    // Works on a copy because the kit still has the saved file open.
    ASSERT_TRUE(QFile::copy(LocalPath, reread));
    const auto saved = WaitFor(PdfTronDocument::Open(FileAt(reread), true, false));
    EXPECT_EQ(saved->GetPage(1)->GetAllAnnotations().size(), 1);
    // Top-level order follows the cloud indexes 0 and 1024; the gap between them has no effect.
    EXPECT_EQ(Titles(*saved, nullptr), (QStringList{"Chapter", "Appendix"}));
    const auto top = saved->SearchBookmarks(nullptr);
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(Titles(*saved, top.first()), (QStringList{"Section 4", "Section 7"}));
    ASSERT_EQ(saved->SearchBookmarks(top.first()).size(), 2);
    // Second among its siblings is Section 7, whose cloud target p2 has become page number 2.
    EXPECT_EQ(saved->SearchBookmarks(top.first()).at(1)->TargetPage()->PageNumber(), 2u);
    saved->Dispose();

    // A copy made afterwards carries neither the ink nor the bookmarks.
    const QString copy = Folder.filePath(QStringLiteral("copy.pdf"));
    // The copy is made after the merge was removed. It has to be free of cloud data even though
    // the file saved just before contains it.
    WaitFor(Document->CopyTo(FileAt(copy)));
    ASSERT_TRUE(QFile::exists(copy));
    const auto copied = WaitFor(PdfTronDocument::Open(FileAt(copy), true, false));
    EXPECT_EQ(copied->GetPage(1)->GetAllAnnotations().size(), 0);
    EXPECT_TRUE(copied->SearchBookmarks(nullptr).isEmpty());
    copied->Dispose();
    if (kit_test::have_qpdf()) {
        const auto expanded = Expanded(copy);
        EXPECT_EQ(expanded.find("/Subtype /Ink"), std::string::npos);
        // The title would show up in the expanded text if the bookmark tree had been copied.
        EXPECT_EQ(expanded.find("Chapter"), std::string::npos);
    }
}

// Import goes through the local PDF and ends as add commands for the cloud; export merges the
// cloud annotations, writes the XFDF and removes the merge.
TEST_F(CloudDocumentOutputTest, AnXfdfImportBecomesCloudRecordsAndTheExportCarriesThemWithNoTraceLeft)
{
    AddCloudInk();

    // XFDF counts pages from zero, so page 0 is page 1 of the document and the records must name
    // p1.
    Document->ImportXfdf(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)"
                                        R"(<square page="0" name="a" rect="100,100,200,200" color="#00FF00" width="2"/>)"
                                        R"(<square page="0" name="b" rect="300,300,350,360" color="#FF0000" width="2"/>)"
                                        R"(</annots></xfdf>)"));

    EXPECT_EQ(Kit->GetPage(1)->GetAnnotationCount(), 0) << "the imported annotations leave the local PDF";
    QStringList added;
    for (const auto& command : Cache->AllCommands()) {
        EXPECT_EQ(command->Type, Enumerations::AnnotationCommandType::AddAnnot);
        // Gives null for a command that carries no annotation, which the assertion below turns
        // into a failure.
        const auto change = std::dynamic_pointer_cast<Data::AnnotationChangeCommandDto>(command);
        ASSERT_TRUE(change && change->Annotation);
        EXPECT_EQ(change->Annotation->PageId, QStringLiteral("p1"));
        added.append(change->Annotation->AnnotationId);
    }
    // Two commands for two squares. The ink is not among them, since it came in through the stream
    // and not by an edit.
    ASSERT_EQ(added.size(), 2);
    EXPECT_FALSE(added.contains(QStringLiteral("a")) || added.contains(QStringLiteral("b"))) << "each gets a cloud id";
    // One ink and two imported squares, without waiting for the service to send the new records
    // back.
    EXPECT_EQ(PageAt(0)->GetAnnotationCount(), 3) << "both show on the page at once beside the cloud ink";

    const std::string exported = Document->ExportXfdf().toStdString();
    // Counts non-overlapping and overlapping hits alike by searching on from one character after
    // the last. The space at the end of a tag keeps "<ink " from matching the inklist element
    // inside it.
    const auto count = [&](const std::string& tag) {
        int found = 0;
        for (auto at = exported.find(tag); at != std::string::npos; at = exported.find(tag, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("<square "), 2) << exported;
    EXPECT_EQ(count("<ink "), 1) << exported;
    EXPECT_EQ(Kit->GetPage(1)->GetAnnotationCount(), 0) << "the export's merge is gone again";
}

// The import passes through the local PDF, where it must take out what it brought in and leave
// alone what was there before.
TEST_F(CloudDocumentOutputTest, AnXfdfImportLeavesThePagesOwnAnnotationsInTheFile)
{
    // Page 2 of the file holds a square of its own before the import.
    const auto xfdf = [](const char* annots) {
        return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)")
               + QString::fromLatin1(annots) + QStringLiteral("</annots></xfdf>");
    };
    // Goes to the kit directly, past the cloud document, so this square belongs to the file and
    // gets no cloud record.
    Kit->ImportXfdf(xfdf(R"(<square page="1" name="own" rect="50,50,90,90" color="#0000FF" width="1"/>)"));
    // Reads the ids afresh at each call, for a comparison before and after the import.
    const auto idsOnTwo = [this] {
        QStringList ids;
        for (const auto& annotation : Kit->GetPage(2)->SearchAnnotations(Shared::Document::AnnotationQuery()))
            ids.append(annotation->Id());
        return ids;
    };
    ASSERT_EQ(idsOnTwo(), QStringList{QStringLiteral("own")});
    auto hydrating = PageAt(1)->HydrateAnnotations();
    Settle();
    ASSERT_TRUE(hydrating.IsCompleted());

    Document->ImportXfdf(xfdf(R"(<square page="1" name="a" rect="100,100,200,200" color="#00FF00" width="2"/>)"
                              R"(<circle page="1" name="b" rect="300,300,350,360" color="#FF0000" width="2"/>)"));

    EXPECT_EQ(idsOnTwo(), QStringList{QStringLiteral("own")}) << "the file's page is as it was";
    QStringList added;
    for (const auto& command : Cache->AllCommands()) {
        EXPECT_EQ(command->Type, Enumerations::AnnotationCommandType::AddAnnot);
        const auto change = std::dynamic_pointer_cast<Data::AnnotationChangeCommandDto>(command);
        ASSERT_TRUE(change && change->Annotation);
        // Page 1 in XFDF is the second page, hence p2.
        EXPECT_EQ(change->Annotation->PageId, QStringLiteral("p2"));
        added.append(change->Annotation->AnnotationId);
    }
    ASSERT_EQ(added.size(), 2);
    // A cloud id is 32 lowercase hexadecimal digits without dashes, so the names a and b from the
    // XFDF cannot pass.
    for (const auto& id : added)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(PageAt(1)->GetAnnotationCount(), 2) << "the two imported are cloud annotations";
    // The page's count covers its cloud annotations, 2, while the search also returns the file's
    // own square, which makes 3.
    EXPECT_EQ(PageAt(1)->SearchAnnotations(Shared::Document::AnnotationQuery()).size(), 3) << "shown beside the file's own";
    EXPECT_EQ(PageAt(0)->GetAnnotationCount(), 0);
}

// One call edits an annotation of the file and one of the cloud. The first has no cloud record
// yet, so the edit creates one, hides the original and returns an undo that names the new record.
TEST_F(CloudDocumentOutputTest, AnEditOfTheFilesOwnAnnotationBecomesACloudRecordThatUndoAddresses)
{
    // The PDF holds a square of its own; the cloud a rectangle beside it.
    Kit->ImportXfdf(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)"
                                   R"(<square page="0" name="pdf-sq" rect="100,100,200,200" color="#00FF00" width="2"/>)"
                                   R"(</annots></xfdf>)"));
    ASSERT_EQ(Kit->GetPage(1)->SearchAnnotations(Shared::Document::AnnotationQuery()).size(), 1);
    auto hydrating = PageAt(0)->HydrateAnnotations();
    Settle();
    ASSERT_TRUE(hydrating.IsCompleted());
    PushAnnotations(QStringLiteral("p1"), {Rectangle(QStringLiteral("a"))});
    const auto blue = Shared::Types::Color::ColorComponents(0, 0, 255);
    auto onCloud = std::make_shared<Shared::Document::EditArgs::PdfRectangleEditArgs>(1, 0, QStringLiteral("a"));
    onCloud->Color = blue;
    auto onFile = std::make_shared<Shared::Document::EditArgs::PdfRectangleEditArgs>(1, 0, QStringLiteral("pdf-sq"));
    onFile->Color = blue;
    QList<QPair<QString, QString>> announced;
    // Overwrites the list at each event, so what is checked afterwards is the latest one.
    auto listening = Document->AnnotationIdChanged.Subscribe([&](const auto& args) { announced = args.Changes(); });

    // The file's annotation is passed first on purpose: the undo list comes back with the cloud's
    // entry in front, so the result does not follow the order of the arguments.
    const auto undo = Document->EditAnnotations({onFile, onCloud});

    ASSERT_EQ(undo.size(), 2);
    EXPECT_EQ(undo[0]->Id(), QStringLiteral("a")) << "the cloud's undo comes first";
    const QString standIn = undo[1]->Id();
    EXPECT_NE(standIn, QStringLiteral("pdf-sq")) << "undoing addresses the cloud record that stands for it";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(standIn).hasMatch()) << standIn.toStdString();
    ASSERT_EQ(announced.size(), 1);
    // Anyone who still holds the old id learns the new one from this pair; undo[1] already uses
    // it.
    EXPECT_EQ(announced[0], qMakePair(QStringLiteral("pdf-sq"), standIn));

    // The kit edited the file's own square: its undo holds the colour it had.
    const auto fileUndo = std::dynamic_pointer_cast<Shared::Document::EditArgs::PdfRectangleEditArgs>(undo[1]);
    ASSERT_TRUE(fileUndo);
    // The colour #00FF00 of the XFDF is (0, 255, 0), the value from before the edit to blue.
    EXPECT_EQ(fileUndo->Color, std::optional(Shared::Types::Color::ColorComponents(0, 255, 0)));
    // The cloud got a record for it and one hiding the file's own, which leaves the local PDF.
    QStringList written;
    bool hidden = false;
    for (const auto& command : Cache->AllCommands()) {
        // Even the record written for the first time goes out as an update, not as an add.
        EXPECT_EQ(command->Type, Enumerations::AnnotationCommandType::UpdateAnnot);
        const auto change = std::dynamic_pointer_cast<Data::AnnotationChangeCommandDto>(command);
        ASSERT_TRUE(change && change->Annotation);
        written.append(change->Annotation->AnnotationId);
        if (change->Annotation->AnnotationId == standIn) {
            EXPECT_EQ(change->Annotation->StrokeColor, blue);
            EXPECT_EQ(change->Annotation->Type, Enumerations::CloudAnnotationType::Rectangle);
        }
        // The hiding record has an id of its own; the annotation it hides is found through
        // ReferenceId.
        if (change->Annotation->Type == Enumerations::CloudAnnotationType::DocumentDereference)
            hidden = change->Annotation->ReferenceId == QStringLiteral("pdf-sq");
    }
    EXPECT_EQ(written.mid(0, 2), (QStringList{QStringLiteral("a"), standIn}));
    EXPECT_EQ(written.size(), 3);
    EXPECT_TRUE(hidden) << "the file's own square is hidden behind its cloud record";
    // The square has left the local PDF, so it is not drawn beneath the cloud record that replaced
    // it.
    EXPECT_TRUE(Kit->GetPage(1)->SearchAnnotations(Shared::Document::AnnotationQuery()).isEmpty());
    ASSERT_TRUE(PageAt(0)->GetOnlineAnnotation(standIn));
    EXPECT_EQ(PageAt(0)->GetOnlineAnnotation(standIn)->Annotation().StrokeColor, blue);
    EXPECT_EQ(PageAt(0)->GetOnlineAnnotation(QStringLiteral("a"))->Annotation().StrokeColor, blue);
}

// Look-ups are answered from the pages of the record, and calls that would change the page
// structure throw.
TEST_F(CloudDocumentOutputTest, PagesAnswerFromTheRecordAndPageStructureIsRefused)
{
    EXPECT_EQ(Document->PageCount(), 2u);
    EXPECT_EQ(Document->GetPage(2u), PageAt(1));
    // The two number overloads differ above the range: the unsigned one returns null for 3 of 2
    // pages, the signed one throws for the same number. Zero throws in the unsigned one. The
    // suffixes and the cast pick the overload.
    EXPECT_EQ(Document->GetPage(3u), nullptr) << "one above the page count";
    EXPECT_THROW(Document->GetPage(0u), Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(Document->GetPage(std::int32_t(3)), Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_EQ(Document->GetPage(QStringLiteral("p2")), PageAt(1));
    // An unknown page id is answered with null, like the unsigned number just past the end.
    EXPECT_EQ(Document->GetPage(QStringLiteral("nowhere")), nullptr);

    try {
        Document->ExtractSnapshot(PageAt(0), {});
        ADD_FAILURE() << "a snapshot of a cloud page";
    } catch (const Shared::Diagnostics::NotImplementedException& error) {
        EXPECT_EQ(error.Message(), "Snapshot not supported for cloud");
    }
    EXPECT_THROW(Document->DeletePages(Shared::Document::PagesDeleteArgs({1})), Shared::Diagnostics::NotImplementedException);
    EXPECT_THROW(Document->ReorderPages(Shared::Document::PagesReorderArgs({1, 2}, {2, 1})), Shared::Diagnostics::NotImplementedException);
    EXPECT_EQ(Kit->PageCount(), 2u) << "nothing changed";

    // Setting a title does not throw, but reading it back still gives the one from the record.
    Document->SetTitle(QStringLiteral("Local title"));
    EXPECT_EQ(Document->Title(), "Plans") << "the record keeps its title";
}

// The author of a user id is looked up among the record's users; if the id is missing there, the
// owner's name is used, and if the owner is missing too, the result is empty.
TEST_F(CloudDocumentOutputTest, AuthorsComeFromTheRecordsUsersOrItsOwner)
{
    auto record = Record({1, 2});
    Data::DocumentUserDto owner;
    owner.Id = QStringLiteral("owner-1");
    owner.FirstName = QStringLiteral("Olga");
    owner.LastName = QStringLiteral("Nyberg");
    record.Users.append(owner);
    // The first user is user-1 from the fixture, which gives it no name.
    record.Users.first().FirstName = QStringLiteral("Ada");
    record.Users.first().LastName = QStringLiteral("Byron");
    Document->SynchronizeDocument(record);

    struct Case
    {
        const char* userId;
        const char* ownerId;
        QString expected;
    };
    const QList<Case> cases = {
        {"user-1", "owner-1", "Ada Byron"},
        {"gone", "owner-1", "Olga Nyberg"},
        {"gone", "gone-too", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userId);
        // The users stay as they are while the owner changes from case to case. The record has to
        // be synchronised again before the document answers from the new owner.
        record.OwnerId = QString::fromLatin1(c.ownerId);
        Document->SynchronizeDocument(record);
        EXPECT_EQ(Document->GetAuthorFromUserId(QString::fromLatin1(c.userId)), c.expected);
    }
}

// Runs save, save as and print over a merge, with failures at different points, and expects the
// same in each case: the local PDF is free of the merge afterwards and the page can still be
// rendered.
TEST_F(CloudDocumentOutputFailureTest, NothingMergedStaysWhenTheOutputEndsOrFails)
{
    enum class Output { Save, SaveAs, Print };
    struct Case
    {
        const char* name;
        Output output;
        bool withBookmark;
        bool saveFails;
        bool fails;
    };
    // The flags after the output say whether a bookmark makes the merge fail, whether the save
    // hook throws, and whether the whole call is expected to fail.
    const QList<Case> cases = {
        {"a merge that fails part way", Output::Save, true, false, true},
        {"a save that fails", Output::Save, false, true, true},
        {"a save as that fails", Output::SaveAs, false, true, true},
        {"a print whose job ends", Output::Print, false, false, false},
        {"a print whose merge fails", Output::Print, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Open replaces the pointer without disposing, so the document of the previous case is
        // ended here. In the first case there is none yet.
        if (Document)
            Document->Dispose();
        Open(Record({1, 2}));
        auto hydrating = PageAt(0)->HydrateAnnotations();
        Settle();
        PushAnnotations(QStringLiteral("p1"), {InkRecord()});
        // The memory PDF refuses bookmarks: with one the merge fails after the ink went in.
        QList<Data::BookmarkDto> bookmarks;
        if (c.withBookmark)
            bookmarks.append(Mark(QStringLiteral("Chapter"), {}, 0, QStringLiteral("p1")));
        Cache->Bookmarks->OnNext(std::make_shared<const QList<Data::BookmarkDto>>(bookmarks));
        Settle();
        // An empty function leaves the save to succeed. The hook sits on the PDF that Open has
        // just made, so no earlier case can reach into this one.
        LocalPdf->SetSaveHook(c.saveFails ? std::function<void()>([] { throw std::runtime_error("disk full"); })
                                          : std::function<void()>());
        // Looks at the local PDF, not at the cloud page, whose own ink would be counted whether
        // merged or not.
        const auto merged = [&] { return LocalPdf->GetPage(1)->GetAllAnnotations().size(); };

        // The print callback writes to this list by reference, so it is declared ahead of the task
        // and lives longer.
        QList<qsizetype> seenByCallback;
        Shared::Types::Async::SharedTask<> running;
        switch (c.output) {
        case Output::Save:
            running = Document->Save(Shared::Document::SaveOptions::None, false, {});
            break;
        case Output::SaveAs:
            running = Document->SaveAs(FileAt(QStringLiteral("/nonexistent/elsewhere.pdf")));
            break;
        case Output::Print:
            // Notes how many merged annotations are left at the moment the callback runs, which
            // tells whether it came before or after the clean-up.
            running = Document->Print([&] { seenByCallback.append(merged()); });
            break;
        }
        bool failed = false;
        // Any exception counts as the failure, since the cases fail for different reasons and with
        // different types.
        try {
            WaitFor(running);
        } catch (...) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(merged(), 0) << "the local PDF keeps nothing of the merge";
        if (c.output == Output::Print) {
            // A list holding one 0 means one call that found nothing merged. An empty list means
            // that the callback did not run, as expected when the merge fails.
            EXPECT_EQ(seenByCallback, c.fails ? QList<qsizetype>{} : QList<qsizetype>{0})
                << "the caller's completion runs once the merge is out";
        }
        const auto page = PageAt(0);
        // A rendering that still waited for the ended output would not finish here.
        EXPECT_TRUE(WaitFor(page->Rasterize(page->Bounds(), 1.0, true, false, {}))) << "renders go on afterwards";
    }
}

// A summary has one entry for each page with a matching markup: the page number, the number of
// matches and the most recent one.
TEST_F(CloudMarkupHistoryTest, PagesSummariseTheirMarkupsByTheFiltersGiven)
{
    Open(Record({1, 2, 3}));
    // Times on one fixed day in UTC, so the hours alone decide the order.
    const auto at = [](int hour, int minute = 0) { return QDateTime(QDate(2026, 6, 1), QTime(hour, minute), Qt::UTC); };
    const auto record = [](const QString& id, const QString& page, const QString& user, const QDateTime& edited) {
        auto dto = Rectangle(id, user);
        dto.PageId = page;
        dto.LastEdited = edited;
        return dto;
    };
    // The pages are hydrated before records are pushed to them, page 3 included, which stays empty
    // and so must not appear in the results.
    for (int index = 0; index < 3; ++index) {
        auto hydrating = PageAt(index)->HydrateAnnotations();
        Settle();
    }
    // The newest on page 1 is b at 12, followed by a at 10; page 2 has c at 9. Author and time
    // differ within page 1, so a filter can change both its count and its newest entry.
    PushAnnotations(QStringLiteral("p1"), {record("a", "p1", "user-1", at(10)), record("b", "p1", "user-2", at(12))});
    PushAnnotations(QStringLiteral("p2"), {record("c", "p2", "user-1", at(9))});

    struct Case
    {
        const char* name;
        Shared::Document::MarkupHistoryFilters filters;
        QStringList expected;
    };
    Shared::Document::MarkupHistoryFilters byAuthor;
    // The filter compares the user id of the record, not a display name.
    byAuthor.Author = QStringLiteral("user-1");
    Shared::Document::MarkupHistoryFilters byPage;
    byPage.Pages = {2};
    Shared::Document::MarkupHistoryFilters startOnly;
    // If this start alone took effect, just b at 12 would be left. All three are expected, because
    // the dates count when both are given.
    startOnly.StartDate = at(11);
    Shared::Document::MarkupHistoryFilters window;
    // The range from 9:30 to 10:00 leaves out c at 9 and b at 12. It keeps a, which lies exactly
    // on the end, and page 2 drops out altogether.
    window.StartDate = at(9, 30);
    window.EndDate = at(10);
    // Expected entries read page:count:id of the newest. Without a filter page 1 gives 1:2:b; by
    // author user-1 it shrinks to 1:1:a, since b belongs to someone else.
    const QList<Case> cases = {
        {"no filter, newest first", {}, {"1:2:b", "2:1:c"}},
        {"by author", byAuthor, {"1:1:a", "2:1:c"}},
        {"by page", byPage, {"2:1:c"}},
        {"a start date alone does not filter", startOnly, {"1:2:b", "2:1:c"}},
        {"a window, its end included", window, {"1:1:a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto history = WaitFor(Document->GetMarkupHistory(c.filters, {}));
        QStringList pages;
        for (const auto& page : history.Pages()) {
            // A markup that is no annotation would give an empty id in the text, and so a readable
            // mismatch instead of a crash.
            const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(page.MostRecentMarkup());
            pages.append(QStringLiteral("%1:%2:%3").arg(page.PageNumber()).arg(page.MarkupCount()).arg(annotation ? annotation->Id() : QString()));
        }
        EXPECT_EQ(pages, c.expected);
    }
}

} // namespace cloud_document_output_test
} // namespace Kestrova::Cloud
