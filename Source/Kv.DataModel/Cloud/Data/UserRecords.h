#pragma once

#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace Kestrova::Cloud::Data {

// The signed-in user, fixed at construction.
class AuthenticatedUser
{
public:
    // Shown when the names give no initials.
    static inline const QString DefaultInitials = QStringLiteral("😄");

    AuthenticatedUser(QString id, QString firstName, QString lastName, QString avatar, QString email,
                      QString industry, QString company);

    const QString& Id() const { return _id; }
    const QString& Avatar() const { return _avatar; }
    const QString& FirstName() const { return _firstName; }
    const QString& LastName() const { return _lastName; }
    const QString& Email() const { return _email; }
    const QString& Industry() const { return _industry; }
    const QString& Company() const { return _company; }
    QString FullName() const { return _firstName + QLatin1Char(' ') + _lastName; }
    const QString& Initials() const { return _initials; }

private:
    QString _id;
    QString _avatar;
    QString _firstName;
    QString _lastName;
    QString _email;
    QString _industry;
    QString _company;
    QString _initials;
};

struct EmailAllowListDto
{
    QList<QString> ToAdd;
    QList<QString> ToRemove;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("toAdd", self.ToAdd);
        v("toRemove", self.ToRemove);
    }
};
KV_CLOUD_RECORD_JSON(EmailAllowListDto)

struct RegenerateEmailResultDto
{
    QString Result;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("result", self.Result);
    }
};
KV_CLOUD_RECORD_JSON(RegenerateEmailResultDto)

struct UploadEmailResultDto
{
    QString MailBox;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("mailBox", self.MailBox);
    }
};
KV_CLOUD_RECORD_JSON(UploadEmailResultDto)

struct UserStatisticsDto
{
    std::int32_t TotalDocuments = 0;
    std::int32_t OwnedDocuments = 0;
    QString Id;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("totalDocuments", self.TotalDocuments);
        v("ownedDocuments", self.OwnedDocuments);
        v("id", self.Id);
    }
};
KV_CLOUD_RECORD_JSON(UserStatisticsDto)

struct RootUserStatisticsDto
{
    std::optional<UserStatisticsDto> Statistics;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("statistics", self.Statistics);
    }
};
KV_CLOUD_RECORD_JSON(RootUserStatisticsDto)

namespace User {

struct UserInfoDto
{
    QString Id;
    QString Name;
    QString Email;
    // Documents mailed to this address are uploaded.
    QString UploadEmail;
    QList<QString> UploadWhitelist;
    std::int32_t DocumentCount = 0;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("id", self.Id);
        v("name", self.Name);
        v("email", self.Email);
        v("uploadEmail", self.UploadEmail);
        v("uploadWhitelist", self.UploadWhitelist);
        v("documentCount", self.DocumentCount);
    }
};
KV_CLOUD_RECORD_JSON(UserInfoDto)

} // namespace User

struct RootUserInfoDto
{
    std::optional<User::UserInfoDto> Result;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("result", self.Result);
    }
};
KV_CLOUD_RECORD_JSON(RootUserInfoDto)

namespace Account {

struct ProfileUpdateDto
{
    QString GivenName;
    QString FamilyName;
    QString Industry;
    QString Company;
    QString Picture;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("givenName", self.GivenName);
        v("familyName", self.FamilyName);
        v("industry", self.Industry);
        v("company", self.Company);
        v("picture", self.Picture);
    }
};
KV_CLOUD_RECORD_JSON(ProfileUpdateDto)

} // namespace Account

} // namespace Kestrova::Cloud::Data
