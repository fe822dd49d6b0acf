#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IRotatePageOptionsDelegate.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>
#include <QStringList>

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

// The rotate-pages menu: a quarter turn of a range of pages, one undoable
// edit. The range ends come in either order; a reset makes the range the
// active page. Make it with std::make_shared.
class RotatePageOptionsProxy final : public Shared::Foundation::NotifyBase,
                                     public IRotatePageOptionsProxy,
                                     public std::enable_shared_from_this<RotatePageOptionsProxy>
{
public:
    using RotationDirection = Shared::Types::Geometry::Enumerations::RotationDirection;

    // Throws ArgumentNullException ("parentDisplay"); the others may be
    // missing (no count kept, no failure shown).
    RotatePageOptionsProxy(std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> parentDisplay,
                           IRotatePageOptionsDelegate* rotateDelegate,
                           std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings = nullptr,
                           std::shared_ptr<Services::IDialogService> dialogs = nullptr);

    const std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>& ParentDisplay() const
    {
        return _parentDisplay;
    }
    static const QList<RotationDirection>& PageRotationOptions();
    // The options' localised names, in their order.
    static QStringList PageRotationOptionTexts();
    RotationDirection SelectedRotation() const { return _selectedRotation; }
    void SetSelectedRotation(RotationDirection value) { SetProperty(_selectedRotation, value, "SelectedRotation"); }
    std::uint32_t RotateFromPage() const { return _rotateFromPage; }
    void SetRotateFromPage(std::uint32_t value) { SetProperty(_rotateFromPage, value, "RotateFromPage"); }
    std::uint32_t RotateToPage() const { return _rotateToPage; }
    void SetRotateToPage(std::uint32_t value) { SetProperty(_rotateToPage, value, "RotateToPage"); }
    std::uint32_t PageCount() const { return _pageCount; }
    void SetPageCount(std::uint32_t value) { SetProperty(_pageCount, value, "PageCount"); }

    Shared::Foundation::DelegateCommand<> CommandRotate;
    Shared::Foundation::DelegateCommand<> CommandReset;

    // Disabled while it runs. A failure (no document, a page outside it,
    // the editor's error) is logged, resets the range and is told in a
    // message; the use is counted either way.
    Shared::Types::Async::SharedTask<void> OnCommandRotate();
    void OnCommandReset();

    static const Shared::Foundation::Qml::BindingTable<RotatePageOptionsProxy>& Bindings();

private:
    IRotatePageOptionsDelegate* _delegate;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> _parentDisplay;
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> _settings;
    std::shared_ptr<Services::IDialogService> _dialogs;
    RotationDirection _selectedRotation = RotationDirection::Clockwise;
    std::uint32_t _rotateFromPage = 0;
    std::uint32_t _rotateToPage = 0;
    std::uint32_t _pageCount = 1;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
