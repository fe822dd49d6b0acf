/*
 * Backs a page thumbnail's menu and its insert-pages form for the view. The host pushes in a page
 * number and the commands, and each command setter raises one shared signal from which the view
 * re-reads the list of shown actions. The form keeps its choices as typed values, except the
 * colour, which is kept as an index, while the view works only with positions in the option lists.
 * Signals are shared between properties derived from the same field, so a new derived property can
 * reuse the signal of its source.
 */
#pragma once

#include "Kv.App/Controls/ThumbView/PageCommandArgs.h"

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

namespace Kestrova::Controls {
// PrepareOnGrid takes this type by reference only, so a declaration is enough and the control's
// full header stays out of this one.
class ThumbView;
}

namespace Kestrova::Views::Parts::ContextMenus {

using BeforeOrAfter = ::Kestrova::Enumerations::BeforeOrAfter;
using PageOrientation = ::Kestrova::Enumerations::PageOrientation;

// The actions of one page thumbnail's menu and the insert-pages form. The
// host fills the page and one command per allowed action each time its
// popup opens; an action without a command is not shown. Asks its host to
// close the popup with closeRequested().
class PageOptions final : public ::Kestrova::Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(int pageNumber READ PageNumberValue NOTIFY pageNumberChanged)
    Q_PROPERTY(QString headerText READ HeaderText NOTIFY pageNumberChanged)
    Q_PROPERTY(int viewState READ ViewStateValue NOTIFY viewStateChanged)
    Q_PROPERTY(QStringList visibleActions READ VisibleActions NOTIFY commandsChanged)
    Q_PROPERTY(int pagesToAdd READ PagesToAdd WRITE SetPagesToAdd NOTIFY pagesToAddChanged)
    Q_PROPERTY(int selectedColorIndex READ SelectedColorIndex WRITE SetSelectedColorIndex NOTIFY selectedColorChanged)
    Q_PROPERTY(bool isCustomColorShown READ IsCustomColorShown NOTIFY selectedColorChanged)
    Q_PROPERTY(bool isPatternShown READ IsPatternShown NOTIFY selectedColorChanged)
    Q_PROPERTY(QString customColorText READ CustomColorText WRITE SetCustomColorText NOTIFY customColorChanged)
    Q_PROPERTY(QVariant customColor READ CustomColorValue NOTIFY customColorChanged)
    // The form's choices as the view shows them; a choice is its index.
    Q_PROPERTY(QStringList orientationOptions READ OrientationTexts CONSTANT)
    Q_PROPERTY(int selectedOrientationIndex READ SelectedOrientationIndex WRITE SetSelectedOrientationIndex NOTIFY selectedOrientationChanged)
    Q_PROPERTY(QVariantList pageSizeOptions READ PageSizeValues CONSTANT)
    Q_PROPERTY(int selectedPageSizeIndex READ SelectedPageSizeIndex WRITE SetSelectedPageSizeIndex NOTIFY selectedPageSizeChanged)
    Q_PROPERTY(QVariantList colorOptions READ ColorValues CONSTANT)
    Q_PROPERTY(QStringList backgroundPatternOptions READ BackgroundPatternTexts CONSTANT)
    Q_PROPERTY(int selectedBackgroundPatternIndex READ SelectedBackgroundPatternIndex WRITE SetSelectedBackgroundPatternIndex NOTIFY selectedBackgroundPatternChanged)
    Q_PROPERTY(QStringList placementOptions READ PlacementTexts CONSTANT)
    Q_PROPERTY(int selectedPlacementIndex READ SelectedPlacementIndex WRITE SetSelectedPlacementIndex NOTIFY selectedPlacementChanged)
    Q_PROPERTY(QObject* icons READ Icons CONSTANT)

public:
    // The view receives these as plain numbers through viewState, 0 for the list of actions and 1
    // for the insert form, so renumbering them changes what its bindings compare against.
    enum class OptionsMenuStateEnum : std::int32_t { Default = 0, Inserting = 1 };

