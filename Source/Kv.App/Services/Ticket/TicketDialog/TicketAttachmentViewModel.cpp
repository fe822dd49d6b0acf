/*
 * Takes one attached file from consent through upload to a result the view can show. An upload
 * needs both permission and a request from DoFileUpload, and the two may come in either order.
 * Upload then awaits the strategy, passes progress to the UI thread, sets the final state and lets
 * EndUpload raise UploadEnded. One stop source serves the running upload, the removal commands and
 * the destructor.
 */
#include "Kv.App/Services/Ticket/TicketDialog/TicketAttachmentViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"


namespace Kestrova::Services::Ticket::TicketDialog {

using Shared::Diagnostics::ArgumentNullException;

TicketAttachmentViewModel::TicketAttachmentViewModel(std::shared_ptr<IUIThreadService> uiThreadService,
                                                     std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                     RemoveAction removeAction,
                                                     std::shared_ptr<ITicketClientStrategy> uploader,
                                                     bool uploadAllowed, QDateTime attachedAt)
    : _uiThreadService(std::move(uiThreadService))
    , _file(std::move(file))
    , _removeAction(std::move(removeAction))
    , _uploader(std::move(uploader))
    , _state(uploadAllowed ? AttachmentState::Uploading : AttachmentState::WaitingForConsent)
    , _allowed(uploadAllowed)
{
    if (!_uiThreadService)
        throw ArgumentNullException(QStringLiteral("uiThreadService"));
    if (!_file)
        throw ArgumentNullException(QStringLiteral("file"));
    if (!_uploader)
        throw ArgumentNullException(QStringLiteral("uploader"));
    // The type as the extension (".pdf"): the wrapper's FileType is a description.
    _fileName = DisplayName(_file->Name(), _file->Extension(), attachedAt);
}

TicketAttachmentViewModel::~TicketAttachmentViewModel()
{
    _cancellation.request_stop();
}

QString TicketAttachmentViewModel::DisplayName(const QString& name, const QString& fileType, const QDateTime& at)
{
    // Hours 0 and 12 both leave a remainder of 0 and show as 12: 00:30 gives "12:30 am", 12:30
    // gives "12:30 pm" and 14:05 gives "2:05 pm".
    const int hour = at.time().hour() % 12 == 0 ? 12 : at.time().hour() % 12;
    const QString time = QStringLiteral("%1:%2 %3")
                             .arg(hour)
                             .arg(at.time().minute(), 2, 10, QLatin1Char('0'))
                             .arg(at.time().hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
    return name + QStringLiteral(" - ") + fileType + QStringLiteral(" at ") + time;
}

QString TicketAttachmentViewModel::StateName() const
{
    switch (_state) {
    case AttachmentState::Uploading: return QStringLiteral("Uploading");
    case AttachmentState::UploadCompleted: return QStringLiteral("UploadCompleted");
    case AttachmentState::UploadFailed: return QStringLiteral("UploadFailed");
    case AttachmentState::WaitingForConsent: return QStringLiteral("WaitingForConsent");
    }
    return {};
}

void TicketAttachmentViewModel::SetState(AttachmentState value)
{
    if (_state == value)
        return;
    _state = value;
    // TicketAttachment listens for "State", while the binding table exposes StateName, so both
    // names are raised.
    RaisePropertyChanged("State");
    RaisePropertyChanged("StateName");
}

void TicketAttachmentViewModel::DoFileUpload()
{
    // Nothing leaves before the user agreed to send it.
    if (!_allowed) {
        // Remembered so that AllowUpload can start the upload later; after a stop request there is
        // nothing to remember.
        _wanted = !_cancellation.stop_requested();
        return;
    }
    if (_started)
        return;
    // This flag is not cleared again, so an attachment gets one attempt, even when that attempt
    // fails.
    _started = true;
    // Withdrawn before it began: nothing leaves.
    if (_cancellation.stop_requested()) {
        // _running is still false on this path, so UploadEnded is not raised.
        SetState(AttachmentState::UploadFailed);
        return;
    }
    // Set before the launch because Upload may finish without suspending, and EndUpload ignores a
    // call while this is false.
    _running = true;
    SetState(AttachmentState::Uploading);
    // shared_from_this needs the object to be owned by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    Shared::Types::Async::FireAndForget(Upload(shared_from_this()), QStringLiteral("The attachment could not be uploaded"));
}

QCoro::Task<void> TicketAttachmentViewModel::Upload(std::shared_ptr<TicketAttachmentViewModel> self)
{
    // The progress callback holds a weak pointer, so a copy kept by the uploader does not keep the
    // attachment alive, and a late value is dropped.
    std::weak_ptr<TicketAttachmentViewModel> weak = self;
    auto progress = [weak, ui = self->_uiThreadService](int value) {
        ui->Invoke([weak, value] {
            if (auto alive = weak.lock())
                alive->SetProgress(value);
        });
    };
    TicketUploadResult result;
    bool cancelled = false;
    try {
        auto uploading = self->_uploader->UploadFile(self->_file, std::move(progress), self->_cancellation.get_token());
        result = co_await std::move(uploading);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        cancelled = true;
    } catch (const std::exception& e) {
        result.Error = QString::fromUtf8(e.what());
    }
    // The stop request is tested before the token: an upload that succeeds after the user withdrew
    // the file still ends as failed, its token is not kept and no warning is logged.
    if (cancelled || self->_cancellation.stop_requested()) {
        self->SetState(AttachmentState::UploadFailed);
    } else if (result.Token) {
        // The token is stored before the state changes, so a listener that reacts to the completed
        // state can already read it through GetToken.
        self->_token = *result.Token;
        self->SetState(AttachmentState::UploadCompleted);
    } else {
        self->SetState(AttachmentState::UploadFailed);
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Could not upload file '") + self->_file->Name()
                                                        + QStringLiteral("'\n") + result.Error)
            .Write();
    }
    self->EndUpload();
}

void TicketAttachmentViewModel::AllowUpload()
{
    if (_allowed || _cancellation.stop_requested())
        return;
    // Must be set before DoFileUpload is called, which would otherwise only note the request
    // again.
    _allowed = true;
    // Reads and clears the earlier request in one step. Without one, just the shown state changes,
    // and the upload waits for DoFileUpload.
    if (std::exchange(_wanted, false))
        DoFileUpload();
    else
        SetState(AttachmentState::Uploading);
}

void TicketAttachmentViewModel::EndUpload()
{
    if (!_running)
        return;
    // Cleared before the event, so a handler that asks IsUploadRunning gets false.
    _running = false;
    UploadEnded.Raise();
}

void TicketAttachmentViewModel::CancelUpload()
{
    // A running Upload holds its own shared pointer to this object, so letting go of the
    // attachment would not end the transfer; the stop token is what asks it to.
    _cancellation.request_stop();
    _wanted = false;
}

void TicketAttachmentViewModel::DoCancelUpload()
{
    CancelUpload();
    // Removal cancels a second time, which changes nothing, since a stop request takes effect
    // once.
    DoRemoveAttachment();
}

void TicketAttachmentViewModel::DoRemoveAttachment()
{
    // A file the user withdrew must not reach the help desk.
    CancelUpload();
    if (_removeAction)
        _removeAction();
}

const Shared::Foundation::Qml::BindingTable<TicketAttachmentViewModel>& TicketAttachmentViewModel::Bindings()
{
    using A = TicketAttachmentViewModel;
    // Built on first use and then shared by all instances; it holds member pointers and no object.
    static const auto table = Shared::Foundation::Qml::BindingTable<A>()
                                  .Property("FileName", &A::FileName)
                                  .Property("Progress", &A::Progress)
                                  .Property("StateName", &A::StateName)
                                  .Command("CommandRemoveAttachment", &A::CommandRemoveAttachment)
                                  .Command("CommandCancelUpload", &A::CommandCancelUpload);
    return table;
}

} // namespace Kestrova::Services::Ticket::TicketDialog
