// A cloud document the reference service holds with its PDF and an ink
// record, opened by a whole client over a kit copy of that PDF: edits end on
// the service as the records the page shows, and the merged save writes the
// service's ink into the file only.
#include "CloudClientStack.h"
#include "CloudDownloadFixture.h"

#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/EditArgs/PdfPathEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace cloud_seeded_document_test {

using namespace Kestrova::Cloud;
using namespace Kestrova::Cloud::Testing;
namespace Doc = Kestrova::Shared::Document;
namespace Geo = Kestrova::Shared::Types::Geometry;
using Doc::PdfTron::PdfTronDocument;

std::shared_ptr<Kestrova::Shared::Services::Storage::FileWrapper> FileAt(const QString& path)
{
    return std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
        path, Kestrova::Shared::Services::Storage::StorageType::LocalState);
}

// The service's ink stroke on page 1, at revision 3 as after two edits.
QJsonObject SeededInk()
{
    Data::AnnotationDto ink;
    ink.AnnotationId = QStringLiteral("ink-1");
    ink.PageId = QStringLiteral("p1");
    ink.Revision = 3;
    ink.Type = Enumerations::CloudAnnotationType::Ink;
    ink.StrokeThickness = 6;
    ink.StrokeColor = Kestrova::Shared::Types::Color::ColorComponents(0, 0, 255);
    ink.Opacity = 1;
    // A straight stroke 200 units long, from (100, 400) to (300, 400). The Transform case names
    // the same start point for its scaling.
    auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(100, 400));
    figure->AppendLine(Geo::Point2D(300, 400));
    ink.InkVertices = std::make_shared<Geo::PathGeometry2D>(figure);
    const auto json = Serialization::ToJson(ink, Serialization::JsonStyle::Wire);
    // The serializer's JSON is turned into text and parsed again, because the seed is built from
    // Qt's JSON types.
    auto object = QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).object();
    // The id and the revision are set by hand on top of the wire form. StoredIds and
    // StoredRevision look records up by exactly these two keys.
    object.insert(QStringLiteral("id"), ink.AnnotationId);
    object.insert(QStringLiteral("revision"), ink.Revision);
    return object;
}

