/*
 * Runs the menu for one page: it holds the page number, the insert choices and the commands, and
 * turns clicks into command calls. PrepareOnGrid finds or creates the menu inside the popup's
 * content and fills it from the grid before use. The option lists and their texts keep the same
 * order, so a row index picks the matching value. Setters signal only real changes, and closing is
 * requested through closeRequested or done by wrapped commands.
 */
#include "Kv.App/Views/Parts/ContextMenus/PageOptions.h"

#include "Kv.App/Controls/IconConverter.h"
#include "Kv.App/Controls/ThumbView/ThumbView.h"
#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/UIContainer.h"

#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QVariantMap>

namespace Kestrova::Views::Parts::ContextMenus {

using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Types::Geometry::Enumerations::RotationDirection;

// Both option lists are filled in the initialiser list because the body picks the first page size
// from one of them. With no page sizes, the selected size keeps its default value.
PageOptions::PageOptions(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/PageOptions.qml")), parent)
    , _pageSizeOptions(::Kestrova::Data::PageOptionsStatics::PageSizes())
    , _colorOptions(::Kestrova::Data::PageOptionsStatics::ColorOptions())
{
    if (!_pageSizeOptions.isEmpty())
        _selectedPageSize = _pageSizeOptions.front();
    _selectedColorIndex = 0;
    SetPagesToAdd(1);
}

// Called with a zero-based page index and the popup that hosts the menu. It returns without
// touching anything when there are no pages, no content or an index out of range, so with 5 pages
// only 0 to 4 go on.
void PageOptions::PrepareOnGrid(::Kestrova::Controls::ThumbView& grid, int index, QObject* popup, QQuickItem* content)
{
    const auto& pages = grid.Pages();
    if (!pages || index < 0 || index >= pages->Count() || !content)
        return;
    const auto item = pages->At(index);
    // A menu left in the content by an earlier call is used again, so its insert choices carry
    // over while the page number and commands below are replaced. The search covers direct
    // children only, so a menu nested deeper is not picked up.
    PageOptions* menu = content->findChild<PageOptions*>(QString(), Qt::FindDirectChildrenOnly);
    if (!menu) {
        menu = new PageOptions(content);
        menu->setParentItem(content);
        // Connected only on creation; doing this on every call would stack handlers on the reused
        // menu. With popup as the context object, Qt drops the connection when the popup is
        // destroyed.
        connect(menu, &PageOptions::closeRequested, popup, [popup] { QMetaObject::invokeMethod(popup, "close"); });
    }
    // The wrapped commands can outlive the popup, and QPointer turns null when it is destroyed, so
    // the lambda can test it before closing.
    const QPointer<QObject> flyout(popup);
    // Wraps a command so that the popup closes first and the command runs afterwards. The original
    // is captured by value, so a command replaced on the grid later takes effect only at the next
    // PrepareOnGrid. A null original still closes the popup.
    auto hideThen = [flyout](const CommandPtr<std::uint32_t>& command) {
        return std::make_shared<::Kestrova::Shared::Foundation::DelegateCommand<std::uint32_t>>(
            [flyout, command](const std::uint32_t& number) {
                if (flyout)
                    QMetaObject::invokeMethod(flyout, "close");
                if (command)
                    command->Execute(number);
            });
    };
    // The grid counts from 0 and the menu from 1, so index 2 becomes page 3.
    menu->SetPageNumber(static_cast<std::uint32_t>(index + 1));
    menu->SetCurrentPaperSize(item->PaperSize());
    menu->SetCommandDelete(grid.CommandDeletePages);
    menu->SetCommandRotatePages(grid.CommandRotatePages);
    menu->SetCommandInsertPages(grid.CommandInsertPages);
    menu->SetCommandClearAnnotations(grid.CommandClearAnnotations);
    menu->SetCommandFlattenAnnotations(grid.CommandFlattenAnnotations);
    // These two are wrapped because their click handlers do not ask for the popup to close.
    menu->SetCommandInsertPagesV2(hideThen(grid.CommandInsertPagesV2));
    menu->SetSendToDocBuilderCommand(hideThen(grid.SendToDocBuilderCommand));
}

const QList<PageOrientation>& PageOptions::PageOrientionOptions()
{
    static const QList<PageOrientation> options = {PageOrientation::Portrait, PageOrientation::Landscape};
    return options;
}

const QList<BeforeOrAfter>& PageOptions::PlacementOptions()
{
    static const QList<BeforeOrAfter> options = {BeforeOrAfter::Before, BeforeOrAfter::After};
    return options;
}

const QList<PageOverlayMode>& PageOptions::BackgroundPattern()
{
    // Walks the numeric range from None to BlankStaveSheet, so the enumerators must stay
    // contiguous. One added after BlankStaveSheet would not be listed until the upper bound moves.
    static const QList<PageOverlayMode> patterns = [] {
        QList<PageOverlayMode> all;
        for (int value = static_cast<int>(PageOverlayMode::None); value <= static_cast<int>(PageOverlayMode::BlankStaveSheet);
             ++value)
            all.append(static_cast<PageOverlayMode>(value));
        return all;
    }();
    return patterns;
}

namespace {

// The texts follow the order of the values, which lets the index of a chosen text be used directly
// on the value list.
template <typename E>
QStringList LocalizedNames(const QList<E>& values)
{
    QStringList texts;
    for (const auto value : values)
        texts.append(Shared::Services::Localization::Localizer::Localize(Shared::Types::EnumName(value)));
    return texts;
}

// The index setters use this to ignore values such as -1 or one past the end, leaving the
// selection as it was.
template <typename L>
bool IsIndexIn(const L& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size());
}

} // namespace

QStringList PageOptions::OrientationTexts() { return LocalizedNames(PageOrientionOptions()); }

QStringList PageOptions::PlacementTexts() { return LocalizedNames(PlacementOptions()); }

QStringList PageOptions::BackgroundPatternTexts()
{
    QStringList texts;
    for (const auto mode : BackgroundPattern())
        texts.append(Converters::EnumLocalizeConverter::Convert(mode));
    return texts;
}

QVariantList PageOptions::PageSizeValues() const
{
    QVariantList values;
    for (const auto& size : _pageSizeOptions)
        values.append(QVariant::fromValue(size));
    return values;
}

// The maps follow the order of _colorOptions, so a map's position is the index that
// SetSelectedColorIndex expects.
QVariantList PageOptions::ColorValues() const
{
    QVariantList values;
    for (const auto& option : _colorOptions)
        values.append(QVariantMap{{QStringLiteral("Name"), option.Name()},
                                  {QStringLiteral("Color"), QVariant::fromValue(option.Color())},
                                  {QStringLiteral("IsColor"), option.IsColor()},
                                  {QStringLiteral("IsCustomColor"), option.IsCustomColor()},
                                  {QStringLiteral("IsCamera"), option.IsCamera()},
                                  {QStringLiteral("IsPattern"), option.IsPattern()}});
    return values;
}

QObject* PageOptions::Icons() { return &UIContainer::Icons(); }

void PageOptions::SetSelectedOrientation(PageOrientation value)
{
    // Returning early on an equal value keeps the signal from firing again, which also stops
    // two-way bindings from circling. The other value setters do the same.
    if (_selectedOrientation == value)
        return;
    _selectedOrientation = value;
    emit selectedOrientationChanged();
}

void PageOptions::SetSelectedOrientationIndex(int value)
{
    if (IsIndexIn(PageOrientionOptions(), value))
        SetSelectedOrientation(PageOrientionOptions().at(value));
}

void PageOptions::SetSelectedPageSize(const Shared::Document::PaperSize& value)
{
    if (_selectedPageSize == value)
        return;
    _selectedPageSize = value;
    emit selectedPageSizeChanged();
}

void PageOptions::SetSelectedPageSizeIndex(int value)
{
    if (IsIndexIn(_pageSizeOptions, value))
        SetSelectedPageSize(_pageSizeOptions.at(value));
}

void PageOptions::SetSelectedPlacement(BeforeOrAfter value)
{
    if (_selectedPlacement == value)
        return;
    _selectedPlacement = value;
    emit selectedPlacementChanged();
}

void PageOptions::SetSelectedPlacementIndex(int value)
{
    if (IsIndexIn(PlacementOptions(), value))
        SetSelectedPlacement(PlacementOptions().at(value));
}

void PageOptions::SetSelectedBackgroundPattern(PageOverlayMode value)
{
    if (_pattern == value)
        return;
    _pattern = value;
    emit selectedBackgroundPatternChanged();
}

void PageOptions::SetSelectedBackgroundPatternIndex(int value)
{
    if (IsIndexIn(BackgroundPattern(), value))
        SetSelectedBackgroundPattern(BackgroundPattern().at(value));
}

void PageOptions::SetPageNumber(std::uint32_t value)
{
    if (_pageNumber == value)
        return;
    _pageNumber = value;
    emit pageNumberChanged();
}

QString PageOptions::HeaderText() const
{
    return QStringLiteral("Page %1").arg(_pageNumber);
}

// An action is listed only when its command is set, in the order of the calls below. Both rotate
// actions depend on the single rotate command, so they appear or vanish together.
QStringList PageOptions::VisibleActions() const
{
    QStringList shown;
    const auto add = [&shown](bool present, const char* name) {
        if (present)
            shown.append(QString::fromLatin1(name));
    };
    add(_commandCopyPages != nullptr, "CopyPage");
    add(_commandCopySelectedPages != nullptr, "CopySelectedPages");
    add(_commandPastePages != nullptr, "PastePages");
    add(_commandInsertPages != nullptr, "InsertPages");
    add(_sendToDocBuilder != nullptr, "SendToDocBuilder");
    add(_commandRotate != nullptr, "RotateClockwise");
    add(_commandRotate != nullptr, "RotateCounterClockwise");
    add(_commandClear != nullptr, "ClearAnnotations");
    add(_commandFlatten != nullptr, "FlattenAnnotations");
    add(_commandDelete != nullptr, "DeletePage");
    add(_commandSaveAsTemplate != nullptr, "SaveAsTemplate");
    return shown;
}

void PageOptions::SetPageOptionsViewState(OptionsMenuStateEnum value)
{
    if (_viewState == value)
        return;
    _viewState = value;
    // The visual state switches before the signal goes out, so listeners find it already applied.
    // Any value other than Inserting leads to the default state.
    GoToState(value == OptionsMenuStateEnum::Inserting ? QStringLiteral("StateInserting")
                                                       : QStringLiteral("StateDefault"));
    emit viewStateChanged();
}

void PageOptions::SetPagesToAdd(int value)
{
    if (_pagesToAdd == value)
        return;
    _pagesToAdd = value;
    emit pagesToAddChanged();
}

void PageOptions::SetSelectedColorIndex(int value)
{
    if (value < 0 || value >= _colorOptions.size() || value == _selectedColorIndex)
        return;
    _selectedColorIndex = value;
    emit selectedColorChanged();
}

void PageOptions::SetCustomColor(Shared::Types::Color::ColorComponents value)
{
    if (_customColor == value)
        return;
    _customColor = value;
    emit customColorChanged();
}

// Each channel is padded to two hexadecimal digits, so red 10, green 0, blue 255 reads "#0A00FF".
// Alpha is not shown.
QString PageOptions::CustomColorText() const
{
    return QStringLiteral("#%1%2%3")
        .arg(_customColor.Red(), 2, 16, QLatin1Char('0'))
        .arg(_customColor.Green(), 2, 16, QLatin1Char('0'))
        .arg(_customColor.Blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Takes the form that CustomColorText produces, with the leading # optional and outer spaces
// ignored. Text that is refused leaves the current colour in place and sends no signal.
void PageOptions::SetCustomColorText(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    // Short forms such as "#FFF" stop here, since they have three digits.
    if (digits.size() != 6)
        return;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return;
    // Each cast keeps the low byte after the shift: 0x0A00FF gives 0x0A, 0x00 and 0xFF. Alpha is
    // set to full, so typing a colour always makes it opaque.
    SetCustomColor(Shared::Types::Color::ColorComponents(static_cast<std::uint8_t>(value >> 16),
                                                         static_cast<std::uint8_t>(value >> 8),
                                                         static_cast<std::uint8_t>(value), 0xFF));
}

// Only sends the request; the popup closes through the connection made in PrepareOnGrid.
void PageOptions::TryHideFlyout()
{
    emit closeRequested();
}

// The popup is asked to close before the command runs, as in the other copy and paste handlers.
void PageOptions::CopyPagesMenu_OnClick()
{
    TryHideFlyout();
    Run(_commandCopyPages, _pageNumber);
}

void PageOptions::CopySelectedPagesMenu_OnClick()
{
    TryHideFlyout();
    // This command takes no page number, so it is tested and executed directly.
    if (_commandCopySelectedPages)
        _commandCopySelectedPages->Execute();
}

void PageOptions::PastePagesMenu_OnClick()
{
    TryHideFlyout();
    Run(_commandPastePages, _pageNumber);
}

void PageOptions::InsertMenu_OnClick() { Run(_commandInsertPagesV2, _pageNumber); }

void PageOptions::SendToDocBuilder_OnClick() { Run(_sendToDocBuilder, _pageNumber); }

void PageOptions::RotateCW_OnClick()
{
    // The rotate command is given a zero-based index, so page 3 is sent as 2. The cast comes
    // before the subtraction to keep the arithmetic signed.
    Run(_commandRotate, RotateArgs{{static_cast<std::int32_t>(_pageNumber) - 1}, RotationDirection::Clockwise});
}

void PageOptions::RotateCCW_OnClick()
{
    Run(_commandRotate, RotateArgs{{static_cast<std::int32_t>(_pageNumber) - 1}, RotationDirection::CounterClockwise});
}

// Clear, flatten, delete and save as template send the page number itself in a list of one, so
// page 3 is sent as 3, unlike in the rotate handlers.
void PageOptions::Clear_OnClick() { Run(_commandClear, PageList{static_cast<std::int32_t>(_pageNumber)}); }

void PageOptions::Flatten_OnClick() { Run(_commandFlatten, PageList{static_cast<std::int32_t>(_pageNumber)}); }

void PageOptions::DeletePage_OnClick() { Run(_commandDelete, PageList{static_cast<std::int32_t>(_pageNumber)}); }

void PageOptions::SavePageAsTemplate_OnClick()
{
    Run(_commandSaveAsTemplate, PageList{static_cast<std::int32_t>(_pageNumber)});
}

void PageOptions::InsertMenuBack_OnClick() { SetPageOptionsViewState(OptionsMenuStateEnum::Default); }

// The menu object is reused, so without this reset it could reappear in the inserting state.
void PageOptions::OnUnloaded() { SetPageOptionsViewState(OptionsMenuStateEnum::Default); }

} // namespace Kestrova::Views::Parts::ContextMenus
