/*
 * Holds the default key tables, one builder for each kind of context, and merges the user's own
 * shortcuts into them. DefaultShortcutKeyCommandsFactory picks the builder for a context;
 * ShortcutKeyCommandsFactory takes the table its default factory returns and moves commands to the
 * keys the custom service lists. Tables are made on each call and returned by value, so editing
 * one does not touch another, and one made earlier does not follow later custom changes. Two
 * further tables flag commands by whether they may repeat and whether they have a separate hold
 * action.
 */
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <initializer_list>

namespace Kestrova::Services {

namespace {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Keyboard::ShortcutKey;
using C = Keyboard::ShortcutKeyCommand;
using Table = KeyboardShortcutManagerConfiguration::Table;

// clang-format off
constexpr int32_t CTRL = ShortcutKey::CTRL, SHIFT = ShortcutKey::SHIFT, ALT = ShortcutKey::ALT,
                  HOLD = ShortcutKey::HOLD, RELEASE = ShortcutKey::RELEASE;
// The numbers are Windows virtual-key codes, which name keys and not characters. FORWARD_SLASH and
// QUESTION_MARK are thus the same key, 191, and a row for the question mark has to add SHIFT. The
// main and numpad plus, 187 and 107, are different keys, so a command meant for both needs two
// rows.
constexpr int32_t ESC = 27, F1 = 112, F2 = 113, F4 = 115, F8 = 119, F9 = 120, F12 = 123, UP = 38, DOWN = 40,
                  LEFT = 37, RIGHT = 39, SPACE = 32, HOME = 36, END = 35, TAB = 9, DELETE = 46, PAGEUP = 33,
                  PAGEDOWN = 34, NUMPAD_PLUS = 107, NUMPAD_MINUS = 109, NUMPAD_0 = 96, NUM_0 = 48, COMMA = 188,
                  FULLSTOP = 190, MINUS = 189, PLUS = 187, FORWARD_SLASH = 191, QUESTION_MARK = 191,
                  LEFT_BRACKET = 219, RIGHT_BRACKET = 221;
// A letter key's code is its capital's character code, 65 for A. C is left out because that name
// is the alias of the command enum; the row for Copy writes 'C' instead.
constexpr int32_t A = 'A', B = 'B', D = 'D', E = 'E', F = 'F', G = 'G', H = 'H', I = 'I', K = 'K', M = 'M',
                  N = 'N', O = 'O', P = 'P', R = 'R', S = 'S', T = 'T', U = 'U', V = 'V', W = 'W', X = 'X',
                  Y = 'Y', Z = 'Z';
// clang-format on

struct Row
{
    // The key's code with its modifiers added on. As this is a sum and not a bitwise or, a
    // modifier may be added only once to a code.
    int32_t Code;
    C Command;
};

// Add-or-fail: a key bound twice is a mistake in the tables.
void Add(Table& table, std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        // emplace leaves an existing key as it is and reports false, so a repeated key throws even
        // when both rows name the same command. One command may still have several keys.
        if (!table.emplace(ShortcutKey(row.Code), row.Command).second)
            throw InvalidOperationException(QStringLiteral("The key %1 is bound twice").arg(row.Code));
    }
}

// Starts from an empty table, so keys must be unique within a context only; other contexts are
// free to bind the same key to something else.
Table Build(std::initializer_list<Row> rows)
{
    Table table;
    Add(table, rows);
    return table;
}

// Built in three steps because the digit rows are computed. The last step goes through Add, so its
// keys are checked against the digits as well as against the first rows.
Table Workspace()
{
    Table table = Build({
        {ESC, C::ShowWorkspace},
        {F1, C::ShowHelp},
        {F8, C::GoBackInHistory},
        {F9, C::GoForwardInHistory},
        {F12, C::CycleChromeItemState},
        {CTRL + TAB, C::NextDocument},
        {CTRL + SHIFT + TAB, C::PreviousDocument},
        {CTRL + SHIFT + B, C::ShowBookmarks},
        {CTRL + B, C::ShowBookmarks},
        {CTRL + K, C::ShowSettings},
        {CTRL + F, C::ShowSearch},
        {SHIFT + QUESTION_MARK, C::ShowShortcuts},
        {CTRL + FORWARD_SLASH, C::SetEditModeOnPageIndicator},
        {CTRL + SHIFT + H, C::ShowShareDocument},
        {CTRL + M, C::ShowMarkupHistory},
        {CTRL + O, C::ShowOpenFileDialog},
        {CTRL + P, C::Print},
        {CTRL + S, C::Save},
        {CTRL + SHIFT + S, C::SaveAs},
        {CTRL + W, C::CloseCurrentDocument},
        {CTRL + SHIFT + W, C::CloseAllDocuments},
        {CTRL + SHIFT + T, C::ReopenPreviousClosedDocument},
        {CTRL + Z, C::Undo},
        {CTRL + SHIFT + Z, C::Redo},
        {CTRL + Y, C::Redo},
        {CTRL + SHIFT + F, C::ToggleFullscreen},
        {CTRL + A, C::ToggleStartStopRecording},
        {F2, C::TogglePauseResumeRecording},
        {F4, C::CloseRecording},
        {CTRL + SHIFT + LEFT_BRACKET, C::SendToBack},
        {CTRL + SHIFT + RIGHT_BRACKET, C::BringToFront},
        {CTRL + RIGHT_BRACKET, C::BringForward},
        {CTRL + LEFT_BRACKET, C::SendBackward},
        {CTRL + N, C::NewWindow},
        {CTRL + T, C::NewTab},
        {CTRL + SHIFT + D, C::ToggleUtilityBar},
    });
    // The digits 1 to 9 pick the first nine favourites, 0 the tenth.
    for (int32_t first : {NUMPAD_0, NUM_0}) {
        // On the main row, digit 1 is 48 + 1 = 49 and gives SelectFavTool0, and digit 9 is 57 and
        // gives SelectFavTool8; the numpad runs the same way from 97 to 105. The sum relies on
        // SelectFavTool0 to SelectFavTool8 being consecutive in the enum. Unlike Add, a plain
        // emplace would silently keep an earlier binding, so a bare digit must not be bound in the
        // rows above.
        for (int digit = 1; digit <= 9; ++digit)
            table.emplace(ShortcutKey(first + digit), static_cast<C>(static_cast<int>(C::SelectFavTool0) + digit - 1));
        // Zero stands outside the loop because its code comes before that of 1 while its tool
        // comes last.
        table.emplace(ShortcutKey(first), C::SelectFavTool9);
    }
    // HOLD and RELEASE make separate keys out of Space, so a press, a hold and a release each find
    // their own command. The three pan commands bound here are the same three that
    // ShortcutKeyCommandSeparateHoldAction flags; keep the two in step. In the same way Ctrl+0
    // resets the zoom without clashing with the bare 0 bound above.
    Add(table, {
             {SPACE, C::TogglePanTool},
             {SPACE + HOLD, C::HoldingPanTool},
             {SPACE + RELEASE, C::ReleasePanTool},
             {CTRL + G, C::SelectSnapshotTool},
             {CTRL + R, C::SelectRedactionTool},
             {UP, C::ScrollUp},
             {DOWN, C::ScrollDown},
             {LEFT, C::ScrollLeft},
             {RIGHT, C::ScrollRight},
             {PAGEUP, C::ScrollViewportUp},
             {PAGEDOWN, C::ScrollViewportDown},
             {CTRL + PAGEUP, C::PreviousPage},
             {CTRL + PAGEDOWN, C::NextPage},
             {CTRL + LEFT, C::PreviousPage},
             {CTRL + RIGHT, C::NextPage},
             {COMMA, C::PreviousPage},
             {FULLSTOP, C::NextPage},
             {CTRL + UP, C::PreviousPage},
             {CTRL + DOWN, C::NextPage},
             {CTRL + HOME, C::FirstPage},
             {CTRL + END, C::LastPage},
             {CTRL + PLUS, C::ZoomIn},
             {CTRL + NUMPAD_PLUS, C::ZoomIn},
             {CTRL + MINUS, C::ZoomOut},
             {CTRL + NUMPAD_MINUS, C::ZoomOut},
             {CTRL + NUM_0, C::ResetZoom},
             {DELETE, C::Delete},
             {CTRL + 'C', C::Copy},
             {CTRL + X, C::Cut},
             {CTRL + V, C::Paste},
             {SHIFT + UP, C::ScrollUpLarge},
             {SHIFT + DOWN, C::ScrollDownLarge},
             {SHIFT + LEFT, C::ScrollLeftLarge},
             {SHIFT + RIGHT, C::ScrollRightLarge},
             {ALT + UP, C::ScrollViewportUp},
             {ALT + DOWN, C::ScrollViewportDown},
             {ALT + LEFT, C::ScrollViewportLeft},
             {ALT + RIGHT, C::ScrollViewportRight},
         });
    return table;
}

// Some keys differ in meaning from the workspace: Ctrl+Left is RotateAntiClockwise here and
// PreviousPage there, and Escape is Exit instead of ShowWorkspace. The plain and Shift arrows keep
// their workspace commands.
Table Selection()
{
    return Build({
        {ESC, C::Exit},
        {CTRL + LEFT, C::RotateAntiClockwise},
        {CTRL + RIGHT, C::RotateClockwise},
        {CTRL + SHIFT + LEFT, C::RotateAntiClockwise},
        {CTRL + SHIFT + RIGHT, C::RotateClockwise},
        {UP, C::ScrollUp},
        {DOWN, C::ScrollDown},
        {LEFT, C::ScrollLeft},
        {RIGHT, C::ScrollRight},
        {SHIFT + UP, C::ScrollUpLarge},
        {SHIFT + DOWN, C::ScrollDownLarge},
        {SHIFT + LEFT, C::ScrollLeftLarge},
        {SHIFT + RIGHT, C::ScrollRightLarge},
        {CTRL + G, C::Group},
        {CTRL + SHIFT + G, C::Ungroup},
        {TAB, C::FocusMeasurementTextBox},
    });
}

// Ctrl+A is SelectAll here but starts or stops a recording in the workspace table, so moving a row
// between the two tables needs a check of what its key already does there. There is no Escape row.
Table DocumentBuilder()
{
    return Build({
        {CTRL + O, C::ShowOpenFileDialog},
        {CTRL + A, C::SelectAll},
        {CTRL + U, C::UnselectAll},
        {CTRL + I, C::InvertSelect},
        {CTRL + E, C::ExtractShortcut},
        {CTRL + Z, C::Undo},
        {CTRL + SHIFT + Z, C::Redo},
        {CTRL + Y, C::Redo},
        {CTRL + PLUS, C::ZoomIn},
        {CTRL + NUMPAD_PLUS, C::ZoomIn},
        {CTRL + MINUS, C::ZoomOut},
        {CTRL + NUMPAD_MINUS, C::ZoomOut},
        {CTRL + LEFT, C::RotateAntiClockwise},
        {CTRL + RIGHT, C::RotateClockwise},
        {CTRL + SHIFT + LEFT, C::RotateAntiClockwise},
        {CTRL + SHIFT + RIGHT, C::RotateClockwise},
        {DELETE, C::Delete},
    });
}

// Serves the Explorer context too, so a row added here appears in both.
Table PageManager()
{
    return Build({{ESC, C::Exit}, {F1, C::ShowHelp}, {CTRL + O, C::ShowOpenFileDialog}, {CTRL + K, C::ShowSettings}});
}

// Differs from the page manager's table in one row: the shortcuts list takes the place of Ctrl+K.
Table SettingsTable()
{
    return Build(
        {{ESC, C::Exit}, {F1, C::ShowHelp}, {CTRL + O, C::ShowOpenFileDialog}, {SHIFT + QUESTION_MARK, C::ShowShortcuts}});
}

// The page manager's table without Escape.
Table Landing() { return Build({{F1, C::ShowHelp}, {CTRL + O, C::ShowOpenFileDialog}, {CTRL + K, C::ShowSettings}}); }

Table Dashboard() { return Build({{DELETE, C::Delete}}); }

Table GenericModal() { return Build({{ESC, C::Exit}, {SHIFT + QUESTION_MARK, C::ShowShortcuts}}); }

// Serves the Welcome context as well as managed dialogs.
Table ManagedDialog() { return Build({{ESC, C::Exit}}); }

} // namespace

