/*
 * Holds the choices behind a menu that inserts blank pages and raises a change for the bound view
 * whenever one is set. The view writes through the setters, then uses one command to insert or the
 * other to start afresh. The document is not held here: it is reached through the delegate, a
 * plain pointer to the owner, while settings, dialogs and app context are optional helpers. The
 * selectable sizes and colours are kept per instance, and the orientations, placements and
 * patterns are static lists shared by every instance. The insert runs as an asynchronous task, so
 * the choices can change while it is under way.
 */
#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IInsertPageOptionsDelegate.h"

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Services {
class IAppContext;
class IDialogService;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

// The insert-pages menu: blank pages of a chosen count, size, orientation
// and background before or after a reference page, one undoable edit. A
// reset reloads the reference, size and orientation from the active page.
// Make it with std::make_shared.
class InsertPageOptionsProxy final : public Shared::Foundation::NotifyBase,
                                     public IInsertPageOptionsProxy,
                                     public std::enable_shared_from_this<InsertPageOptionsProxy>
{
public:
    using BeforeOrAfter = Enumerations::BeforeOrAfter;
    using PageOrientation = Enumerations::PageOrientation;
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;
    using PaperSize = Shared::Document::PaperSize;
    using ColorOption = Data::ColorOption;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // The largest count the menu's box offers.
    static constexpr std::int32_t MaximumPagesToAdd = 1000;
    static constexpr std::uint32_t DefaultCustomColor = 0xFF608B8Bu;

    // Throws ArgumentNullException ("insertDelegate"; "collection" when the
    // owner has no colours or no sizes). The others may be missing (nothing
    // counted, tracked or told).
    InsertPageOptionsProxy(IInsertPageOptionsDelegate* insertDelegate,
                           std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings = nullptr,
                           std::shared_ptr<Services::IDialogService> dialogs = nullptr,
                           std::shared_ptr<Services::IAppContext> appContext = nullptr);

    std::uint32_t PagesToAdd() const { return _pagesToAdd; }
    // The string is the name that change listeners receive and compare, so a renamed property has
    // to change here, in the binding table and in the view together. The value is stored as given,
    // zero included; MaximumPagesToAdd is not applied in this setter.
    void SetPagesToAdd(std::uint32_t value) { SetProperty(_pagesToAdd, value, "PagesToAdd"); }
    std::uint32_t InsertPagePosition() const { return _insertPagePosition; }
    void SetInsertPagePosition(std::uint32_t value) { SetProperty(_insertPagePosition, value, "InsertPagePosition"); }
    BeforeOrAfter SelectedPlacement() const { return _selectedPlacement; }
    void SetSelectedPlacement(BeforeOrAfter value) { SetProperty(_selectedPlacement, value, "SelectedPlacement"); }
    // The reference is to the live field and shows a later choice as soon as it is set. Take a
    // copy to keep one value across an await.
    const PaperSize& SelectedPageSize() const { return _selectedPageSize; }
    void SetSelectedPageSize(const PaperSize& value) { SetProperty(_selectedPageSize, value, "SelectedPageSize"); }
    PageOrientation SelectedOrientation() const { return _selectedOrientation; }
    void SetSelectedOrientation(PageOrientation value) { SetProperty(_selectedOrientation, value, "SelectedOrientation"); }
    std::uint32_t PageCount() const { return _pageCount; }
    void SetPageCount(std::uint32_t value) { SetProperty(_pageCount, value, "PageCount"); }
    const ColorOption& SelectedColor() const { return _selectedColor; }
    void SetSelectedColor(const ColorOption& value) { SetProperty(_selectedColor, value, "SelectedColor"); }
    ColorComponents CustomColor() const { return _customColor; }
    // Kept apart from SelectedColor: setting either one leaves the other untouched, so a custom
    // colour survives a switch to a listed colour and back.
    void SetCustomColor(ColorComponents value) { SetProperty(_customColor, value, "CustomColor"); }
    PageOverlayMode SelectedBackgroundPattern() const { return _selectedBackgroundPattern; }
    void SetSelectedBackgroundPattern(PageOverlayMode value)
    {
        SetProperty(_selectedBackgroundPattern, value, "SelectedBackgroundPattern");
    }

    // These lists come back by reference, so they have to live in static storage, not in a local
    // of the call.
    static const QList<PageOrientation>& PageOrientionOptions();
    // Before, then After.
    static const QList<BeforeOrAfter>& PlacementOptions();
    // Every pattern, None first.
    static const QList<PageOverlayMode>& BackgroundPattern();
    // Const access lets a view read and follow the collection, while changes to its entries stay
    // with this class. The reference is good only as long as the proxy lives.
    const Shared::Types::Collections::ObservableCollection<PaperSize>& PageSizeOptions() const { return _pageSizeOptions; }
    const Shared::Types::Collections::ObservableCollection<ColorOption>& ColorOptions() const { return _colorOptions; }

    // Declared ahead of the private fields and therefore constructed before them. A handler may
    // capture this in the constructor but must not run until construction has ended.
    Shared::Foundation::DelegateCommand<> CommandInsert;
    Shared::Foundation::DelegateCommand<> CommandReset;

    // Disabled while it runs. A reference outside the document is refused
    // with a message; a failed edit is logged, resets the menu and is told.
    Shared::Types::Async::SharedTask<void> OnCommandInsert();
    void OnCommandReset();

    static const Shared::Foundation::Qml::BindingTable<InsertPageOptionsProxy>& Bindings();

private:
    // Both strings are taken by value, so an asynchronous body keeps its own copies once the
    // caller's are gone.
    Shared::Types::Async::SharedTask<void> Tell(QString title, QString message);
    int IndexOfSelectedPageSize() const;
    int IndexOfSelectedColor() const;

    // Not owned. The options view model passes itself here and holds this proxy by shared_ptr, so
    // the pointer does not keep the owner alive.
    IInsertPageOptionsDelegate* _delegate;
    // This and the next two pointers may be null, as the constructor defaults show, so test each
    // before use.
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> _settings;
    std::shared_ptr<Services::IDialogService> _dialogs;
    std::shared_ptr<Services::IAppContext> _appContext;
    std::uint32_t _pagesToAdd = 1;
    std::uint32_t _insertPagePosition = 0;
    BeforeOrAfter _selectedPlacement = BeforeOrAfter::After;
    PaperSize _selectedPageSize;
    PageOrientation _selectedOrientation = PageOrientation::Portrait;
    std::uint32_t _pageCount = 1;
    // Starts as a plain colour entry with every component at 0xFF, which is opaque white.
    ColorOption _selectedColor{QString(), ColorComponents(0xFFFFFFFFu), ColorOption::Type::Color};
    ColorComponents _customColor{DefaultCustomColor};
    PageOverlayMode _selectedBackgroundPattern = PageOverlayMode::None;
    Shared::Types::Collections::ObservableCollection<PaperSize> _pageSizeOptions;
    Shared::Types::Collections::ObservableCollection<ColorOption> _colorOptions;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
