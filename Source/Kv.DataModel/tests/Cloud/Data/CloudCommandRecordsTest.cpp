/*
 * Checks the records exchanged with the cloud service: how commands get their ids and revisions,
 * how they are written and read back, when two upload markers count as equal, and what happens to
 * messages that cannot be read. Writing has two styles, one for the wire and one for the local
 * cache. They differ in whether a queued change command names its class. Reading starts from
 * literal JSON in most of the later tests, so those fix the exact names the other side uses.
 */
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Data/SocketRecords.h"
#include "Kv.DataModel/Cloud/Extensions/RootSocketDtoExtensions.h"

#include "KvTesting/RecordingLoggingService.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace Kestrova::Cloud::Data {
namespace cloud_command_records_test {

namespace {

using nlohmann::json;
using Serialization::JsonStyle;
using Enumerations::AnnotationCommandType;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

// Sets the two members the change commands take over; the rest keep their defaults.
AnnotationDto Annotation(const QString& id, int revision)
{
    AnnotationDto annotation;
    annotation.AnnotationId = id;
    annotation.Revision = revision;
    return annotation;
}

// Takes the ordered JSON type because it keeps the keys as written. The plain type sorts them,
// which would hide a wrong order.
std::vector<std::string> Keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.cbegin(); it != object.cend(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::vector<std::string> Keys(const QByteArray& text)
{
    return Keys(nlohmann::ordered_json::parse(text.toStdString()));
}

TEST(CloudCommandRecordsTest, CommandsTakeNewIdsAndTheRevisionTheyStartFrom)
{
    // Ids are 32 lowercase hex digits without dashes or braces.
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    const BaseAnnotationCommandDto first(AnnotationCommandType::DeleteAnnot, QStringLiteral("a1"), 4);
    const BaseAnnotationCommandDto second(AnnotationCommandType::DeleteAnnot, QStringLiteral("a1"), 4);
    EXPECT_TRUE(hex.match(first.Id).hasMatch()) << first.Id.toStdString();
    EXPECT_NE(first.Id, second.Id);
    // The two commands were made from the same arguments, so the new ids alone make them unequal.
    EXPECT_FALSE(first == second);
    EXPECT_EQ(first.TraceId(), first.Id);

    const AnnotationChangeCommandDto change(Annotation(QStringLiteral("a2"), 1), AnnotationCommandType::UpdateAnnot);
    EXPECT_EQ(change.AnnotId, QStringLiteral("a2"));
    // The command states the revision it starts from, one less than the annotation's own: 1 gives
    // 0 here, and 3 gives 2 in the next test.
    EXPECT_EQ(change.CurrentRevision, 0);
    EXPECT_TRUE(hex.match(change.Id).hasMatch());

    const BookmarkCommandDto bookmark(BookmarkDto(), Enumerations::BookmarkAction::Update);
    EXPECT_TRUE(hex.match(bookmark.Id).hasMatch());

    User::UserSignatureDto signature;
    signature.Id = QStringLiteral("s9");
    const User::UserSignatureCommandDto remove(signature, Enumerations::UserSignatureAction::Remove);
    // Unlike the commands above, this one makes no id of its own and uses that of its signature.
    EXPECT_EQ(remove.Id(), QStringLiteral("s9"));
    const json written = json::parse(Serialization::Serialize(remove, JsonStyle::Wire).toStdString());
    EXPECT_EQ(written.at("id"), "s9");
    // The action is written by name and not by number.
    EXPECT_EQ(written.at("userSignatureAction"), "Remove");
}

TEST(CloudCommandRecordsTest, AChangeCommandIsWrittenWithItsNames)
{
    const auto change = std::make_shared<AnnotationChangeCommandDto>(Annotation(QStringLiteral("a2"), 3),
                                                                     AnnotationCommandType::AddAnnot);
    // Held as the base command type from here on, so the writer has to find the real class at run
    // time. Otherwise the annotation would be missing from the text.
    const AnnotationCommand command = change;
    const QByteArray text = Serialization::Serialize(command, JsonStyle::Wire);
    // Compares the order as well as the names: the members of the base command come first, then
    // the annotation.
    EXPECT_EQ(Keys(text), (std::vector<std::string>{"commandType", "id", "annotId", "currentRevision", "traceId",
                                                     "annotation"}));
    const json written = json::parse(text.toStdString());
    EXPECT_EQ(written.at("commandType"), "AddAnnot");
    EXPECT_EQ(written.at("traceId"), change->Id.toStdString());
    EXPECT_EQ(written.at("currentRevision"), 2);

    AnnotationUploadRootDto body;
    // Mixes both kinds in one list: each entry must be written by its own class, so the deletion
    // has no annotation member.
    body.Commands = {command, std::make_shared<BaseAnnotationCommandDto>(AnnotationCommandType::DeleteAnnot,
                                                                         QStringLiteral("a3"), 1)};
    const json sent = json::parse(Serialization::Serialize(body, JsonStyle::Wire).toStdString());
    EXPECT_TRUE(sent.at("commands").at(0).contains("annotation"));
    EXPECT_FALSE(sent.at("commands").at(1).contains("annotation"));
    EXPECT_FALSE(sent.at("commands").at(0).contains("$type"));
    // An empty list is written as an empty array and not left out.
    EXPECT_EQ(sent.at("resources"), json::array());
}

// A change command in the cache carries a type name so that it can be read back as its own class.
// A plain deletion needs none, and on the wire neither may show one.
TEST(CloudCommandRecordsTest, TheCacheNamesTheClassOfAQueuedChangeCommand)
{
    const UploadAnnotationDto queued(std::make_shared<AnnotationChangeCommandDto>(Annotation(QStringLiteral("a4"), 2),
                                                                                 AnnotationCommandType::UpdateAnnot));
    const UploadAnnotationDto deletion(
        std::make_shared<BaseAnnotationCommandDto>(AnnotationCommandType::DeleteAnnot, QStringLiteral("a5"), 2));
    const struct
    {
        const char* name;
        // Refers to the two entries declared above, which outlive the table. A temporary must not
        // be passed here.
        const UploadAnnotationDto& entry;
        JsonStyle style;
        bool typed;
        bool change;
    } cases[] = {
        {"cache, change", queued, JsonStyle::Cache, true, true},
        {"cache, delete", deletion, JsonStyle::Cache, false, false},
        {"wire, change", queued, JsonStyle::Wire, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = Serialization::Serialize(c.entry, c.style);
        const json written = json::parse(text.toStdString());
        EXPECT_EQ(written.at("data").contains("$type"), c.typed);
        if (c.typed) {
            // The type name must be the first member, so this parses again with the ordered type.
            EXPECT_EQ(Keys(nlohmann::ordered_json::parse(text.toStdString()).at("data")).front(), "$type");
        }
        const auto back = Serialization::Deserialize<UploadAnnotationDto>(text);
        const auto* change = dynamic_cast<const AnnotationChangeCommandDto*>(back.Data.get());
        // The cast gives null for a plain command, which is the right result for the deletion.
        EXPECT_EQ(change != nullptr, c.change);
        if (change) {
            EXPECT_EQ(change->Annotation->AnnotationId, QStringLiteral("a4"));
        }
        // Reading must restore the stored id. The constructors make a new one, so a reader that
        // kept that would break the link to the queued command.
        EXPECT_EQ(back.Data->Id, c.entry.Data->Id);
        EXPECT_EQ(back.State, Enumerations::CommandState::Pending);
    }
    // The state is stored as a number, so the order of that enumeration's values is part of the
    // cache format.
    EXPECT_EQ(json::parse(Serialization::Serialize(queued, JsonStyle::Cache).toStdString()).at("state"), 0);
}

// Equality decides what counts as the same pending work. Upload markers match by their ids
// whatever kind of data they stand for, and resources match by their last member alone.
TEST(CloudCommandRecordsTest, PendingUploadMarkersIgnoreTheirKind)
{
    const PendingUploadDto annotations{QStringLiteral("p1"), QStringLiteral("d1"), Enumerations::DataType::Annotation};
    const PendingUploadDto calibration{QStringLiteral("p1"), QStringLiteral("d1"), Enumerations::DataType::Calibration};
    const PendingUploadDto otherPage{QStringLiteral("p2"), QStringLiteral("d1"), Enumerations::DataType::Annotation};
    EXPECT_EQ(annotations, calibration);
    // Equal values must have equal hashes, or the set below could keep both.
    EXPECT_EQ(qHash(annotations), qHash(calibration));
    EXPECT_FALSE(annotations == otherPage);
    // Three markers go in and two remain, because the first two differ only in kind.
    EXPECT_EQ((QSet<PendingUploadDto>{annotations, calibration, otherPage}).size(), 2);
    EXPECT_EQ((PendingUserDataUploadDto{QStringLiteral("u"), Enumerations::DataType::Signature}),
              (PendingUserDataUploadDto{QStringLiteral("u"), Enumerations::DataType::Annotation}));
    EXPECT_EQ((ResourceUploadDto{QStringLiteral("image/png"), QStringLiteral("AA"), QStringLiteral("r")}),
              (ResourceUploadDto{QStringLiteral("image/jpeg"), QString(), QStringLiteral("r")}));

    Annotation::AnnotationBulkUploadDto bulk;
    bulk.Root.insert(QStringLiteral("ABc"), {});
    // Keys of the map are converted in writing as member names are: ABc becomes aBc. Code that
    // looks up such a key in the written text has to allow for that.
    EXPECT_TRUE(json::parse(Serialization::Serialize(bulk, JsonStyle::Wire).toStdString()).at("root").contains("aBc"));
}

// Separates three outcomes: a fitting payload is returned, a null one gives nothing and is no
// error, and one that does not fit gives nothing but leaves a log entry.
TEST(CloudCommandRecordsTest, PayloadsThatDoNotFitAreLoggedAndDropped)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Shared::Diagnostics::Logging::Logger::Attach(log);
    // Puts the payload into the text as raw JSON, so a case can pass an object or null.
    const auto envelope = [](const char* payload) {
        return Serialization::Deserialize<RootSocketDto>(
            QByteArray(R"({"correlationId": "c", "notificationType": "Document", "payload": )") + payload + "}");
    };
    // Mixes the forms a message may use: the action comes by name and the role as the number 1.
    // The key P1 must keep its capital letter.
    const auto shared = RootSocketDtoExtensions::ToPayload<Document::DocumentSocketDto>(
        envelope(R"({"documentId": "d1", "actionPerformed": "Shared", "role": 1, "status": {"P1": {"count": 2}}})"));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->ActionPerformed, Enumerations::DocumentSocketAction::Shared);
    EXPECT_EQ(shared->Role, Enumerations::UserRole::Collaborator);
    EXPECT_EQ(shared->Status.value(QStringLiteral("P1")).Count, 2);
    EXPECT_FALSE(RootSocketDtoExtensions::ToPayload<Document::DocumentSocketDto>(envelope("null")));
    // Checked before the bad payload is sent, so the single entry found later must come from that
    // one.
    EXPECT_TRUE(log->Entries.empty());

    // A role name that is not known makes the whole payload fail; the role is not quietly set to a
    // default.
    EXPECT_FALSE(RootSocketDtoExtensions::ToPayload<Document::DocumentSocketDto>(envelope(R"({"role": "Emperor"})")));
    // Detached before the assertion on the next line, because a failed ASSERT leaves the test at
    // once and would leave the recorder attached for later tests.
    Shared::Diagnostics::Logging::Logger::Detach(log);
    ASSERT_EQ(log->Entries.size(), 1u);
    EXPECT_TRUE(log->Entries[0].IsError);
    EXPECT_EQ(log->Entries[0].OtherInfo, QStringLiteral("Failed to deserialize socket object"));
    ASSERT_TRUE(log->Entries[0].Properties);
    // The log entry must carry the text that failed, under this name.
    EXPECT_TRUE(log->Entries[0].Properties->Contains(QStringLiteral("Json")));
}

// Reads one literal message per record. The names in the text often differ from the members they
// fill, so a renamed member must keep its wire name.
TEST(CloudCommandRecordsTest, HubRecordsReadTheirWireNames)
{
    // The action is matched although it is written in lower case, and the offset arrives as one
    // string, 1,2, that is split into a point.
    const auto bookmark = Serialization::Deserialize<Bookmark::BookmarkSocketDto>(
        R"({"id": "b", "bookmarkAction": "delete", "bookmark": {"id": "b", "offset": "1,2"}})");
    EXPECT_EQ(bookmark.Type, Enumerations::BookmarkActionType::Delete);
    EXPECT_EQ(bookmark.Bookmark->Offset, Shared::Types::Geometry::Point2D(1, 2));
    // The command stays as JSON and is not turned into a command record, so it is read by key
    // below. The save status arrives as the number 2.
    const auto annotation = Serialization::Deserialize<Annotation::AnnotationSocketDto>(
        R"({"pageAnnotation": {"commandType": "AddAnnot"}, "annotationSaveStatus": 2, "errors": [{"errorCode": "E"}]})");
    EXPECT_EQ(annotation.Command.at("commandType"), "AddAnnot");
    EXPECT_EQ(annotation.AnnotationSaveStatus, Enumerations::AnnotationSaveStatusType::Saved);
    EXPECT_EQ(annotation.Errors.at(0).ErrorCode, QStringLiteral("E"));
    // The payload is a string that itself holds JSON; it is kept as text and not parsed here.
    const auto data = Serialization::Deserialize<Document::DocumentDataActionDto>(
        R"({"notificationType": "Calibration", "payload": "{}"})");
    EXPECT_EQ(data.Type, Enumerations::DocumentDataActionType::Calibration);
    EXPECT_EQ(data.Payload, QStringLiteral("{}"));
    const auto web = Serialization::Deserialize<User::RootWebSignatureDto>(R"({"status": "submit", "annotation": {}})");
    EXPECT_EQ(web.Status, Enumerations::WebSignatureStatus::Submit);
    EXPECT_EQ(Serialization::Deserialize<BroadcastSocketDto>(R"({"apv": 7})").AnnotationProcessingVersion, 7);
    const auto upload = Serialization::Deserialize<UploadPdfDto>(R"({"id": "d", "pages": [{"number": 1}], "apv": 2})");
    EXPECT_EQ(upload.Pages.at(0).Number, 1);
    EXPECT_EQ(upload.AnnotationProcessingVersion, 2);
    // Both wire names are shortened forms, so they cannot be worked out from the members and have
    // to be mapped one by one.
    const auto result = Serialization::Deserialize<CorrelationResultDto>(R"({"cmdId": "c", "currHash": "h"})");
    EXPECT_EQ(result.CommandId, QStringLiteral("c"));
    EXPECT_EQ(result.CurrentHash, QStringLiteral("h"));
}

} // namespace

} // namespace cloud_command_records_test
} // namespace Kestrova::Cloud::Data