// Sets up both sides of one document: the seeded copy on the service and a client with its own PDF
// file. Tests edit through Me and read the result back from the service with the Stored helpers. A
// failed assertion in SetUp keeps the test body from running, but TearDown still runs.
class CloudSeededDocumentTest : public CloudDownloadFixture
{
protected:
    void SetUp() override
    {
        CloudDownloadFixture::SetUp();
        Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        // The same bytes seed the service and fill the local file, so both sides start from one
        // two-page PDF without annotations of its own.
        const auto bytes = QByteArray::fromStdString(kit_test::simple_pdf(2));
        DocumentId = SeedDocument(
            {{QStringLiteral("pdfBase64"), QString::fromLatin1(bytes.toBase64())},
             {QStringLiteral("pages"),
              QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("p1")}, {QStringLiteral("annotations"), QJsonArray{SeededInk()}}},
                         QJsonObject{{QStringLiteral("id"), QStringLiteral("p2")}, {QStringLiteral("annotations"), QJsonArray()}}}}});
        ASSERT_FALSE(DocumentId.isEmpty());
        // Needs the base fixture's Api, and comes before the local file because that file lies in
        // the client's folder.
        Me = std::make_unique<Client>(AdaId(), TokenFor(AdaId()), Api);

        // The client's own copy of the service's PDF, opened by the kit.
        LocalPath = Me->Folder->filePath(QStringLiteral("local.pdf"));
        QFile local(LocalPath);
        // A short write fails here too, as the number of bytes written is compared with the size.
        ASSERT_TRUE(local.open(QIODevice::WriteOnly) && local.write(bytes) == bytes.size());
        // Closed before the kit opens the path, so that the buffered bytes are in the file by
        // then.
        local.close();
        Kit = Wait(PdfTronDocument::Open(FileAt(LocalPath), false, true));
        ASSERT_TRUE(Kit);
        ASSERT_TRUE(Me->Open(DocumentId, AdaId(), Kit));
        // Listened before any edit: the service's records of a move to it
        // come over the hub only once it listens.
        SecondPage = Me->Document->Pages().at(1)->StartListening();
        Wait(SecondPage);
        // The tests take the ink from the client by its id, so they may start only once it is live
        // there.
        ASSERT_TRUE(WaitUntilHolds([&] { return Me->Live(QStringLiteral("ink-1")) != nullptr; })) << "the service's ink reaches the page";
    }

    // Drops the second page's task first, then the client, and leaves the base fixture to the end,
    // since the client was built on that fixture's Api. Me may still be null when SetUp stopped
    // early; the reset then does nothing.
    void TearDown() override
    {
        SecondPage = {};
        Me.reset();
        CloudDownloadFixture::TearDown();
    }

    // The ids of the records the service holds on the page.
    QStringList StoredIds(int pageIndex) const
    {
        QStringList ids;
        const auto pages = StoredDocument(DocumentId).value(QStringLiteral("pages")).toArray();
        // A page the service does not hold reads as one without records, so a polling wait can go
        // on instead of indexing past the end.
        if (pageIndex >= pages.size())
            return ids;
        for (const auto value : pages[pageIndex].toObject().value(QStringLiteral("annotations")).toArray())
            ids.append(value.toObject().value(QStringLiteral("id")).toString());
        return ids;
    }
    // Searches the pages in order and returns the first record with the id. When there is none the
    // result is an empty object, whose fields read as 0, false or an empty string.
    QJsonObject StoredRecord(const QString& id) const
    {
        for (const auto page : StoredDocument(DocumentId).value(QStringLiteral("pages")).toArray())
            for (const auto value : page.toObject().value(QStringLiteral("annotations")).toArray())
                if (value.toObject().value(QStringLiteral("id")).toString() == id)
                    return value.toObject();
        return {};
    }
    // Gives 0 for a missing record. The case tables rely on this and write a deleted ink as
    // revision 0.
    int StoredRevision(const QString& id) const { return StoredRecord(id).value(QStringLiteral("revision")).toInt(); }
    // True when no page of the client has a queued command left. A queued entry counts whatever
    // its state, so one that was sent but not yet confirmed still makes this false. Both pages are
    // asked, because a move from one to the other concerns both.
    bool Settled() const
    {
        for (const auto& page : Me->Document->Pages())
            if (!Wait(Me->Repository->GetPendingAnnotationCommands(DocumentId, page->Id())).isEmpty())
                return false;
        return true;
    }

    std::unique_ptr<Client> Me;
    QString DocumentId;
    QString LocalPath;
    std::shared_ptr<PdfTronDocument> Kit;
    Kestrova::Shared::Types::Async::SharedTask<> SecondPage;
};

// One kind of edit through the editor, with what it needs done first and
// how many records each page then holds on the service.
struct EditorCase
{
    const char* name;
    // Runs before the baseline is taken. It appends the ids it creates, and the length of that
    // list is then the number of records expected on the first page.
    std::function<void(Client&, QStringList&)> prepare;
    // Gets the seeded ink's id first, followed by those that prepare added.
    std::function<void(Client&, const QStringList&)> edit;
    int onFirstPage;
    int onSecondPage;
    int inkRevision; // of the seeded record after the edit; 0 when it is gone
};

using Elements = QList<std::shared_ptr<Doc::Elements::IDocumentElement>>;
using Markups = QList<std::shared_ptr<Doc::Markup::IDocumentMarkup>>;

// Looks the elements up at the moment of the call, so the edit works on what the page shows after
// the preparation. An id that is not live yields a null entry.
Elements ElementsOf(Client& client, const QStringList& ids)
{
    Elements elements;
    for (const auto& id : ids)
        elements.append(client.Live(id));
    return elements;
}

Markups MarkupsOf(Client& client, const QStringList& ids)
{
    Markups markups;
    // An element that is not a markup becomes a null entry rather than being left out, so the
    // result stays as long as the list of ids.
    for (const auto& id : ids)
        markups.append(std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(client.Live(id)));
    return markups;
}

void NothingFirst(Client&, QStringList&) {}
void ASecondStroke(Client& client, QStringList& ids) { ids.append(client.Stroke(600)); }
// The stroke's add and its grouping go out merged, as one add.
void AGroupOfTwo(Client& client, QStringList& ids)
{
    // Builds on the other preparation, so the list holds the seeded ink and the new stroke when
    // the two are grouped.
    ASecondStroke(client, ids);
    client.Editor->GroupElements(MarkupsOf(client, ids), true);
}

