#pragma once

#include "Kv.Cloud/Models/SignatureAnnotationDto.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace Kestrova::Cloud::Models {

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
};

// What the service is sent to create one.
struct CreateUserSignatureDto
{
    QString Id;
    QString Name;
    QString Company;
    bool IsFavorite = false;
    QList<SignatureAnnotationDto> Annotations;
};

void to_json(nlohmann::json& json, const UserSignatureDto& value);
void from_json(const nlohmann::json& json, UserSignatureDto& value);
void to_json(nlohmann::json& json, const CreateUserSignatureDto& value);
void from_json(const nlohmann::json& json, CreateUserSignatureDto& value);

} // namespace Kestrova::Cloud::Models