// Flags are kept by command and not by key, so all keys bound to a command share one answer:
// ZoomIn is true for both plus keys. Some bound commands have no row, ScrollViewportUp and
// BringToFront among them, so code that reads the table must allow for a missing command and not
// only for false.
KeyboardShortcutManagerConfiguration::CommandFlags KeyboardShortcutManagerConfiguration::ShortcutKeyCommandAllowsRepeatedCalls()
{
    const std::pair<C, bool> rows[] = {
        {C::Exit, false},
        {C::Print, false},
        {C::Save, false},
        {C::SaveAs, false},
        {C::Undo, false},
        {C::Redo, false},
        {C::ToggleFullscreen, false},
        {C::Delete, false},
        {C::Copy, false},
        {C::Cut, false},
        {C::Paste, false},
        {C::RotateAntiClockwise, true},
        {C::RotateClockwise, true},
        {C::Group, false},
        {C::Ungroup, false},
        {C::NextStep, false},
        {C::PreviousStep, false},
        {C::GoBackInHistory, true},
        {C::GoForwardInHistory, true},
        {C::NextDocument, false},
        {C::PreviousDocument, false},
        {C::CloseCurrentDocument, false},
        {C::CloseAllDocuments, false},
        {C::ScrollUp, true},
        {C::ScrollDown, true},
        {C::ScrollLeft, true},
        {C::ScrollRight, true},
        {C::ScrollUpLarge, true},
        {C::ScrollDownLarge, true},
        {C::ScrollLeftLarge, true},
        {C::ScrollRightLarge, true},
        {C::NextPage, true},
        {C::PreviousPage, true},
        {C::FirstPage, false},
        {C::LastPage, false},
        {C::ZoomIn, true},
        {C::ZoomOut, true},
        {C::ResetZoom, false},
        {C::ShowBookmarks, false},
        {C::ShowHelp, false},
        {C::ShowMarkupHistory, false},
        {C::ShowOpenFileDialog, false},
        {C::ShowSearch, false},
        {C::ShowSettings, false},
        {C::ShowShareDocument, false},
        {C::ShowWorkspace, false},
        {C::ToggleFavourites, false},
        {C::SelectFavTool0, false},
        {C::SelectFavTool1, false},
        {C::SelectFavTool2, false},
        {C::SelectFavTool3, false},
        {C::SelectFavTool4, false},
        {C::SelectFavTool5, false},
        {C::SelectFavTool6, false},
        {C::SelectFavTool7, false},
        {C::SelectFavTool8, false},
        {C::SelectFavTool9, false},
        {C::SelectSnapshotTool, false},
        {C::TogglePanTool, true},
        {C::SetEditModeOnPageIndicator, false},
        {C::DoGarbageCollection, false},
    };
    // Copies the rows into a new map for each call, so the caller owns what it gets.
    return CommandFlags(std::begin(rows), std::end(rows));
}