class CloudSeededEditorTest : public CloudSeededDocumentTest, public ::testing::WithParamInterface<EditorCase>
{
protected:
    // What the service holds, page by page, without what an undo may give
    // anew (ids, revisions, times, author) or the client does not keep of an
    // ink record (opacity, blend, fill): a record put back under a new id
    // compares equal to the one it replaces.
    QStringList Content() const
    {
        QStringList pages;
        for (const auto page : StoredDocument(DocumentId).value(QStringLiteral("pages")).toArray()) {
            QStringList records;
            for (const auto value : page.toObject().value(QStringLiteral("annotations")).toArray()) {
                auto record = value.toObject();
                // The group id itself may change with an undo, so just whether there is one is
                // kept. Read before the loop below removes the key.
                const bool grouped = !record.value(QStringLiteral("groupId")).toString().isEmpty();
                for (const auto* key : {"id", "annotationId", "revision", "created", "lastEdited", "groupId", "pageId", "userId",
                                         "opacity", "blendMode", "fillColor"})
                    record.remove(QLatin1String(key));
                record.insert(QStringLiteral("grouped"), grouped);
                records.append(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
            }
            // Sorted, because a record put back by an undo may stand at another place in the
            // service's list.
            records.sort();
            pages.append(records.join(QLatin1Char('\n')));
        }
        return pages;
    }
    // The counts alone do not show that an edit arrived: a recolour leaves 1 and 0 records before
    // and after. The empty command queue is the other half of the condition.
    bool Holds(int first, int second) const { return Settled() && StoredIds(0).size() == first && StoredIds(1).size() == second; }
};

// Takes a picture of the service's content before and after the edit, then requires the undo to
// lead back to the first and the redo to the second. Each step waits for the service before the
// next begins, so commands of two steps do not mix.
TEST_P(CloudSeededEditorTest, TheEditItsUndoAndItsRedoEachReachTheService)
{
    const auto& c = GetParam();
    QStringList ids{QStringLiteral("ink-1")};
    c.prepare(*Me, ids);
    // What the preparation did must have reached the service first, otherwise the baseline would
    // miss part of it and the undo could never match it.
    ASSERT_TRUE(WaitUntilHolds([&] { return Holds(int(ids.size()), 0); }));
    const int firstBefore = int(ids.size());
    const auto before = Content();

    c.edit(*Me, ids);
    ASSERT_TRUE(WaitUntilHolds([&] { return Holds(c.onFirstPage, c.onSecondPage); }))
        << StoredIds(0).size() << " and " << StoredIds(1).size() << " records, settled " << Settled();
    const auto after = Content();
    // For edits that keep the number of records, such as the transform, this shows that something
    // was really sent.
    EXPECT_NE(after, before) << "the edit changed what the service holds";
    // The seeded ink starts at 3 and goes up by one with each applied command. Ungroup expects 5:
    // grouping in the preparation made it 4, ungrouping 5. Adding another stroke leaves it at 3.
    EXPECT_EQ(StoredRevision(QStringLiteral("ink-1")), c.inkRevision);

    Me->Editor->Undo();
    // The content is part of the waited condition, since the record counts can be right before the
    // undo's commands are applied. An undone delete may return the ink under a new id, which
    // Content leaves out.
    EXPECT_TRUE(WaitUntilHolds([&] { return Holds(firstBefore, 0) && Content() == before; }))
        << "the undo's commands bring back what the service held before\n"
        << before.join(QLatin1Char('|')).toStdString() << "\n" << Content().join(QLatin1Char('|')).toStdString();

    Me->Editor->Redo();
    EXPECT_TRUE(WaitUntilHolds([&] { return Holds(c.onFirstPage, c.onSecondPage) && Content() == after; }))
        << "the redo's commands make the edit again";

    // A command that claimed an outdated revision would be listed here, even if the content came
    // out right in the end.
    EXPECT_TRUE(StoredState().value(QStringLiteral("conflicts")).toArray().isEmpty());
    EXPECT_EQ(Me->Context.Failures, 0);
}

// The three numbers of a row are the records on the first page, those on the second, and the
// revision of the seeded ink. Clearing a page with two strokes gives 0, 0, 0. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Edits, CloudSeededEditorTest,
    ::testing::Values(
        EditorCase{"AddAStroke", NothingFirst, [](Client& client, const QStringList&) { client.Stroke(200); }, 2, 0, 3},
        EditorCase{"MoveOnItsPage", NothingFirst,
                   [](Client& client, const QStringList& ids) { client.Editor->MoveElements(ElementsOf(client, ids), 1, Geo::Point2D(40, 0)); },
                   1, 0, 4},
        EditorCase{"Transform", NothingFirst,
                   [](Client& client, const QStringList& ids) {
                       // The fixed point given is the start of the seeded stroke.
                       client.Editor->TransformElements(ElementsOf(client, ids), Geo::Matrix2D::CreateScale(2, Geo::Point2D(100, 400)));
                   },
                   1, 0, 4},
        EditorCase{"Recolour", NothingFirst,
                   [](Client& client, const QStringList& ids) {
                       // The editor counts pages from 1, while StoredIds counts from 0: page 1
                       // here is StoredIds(0) there.
                       auto args = std::make_shared<Doc::EditArgs::PdfPathEditArgs>(1, 0, ids.first());
                       args->Color = Kestrova::Shared::Types::Color::ColorComponents(255, 0, 0);
                       client.Editor->EditAnnots({args});
                   },
                   1, 0, 4},
        EditorCase{"MoveToTheOtherPage", NothingFirst,
                   [](Client& client, const QStringList& ids) {
                       // The record ends on page 2, hence 0 and 1 records. The expected revision
                       // is 0 because ink-1 is then found on neither page: the moved record has an
                       // id of its own.
                       client.Editor->MoveElements(ElementsOf(client, ids), 2, Geo::Point2D(20, 0));
                   },
                   0, 1, 0},
        EditorCase{"Group", ASecondStroke,
                   [](Client& client, const QStringList& ids) { client.Editor->GroupElements(MarkupsOf(client, ids), true); }, 2, 0, 4},
        EditorCase{"Ungroup", AGroupOfTwo,
                   [](Client& client, const QStringList& ids) { client.Editor->UngroupElements(MarkupsOf(client, ids)); }, 2, 0, 5},
        EditorCase{"Delete", NothingFirst,
                   [](Client& client, const QStringList& ids) { client.Editor->DeleteElements(ElementsOf(client, ids)); }, 0, 0, 0},
        EditorCase{"ClearThePage", ASecondStroke, [](Client& client, const QStringList&) { client.Editor->ClearAnnotations(1); }, 0, 0, 0}),
    [](const ::testing::TestParamInfo<EditorCase>& info) { return std::string(info.param.name); });