    using PageList = ::Kestrova::Controls::PageCommandArgs::PageList;
    using RotateArgs = ::Kestrova::Controls::PageCommandArgs::RotateArgs;
    using InsertArgs = ::Kestrova::Controls::PageCommandArgs::InsertArgs;
    // A command shared with the host. With the default argument, CommandPtr<> names a command that
    // takes no argument.
    template <typename T = void>
    using CommandPtr = std::shared_ptr<::Kestrova::Shared::Foundation::DelegateCommand<T>>;

    explicit PageOptions(QQuickItem* parent = nullptr);

    // The page grid's menu for the page at index, made in the tile's popup
    // content the first time and filled with the grid's commands each time;
    // the grid's page menus come from here (its PageOptionsPreparer).
    static void PrepareOnGrid(::Kestrova::Controls::ThumbView& grid, int index, QObject* popup, QQuickItem* content);

    // Host-filled.
    const ::Kestrova::Shared::Document::PaperSize& CurrentPaperSize() const { return _currentPaperSize; }
    // Raises no signal, because the current paper size is not published as a property and no
    // binding can depend on it.
    void SetCurrentPaperSize(const ::Kestrova::Shared::Document::PaperSize& value) { _currentPaperSize = value; }
    std::uint32_t PageNumber() const { return _pageNumber; }
    // The header text depends on this number as well, and both properties are notified by
    // pageNumberChanged.
    void SetPageNumber(std::uint32_t value);
    // This and the setters below take the pointer by value and move it into its field, so the host
    // can keep its own reference to the same command. Passing null withdraws the action, so a host
    // that reuses the menu for another page has to clear what that page does not allow.
    void SetCommandDelete(CommandPtr<PageList> value) { SetCommand(_commandDelete, std::move(value)); }
    void SetCommandSaveAsTemplate(CommandPtr<PageList> value) { SetCommand(_commandSaveAsTemplate, std::move(value)); }
    void SetCommandFlattenAnnotations(CommandPtr<PageList> value) { SetCommand(_commandFlatten, std::move(value)); }
    void SetCommandClearAnnotations(CommandPtr<PageList> value) { SetCommand(_commandClear, std::move(value)); }
    void SetCommandRotatePages(CommandPtr<RotateArgs> value) { SetCommand(_commandRotate, std::move(value)); }
    void SetCommandInsertPages(CommandPtr<InsertArgs> value) { SetCommand(_commandInsertPages, std::move(value)); }
    // Carries a single number where SetCommandInsertPages carries the form's InsertArgs. The two
    // are separate fields, and setting one leaves the other as it was.
    void SetCommandInsertPagesV2(CommandPtr<std::uint32_t> value) { SetCommand(_commandInsertPagesV2, std::move(value)); }
    void SetCommandCopyPages(CommandPtr<std::uint32_t> value) { SetCommand(_commandCopyPages, std::move(value)); }
    // The only command here without an argument; the others are given a number, a page list or an
    // argument record.
    void SetCommandCopySelectedPages(CommandPtr<> value) { SetCommand(_commandCopySelectedPages, std::move(value)); }
    void SetCommandPastePages(CommandPtr<std::uint32_t> value) { SetCommand(_commandPastePages, std::move(value)); }
    void SetSendToDocBuilderCommand(CommandPtr<std::uint32_t> value) { SetCommand(_sendToDocBuilder, std::move(value)); }

    // The shown items, in the menu's order, by name: "CopyPage",
    // "CopySelectedPages", "PastePages", "InsertPages", "SendToDocBuilder",
    // "RotateClockwise", "RotateCounterClockwise", "ClearAnnotations",
    // "FlattenAnnotations", "DeletePage", "SaveAsTemplate".
    QStringList VisibleActions() const;
    QString HeaderText() const;

    OptionsMenuStateEnum PageOptionsViewState() const { return _viewState; }
    void SetPageOptionsViewState(OptionsMenuStateEnum value);

