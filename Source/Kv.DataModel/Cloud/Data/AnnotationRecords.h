#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

// An annotation in its context as the service returns it, its resources,
// and the index that tells which annotations changed.
namespace Kestrova::Cloud::Data {

struct ResourceDto
{
    // Where to download it.
    QString Uri;
    QString Id;
    std::int32_t Size = 0;
    QString MimeType;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("uri", self.Uri);
        v("id", self.Id);
        v("size", self.Size);
        v("mimeType", self.MimeType);
    }
};
KV_CLOUD_RECORD_JSON(ResourceDto)

struct AnnotationRootDto
{
    std::optional<AnnotationDto> Annotation;
    Enumerations::AnnotationCommandType Type = Enumerations::AnnotationCommandType::AddAnnot;
    QString Id;
    QString UserId;
    QString PageId;
    QString DocumentId;
    std::int32_t Revision = 0;
    QMap<QString, ResourceDto> Resources;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("annotation", self.Annotation);
        v("commandType", self.Type);
        v("id", self.Id);
        v("userId", self.UserId);
        v("pageId", self.PageId);
        v("documentId", self.DocumentId);
        v("revision", self.Revision);
        v("resources", self.Resources);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationRootDto)

struct AnnotationRootsDto
{
    QList<AnnotationRootDto> Annotations;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("annotations", self.Annotations);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationRootsDto)

struct AnnotationFetchBatchDto
{
    QList<QString> AnnotationIds;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("batchIds", self.AnnotationIds);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationFetchBatchDto)

struct AnnotationMetadataDto
{
    QString Id;
    std::int32_t Revision = 0;
    QList<float> Bounds;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("revision", self.Revision);
        v("bounds", self.Bounds);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationMetadataDto)

struct AnnotationIndexDto
{
    QList<AnnotationMetadataDto> Annotations;
    QString ClientHash;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("annotations", self.Annotations);
        v("clientHash", self.ClientHash);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationIndexDto)

namespace Annotation {

struct AnnotationErrorDto
{
    QString ErrorCode;
    QString ErrorMessage;
    QString PropertyName;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("errorCode", self.ErrorCode);
        v("errorMessage", self.ErrorMessage);
        v("propertyName", self.PropertyName);
    }
};
KV_CLOUD_RECORD_JSON(AnnotationErrorDto)

} // namespace Annotation

} // namespace Kestrova::Cloud::Data