// Imports two squares and checks three places: the page as shown, the local PDF and the service.
// The first two are read without waiting, so the import must have taken effect there when the call
// returns.
TEST_F(CloudSeededDocumentTest, AnXfdfImportOfTwoAnnotationsBecomesTwoServiceRecordsAndNothingInTheLocalPdf)
{
    // XFDF counts pages from 0, so page 0 is the first page, the one the editor calls 1.
    Me->Editor->ImportXfdf(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)"
                                          R"(<square page="0" name="a" rect="100,100,200,200" color="#00FF00" width="2"/>)"
                                          R"(<square page="0" name="b" rect="300,300,350,360" color="#FF0000" width="2"/>)"
                                          R"(</annots></xfdf>)"));

    EXPECT_EQ(Me->Page()->GetAnnotationCount(), 3) << "the page shows both at once, beside the service's ink";
    EXPECT_EQ(Kit->GetPage(1)->GetAnnotationCount(), 0) << "the local PDF keeps none of them";
    // Three records are the seeded ink and the two squares. The wait also needs an empty queue, so
    // the ids read next are final.
    ASSERT_TRUE(WaitUntilHolds([&] { return Settled() && StoredIds(0).size() == 3; }));
    const auto ids = StoredIds(0);
    EXPECT_TRUE(ids.contains(QStringLiteral("ink-1")));
    EXPECT_FALSE(ids.contains(QStringLiteral("a")) || ids.contains(QStringLiteral("b"))) << "imported records get cloud ids";
    EXPECT_TRUE(StoredIds(1).isEmpty());
    EXPECT_EQ(Me->Context.Failures, 0);
}

