#pragma once

#include "Kv.DataModel/Cloud/Data/SignatureAnnotationDto.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace Kestrova::Cloud::Data::User {

// A signature of the user's signature bank as the cloud service keeps it.
struct UserSignatureDto
{
    QString Id;
    QString Name;
    QString Company;
    bool IsFavorite = false;
    QList<SignatureAnnotationDto> Annotations;
    QDateTime CreatedDate;
    QDateTime UpdatedDate;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("name", self.Name);
        v("company", self.Company);
        v("isFavorite", self.IsFavorite);
        v("annotations", self.Annotations);
        v("createdDate", self.CreatedDate);
        v("updatedDate", self.UpdatedDate);
    }
};
KV_CLOUD_RECORD_JSON(UserSignatureDto)

// The body that creates one.
struct CreateUserSignatureDto
{
    QString Id;
    QString Name;
    QString Company;
    bool IsFavorite = false;
    QList<SignatureAnnotationDto> Annotations;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("name", self.Name);
        v("company", self.Company);
        v("isFavorite", self.IsFavorite);
        v("annotations", self.Annotations);
    }
};
KV_CLOUD_RECORD_JSON(CreateUserSignatureDto)

struct RootUserSignaturesDto
{
    QList<UserSignatureDto> Signatures;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("signatures", self.Signatures);
    }
};
KV_CLOUD_RECORD_JSON(RootUserSignaturesDto)

} // namespace Kestrova::Cloud::Data::User
