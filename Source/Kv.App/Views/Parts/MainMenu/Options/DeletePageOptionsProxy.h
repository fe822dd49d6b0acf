#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IDeletePageOptionsDelegate.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ICanvasDocumentHostDisplay;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Services {
class IDialogService;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

// The delete-pages menu: removes a range of pages after a confirmation
// that the deletion cannot be undone. The range is read after the answer;
// a range outside the document, or one that would leave no page, is
// refused with a message. Make it with std::make_shared.
class DeletePageOptionsProxy final : public Shared::Foundation::NotifyBase,
                                     public IDeletePageOptionsProxy,
                                     public std::enable_shared_from_this<DeletePageOptionsProxy>
{
public:
    // Throws ArgumentNullException ("parentDisplay"); the others may be
    // missing (no count kept, no message shown).
    DeletePageOptionsProxy(std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> parentDisplay,
                           IDeletePageOptionsDelegate* deleteDelegate,
                           std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings = nullptr,
                           std::shared_ptr<Services::IDialogService> dialogs = nullptr);

    const std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>& ParentDisplay() const
    {
        return _parentDisplay;
    }
    std::uint32_t DeleteFromPage() const { return _deleteFromPage; }
    void SetDeleteFromPage(std::uint32_t value) { SetProperty(_deleteFromPage, value, "DeleteFromPage"); }
    std::uint32_t DeleteToPage() const { return _deleteToPage; }
    void SetDeleteToPage(std::uint32_t value) { SetProperty(_deleteToPage, value, "DeleteToPage"); }
    std::uint32_t PageCount() const { return _pageCount; }
    void SetPageCount(std::uint32_t value) { SetProperty(_pageCount, value, "PageCount"); }

    Shared::Foundation::DelegateCommand<> CommandDelete;
    Shared::Foundation::DelegateCommand<> CommandReset;

    // Disabled while it runs, the confirmation included.
    Shared::Types::Async::SharedTask<void> OnCommandDelete();
    void OnCommandReset();

    static const Shared::Foundation::Qml::BindingTable<DeletePageOptionsProxy>& Bindings();

private:
    Shared::Types::Async::SharedTask<void> Tell(QString title, QString message);

    IDeletePageOptionsDelegate* _delegate;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> _parentDisplay;
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> _settings;
    std::shared_ptr<Services::IDialogService> _dialogs;
    std::uint32_t _deleteFromPage = 0;
    std::uint32_t _deleteToPage = 0;
    std::uint32_t _pageCount = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
