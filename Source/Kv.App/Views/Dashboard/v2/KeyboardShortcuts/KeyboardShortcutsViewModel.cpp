#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/ThemePalette.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutViewModel.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutItemData.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QMetaEnum>

#include <algorithm>
#include <unordered_map>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Keyboard::ShortcutKey;
using Shared::Services::Keyboard::VirtualKey;

namespace {

constexpr const char* kShortcutsLime = "Theme.Colour.Lime";
constexpr const char* kShortcutsAqua = "Theme.Colour.Aqua";
constexpr const char* kShortcutsLavender = "Theme.Colour.Lavender";
constexpr const char* kShortcutsGrey = "Theme.Colour.Grey100";

bool ShowsKeypadDigit(const Shortcut& row)
{
    for (const auto& key : row.Keys()) {
        const auto code = static_cast<int32_t>(key.Key());
        if (code >= static_cast<int32_t>(VirtualKey::NumberPad0) && code <= static_cast<int32_t>(VirtualKey::NumberPad9))
            return true;
    }
    return false;
}

} // namespace

QByteArray KeyboardShortcutsViewModel::Signature(const Shortcut& row)
{
    QByteArray signature = QByteArray::number(static_cast<int>(row.Action())) + ':' +
                           QByteArray::number(row.GetShortcutKey().ToKeycode()) + ':' + row.ActionDescription().toUtf8();
    for (const auto& key : row.Keys())
        signature += ':' + QByteArray::number(key.KeyColour().rgba());
    return signature;
}

QByteArray KeyboardShortcutsViewModel::Signature(const ShortcutList& block)
{
    QByteArray signature;
    for (const auto& section : block) {
        signature += section->GroupName().toUtf8() + '#' + QByteArray::number(section->GroupColour().rgba()) + '[';
        for (const auto& row : section->Shortcuts())
            signature += Signature(*row) + ';';
        signature += ']';
    }
    return signature;
}

KeyboardShortcutsViewModel::KeyboardShortcutsViewModel(std::shared_ptr<ICustomService> customKeyboardShortcutService,
                                                       std::shared_ptr<ICommandsFactory> shortcutKeyCommandsFactory,
                                                       std::shared_ptr<Services::IDialogService> dialogService,
                                                       const EditViewModelFactory& editViewModelFactory,
                                                       ThemeColourLookup themeColours)
    : _customKeyboardShortcutService(std::move(customKeyboardShortcutService))
    , _shortcutKeyCommandsFactory(std::move(shortcutKeyCommandsFactory))
    , _dialogService(std::move(dialogService))
    , _themeColours(themeColours ? std::move(themeColours) : ThemeColourLookup(&ApplicationThemeColour))
{
    if (!_customKeyboardShortcutService)
        throw ArgumentNullException(QStringLiteral("customKeyboardShortcutService"));
    if (!_shortcutKeyCommandsFactory)
        throw ArgumentNullException(QStringLiteral("shortcutKeyCommandsFactory"));
    if (!_dialogService)
        throw ArgumentNullException(QStringLiteral("dialogService"));
    if (!editViewModelFactory)
        throw ArgumentNullException(QStringLiteral("editViewModelFactory"));
    _editKeyboardShortcutViewModel = editViewModelFactory(*this);
    _customShortcutsChanged = _customKeyboardShortcutService->CustomShortcutsChanged.Subscribe([this] { Load(); });
    Load();
}

KeyboardShortcutsViewModel::~KeyboardShortcutsViewModel()
{
    _customShortcutsChanged.Disconnect();
    // The dialog may be open: closing it gives the window its keys back.
    if (_editKeyboardShortcutViewModel && _editKeyboardShortcutViewModel->IsVisible())
        _editKeyboardShortcutViewModel->DoClose();
}