    // The insert form.
    int PagesToAdd() const { return _pagesToAdd; }
    void SetPagesToAdd(int value);
    PageOrientation SelectedOrientation() const { return _selectedOrientation; }
    void SetSelectedOrientation(PageOrientation value);
    const ::Kestrova::Shared::Document::PaperSize& SelectedPageSize() const { return _selectedPageSize; }
    void SetSelectedPageSize(const ::Kestrova::Shared::Document::PaperSize& value);
    BeforeOrAfter SelectedPlacement() const { return _selectedPlacement; }
    void SetSelectedPlacement(BeforeOrAfter value);
    // The reference points into this control's own list, so it is valid only while that list is
    // unchanged. The index must lie inside the list, as it is not checked here.
    const ::Kestrova::Data::ColorOption& SelectedColor() const { return _colorOptions[_selectedColorIndex]; }
    int SelectedColorIndex() const { return _selectedColorIndex; }
    void SetSelectedColorIndex(int value);
    // Derived from the selected option and not stored, so a change of the index is enough to
    // update it. The same holds for IsPatternShown.
    bool IsCustomColorShown() const { return SelectedColor().IsCustomColor(); }
    bool IsPatternShown() const { return SelectedColor().IsPattern(); }
    ::Kestrova::Shared::Types::Color::ColorComponents CustomColor() const { return _customColor; }
    // Both the colour and its text form are notified by customColorChanged. In the text form the
    // initial components 0x60, 0x8B, 0x8B read "#608B8B"; the fourth component has no place in it.
    void SetCustomColor(::Kestrova::Shared::Types::Color::ColorComponents value);
    // "#RRGGBB"; text that is not six hexadecimal digits is neither applied
    // nor an error.
    QString CustomColorText() const;
    void SetCustomColorText(const QString& text);
    ::Kestrova::Shared::Document::Enumerations::PageOverlayMode SelectedBackgroundPattern() const { return _pattern; }
    void SetSelectedBackgroundPattern(::Kestrova::Shared::Document::Enumerations::PageOverlayMode value);
    // The order of this list is a contract: the view sends back a position, and OrientationTexts
    // has to name the entries in the same order.
    static const QList<PageOrientation>& PageOrientionOptions();
    static const QList<BeforeOrAfter>& PlacementOptions();
    // Belongs to the instance, unlike the static lists of orientations, placements and patterns,
    // and so do the colour options.
    const QList<::Kestrova::Shared::Document::PaperSize>& PageSizeOptions() const { return _pageSizeOptions; }
    const QList<::Kestrova::Data::ColorOption>& ColorOptions() const { return _colorOptions; }
    static const QList<::Kestrova::Shared::Document::Enumerations::PageOverlayMode>& BackgroundPattern();

    // The form's lists for the view: localised names, the paper sizes and
    // the colour options (name, colour and kind), in the lists' order. An
    // index outside its list is ignored.
    static QStringList OrientationTexts();
    // Looks the value up instead of storing an index. The first entry gives 0, and a value missing
    // from the list gives -1, which a view can take as nothing selected.
    int SelectedOrientationIndex() const { return PageOrientionOptions().indexOf(_selectedOrientation); }
    void SetSelectedOrientationIndex(int value);
    QVariantList PageSizeValues() const;
    // The lookup compares whole PaperSize values with their equality operator, so a size that
    // differs from every listed one gives -1.
    int SelectedPageSizeIndex() const { return _pageSizeOptions.indexOf(_selectedPageSize); }
    void SetSelectedPageSizeIndex(int value);
    QVariantList ColorValues() const;
    static QStringList BackgroundPatternTexts();
    int SelectedBackgroundPatternIndex() const { return BackgroundPattern().indexOf(_pattern); }
    void SetSelectedBackgroundPatternIndex(int value);
    static QStringList PlacementTexts();
    int SelectedPlacementIndex() const { return PlacementOptions().indexOf(_selectedPlacement); }
    void SetSelectedPlacementIndex(int value);
    // Wrapped in a QVariant so that the view can receive a type that is not one of Qt's own
    // property types.
    QVariant CustomColorValue() const { return QVariant::fromValue(_customColor); }
    // What the camera entry's icon is drawn with.
    static QObject* Icons();

