#pragma once

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::AppData::UI {
class ActiveScreenState;
}
namespace Kestrova::Services {
class IDialogService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::ViewModels::Dialogs {

// Creates or updates a bookmark with the title and page given.
using CreateBookmarkDelegate = Services::Modal::IModalService::CreateBookmarkDelegate;

// The bookmark form shown in a modal: a title, a page between 1 and the
// document's count, and a submit that calls back and closes the modal.
// Submit is off while the callback runs, so one press makes one bookmark;
// a failing callback is logged and told in a message, and the form stays.
class BookmarkFormV2ViewModel final : public Shared::Foundation::NotifyBase2,
                                      public std::enable_shared_from_this<BookmarkFormV2ViewModel>
{
public:
    // Throws ArgumentNullException ("uiThreadService", "screen"). Without
    // dialogs a failure is only logged.
    BookmarkFormV2ViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                            std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                            std::shared_ptr<Services::IDialogService> dialogs = nullptr);

    void Initilize(CreateBookmarkDelegate createUpdateBookmark, QString title, std::uint32_t currentPageNumber,
                   int maxDocumentPageNumber, QString saveButtonText);

    const QString& BookmarkTitle() const { return _bookmarkTitle; }
    void SetBookmarkTitle(QString value);
    std::uint32_t BookmarkPageNumber() const { return _bookmarkPageNumber; }
    void SetBookmarkPageNumber(std::uint32_t value) { SetValue(_bookmarkPageNumber, value, "BookmarkPageNumber"); }
    std::uint32_t CurrentPageNumber() const { return _currentPageNumber; }
    int MaxDocumentPageNumber() const { return _maxDocumentPageNumber; }
    const QString& SaveButtonText() const { return _saveButtonText; }
    bool IsSubmitting() const { return _isSubmitting; }

    // A non-empty title, and no submit running.
    bool CanSubmit() const { return !_bookmarkTitle.isEmpty() && !_isSubmitting && _createUpdateBookmark != nullptr; }
    void OnSubmit();
    void OnCancel();
    void OnSetCurrentPage() { SetBookmarkPageNumber(_currentPageNumber); }

private:
    static Shared::Types::Async::SharedTask<void> Submit(std::shared_ptr<BookmarkFormV2ViewModel> self);
    void SetIsSubmitting(bool value);

    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<Services::IDialogService> _dialogs;
    CreateBookmarkDelegate _createUpdateBookmark;
    QString _bookmarkTitle;
    std::uint32_t _bookmarkPageNumber = 0;
    std::uint32_t _currentPageNumber = 0;
    int _maxDocumentPageNumber = 0;
    QString _saveButtonText;
    bool _isSubmitting = false;
};

} // namespace Kestrova::ViewModels::Dialogs