const std::vector<KeyboardShortcutsViewModel::SectionDefinition>& KeyboardShortcutsViewModel::Sections()
{
    using C = ShortcutKeyCommand;
    static const std::vector<SectionDefinition> sections{
        {"Navigation", kShortcutsLime, {C::Exit, C::ShowHelp, C::ShowOpenFileDialog, C::ShowSettings}},
        {"ZoomControls", kShortcutsLime, {C::ZoomIn, C::ZoomOut, C::ResetZoom}},
        {"DocumentNavigation", kShortcutsLime,
         {C::ToggleFullscreen, C::Undo, C::Redo, C::ScrollUp, C::ScrollDown, C::ScrollLeft, C::ScrollRight,
          C::ScrollUpLarge, C::ScrollDownLarge, C::ScrollLeftLarge, C::ScrollRightLarge}},
        {"General", kShortcutsAqua,
         {C::ShowBookmarks, C::ShowSearch, C::ShowShareDocument, C::ShowMarkupHistory, C::Print, C::Save, C::SaveAs,
          C::ShowShortcuts}},
        {"Annotations", kShortcutsAqua,
         {C::Delete, C::Copy, C::Cut, C::Paste, C::RotateAntiClockwise, C::RotateClockwise, C::BringForward,
          C::SendBackward, C::BringToFront, C::SendToBack}},
        {"Tabs", kShortcutsLavender,
         {C::NextDocument, C::PreviousDocument, C::CloseCurrentDocument, C::CloseAllDocuments,
          C::ReopenPreviousClosedDocument}},
        {"Pages", kShortcutsLavender,
         {C::NextPage, C::PreviousPage, C::FirstPage, C::LastPage, C::ScrollViewportDown, C::ScrollViewportUp,
          C::ScrollViewportLeft, C::ScrollViewportRight}},
        // Its own orange; most of its commands are taken by the sections above.
        {"DocBuilder", nullptr,
         {C::ShowOpenFileDialog, C::SelectAll, C::UnselectAll, C::InvertSelect, C::ExtractShortcut, C::Undo, C::Redo,
          C::ZoomIn, C::ZoomIn, C::ZoomOut, C::ZoomOut, C::RotateAntiClockwise, C::RotateClockwise,
          C::RotateAntiClockwise, C::RotateClockwise, C::Delete}},
    };
    return sections;
}

std::optional<QColor> KeyboardShortcutsViewModel::ApplicationThemeColour(const QString& key)
{
    const auto& table = Themes::ThemePalette::Of(Themes::KvTheme::ApplicationDark());
    const auto found = table.constFind(key);
    if (found == table.cend() || !found->isValid())
        return std::nullopt;
    return *found;
}

QColor KeyboardShortcutsViewModel::ThemeColour(const QString& key, QStringList& missing) const
{
    if (const auto colour = _themeColours(key))
        return *colour;
    missing.append(key);
    return FallbackGrey;
}

void KeyboardShortcutsViewModel::Colour(Shortcut& row, const QColor& colour)
{
    auto& keys = row.Keys();
    for (int i = 0; i < keys.Count(); ++i) {
        ColouredVirtualKey key = keys[i];
        key.SetKeyColour(colour);
        keys.Set(i, key);
    }
}

