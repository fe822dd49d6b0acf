/*
 * Declares the state behind the upload-and-share modal, reachable from QML through the binding
 * table and from C++ through getters. Title and thumbnail are fixed at construction, while the
 * typed text and the role index change through setters that notify. The address collection is
 * shared with the page's control, so edits there reach AllEmails and ValidEmails without copying
 * back.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/Common/UserRoleViewItem.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QStringList>

#include <memory>

namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Views::Dashboard::v2::Share {

// Gathers addresses and one role before a local document is uploaded and
// shared; it sends nothing itself. The opener reads ClosedBySendingInvite,
// AllEmails and the role once the modal has closed.
class UploadAndShareViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using Emails = Shared::Types::Collections::ObservableCollection<QString>;
    using RoleItems = QList<std::shared_ptr<Common::UserRoleViewItem>>;

    // Throws ArgumentNullException ("modalService").
    UploadAndShareViewModel(std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService, QString title,
                            QImage thumbnail);

    const QString& Title() const { return _title; }
    const QImage& Thumbnail() const { return _thumbnail; }
    RoleItems UserRoles() const { return Common::UserRoleViewItem::AvailableUserRoles(); }
    Emails& EmailList() { return *_emails; }
    // Hands out shared ownership, so a control can hold the collection without depending on this
    // object's lifetime.
    const std::shared_ptr<Emails>& EmailsPtr() const { return _emails; }
    const QString& CurrentEmail() const { return _currentEmail; }
    void SetCurrentEmail(const QString& value);
    QStringList AllEmails() const;
    // The addresses of AllEmails that can be invited, in order.
    QStringList ValidEmails() const;
    int SelectedRoleIndex() const { return _selectedRoleIndex; }
    // A position in UserRoles; it becomes a role only when SelectedRole is read.
    void SetSelectedRoleIndex(int value) { SetValue(_selectedRoleIndex, value, "SelectedRoleIndex"); }
    Cloud::Enumerations::UserRole SelectedRole() const;
    bool ClosedBySendingInvite() const { return _closedBySendingInvite; }

    // One valid address is enough: with one valid and one malformed entry this is true, and
    // ValidEmails returns just the first.
    bool CanSendInvite() const { return !ValidEmails().isEmpty(); }
    void DoSendInvite();

    Shared::Foundation::RelayCommand<> SendInviteCommand;

    // The table holds member pointers, not object state, so one serves every instance.
    static const Shared::Foundation::Qml::BindingTable<UploadAndShareViewModel>& Bindings();

private:
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    QString _title;
    QImage _thumbnail;
    // Created with the object and not replaced by this class, so EmailList can dereference it
    // without a check.
    std::shared_ptr<Emails> _emails = std::make_shared<Emails>();
    QString _currentEmail;
    int _selectedRoleIndex = Common::UserRoleViewItem::CollaboratorIndex;
    bool _closedBySendingInvite = false;
    // As the last field it is destroyed first, before the collection it listens to.
    Shared::Types::Framework::EventConnection _emailsChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::Share
