/*
 * Holds the data of a ticket being edited and keeps its validity flags in step with the text. The
 * constructor fills the fields from the settings and then listens to the object's own change
 * event, so a setter call leads back to OnOwnPropertyChanged, which re-checks that one field.
 * Validate runs both checks again and combines them. Bindings exposes part of the properties by
 * name.
 */
#include "Kv.App/Services/Ticket/TicketDto.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Services::Ticket {

TicketDto::TicketDto(const std::shared_ptr<AppData::Settings::AppSettings>& settings)
{
    if (!settings)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("settings"));
    _userName = settings->Get(AppData::Settings::Keys::UserFirstName) + QLatin1Char(' ')
                + settings->Get(AppData::Settings::Keys::UserLastName);
    _emailAddress = settings->Get(AppData::Settings::Keys::UserEmail);
    _category = QString::fromLatin1(NoCategory);
    // Subscribed last, so the handler cannot run on a half-filled object; the fields above are
    // assigned directly, not through the setters.
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
}

TicketDto::~TicketDto() = default;

bool TicketDto::IsEmailAcceptable(const QString& email)
{
    if (email.isEmpty())
        return true;
    // "a@b" has its "@" at 1, below the last index 2, and passes; "a@" has it at 1, which is the
    // last index, and fails.
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return email.count(QLatin1Char('@')) == 1 && at > 0 && at < email.size() - 1;
}

bool TicketDto::IsCommentAcceptable(const QString& comments)
{
    // Comments of nothing but white space count as empty.
    return !comments.trimmed().isEmpty();
}

void TicketDto::Validate()
{
    SetIsEmailValid(IsEmailAcceptable(_emailAddress));
    SetIsCommentValid(IsCommentAcceptable(_comments));
    // Reads the two flags just set, so it must come after them.
    SetIsValid(_isCommentValid && _isEmailValid);
}

void TicketDto::OnOwnPropertyChanged(const QString& name)
{
    // The names must match those the setters pass to SetValue. The flags' own changes match
    // neither branch, which ends the recursion.
    if (name == QLatin1String("EmailAddress"))
        SetIsEmailValid(IsEmailAcceptable(_emailAddress));
    else if (name == QLatin1String("Comments"))
        SetIsCommentValid(IsCommentAcceptable(_comments));
}

const Shared::Foundation::Qml::BindingTable<TicketDto>& TicketDto::Bindings()
{
    using T = TicketDto;
    // Built on the first call and shared by all instances. The three flags have no setter here, so
    // a binding can read but not write them.
    static const auto table = Shared::Foundation::Qml::BindingTable<T>()
                                  .Property("Comments", &T::Comments, &T::SetComments)
                                  .Property("UserName", &T::UserName, &T::SetUserName)
                                  .Property("EmailAddress", &T::EmailAddress, &T::SetEmailAddress)
                                  .Property("Category", &T::Category, &T::SetCategory)
                                  .Property("IsEmailValid", &T::IsEmailValid)
                                  .Property("IsCommentValid", &T::IsCommentValid)
                                  .Property("IsValid", &T::IsValid);
    return table;
}

} // namespace Kestrova::Services::Ticket