void KeyboardShortcutsViewModel::Load()
{
    // 1. Each command's combinations over every context, each once, in the
    // order first met; a context's table is read in key-code order so the
    // screen is the same on every load.
    std::vector<std::pair<ShortcutKeyCommand, std::vector<ShortcutKey>>> combinations;
    std::unordered_map<ShortcutKeyCommand, std::size_t> indexOf;
    const QMetaEnum contexts = QMetaEnum::fromType<ShortcutKeyContext>();
    std::vector<int> contextValues;
    for (int i = 0; i < contexts.keyCount(); ++i)
        contextValues.push_back(contexts.value(i));
    std::sort(contextValues.begin(), contextValues.end());
    for (const int value : contextValues) {
        std::vector<std::pair<ShortcutKey, ShortcutKeyCommand>> table;
        try {
            for (const auto& entry : _shortcutKeyCommandsFactory->CreateShortcutKeyCommands(static_cast<ShortcutKeyContext>(value)))
                table.emplace_back(entry.first, entry.second);
        } catch (...) {
            Logger::Write(std::current_exception(), true,
                          QStringLiteral("The shortcuts of keyboard context %1 could not be read").arg(value));
            continue;
        }
        std::sort(table.begin(), table.end(),
                  [](const auto& a, const auto& b) { return a.first.ToKeycode() < b.first.ToKeycode(); });
        for (const auto& [shortcut, command] : table) {
            auto [at, added] = indexOf.emplace(command, combinations.size());
            if (added)
                combinations.emplace_back(command, std::vector<ShortcutKey>{});
            auto& keys = combinations[at->second].second;
            if (std::find(keys.begin(), keys.end(), shortcut) == keys.end())
                keys.push_back(shortcut);
        }
    }

    // 2, 3. One row per command and combination; the flat list for the
    // duplicate check. The empty combination has nothing to show.
    _cutlets.clear();
    _shortcutLookup.clear();
    for (const auto& [command, keys] : combinations) {
        QList<std::shared_ptr<Shortcut>> rows;
        for (const auto& key : keys) {
            if (key.IsEmpty())
                continue;
            auto row = std::make_shared<Shortcut>(command, key);
            rows.append(row);
            _shortcutLookup.push_back(std::move(row));
        }
        _cutlets.emplace_back(command, std::move(rows));
    }

    // 5. A missing colour leaves its captions grey and is reported once.
    QStringList missing;
    const QColor lime = ThemeColour(QString::fromLatin1(kShortcutsLime), missing);
    const QColor aqua = ThemeColour(QString::fromLatin1(kShortcutsAqua), missing);
    const QColor lavender = ThemeColour(QString::fromLatin1(kShortcutsLavender), missing);
    const QColor grey = ThemeColour(QString::fromLatin1(kShortcutsGrey), missing);
    if (!missing.isEmpty())
        Logger::AsWarning(QStringLiteral("Keyboard shortcut colours are missing from the theme"))
            .WithProperty(QStringLiteral("Keys"), missing.join(QStringLiteral(", ")))
            .Write();
    const auto colourOf = [&](const char* key) {
        if (key == nullptr)
            return DocBuilderOrange;
        const QString name = QString::fromLatin1(key);
        if (name == QLatin1String(kShortcutsLime))
            return lime;
        if (name == QLatin1String(kShortcutsAqua))
            return aqua;
        return lavender;
    };

    // 6. The sections, each cutting its commands' rows out of the table.
    std::vector<std::shared_ptr<ShortcutGroup>> sections;
    for (const auto& section : Sections())
        sections.push_back(CreateShortCutGroup(QString::fromLatin1(section.TitleKey), colourOf(section.ColourKey),
                                               section.Commands));

    // 7. Four blocks.
    std::vector<std::shared_ptr<ShortcutList>> blocks;
    for (const auto& members : std::vector<std::vector<std::size_t>>{{0, 1, 2}, {3, 4}, {5, 6}, {7}}) {
        auto block = std::make_shared<ShortcutList>();
        for (const std::size_t index : members)
            block->Add(sections[index]);
        blocks.push_back(std::move(block));
    }

    // 8. What is left, in grey, without the keypad digits' rows.
    std::vector<std::shared_ptr<Shortcut>> rest;
    for (auto& [command, rows] : _cutlets) {
        for (const auto& row : rows) {
            if (ShowsKeypadDigit(*row))
                continue;
            Colour(*row, grey);
            rest.push_back(row);
        }
        rows.clear();
    }

    // The collections stay. An entry that shows just what it showed
    // before is kept, so that a view redraws only what changed.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const int at = static_cast<int>(i);
        if (at < Groups.Count()) {
            if (Signature(*Groups[at]) != Signature(*blocks[i]))
                Groups.Set(at, blocks[i]);
        } else {
            Groups.Add(blocks[i]);
        }
    }
    while (Groups.Count() > static_cast<int>(blocks.size()))
        Groups.RemoveAt(Groups.Count() - 1);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const int at = static_cast<int>(i);
        if (at < EverythingElse.Count()) {
            if (Signature(*EverythingElse[at]) != Signature(*rest[i]))
                EverythingElse.Set(at, rest[i]);
        } else {
            EverythingElse.Add(rest[i]);
        }
    }
    while (EverythingElse.Count() > static_cast<int>(rest.size()))
        EverythingElse.RemoveAt(EverythingElse.Count() - 1);
    RaisePropertyChanged("Groups");
    RaisePropertyChanged("EverythingElse");
}