// These commands belong to Space, Space with HOLD and Space with RELEASE in the workspace table.
// TogglePanTool is also flagged true in the table of repeated calls, while the other two have no
// row there.
KeyboardShortcutManagerConfiguration::CommandFlags KeyboardShortcutManagerConfiguration::ShortcutKeyCommandSeparateHoldAction()
{
    return {{C::TogglePanTool, true}, {C::HoldingPanTool, true}, {C::ReleasePanTool, true}};
}

Table KeyboardShortcutManagerConfiguration::DefaultShortcutKeyCommandsFactory::CreateShortcutKeyCommands(
    ShortcutKeyContext context)
{
    // Without a default label, a compiler can warn when a context is added to the enum but not
    // here. Contexts that share a table share a return, so giving one of them its own keys means
    // splitting its case off.
    switch (context) {
    case ShortcutKeyContext::Welcome:
    case ShortcutKeyContext::ManagedDialog:
        return ManagedDialog();
    case ShortcutKeyContext::Workspace:
        return Workspace();
    case ShortcutKeyContext::Dashboard:
        return Dashboard();
    case ShortcutKeyContext::Landing:
        return Landing();
    case ShortcutKeyContext::Explorer:
    case ShortcutKeyContext::PageManager:
        return PageManager();
    case ShortcutKeyContext::Settings:
        return SettingsTable();
    case ShortcutKeyContext::DocBuilder:
        return DocumentBuilder();
    case ShortcutKeyContext::GenericModal:
        return GenericModal();
    case ShortcutKeyContext::Selection:
        return Selection();
    }
    // Reached by a context that has no case above, including a number cast to the enum; the
    // message gives that number.
    throw InvalidOperationException(QStringLiteral("Can't create ShortcutKeyCommands - context '%1' is unknown")
                                        .arg(static_cast<int>(context)));
}

