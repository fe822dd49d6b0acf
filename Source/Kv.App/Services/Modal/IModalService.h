#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/ViewModels/Dialogs/BookmarkFormV2ViewModel.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Services::Modal {

// A window's full-window modals: one closable container at a time; a modal
// asked for while one shows becomes its next level.
class IModalService
{
public:
    virtual ~IModalService() = default;

    // Completes when the container closes, or at once when the content was
    // pushed onto the container already shown.
    virtual Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<IModalContent> userControl,
                                                             bool isDisableClose) = 0;

    // The keyboard-shortcut list; inside a shown container its next level.
    virtual Shared::Types::Async::SharedTask<void> ShowKeyboardShortcutModal();

    // The bookmark form, made once per modal and opened with these values;
    // its submit calls createUpdateBookmark and closes the modal.
    virtual Shared::Types::Async::SharedTask<void> ShowAddBookmarkModal(
        ViewModels::Dialogs::CreateBookmarkDelegate createUpdateBookmark, QString title,
        std::uint32_t currentPageNumber, int maxDocumentPageNumber, QString saveButtonText);

    // True only when the visible level of the shown container is a T.
    template <typename T>
    bool IsViewActive() const
    {
        return dynamic_cast<const T*>(VisibleContent().get()) != nullptr;
    }

    virtual void Close() = 0;
    virtual void GoBack() = 0;

protected:
    // The visible level of the shown container; null when none shows.
    virtual std::shared_ptr<IModalContent> VisibleContent() const = 0;
};

} // namespace Kestrova::Services::Modal