std::shared_ptr<ShortcutGroup> KeyboardShortcutsViewModel::CreateShortCutGroup(
    const QString& titleKey, const QColor& colour, const std::vector<ShortcutKeyCommand>& commands)
{
    auto group = std::make_shared<ShortcutGroup>();
    group->SetGroupName(Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(titleKey));
    group->SetGroupColour(colour);
    for (const auto command : commands) {
        const auto found = std::find_if(_cutlets.begin(), _cutlets.end(),
                                        [command](const auto& entry) { return entry.first == command; });
        if (found == _cutlets.end())
            continue;
        for (const auto& row : found->second) {
            Colour(*row, colour);
            group->Shortcuts().Add(row);
        }
        found->second.clear();
    }
    return group;
}

void KeyboardShortcutsViewModel::DoEditMode()
{
    SetIsEditMode(!_isEditMode);
}

void KeyboardShortcutsViewModel::DoEditShortcut(const std::shared_ptr<Shortcut>& row)
{
    if (!row || !_editKeyboardShortcutViewModel)
        return;
    _editKeyboardShortcutViewModel->SetOriginalShortcut(row);
    _editKeyboardShortcutViewModel->SetSelectedShortcut(std::make_shared<Shortcut>(row->Action(), row->GetShortcutKey()));
    _editKeyboardShortcutViewModel->SetIsVisible(true);
}

void KeyboardShortcutsViewModel::DoResetAll()
{
    Shared::Types::Async::FireAndForget(DoResetAllAsync(), QStringLiteral("Unable to reset the keyboard shortcuts"));
}

Shared::Types::Async::SharedTask<void> KeyboardShortcutsViewModel::DoResetAllAsync()
{
    const auto weak = weak_from_this();
    const auto dialogs = _dialogService;
    const auto service = _customKeyboardShortcutService;
    auto asking = dialogs->ShowYesNoConfirmation(QString::fromLatin1(ResetAllTitle), QString::fromLatin1(ResetAllMessage));
    const bool yes = co_await std::move(asking);
    if (yes && !weak.expired())
        service->RemoveAll();
}

bool KeyboardShortcutsViewModel::IsDuplicate(const std::shared_ptr<Shortcut>& shortcut,
                                             std::shared_ptr<Shortcut>& conflicting) const
{
    conflicting.reset();
    if (!shortcut)
        return false;
    const auto found = std::find_if(_shortcutLookup.begin(), _shortcutLookup.end(), [&](const auto& row) {
        return row->GetShortcutKey() == shortcut->GetShortcutKey() && row->Action() != shortcut->Action();
    });
    if (found == _shortcutLookup.end())
        return false;
    conflicting = *found;
    return true;
}

const Shared::Foundation::Qml::BindingTable<KeyboardShortcutsViewModel>& KeyboardShortcutsViewModel::Bindings()
{
    using VM = KeyboardShortcutsViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("IsEditMode", &VM::IsEditMode)
            .Command("EditModeCommand", &VM::EditModeCommand)
            .Command("ResetAllCommand", &VM::ResetAllCommand)
            .Command("EditShortcutCommand", &VM::EditShortcutCommand)
            .ViewModel("EditKeyboardShortcutViewModel", &VM::GetEditKeyboardShortcutViewModel)
            .List("Groups", &VM::Groups, {{"sections", [](const std::shared_ptr<ShortcutList>& block) {
                                               return ShortcutItemData::Block(*block);
                                           }}})
            .List("EverythingElse", &VM::EverythingElse,
                  {{"entry", [](const std::shared_ptr<Shortcut>& row) { return ShortcutItemData::Row(row); }}});
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
