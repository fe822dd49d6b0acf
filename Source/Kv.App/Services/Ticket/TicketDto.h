/*
 * Declares the editable ticket as both a view model and an ITicket, so the same object can be
 * bound to a dialog and handed on for sending. Setters that go through SetValue pass their
 * property's name, and that name ties together the setter, the re-check in the .cpp file and the
 * entry in Bindings. Fields set by plain assignment stay outside this mechanism.
 */
#pragma once

#include "Kv.App/Services/Ticket/ITicket.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services::Ticket {

// The ticket the dialog edits. Typing re-checks the e-mail address and the
// comments at once; IsValid changes only in Validate. UI thread.
class TicketDto final : public Shared::Foundation::ViewModelBase2, public ITicket
{
public:
    // The category a new ticket starts with. Validate does not look at the category, so this text
    // does not make a ticket invalid.
    static constexpr const char* NoCategory = "Please select";

    // Takes the user's names and e-mail address from the settings; throws
    // ArgumentNullException ("settings") without them.
    explicit TicketDto(const std::shared_ptr<AppData::Settings::AppSettings>& settings);
    ~TicketDto() override;

    QString Comments() const override { return _comments; }
    // The name passed here is the one OnOwnPropertyChanged compares with; renaming it in one place
    // alone would stop the re-check while typing.
    void SetComments(const QString& value) override { SetValue(_comments, value, "Comments"); }
    QString UserName() const override { return _userName; }
    void SetUserName(const QString& value) override { SetValue(_userName, value, "UserName"); }
    QString EmailAddress() const override { return _emailAddress; }
    void SetEmailAddress(const QString& value) override { SetValue(_emailAddress, value, "EmailAddress"); }
    QString UserId() const override { return _userId; }
    // Stored without going through SetValue, as are the cloud user id and the two versions; these
    // are also absent from Bindings, so a view does not follow them.
    void SetUserId(const QString& value) override { _userId = value; }
    std::optional<QString> CloudUserId() const override { return _cloudUserId; }
    void SetCloudUserId(const std::optional<QString>& value) override { _cloudUserId = value; }
    bool HasScreenRecording() const override { return _hasScreenRecording; }
    void SetHasScreenRecording(bool value) override { SetValue(_hasScreenRecording, value, "HasScreenRecording"); }
    QStringList UploadFileToken() const override { return _uploadFileToken; }
    void SetUploadFileToken(const QStringList& value) override { SetValue(_uploadFileToken, value, "UploadFileToken"); }
    QString Category() const override { return _category; }
    void SetCategory(const QString& value) override { SetValue(_category, value, "Category"); }
    QString AppVersion() const override { return _appVersion; }
    void SetAppVersion(const QString& value) override { _appVersion = value; }
    QString OSVersion() const override { return _osVersion; }
    void SetOSVersion(const QString& value) override { _osVersion = value; }
    bool IsEmailValid() const override { return _isEmailValid; }
    // Open to callers through ITicket, but a value set from outside lasts only until the next
    // check of the address.
    void SetIsEmailValid(bool value) override { SetValue(_isEmailValid, value, "IsEmailValid"); }
    bool IsCommentValid() const override { return _isCommentValid; }
    void SetIsCommentValid(bool value) override { SetValue(_isCommentValid, value, "IsCommentValid"); }
    bool IsValid() const override { return _isValid; }
    // Later edits do not reset this flag: after a successful Validate it stays true while the
    // comments are cleared, until Validate runs again.
    void SetIsValid(bool value) override { SetValue(_isValid, value, "IsValid"); }

    void Validate() override;

    // Empty is valid; otherwise exactly one "@", neither first nor last.
    static bool IsEmailAcceptable(const QString& email);
    // True when something other than white space is left after trimming.
    static bool IsCommentAcceptable(const QString& comments);

    static const Shared::Foundation::Qml::BindingTable<TicketDto>& Bindings();

private:
    // Re-checks the field that the name stands for; other names are ignored.
    void OnOwnPropertyChanged(const QString& name);

    QString _comments;
    QString _userName;
    QString _emailAddress;
    QString _userId;
    std::optional<QString> _cloudUserId;
    bool _hasScreenRecording = false;
    QStringList _uploadFileToken;
    QString _category;
    QString _appVersion;
    QString _osVersion;
    // Both field flags start as true without a check, so the empty comments of a new ticket are
    // not marked invalid before the first edit or Validate.
    bool _isEmailValid = true;
    bool _isCommentValid = true;
    // Starts as false, so a ticket does not count as valid before Validate has run.
    bool _isValid = false;
    // Ties the object to its own event with a handler that captures this. Declared last, it is the
    // first member to be destroyed, while the fields the handler reads still exist.
    Shared::Types::Framework::EventConnection _ownChanges;
};

} // namespace Kestrova::Services::Ticket