KeyboardShortcutManagerConfiguration::ShortcutKeyCommandsFactory::ShortcutKeyCommandsFactory(
    std::shared_ptr<ICommandsFactory> defaultShortcutKeyCommandsFactory,
    std::shared_ptr<ICustomService> customKeyboardShortcutService)
    : _defaultShortcutKeyCommandsFactory(std::move(defaultShortcutKeyCommandsFactory))
    , _customKeyboardShortcutService(std::move(customKeyboardShortcutService))
{
    // The checks read the members because the parameters have already been moved from and are
    // empty by now.
    if (!_defaultShortcutKeyCommandsFactory)
        throw ArgumentNullException(QStringLiteral("defaultShortcutKeyCommandsFactory"));
    if (!_customKeyboardShortcutService)
        throw ArgumentNullException(QStringLiteral("customKeyboardShortcutService"));
}

// Takes the context's default table and applies the custom entries in list order, each to the
// table as the earlier ones left it. Say F2 replaces Ctrl+B for ShowBookmarks. In the workspace
// Ctrl+B is removed and F2, until then TogglePauseResumeRecording, becomes ShowBookmarks with a
// warning in the log. Ctrl+Shift+B still shows the bookmarks, as an entry moves one key and not
// the whole command.
Table KeyboardShortcutManagerConfiguration::ShortcutKeyCommandsFactory::CreateShortcutKeyCommands(
    ShortcutKeyContext context)
{
    Table table = _defaultShortcutKeyCommandsFactory->CreateShortcutKeyCommands(context);
    for (const auto& custom : _customKeyboardShortcutService->CustomKeys()) {
        // The custom list is not split by context, so this test decides whether an entry concerns
        // this table: its default key must be here and still be bound to the same command. The
        // entry for Ctrl+B is thus passed over in the document builder, which does not bind that
        // key.
        const auto found = table.find(custom.Default());
        if (found == table.end() || found->second != custom.Command())
            continue;
        // Removed before the new key goes in, so the old key stops working and an entry whose new
        // key equals its default does not collide with itself. The iterator must not be used after
        // this.
        table.erase(found);
        // Adding would fail on a key the defaults already use and cost the
        // whole context its shortcuts: the user's choice wins instead.
        const auto [existing, added] = table.emplace(custom.Shortcut(), custom.Command());
        // The log has to come before the assignment, because it reads the dropped command from the
        // slot that is then overwritten.
        if (!added) {
            Logger::AsWarning(QStringLiteral("A custom shortcut replaces a default shortcut"))
                .WithProperty(QStringLiteral("Shortcut"), custom.Shortcut().ToKeycode())
                .WithProperty(QStringLiteral("DroppedCommand"), static_cast<int>(existing->second))
                .Write();
            existing->second = custom.Command();
        }
    }
    return table;
}

} // namespace Kestrova::Services