    // The items' clicks.
    Q_INVOKABLE void CopyPagesMenu_OnClick();
    // Q_INVOKABLE makes the method callable from the view by name. A rename here still compiles
    // and only shows when the view makes the call, so both sides have to change together.
    Q_INVOKABLE void CopySelectedPagesMenu_OnClick();
    Q_INVOKABLE void PastePagesMenu_OnClick();
    Q_INVOKABLE void InsertMenu_OnClick();
    Q_INVOKABLE void SendToDocBuilder_OnClick();
    Q_INVOKABLE void RotateCW_OnClick();
    Q_INVOKABLE void RotateCCW_OnClick();
    Q_INVOKABLE void Clear_OnClick();
    Q_INVOKABLE void Flatten_OnClick();
    Q_INVOKABLE void DeletePage_OnClick();
    Q_INVOKABLE void SavePageAsTemplate_OnClick();
    Q_INVOKABLE void InsertMenuBack_OnClick();

    // The view works with int, so the unsigned number is converted. Values up to 2147483647 come
    // through unchanged.
    int PageNumberValue() const { return static_cast<int>(_pageNumber); }
    int ViewStateValue() const { return static_cast<int>(_viewState); }

Q_SIGNALS:
    void closeRequested();
    void pageNumberChanged();
    void viewStateChanged();
    // Raised by each command setter, even when the pointer is the same as before. A host that
    // fills all eleven commands raises it eleven times, and visibleActions may be read after each
    // one.
    void commandsChanged();
    void pagesToAddChanged();
    // Notifies three properties at once: the index, whether the custom colour is shown and whether
    // the pattern is shown.
    void selectedColorChanged();
    void customColorChanged();
    void selectedOrientationChanged();
    void selectedPageSizeChanged();
    void selectedPlacementChanged();
    void selectedBackgroundPatternChanged();

protected:
    void OnUnloaded() override;

private:
    // Common path of the command setters. T is deduced from the field, so a command of the wrong
    // argument type does not compile.
    template <typename T>
    void SetCommand(CommandPtr<T>& field, CommandPtr<T> value)
    {
        // Stored before the signal, because a directly connected binding reads VisibleActions
        // during the emit and must already find the new command.
        field = std::move(value);
        emit commandsChanged();
    }
    // The argument has its own template type, so a caller can pass something that merely converts
    // to what the command's Execute takes.
    template <typename T, typename A>
    static void Run(const CommandPtr<T>& command, const A& argument)
    {
        // An action the host left empty does nothing here, so callers need no null test of their
        // own.
        if (command)
            command->Execute(argument);
    }
    void TryHideFlyout();

    ::Kestrova::Shared::Document::PaperSize _currentPaperSize;
    // Stays 0 until the host sets a page.
    std::uint32_t _pageNumber = 0;
    // The command fields start as null, so a control that has not been filled yet has no command
    // to run.
    CommandPtr<PageList> _commandDelete;
    CommandPtr<PageList> _commandSaveAsTemplate;
    CommandPtr<PageList> _commandFlatten;
    CommandPtr<PageList> _commandClear;
    CommandPtr<RotateArgs> _commandRotate;
    CommandPtr<InsertArgs> _commandInsertPages;
    CommandPtr<std::uint32_t> _commandInsertPagesV2;
    CommandPtr<std::uint32_t> _commandCopyPages;
    CommandPtr<> _commandCopySelectedPages;
    CommandPtr<std::uint32_t> _commandPastePages;
    CommandPtr<std::uint32_t> _sendToDocBuilder;

    OptionsMenuStateEnum _viewState = OptionsMenuStateEnum::Default;
    // The form starts with one page, in portrait and placed after the current one, so it already
    // holds a valid choice when it is first shown.
    int _pagesToAdd = 1;
    PageOrientation _selectedOrientation = PageOrientation::Portrait;
    ::Kestrova::Shared::Document::PaperSize _selectedPageSize;
    BeforeOrAfter _selectedPlacement = BeforeOrAfter::After;
    // The position is the stored choice, so inserting or reordering colour options changes which
    // colour a kept index means.
    int _selectedColorIndex = 0;
    ::Kestrova::Shared::Types::Color::ColorComponents _customColor{0x60, 0x8B, 0x8B, 0xFF};
    ::Kestrova::Shared::Document::Enumerations::PageOverlayMode _pattern =
        ::Kestrova::Shared::Document::Enumerations::PageOverlayMode::None;
    QList<::Kestrova::Shared::Document::PaperSize> _pageSizeOptions;
    QList<::Kestrova::Data::ColorOption> _colorOptions;
};

} // namespace Kestrova::Views::Parts::ContextMenus
