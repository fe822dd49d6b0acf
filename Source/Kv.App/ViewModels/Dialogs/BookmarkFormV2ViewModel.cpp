/*
 * Drives a bookmark form from setup to closing. Initilize stores the callback and fills the
 * fields, and has to run before a submit because Submit calls that callback. OnSubmit marks the
 * form as submitting and starts the coroutine. Success closes the modal view through OnCancel;
 * failure is logged, clears the mark and shows a message.
 */
#include "Kv.App/ViewModels/Dialogs/BookmarkFormV2ViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::ViewModels::Dialogs {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

BookmarkFormV2ViewModel::BookmarkFormV2ViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                 std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                                                 std::shared_ptr<Services::IDialogService> dialogs)
    : _uiThreadService(std::move(uiThreadService)), _screen(std::move(screen)), _dialogs(std::move(dialogs)),
      _saveButtonText(Localizer::Localize(QStringLiteral("_BookmarkCreate")))
{
    // The dialog service is left unchecked because it is optional: Submit tests it before showing
    // the failure message.
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Shared::Diagnostics::Guard::IsNotNull(_screen, "screen");
}

void BookmarkFormV2ViewModel::Initilize(CreateBookmarkDelegate createUpdateBookmark, QString title,
                                        std::uint32_t currentPageNumber, int maxDocumentPageNumber,
                                        QString saveButtonText)
{
    _createUpdateBookmark = std::move(createUpdateBookmark);
    SetBookmarkTitle(std::move(title));
    SetValue(_currentPageNumber, currentPageNumber, "CurrentPageNumber");
    SetBookmarkPageNumber(currentPageNumber);
    SetValue(_maxDocumentPageNumber, maxDocumentPageNumber, "MaxDocumentPageNumber");
    SetValue(_saveButtonText, std::move(saveButtonText), "SaveButtonText");
    // Raised explicitly once the callback and the fields are in place, so bound views read
    // CanSubmit again even if the title stayed the same.
    RaisePropertyChanged("CanSubmit");
}

void BookmarkFormV2ViewModel::SetBookmarkTitle(QString value)
{
    SetValue(_bookmarkTitle, std::move(value), [this](const QString&) { RaisePropertyChanged("CanSubmit"); },
             "BookmarkTitle");
}

void BookmarkFormV2ViewModel::SetIsSubmitting(bool value)
{
    SetValue(_isSubmitting, value, [this](bool) { RaisePropertyChanged("CanSubmit"); }, "IsSubmitting");
}

void BookmarkFormV2ViewModel::OnSubmit()
{
    if (!CanSubmit())
        return;
    // Set before the coroutine starts, because Submit may fail without ever suspending and clears
    // the flag itself; in the reverse order the flag would stay set.
    SetIsSubmitting(true);
    // The shared pointer passed in keeps this view model alive across the awaits, even if the form
    // lets go of it meanwhile.
    Shared::Types::Async::FireAndForget(Submit(shared_from_this()), QStringLiteral("Unable to submit the bookmark"));
}

SharedTask<void> BookmarkFormV2ViewModel::Submit(std::shared_ptr<BookmarkFormV2ViewModel> self)
{
    // A catch handler cannot contain co_await, so the outcome is carried out of the try block in
    // this flag and the message is awaited further down.
    bool done = false;
    try {
        // The call itself is inside the try block, so an exception thrown before a task is
        // returned is handled like one from the awaited task.
        auto creating = self->_createUpdateBookmark(self->_bookmarkTitle, self->_bookmarkPageNumber);
        co_await std::move(creating);
        done = true;
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Unable to create or update the bookmark"));
    }
    if (done) {
        self->OnCancel();
        co_return;
    }
    // The form stays open for another try.
    self->SetIsSubmitting(false);
    if (self->_dialogs) {
        auto told = self->_dialogs->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("BookmarkFailedTitle")),
                                                      Localizer::Localize(QStringLiteral("BookmarkFailedMessage")));
        co_await std::move(told);
    }
}

void BookmarkFormV2ViewModel::OnCancel()
{
    // The closure holds a weak pointer, so a pending call does not prolong the screen state's life
    // and does nothing once that is gone.
    std::weak_ptr<AppData::UI::ActiveScreenState> screen = _screen;
    _uiThreadService->Invoke([screen] {
        if (const auto shown = screen.lock())
            shown->CloseActiveModalView();
    });
}

} // namespace Kestrova::ViewModels::Dialogs
