/*
 * Checks what a page writes to the cloud when its elements are added, removed, updated, cleared or
 * given images. Each test changes the page through its public methods and then reads the fake
 * cache: Queued shows the calls with their borders, and Commands shows the same commands as one
 * flat list. As the fake publishes queued commands on the page's stream, a test can also check
 * that an edit shows on the page. Table-driven tests push fresh records and empty Queued before
 * each row, since both would otherwise carry over.
 */
#include "Model/CloudEditingFixture.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataImage.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace cloud_page_edits_test {

namespace {

using Enumerations::AnnotationCommandType;
using Enumerations::CloudAnnotationType;

class CloudPageEditsTest : public Testing::CloudEditingFixture
{
};

TEST_F(CloudPageEditsTest, NewElementsGoAboveThePagesTopmostAnnotation)
{
    struct Row
    {
        const char* name;
        QList<float> existing;
        QList<int> indexes;
        QList<float> expected;
    };
    // The index -1 asks for a place on top: 2050.7 plus 1024 is 3074.7, and without the fraction
    // 3074. An empty page counts from 0 and gives 1024. Both new elements of the first row get
    // 3074, because each is placed above the existing annotations and not above the other. An
    // element's own index of 5 is kept, even though 2050.7 lies above it.
    const QList<Row> rows = {
        {"two new above 2050.7", {2050.7f, 12.f}, {-1, -1}, {3074.f, 3074.f}},
        {"a page without annotations", {}, {-1}, {1024.f}},
        {"an element with its own index", {2050.7f}, {5}, {5.f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QList<Dto> existing;
        for (const float z : row.existing)
            existing.append(OnPage(Rectangle(Data::NewCloudId()), 1, z));
        PushAnnotations(QStringLiteral("p1"), existing);
        Cache->Queued.clear();
        QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>> elements;
        for (const int index : row.indexes)
            elements.append(NewElement(1, index));

        Wait(PageAt(0)->AddElements(elements));

        // Both elements of the first row must arrive in one call, not one call per element.
        ASSERT_EQ(Cache->Queued.size(), 1u);
        const auto commands = Commands();
        ASSERT_EQ(commands.size(), row.expected.size());
        for (qsizetype i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(commands[i]->Type, AnnotationCommandType::AddAnnot);
            EXPECT_EQ(RecordOf(commands[i])->ZOrder, row.expected[i]);
            EXPECT_EQ(RecordOf(commands[i])->UserId, QStringLiteral("user-1"));
        }
        // The record reaches the page by way of the cache's stream, so this covers the whole path
        // from AddElements back to the page.
        EXPECT_TRUE(Live(1, commands.first()->AnnotId)) << "the new annotation shows on the page at once";
    }
}

TEST_F(CloudPageEditsTest, RemovalsDeleteCloudRecordsAndHideOrUnreferencePdfAnnotations)
{
    SeedPdf(1, QStringLiteral("pdf-1"));
    // Taken from the PDF page and not from SeedPdf's result, so the removals get the element as
    // the page hands it out.
    const auto pdfAnnotation = LocalPdf->GetPage(1)->GetAllAnnotations().first();
    // This record ties the cloud id "ref-1" to the PDF's annotation "pdf-1" through ReferenceId.
    // Removing the PDF annotation at version 1 has to find it by that link.
    Dto reference = OnPage(Rectangle(QStringLiteral("ref-1")), 1);
    reference.Type = CloudAnnotationType::DocumentReference;
    reference.ReferenceId = QStringLiteral("pdf-1");

    struct Row
    {
        const char* name;
        int version;
        QList<Dto> records;
        std::function<Shared::Types::Async::SharedTask<void>()> remove;
        // Per call: the command types, in order.
        QList<QList<AnnotationCommandType>> calls;
        std::function<void(const QList<Data::AnnotationCommand>&)> check;
    };
    const auto page = PageAt(0);
    // An empty inner list in calls stands for a call that carried no commands: removing an unknown
    // id still makes one such call. At version 0 a PDF annotation is hidden by adding a
    // dereference record that names it, followed by an empty second call. At version 1 its
    // reference record is deleted instead, in a single call.
    const QList<Row> rows = {
        {"a cloud annotation of revision 3", 0, {OnPage(Rectangle(QStringLiteral("a")), 1, 0, 3)},
         [&] { return page->RemoveElements(QList<QString>{QStringLiteral("a")}); },
         {{AnnotationCommandType::DeleteAnnot}},
         [](const auto& commands) {
             EXPECT_EQ(commands[0]->AnnotId, QStringLiteral("a"));
             // The deletion carries the revision of the record it removes, here 3, and not a
             // default.
             EXPECT_EQ(commands[0]->CurrentRevision, 3);
         }},
        {"an id the cache does not hold", 0, {}, [&] { return page->RemoveElements(QList<QString>{QStringLiteral("gone")}); },
         {{}}, [](const auto&) {}},
        {"a PDF annotation at version 0", 0, {},
         [&] { return page->RemoveElements(QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>>{pdfAnnotation}); },
         {{AnnotationCommandType::AddAnnot}, {}},
         [](const auto& commands) {
             const auto record = RecordOf(commands[0]);
             ASSERT_TRUE(record);
             EXPECT_EQ(record->Type, CloudAnnotationType::DocumentDereference);
             EXPECT_EQ(record->Revision, 1);
             EXPECT_EQ(record->ReferenceId, QStringLiteral("pdf-1"));
             // The new record names the PDF annotation only by its id and keeps the default
             // matrix. Its own id is a fresh one of 32 hexadecimal digits.
             EXPECT_EQ(record->Matrix, Data::Matrix3x2Dto());
             EXPECT_TRUE(IsNewId(record->AnnotationId));
         }},
        {"a PDF annotation at version 1", 1, {reference},
         [&] { return page->RemoveElements(QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>>{pdfAnnotation}); },
         {{AnnotationCommandType::DeleteAnnot}},
         [](const auto& commands) { EXPECT_EQ(commands[0]->AnnotId, QStringLiteral("ref-1")); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The version is set before the records are pushed, so the page receives them under the
        // version of this row.
        SetVersion(row.version);
        PushAnnotations(QStringLiteral("p1"), row.records);
        Cache->Queued.clear();

        Wait(row.remove());

        // Calls are compared one by one because Commands would hide the empty ones; the version 0
        // removal of a PDF annotation needs two calls but yields one command.
        ASSERT_EQ(Cache->Queued.size(), static_cast<std::size_t>(row.calls.size()));
        for (qsizetype i = 0; i < row.calls.size(); ++i) {
            QList<AnnotationCommandType> types;
            for (const auto& envelope : Cache->Queued[static_cast<std::size_t>(i)].Commands)
                types.append(envelope.Data->Type);
            EXPECT_EQ(types, row.calls[i]) << "call " << i;
        }
        // An ASSERT that fails inside check ends only that lambda, and the loop goes on with the
        // next row.
        row.check(Commands());
    }
}

TEST_F(CloudPageEditsTest, SendUpdateQueuesUpdatesBeforeItReportsThemOnce)
{
    PushAnnotations(QStringLiteral("p1"), {OnPage(Rectangle(QStringLiteral("a")), 1), OnPage(Rectangle(QStringLiteral("b")), 1)});
    const auto page = PageAt(0);
    std::vector<std::size_t> queuedWhenReported;
    auto connection = page->AnnotationsChanged.Subscribe(
        [&](const std::shared_ptr<Shared::Document::IPage>&, const Shared::Document::Elements::ElementChangeArgs& args) {
            // Only an update that names both elements at once is noted, together with the number
            // of calls queued by then. Other reports, such as those for a single element, are left
            // out.
            if (args.Action() == Shared::Document::Enumerations::PageElementAction::Update && args.Elements().size() == 2)
                queuedWhenReported.push_back(Cache->Queued.size());
        });

    Wait(page->SendUpdate(Model::OnlinePage::OnlineAnnotationList{Live(1, QStringLiteral("a")), Live(1, QStringLiteral("b"))}));

    ASSERT_EQ(Commands().size(), 2);
    EXPECT_EQ(Commands()[0]->Type, AnnotationCommandType::UpdateAnnot);
    EXPECT_EQ(Commands()[1]->AnnotId, QStringLiteral("b"));
    // The single entry 1 proves two things. A report before queueing would have noted 0, and a
    // second report would have added another entry.
    EXPECT_EQ(queuedWhenReported, std::vector<std::size_t>{1});
}

TEST_F(CloudPageEditsTest, ClearingAnEmptyPageQueuesAnEmptyListAndReturnsNothing)
{
    // The optional tells a task that gave no result from one that returned an empty list.
    std::optional<QList<std::shared_ptr<Shared::Document::Data::DataAnnotationBase>>> copies;
    // Wait accepts only tasks without a value, so this coroutine awaits the result and stores it
    // in out. The page is a by-value parameter and is therefore kept in the coroutine's frame; out
    // refers to a local that outlives the Wait below.
    auto clearing = [](std::shared_ptr<Model::OnlinePage> page, auto& out) -> Shared::Types::Async::SharedTask<void> {
        auto task = page->ClearAnnotations();
        out = co_await task;
    };
    Wait(clearing(PageAt(1), copies));

    ASSERT_TRUE(copies);
    EXPECT_TRUE(copies->isEmpty());
    // Clearing an empty page still makes its one call to the cache, with no commands in it.
    ASSERT_EQ(Cache->Queued.size(), 1u);
    EXPECT_TRUE(Cache->Queued[0].Commands.isEmpty());
}

TEST_F(CloudPageEditsTest, ImagesAreUploadedLabelledByTheirFormatAndShowBeforeTheUpload)
{
    // Makes a small image in the asked format. The rows differ in these bytes and in the generated
    // id, and no MIME type is set on the element, so the expected label has to come from the
    // bytes.
    const auto encode = [](const char* format) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    const QList<std::pair<const char*, QString>> rows = {{"PNG", QStringLiteral("image/png")}, {"JPEG", QStringLiteral("image/jpeg")}};
    for (const auto& [format, mime] : rows) {
        SCOPED_TRACE(format);
        const auto element = NewElement(1, -1);
        auto appearance = std::make_shared<Shared::Document::Data::DataAppearance>();
        auto image = std::make_shared<Shared::Document::Data::DataImage>();
        const QString id = Data::NewCloudId();
        image->SetId(id);
        image->SetStream(encode(format));
        appearance->Images().append(image);
        element->SetAppearance(appearance);

        std::optional<QList<Data::ResourceUploadDto>> uploads;
        auto loading = [](std::shared_ptr<Model::OnlinePage> page, auto element, auto& out) -> Shared::Types::Async::SharedTask<void> {
            auto task = page->GetResource(Dto(), element);
            out = co_await task;
        };
        Wait(loading(PageAt(0), element, uploads));

        ASSERT_TRUE(uploads);
        ASSERT_EQ(uploads->size(), 1);
        EXPECT_EQ(uploads->at(0).Id, id);
        EXPECT_EQ(uploads->at(0).MimeType, mime);
        // The upload carries the stream as Base64 text. Comparing bytes and not pixels shows that
        // the image is passed on unchanged, which matters for JPEG, where encoding again could
        // alter it.
        EXPECT_EQ(QByteArray::fromBase64(uploads->at(0).Data.toLatin1()), image->Stream());
        // Nothing has been queued for upload at this point, yet the page can already supply the
        // image under its id.
        EXPECT_FALSE(PageAt(0)->GetPageImage(id).isNull());
    }
}

} // namespace

} // namespace cloud_page_edits_test
} // namespace Kestrova::Cloud
