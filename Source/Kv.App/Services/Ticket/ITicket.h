#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Kestrova::Services::Ticket {

// A ticket as the back-ends read it.
class ITicket
{
public:
    virtual ~ITicket() = default;

    virtual QString Comments() const = 0;
    virtual void SetComments(const QString& value) = 0;
    virtual QString UserName() const = 0;
    virtual void SetUserName(const QString& value) = 0;
    // May be empty.
    virtual QString EmailAddress() const = 0;
    virtual void SetEmailAddress(const QString& value) = 0;
    virtual QString UserId() const = 0;
    virtual void SetUserId(const QString& value) = 0;
    // None while nobody is signed in.
    virtual std::optional<QString> CloudUserId() const = 0;
    virtual void SetCloudUserId(const std::optional<QString>& value) = 0;
    // Kept by the dialog; no back-end sends it.
    virtual bool HasScreenRecording() const = 0;
    virtual void SetHasScreenRecording(bool value) = 0;
    // In attachment order; a failed upload's entry is empty.
    virtual QStringList UploadFileToken() const = 0;
    virtual void SetUploadFileToken(const QStringList& value) = 0;
    virtual QString Category() const = 0;
    virtual void SetCategory(const QString& value) = 0;
    virtual QString AppVersion() const = 0;
    virtual void SetAppVersion(const QString& value) = 0;
    virtual QString OSVersion() const = 0;
    virtual void SetOSVersion(const QString& value) = 0;
    virtual bool IsEmailValid() const = 0;
    virtual void SetIsEmailValid(bool value) = 0;
    virtual bool IsCommentValid() const = 0;
    virtual void SetIsCommentValid(bool value) = 0;
    virtual bool IsValid() const = 0;
    virtual void SetIsValid(bool value) = 0;

    // Sets the three flags; refuses nothing.
    virtual void Validate() = 0;
};

} // namespace Kestrova::Services::Ticket
