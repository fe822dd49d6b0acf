/*
 * Creates the commands that carry local annotation and bookmark changes to the service and tells
 * when an annotation command is settled. A new command takes its Id from NewCloudId. Reading one
 * back starts in CreateFromJson, which picks the class from the "$type" text that CloudTypeName
 * supplies and leaves ReadMembers to fill the record. The hashes use the same members as the
 * equalities in the header, so the two have to change together.
 */
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Data/SocketRecords.h"

#include <QHashFunctions>
#include <QUuid>

namespace Kestrova::Cloud::Data {

namespace {

// The class part has to match the name CreateFromJson compares with; otherwise a stored change
// command comes back as the base record, without its annotation.
constexpr const char* ChangeCommandTypeName = "Kestrova.Cloud.Data.AnnotationChangeCommandDto, Kv.DataModel";
constexpr const char* BaseCommandTypeName = "Kestrova.Cloud.Data.BaseAnnotationCommandDto, Kv.DataModel";

// The class part of a "$type" text, without its assembly.
QString ClassOf(const std::string& typeName)
{
    const QString text = QString::fromStdString(typeName);
    // The comma is cut first because the assembly name has a dot of its own: the change command's
    // text gives "AnnotationChangeCommandDto", while splitting on dots alone would give
    // "DataModel".
    return text.section(QLatin1Char(','), 0, 0).trimmed().section(QLatin1Char('.'), -1);
}

} // namespace

QString NewCloudId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

BaseAnnotationCommandDto::BaseAnnotationCommandDto(Enumerations::AnnotationCommandType type, QString annotId,
                                                   std::int32_t currentRevision)
    : Type(type), Id(NewCloudId()), AnnotId(std::move(annotId)), CurrentRevision(currentRevision)
{
}

bool BaseAnnotationCommandDto::IsSettledBy(std::optional<std::int32_t> serviceRevision) const
{
    // Revision numbers don't matter for a delete: it stays open as long as the service holds the
    // record at all.
    if (Type == Enumerations::AnnotationCommandType::DeleteAnnot)
        return !serviceRevision;
    // With CurrentRevision 4, a service revision of 4 leaves the command open and 5 settles it; a
    // missing record leaves it open too.
    return serviceRevision && *serviceRevision > CurrentRevision;
}

const char* BaseAnnotationCommandDto::CloudTypeName() const
{
    return BaseCommandTypeName;
}

std::shared_ptr<BaseAnnotationCommandDto> BaseAnnotationCommandDto::CreateFromJson(const nlohmann::json& json)
{
    bool change = false;
    if (json.is_object()) {
        const auto type = json.find("$type");
        // A "$type" string decides alone, so one naming another class gives the base record even
        // beside an annotation. A "$type" that isn't a string counts as absent.
        if (type != json.end() && type->is_string())
            change = ClassOf(type->get<std::string>()) == u"AnnotationChangeCommandDto";
        else
            change = Serialization::RecordReader(json, "command").Find("annotation") != nullptr;
    }
    // Either record is returned with default members.
    if (change)
        return std::make_shared<AnnotationChangeCommandDto>();
    return std::make_shared<BaseAnnotationCommandDto>();
}

std::size_t qHash(const BaseAnnotationCommandDto& value, std::size_t seed) noexcept
{
    return ::qHash(value.Id, seed);
}

// The base is initialised before Annotation, so the id and revision are read before the move. An
// annotation at revision 5 gives CurrentRevision 4, and IsSettledBy holds once the service reaches
// 5.
AnnotationChangeCommandDto::AnnotationChangeCommandDto(AnnotationDto annotation, Enumerations::AnnotationCommandType type)
    : BaseAnnotationCommandDto(type, annotation.AnnotationId, annotation.Revision - 1), Annotation(std::move(annotation))
{
}

const char* AnnotationChangeCommandDto::CloudTypeName() const
{
    return ChangeCommandTypeName;
}

std::size_t qHash(const ResourceUploadDto& value, std::size_t seed) noexcept
{
    return ::qHash(value.Id, seed);
}

// The Id is the command's, not the bookmark's, so two changes to one bookmark stay apart.
BookmarkCommandDto::BookmarkCommandDto(BookmarkDto bookmark, Enumerations::BookmarkAction action)
    : Id(NewCloudId()), Bookmark(std::move(bookmark)), BookmarkAction(action)
{
}

std::size_t qHash(const PendingUploadDto& value, std::size_t seed) noexcept
{
    // Type stays out because equality ignores it, and equal markers must hash alike.
    return (::qHash(value.PageId) ^ ::qHash(value.DocumentId)) ^ seed;
}

std::size_t qHash(const PendingUserDataUploadDto& value, std::size_t seed) noexcept
{
    return ::qHash(value.UserId, seed);
}

KV_CLOUD_RECORD_JSON_DEFINE(ResourceUploadDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationUploadRootDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadAnnotationResponseDto)
KV_CLOUD_RECORD_JSON_DEFINE(CorrelationResultDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadCorrelationDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationBulkStatusDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationUploadStatusDto)
KV_CLOUD_RECORD_JSON_DEFINE(BookmarkCommandDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadAnnotationDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadBookmarkDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadCalibrationDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadUserSignatureDto)
KV_CLOUD_RECORD_JSON_DEFINE(PendingUploadDto)
KV_CLOUD_RECORD_JSON_DEFINE(PendingUserDataUploadDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadPdfPageDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadPdfDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadPdfResponseDto)
KV_CLOUD_RECORD_JSON_DEFINE(RootSocketDto)
KV_CLOUD_RECORD_JSON_DEFINE(BroadcastSocketDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentListenActionDto)

namespace Annotation {
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationBulkUploadDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationSocketDto)
} // namespace Annotation

namespace Bookmark {
KV_CLOUD_RECORD_JSON_DEFINE(BookmarkSocketDto)
} // namespace Bookmark

namespace Callibration {
KV_CLOUD_RECORD_JSON_DEFINE(CalibrationSocketDto)
} // namespace Callibration

namespace User {
KV_CLOUD_RECORD_JSON_DEFINE(UserSignatureCommandDto)
KV_CLOUD_RECORD_JSON_DEFINE(SelfSocketDto)
KV_CLOUD_RECORD_JSON_DEFINE(RootWebSignatureDto)
} // namespace User

namespace Document {
KV_CLOUD_RECORD_JSON_DEFINE(UploadPageTemplatePdfDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentSocketDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentDataActionDto)
} // namespace Document

} // namespace Kestrova::Cloud::Data
