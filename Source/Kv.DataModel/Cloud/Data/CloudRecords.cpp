#include "Kv.DataModel/Cloud/Data/AnnotationRecords.h"
#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"
#include "Kv.DataModel/Cloud/Data/CalibrationDto.h"
#include "Kv.DataModel/Cloud/Data/Comparers.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/Data/UserRecords.h"
#include "Kv.DataModel/Cloud/Data/UserSignatureDto.h"

#include "Kv.Shared.Document/TextStyle.h"

#include <QHashFunctions>

#include <cmath>

namespace Kestrova::Cloud::Data {

namespace {

std::size_t CombineHash(std::size_t hash, std::size_t next)
{
    return static_cast<std::size_t>(static_cast<std::uint32_t>(hash) * 397u) ^ next;
}

} // namespace

AnnotationDto::AnnotationDto()
    : LastEdited(QDateTime::currentDateTimeUtc().toOffsetFromUtc(0)), Content(QStringLiteral("")),
      FontFamily(Shared::Document::TextStyle::DefaultFontFamily())
{
}

std::size_t qHash(const AnnotationDto& value, std::size_t seed) noexcept
{
    return ::qHash(value.AnnotationId, seed);
}

std::size_t AnnotationDtoComparer::GetHashCode(const AnnotationDto& value) const
{
    return ::qHash(value.AnnotationId);
}

QString DocumentMetaDataDto::GetUserAuthor() const
{
    if (!RecentUserActivityFrom)
        return QStringLiteral("");
    for (const DocumentUserDto& user : *RecentUserActivityFrom) {
        if (user.Role == Enumerations::UserRole::Owner)
            return QStringLiteral("%1 %2").arg(user.FirstName, user.LastName.left(1));
    }
    return QStringLiteral("");
}

bool operator==(const DocumentMetaDataDto& a, const DocumentMetaDataDto& b)
{
    return a.Title == b.Title && a.OwnerId == b.OwnerId && a.Id == b.Id && a.Role == b.Role
           && a.LastAccessedUtc == b.LastAccessedUtc && a.LastModifiedUtc == b.LastModifiedUtc
           && a.UserLastModifiedUtc == b.UserLastModifiedUtc && a.UploadDate == b.UploadDate
           && a.UserCount == b.UserCount && a.FileSize == b.FileSize
           && a.AnnotationProcessingVersion == b.AnnotationProcessingVersion
           && a.RecentUserActivityFrom == b.RecentUserActivityFrom;
}

std::size_t qHash(const DocumentMetaDataDto& value, std::size_t seed) noexcept
{
    std::size_t hash = ::qHash(value.Title, seed);
    hash = CombineHash(hash, ::qHash(value.OwnerId));
    hash = CombineHash(hash, ::qHash(value.Id));
    hash = CombineHash(hash, static_cast<std::size_t>(value.Role));
    hash = CombineHash(hash, ::qHash(value.LastAccessedUtc));
    hash = CombineHash(hash, ::qHash(value.LastModifiedUtc));
    hash = CombineHash(hash, ::qHash(value.UserLastModifiedUtc));
    hash = CombineHash(hash, ::qHash(value.UploadDate));
    hash = CombineHash(hash, static_cast<std::size_t>(value.UserCount));
    hash = CombineHash(hash, static_cast<std::size_t>(value.FileSize));
    hash = CombineHash(hash, static_cast<std::size_t>(value.AnnotationProcessingVersion));
    return CombineHash(hash, std::hash<const void*>()(value.RecentUserActivityFrom.get()));
}

bool operator==(const CalibrationDto& a, const CalibrationDto& b)
{
    return a.FromUnit == b.FromUnit && a.ToUnit == b.ToUnit
           && std::abs(a.FromValue - b.FromValue) <= CalibrationDto::Tolerance
           && std::abs(a.ToValue - b.ToValue) <= CalibrationDto::Tolerance && a.Precision == b.Precision;
}

AuthenticatedUser::AuthenticatedUser(QString id, QString firstName, QString lastName, QString avatar, QString email,
                                     QString industry, QString company)
    : _id(std::move(id)), _avatar(std::move(avatar)), _firstName(std::move(firstName)), _lastName(std::move(lastName)),
      _email(std::move(email)), _industry(std::move(industry)), _company(std::move(company))
{
    QString initials;
    if (!_firstName.isEmpty())
        initials += _firstName.toUpper().left(1);
    if (!_lastName.isEmpty())
        initials += _lastName.toUpper().left(1);
    _initials = initials.trimmed().isEmpty() ? DefaultInitials : initials;
}

KV_CLOUD_RECORD_JSON_DEFINE(AnnotationDto)
KV_CLOUD_RECORD_JSON_DEFINE(SignatureAnnotationDto)
KV_CLOUD_RECORD_JSON_DEFINE(BookmarkDto)
KV_CLOUD_RECORD_JSON_DEFINE(BookmarksDto)
KV_CLOUD_RECORD_JSON_DEFINE(CalibrationDto)
KV_CLOUD_RECORD_JSON_DEFINE(CalibrationRootDto)
KV_CLOUD_RECORD_JSON_DEFINE(ResourceDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationRootDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationRootsDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationFetchBatchDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationMetadataDto)
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationIndexDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentUserDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentMetaDataDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentPageDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentTemplatesRootDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentDto)
KV_CLOUD_RECORD_JSON_DEFINE(GetDocumentResponseDto)
KV_CLOUD_RECORD_JSON_DEFINE(GetDocumentsReponseDto)
KV_CLOUD_RECORD_JSON_DEFINE(RecentDocumentDto)
KV_CLOUD_RECORD_JSON_DEFINE(RecentDocumentsDto)
KV_CLOUD_RECORD_JSON_DEFINE(RenameDocumentDto)
KV_CLOUD_RECORD_JSON_DEFINE(InviteUserDto)
KV_CLOUD_RECORD_JSON_DEFINE(ChangeUserRoleDto)
KV_CLOUD_RECORD_JSON_DEFINE(CheckHashDto)
KV_CLOUD_RECORD_JSON_DEFINE(DownloadUriDto)
KV_CLOUD_RECORD_JSON_DEFINE(AcceptDocumentLinkDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentIdDto)
KV_CLOUD_RECORD_JSON_DEFINE(AcceptDocumentLinkErrorDto)
KV_CLOUD_RECORD_JSON_DEFINE(RootAcceptDocumentLinkErrorDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentAnnotationStatisticsDto)
KV_CLOUD_RECORD_JSON_DEFINE(ConfigDto)
KV_CLOUD_RECORD_JSON_DEFINE(RootConfigDto)
KV_CLOUD_RECORD_JSON_DEFINE(EmailAllowListDto)
KV_CLOUD_RECORD_JSON_DEFINE(RegenerateEmailResultDto)
KV_CLOUD_RECORD_JSON_DEFINE(UploadEmailResultDto)
KV_CLOUD_RECORD_JSON_DEFINE(UserStatisticsDto)
KV_CLOUD_RECORD_JSON_DEFINE(RootUserStatisticsDto)
KV_CLOUD_RECORD_JSON_DEFINE(RootUserInfoDto)

namespace Document {
KV_CLOUD_RECORD_JSON_DEFINE(ShareLinksDto)
KV_CLOUD_RECORD_JSON_DEFINE(DocumentTemplateDto)
} // namespace Document

namespace Annotation {
KV_CLOUD_RECORD_JSON_DEFINE(AnnotationErrorDto)
} // namespace Annotation

namespace User {
KV_CLOUD_RECORD_JSON_DEFINE(UserSignatureDto)
KV_CLOUD_RECORD_JSON_DEFINE(CreateUserSignatureDto)
KV_CLOUD_RECORD_JSON_DEFINE(RootUserSignaturesDto)
KV_CLOUD_RECORD_JSON_DEFINE(UserInfoDto)
} // namespace User

namespace Account {
KV_CLOUD_RECORD_JSON_DEFINE(ProfileUpdateDto)
} // namespace Account

} // namespace Kestrova::Cloud::Data