TEST_F(CloudSeededDocumentTest, TheMergedSaveWritesTheServicesInkIntoTheFileOnly)
{
    // The kit's document starts without annotations, so an ink found in the file later must come
    // from the save.
    ASSERT_EQ(Kit->GetPage(1)->GetAnnotationCount(), 0);

    Wait(Me->Document->Save(Doc::SaveOptions::None, false, {}));

    // Read from the document still open in memory. The ink goes into the written file, while the
    // open kit document is left as it was.
    EXPECT_EQ(Kit->GetPage(1)->GetAnnotationCount(), 0) << "the local PDF keeps no trace";
    const QString artifacts = QStringLiteral(KV_TEST_ARTIFACTS);
    ASSERT_TRUE(Kestrova::Testing::KeepArtifact(LocalPath, artifacts, QStringLiteral("cloud-seeded-merged-save.pdf")));
    const QString reread = Me->Folder->filePath(QStringLiteral("reread.pdf"));
    // The kit still has the saved file open, so the check reads a copy under another name.
    ASSERT_TRUE(QFile::copy(LocalPath, reread));
    const auto saved = Wait(PdfTronDocument::Open(FileAt(reread), true, false));
    ASSERT_TRUE(saved);
    // Exactly one: the ink was written and was not added twice.
    EXPECT_EQ(saved->GetPage(1)->GetAllAnnotations().size(), 1) << "the service's ink";
    EXPECT_EQ(saved->GetPage(2)->GetAllAnnotations().size(), 0);
    saved->Dispose();
    // The checks with qpdf are an extra that runs where the tool is present. The assertions above
    // do not depend on it.
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + LocalPath.toStdString() + "'", &output), 0) << output;
        // Rewrites the file with its objects in plain, uncompressed form. Without that the subtype
        // could sit inside a compressed object stream and the text search would miss it.
        kit_test::run_qpdf("--qdf --object-streams=disable '" + LocalPath.toStdString() + "' -", &output);
        EXPECT_NE(output.find("/Subtype /Ink"), std::string::npos);
    }
    // The exact list is compared, so neither a new record nor a replaced id would pass.
    EXPECT_EQ(StoredIds(0), QStringList{QStringLiteral("ink-1")}) << "saving changes nothing on the service";
}

// An edit of the service's revision-3 record through the editor, and what
// the service then holds of it (an empty record: deleted).
struct EditCase
{
    const char* name;
    std::function<void(Client&)> edit;
    // Expected after the edit: 4 when one command was applied to revision 3, and 0 when the record
    // is gone.
    int revision;
    // Also false for a deleted record, as the missing field of an empty object reads as false.
    bool flattened;
};

class CloudSeededEditTest : public CloudSeededDocumentTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(CloudSeededEditTest, TheServiceAppliesTheEditOfTheRevisionThreeRecordWithoutAConflict)
{
    GetParam().edit(*Me);

    const auto conflicts = [] { return StoredState().value(QStringLiteral("conflicts")).toArray(); };
    // Ends when the ink has left revision 3 or when a conflict is listed. Without the second part
    // a refused command would run into the time limit instead of failing at the clear check below.
    ASSERT_TRUE(WaitUntilHolds([&] { return Settled() && (StoredRevision(QStringLiteral("ink-1")) != 3 || !conflicts().isEmpty()); }));
    EXPECT_TRUE(conflicts().isEmpty()) << "every command claimed the revision the service held";
    const auto record = StoredRecord(QStringLiteral("ink-1"));
    // Exactly one step up: an edit sent as two commands would end at 5 and fail here.
    EXPECT_EQ(record.value(QStringLiteral("revision")).toInt(), GetParam().revision);
    EXPECT_EQ(record.value(QStringLiteral("isFlattened")).toBool(), GetParam().flattened);
    EXPECT_EQ(Me->Context.Failures, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, CloudSeededEditTest,
    ::testing::Values(
        EditCase{"Flatten", [](Client& client) { client.Editor->FlattenAnnotations(1, false); }, 4, true},
        EditCase{"Recolour",
                 [](Client& client) {
                     // Names the record by its id, so the edit needs no live element from the
                     // page.
                     auto args = std::make_shared<Doc::EditArgs::PdfPathEditArgs>(1, 0, QStringLiteral("ink-1"));
                     args->Color = Kestrova::Shared::Types::Color::ColorComponents(255, 0, 0);
                     client.Editor->EditAnnots({args});
                 },
                 4, false},
        EditCase{"Clear", [](Client& client) { client.Editor->ClearAnnotations(1); }, 0, false}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

} // namespace cloud_seeded_document_test
