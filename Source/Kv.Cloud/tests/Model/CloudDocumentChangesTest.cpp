/*
 * Checks which commands an edit of a cloud document queues on the cache, and which identity
 * changes it announces. The tests fill a page with cloud records or seed an annotation of the
 * underlying PDF, call one method of the document and read the queued commands back as records.
 * The service version set by a test decides whether an annotation of the PDF gets a cloud record
 * with a new id, keeps the id of a cached reference or is not sent at all. Where a test loops over
 * versions, it pushes the page's records again and clears the queue before the call, so that the
 * commands counted belong to that row.
 */
#include "Model/CloudEditingFixture.h"

#include "Kv.Cloud/Model/Annotations/OnlineCloud.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/EditArgs/PdfEllipseEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace cloud_document_changes_test {

namespace {

using Enumerations::AnnotationCommandType;
using Enumerations::CloudAnnotationType;
using IdChanges = QList<QPair<QString, QString>>;

class CloudDocumentChangesTest : public Testing::CloudEditingFixture
{
protected:
    std::vector<IdChanges> DocumentIdChanges()
    {
        return _documentChanges;
    }
    // Has to run before the edit under test, because an event raised earlier is not collected.
    // Each event adds one list: the outer size counts the events, the inner size the id pairs of
    // one event.
    void RecordIdChanges()
    {
        _connection = Document->AnnotationIdChanged.Subscribe(
            [this](const Shared::Document::Cloud::AnnotationIdChangedEventArgs& args) { _documentChanges.push_back(args.Changes()); });
    }

private:
    std::vector<IdChanges> _documentChanges;
    // Held as a member so that the connection outlives the call that subscribed.
    Shared::Types::Framework::EventConnection _connection;
};

// Both edits name the same page and the same id, so the type of the arguments alone decides the
// outcome: a cloud record takes rectangle arguments and turns ellipse arguments down.
TEST_F(CloudDocumentChangesTest, AnEditGoesToTheObjectWhoseKindTakesItsArguments)
{
    Dto cloud = OnPage(Rectangle(QStringLiteral("c")), 1);
    // The record is built as a rectangle and differs in its type alone, which is enough for the
    // page to make an OnlineCloud of it. The cast below confirms that before anything is edited.
    cloud.Type = CloudAnnotationType::Cloud;
    PushAnnotations(QStringLiteral("p1"), {cloud});
    const auto live = Live(1, QStringLiteral("c"));
    ASSERT_TRUE(std::dynamic_pointer_cast<Model::Annotations::OnlineCloud>(live));
    const auto before = live->Annotation().StrokeColor;

    auto rectangle = std::make_shared<Shared::Document::EditArgs::PdfRectangleEditArgs>(1, 0, QStringLiteral("c"));
    rectangle->Color = Shared::Types::Color::ColorComponents(0, 0, 255);
    auto ellipse = std::make_shared<Shared::Document::EditArgs::PdfEllipseEditArgs>(1, 0, QStringLiteral("c"));
    ellipse->Color = Shared::Types::Color::ColorComponents(0, 0, 255);

    // The changed values come back in Edited as a separate record, while the live object keeps its
    // old colour until the command is carried out.
    const auto edited = Document->EditAnnotation(rectangle);
    ASSERT_EQ(edited.Annotation, live);
    ASSERT_TRUE(edited.Result);
    EXPECT_EQ(edited.Result->Id(), QStringLiteral("c"));
    ASSERT_TRUE(edited.Edited);
    EXPECT_EQ(edited.Edited->StrokeColor, Shared::Types::Color::ColorComponents(0, 0, 255));
    EXPECT_EQ(live->Annotation().StrokeColor, before) << "the live object waits for the queued command";

    // A mismatch is reported by empty members of the result, not by an exception, so a caller has
    // to test them.
    const auto refused = Document->EditAnnotation(ellipse);
    EXPECT_FALSE(refused.Annotation);
    EXPECT_FALSE(refused.Result);
}

TEST_F(CloudDocumentChangesTest, SendingAMovedAnnotationKeepsItsZOrderAndStampsTheNextRevision)
{
    PushAnnotations(QStringLiteral("p1"), {OnPage(Rectangle(QStringLiteral("a")), 1, 3.f, 2)});
    // The data comes from a record with z-order 99, while the cached one has 3. A 3 in the command
    // can therefore only have been taken from the cache.
    auto data = Data::AnnotationDtoExtensions::ToData(OnPage(Rectangle(QStringLiteral("a")), 1, 99.f), PageAt(0),
                                                      QString::fromLatin1(DocumentId));
    data->Transform(Shared::Types::Geometry::Matrix2D::CreateTranslation(Shared::Types::Geometry::Point2D(10, 5)));

    Wait(Document->SendEdit(1, {data}));

    ASSERT_EQ(Commands().size(), 1);
    EXPECT_EQ(Commands()[0]->Type, AnnotationCommandType::UpdateAnnot);
    EXPECT_EQ(RecordOf(Commands()[0])->ZOrder, 3.f);
    // The cached revision is 2. The record goes out stamped with the next one, 3, while
    // CurrentRevision names the 2 that the edit was based on.
    EXPECT_EQ(RecordOf(Commands()[0])->Revision, 3);
    EXPECT_EQ(Commands()[0]->CurrentRevision, 2);
}

// At version 2 the document writes two records for the PDF annotation, one that hides the original
// and one that replaces it. At version 1 it queues nothing.
TEST_F(CloudDocumentChangesTest, SendingAPdfAnnotationTheCacheLacksDependsOnTheVersion)
{
    const auto pdf = SeedPdf(1, QStringLiteral("pdf-1"));
    RecordIdChanges();
    struct Row
    {
        int version;
        int records;
        int idChanges;
    };
    for (const auto& row : {Row{2, 2, 1}, Row{1, 0, 0}}) {
        SCOPED_TRACE(row.version);
        SetVersion(row.version);
        // An empty list takes away what the previous row left on the page, so the cache lacks the
        // annotation again in both rows.
        PushAnnotations(QStringLiteral("p1"), {});
        Cache->Queued.clear();
        const auto data = Shared::Document::Data::DataAnnotationBase::CreateFrom(pdf, true, false);
        data->SetPage(PageAt(0));

        Wait(Document->SendEdit(1, {data}));

        const auto commands = Commands();
        ASSERT_EQ(commands.size(), row.records);
        // The order matters here: first the dereference that names the original in ReferenceId,
        // then the replacement under its new id. The announced pair leads from the old id to that
        // new one.
        if (row.records == 2) {
            EXPECT_EQ(RecordOf(commands[0])->Type, CloudAnnotationType::DocumentDereference);
            EXPECT_EQ(RecordOf(commands[0])->ReferenceId, QStringLiteral("pdf-1"));
            EXPECT_TRUE(IsNewId(commands[1]->AnnotId));
            ASSERT_EQ(DocumentIdChanges().size(), 1u);
            EXPECT_EQ(DocumentIdChanges()[0], (IdChanges{{QStringLiteral("pdf-1"), commands[1]->AnnotId}}));
        }
    }
    // The events add up over both rows. The count is still one because the version 1 row announced
    // nothing.
    EXPECT_EQ(DocumentIdChanges().size(), 1u);
}

// At version 1 the page holds a reference to the PDF annotation, and the update rewrites that
// record under its own id, ref-1. At version 2 no reference is cached, so a rectangle with another
// id is written, followed by the dereference; SendEdit queues these two the other way round.
TEST_F(CloudDocumentChangesTest, UpdatingAReferenceKeepsTheCachedIdAtVersionOneAndHidesTheOriginalOtherwise)
{
    const auto pdf = SeedPdf(1, QStringLiteral("pdf-1"));
    Dto reference = OnPage(Rectangle(QStringLiteral("ref-1")), 1);
    // Turns the rectangle into a record that stands for pdf-1, which ReferenceId names. Its own id
    // stays ref-1.
    reference.Type = CloudAnnotationType::DocumentReference;
    reference.ReferenceId = QStringLiteral("pdf-1");
    RecordIdChanges();
    struct Row
    {
        int version;
        QList<CloudAnnotationType> types;
    };
    for (const auto& row : {Row{1, {CloudAnnotationType::Rectangle}},
                            Row{2, {CloudAnnotationType::Rectangle, CloudAnnotationType::DocumentDereference}}}) {
        SCOPED_TRACE(row.version);
        SetVersion(row.version);
        PushAnnotations(QStringLiteral("p1"), row.version == 1 ? QList<Dto>{reference} : QList<Dto>{});
        Cache->Queued.clear();

        Document->UpdateReferenceAnnotation(pdf);

        QList<CloudAnnotationType> types;
        for (const auto& command : Commands()) {
            EXPECT_EQ(command->Type, AnnotationCommandType::UpdateAnnot);
            types.append(RecordOf(command)->Type);
        }
        EXPECT_EQ(types, row.types);
        const auto id = Commands()[0]->AnnotId;
        // Compares two truth values: at version 1 the id must be ref-1, at version 2 it must be
        // something else.
        EXPECT_EQ(row.version == 1, id == QStringLiteral("ref-1"));
        // The last event is the one of this row, since earlier rows stay in the list. The change
        // is announced at version 1 as well, from pdf-1 to ref-1.
        EXPECT_EQ(DocumentIdChanges().back(), (IdChanges{{QStringLiteral("pdf-1"), id}}));
    }
}

TEST_F(CloudDocumentChangesTest, RegroupingPdfAnnotationsOnTwoPagesSendsEachPageOnce)
{
    const auto a = SeedPdf(1, QStringLiteral("pdf-a"));
    const auto b = SeedPdf(1, QStringLiteral("pdf-b"));
    const auto c = SeedPdf(2, QStringLiteral("pdf-c"));
    RecordIdChanges();
    std::vector<IdChanges> pageChanges;
    // Listens on page 1 alone. The document's event covers all three annotations, the page's event
    // just the two that lie on it.
    auto first = PageAt(0)->AnnotationIdChanged.Subscribe(
        [&](const Shared::Document::Cloud::AnnotationIdChangedEventArgs& args) { pageChanges.push_back(args.Changes()); });

    Document->UpdateGroupElements({a, b, c}, QStringLiteral("group-1"));

    // Three annotations on two pages make two queue entries, so the commands of a page travel
    // together.
    ASSERT_EQ(Cache->Queued.size(), 2u);
    EXPECT_EQ(Cache->Queued[0].PageId, QStringLiteral("p1"));
    EXPECT_EQ(Cache->Queued[1].PageId, QStringLiteral("p2"));
    int grouped = 0;
    // Skips the records that hide the originals; what remains are the three replacements, and
    // those carry the group.
    for (const auto& command : Commands())
        if (RecordOf(command)->Type != CloudAnnotationType::DocumentDereference) {
            EXPECT_EQ(RecordOf(command)->GroupId, QStringLiteral("group-1"));
            ++grouped;
        }
    EXPECT_EQ(grouped, 3);
    ASSERT_EQ(DocumentIdChanges().size(), 1u);
    EXPECT_EQ(DocumentIdChanges()[0].size(), 3);
    ASSERT_EQ(pageChanges.size(), 1u);
    EXPECT_EQ(pageChanges[0].size(), 2);
}

TEST_F(CloudDocumentChangesTest, ARecordOfAPageTheDocumentLacksIsRefused)
{
    // The helper puts the record on p1, so the page id has to be overwritten to make it a stray.
    // One such record makes the whole split throw, although the other record has a page.
    Dto stray = Rectangle(QStringLiteral("x"));
    stray.PageId = QStringLiteral("elsewhere");
    EXPECT_THROW(Document->SplitAnnotationsIntoPages({OnPage(Rectangle(QStringLiteral("y")), 2), stray}),
                 Shared::Diagnostics::InvalidOperationException);
    EXPECT_THROW(Document->PageOf(4), Shared::Diagnostics::ArgumentOutOfRangeException);
}

} // namespace

} // namespace cloud_document_changes_test
} // namespace Kestrova::Cloud
