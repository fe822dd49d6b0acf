// The shortcut screen over the application's real tables and a custom
// shortcuts file of the test's own.
#include "Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsFakes.h"
#include "Views/Dashboard/v2/KeyboardShortcuts/ShortcutViewTesting.h"

#include "AppStrings.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.h"

#include "KvTesting/QuickWindow.h"

#include <QFile>
#include <QTest>
#include <QMetaEnum>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing {
namespace keyboard_shortcuts_view_model_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;
using Shared::Services::Keyboard::ShortcutKey;
using Shared::Services::Keyboard::VirtualKey;
using C = ShortcutKeyCommand;

// Checks the shortcut screen from its model up to the drawn view: which rows stand in which
// section, their colours, and how editing, saving and resetting change them. Helpers flatten the
// screen's blocks, sections and leftover rows into one list, so tests can search by command or
// title rather than by position. A change goes from the editor or a command into the custom
// shortcut service and comes back as a property notice named Groups, which tests await before
// reading the rows again. The last test puts the real view in a window and compares what it draws
// with the same model.
const ShortcutKey kCtrlK(VirtualKey::K, true, false, false);

// Keeps the section title beside the row, since flattening would otherwise lose it. The shared
// pointer keeps a row alive even after a reload has replaced its block.
struct ShownRow
{
    QString Section;
    std::shared_ptr<Shortcut> Row;
};

// Every row the screen shows, with its section's title ("" for everything else).
std::vector<ShownRow> RowsOf(const KeyboardShortcutsViewModel& screen)
{
    // Rows come in block, section and row order with the leftovers last. Nothing is merged, so a
    // row listed twice on the screen is also twice here, which the uniqueness check depends on.
    std::vector<ShownRow> rows;
    for (const auto& block : screen.Groups) {
        for (const auto& section : *block) {
            for (const auto& row : section->Shortcuts())
                rows.push_back({section->GroupName(), row});
        }
    }
    for (const auto& row : screen.EverythingElse)
        rows.push_back({QString(), row});
    return rows;
}

// Gives one title per matching row, not per section: a command with two combinations in General
// yields General twice, and a leftover row yields an empty string.
QStringList SectionsOf(const KeyboardShortcutsViewModel& screen, C command)
{
    QStringList sections;
    for (const auto& shown : RowsOf(screen)) {
        if (shown.Row->Action() == command)
            sections.append(shown.Section);
    }
    return sections;
}

// The title must match exactly, and an unknown one gives null. Several tests use the result
// without checking it, so a renamed section has to be renamed there as well.
std::shared_ptr<ShortcutGroup> SectionNamed(const KeyboardShortcutsViewModel& screen, const QString& name)
{
    for (const auto& block : screen.Groups) {
        for (const auto& section : *block) {
            if (section->GroupName() == name)
                return section;
        }
    }
    return nullptr;
}

bool HasKeypadDigit(const ShortcutKey& key)
{
    const auto code = static_cast<int>(key.Key());
    // Both ends belong to the range, which makes ten codes, one per digit; 95 and 106 fall
    // outside.
    return code >= 96 && code <= 105;
}

class KeyboardShortcutsViewModelTest : public ShortcutTablesFixture
{
protected:
    void SetUp() override
    {
        // The application's strings are put in place before a test can build a screen, because
        // titles and descriptions are compared as text.
        ShortcutTablesFixture::SetUp();
        ::Kestrova::Testing::UseAppStrings();
    }

    // Every pair of command and combination over all contexts.
    std::set<std::pair<int, int>> AllPairs() const
    {
        // A set folds a binding that several contexts share into one pair, just as the screen is
        // expected to show it in one row.
        std::set<std::pair<int, int>> pairs;
        // Contexts are read from the enum's meta data, so a context added to the enum is covered
        // without a change here.
        const QMetaEnum contexts = QMetaEnum::fromType<ShortcutKeyContext>();
        for (int i = 0; i < contexts.keyCount(); ++i) {
            for (const auto& [key, command] : Tables->CreateShortcutKeyCommands(static_cast<ShortcutKeyContext>(contexts.value(i))))
                pairs.emplace(static_cast<int>(command), key.ToKeycode());
        }
        return pairs;
    }
};

TEST_F(KeyboardShortcutsViewModelTest, EveryCombinationShowsOnceInItsSection)
{
    auto screen = MakeScreen();
    const auto rows = RowsOf(*screen);

    // One row per distinct pair, keypad digits left out, none without keys.
    std::set<std::pair<int, int>> shown;
    for (const auto& row : rows) {
        EXPECT_FALSE(row.Row->Keys().IsEmpty());
        EXPECT_FALSE(HasKeypadDigit(row.Row->GetShortcutKey())) << row.Row->GetShortcutKey().ToString().toStdString();
        // The second part of emplace's result is false when the pair is already present. Without
        // this check the set would swallow a doubled row and the comparison below would still
        // pass.
        EXPECT_TRUE(shown.emplace(static_cast<int>(row.Row->Action()), row.Row->GetShortcutKey().ToKeycode()).second)
            << "twice: " << row.Row->ActionDescription().toStdString();
    }
    std::set<std::pair<int, int>> expected;
    for (const auto& pair : AllPairs()) {
        // The pairs hold plain key codes, so each code is turned back into a ShortcutKey before
        // the keypad test.
        if (!HasKeypadDigit(ShortcutKey(pair.second)))
            expected.insert(pair);
    }
    // Comparing whole sets catches both a binding without a row and a row without a binding.
    EXPECT_EQ(shown, expected);

    // Four blocks of the eight sections, in order.
    ASSERT_EQ(screen->Groups.Count(), 4);
    // Titles are joined with a plus inside a block, so block borders are compared too: moving
    // Pages into the next block would fail although the order of sections stayed the same.
    QStringList titles;
    for (const auto& block : screen->Groups) {
        QStringList blockTitles;
        for (const auto& section : *block)
            blockTitles.append(section->GroupName());
        titles.append(blockTitles.join(QLatin1Char('+')));
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Navigation+Zoom controls+Document navigation"),
                                   QStringLiteral("General+Annotations"), QStringLiteral("Tabs+Pages"),
                                   QStringLiteral("Document builder")}));

    // Sections lists one title for each row of the command, in screen order, and an empty title
    // stands for the list of everything else.
    struct Case
    {
        C Command;
        QStringList Sections;
    };
    const Case cases[] = {
        // Two combinations, two rows with one description.
        {C::ShowBookmarks, {QStringLiteral("General"), QStringLiteral("General")}},
        // Bound in the workspace and the builder: the zoom section only.
        {C::ZoomIn, {QStringLiteral("Zoom controls"), QStringLiteral("Zoom controls")}},
        {C::Undo, {QStringLiteral("Document navigation")}},
        {C::SelectAll, {QStringLiteral("Document builder")}},
        {C::Save, {QStringLiteral("General")}},
        // Its keypad key is not shown; the row of its number key is, grey.
        {C::SelectFavTool0, {QString()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SectionsOf(*screen, c.Command), c.Sections) << static_cast<int>(c.Command);

    const auto builder = SectionNamed(*screen, QStringLiteral("Document builder"));
    ASSERT_TRUE(builder);
    // Only commands matter here, so several combinations of one command count once.
    std::set<C> builderCommands;
    for (const auto& row : builder->Shortcuts())
        builderCommands.insert(row->Action());
    EXPECT_EQ(builderCommands, (std::set<C>{C::SelectAll, C::UnselectAll, C::InvertSelect, C::ExtractShortcut}));
    // This screen was made without a colour lookup, so the expected value is the one used when no
    // theme is asked.
    EXPECT_EQ(builder->GroupColour(), QColor(0xFF, 0xAE, 0x43));

    const auto& bookmarks = SectionNamed(*screen, QStringLiteral("General"))->Shortcuts();
    QStringList descriptions;
    for (const auto& row : bookmarks) {
        if (row->Action() == C::ShowBookmarks)
            descriptions.append(row->ActionDescription());
    }
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("Show the bookmarks"), QStringLiteral("Show the bookmarks")}));
}

TEST_F(KeyboardShortcutsViewModelTest, EveryListedCommandIsNamedForPeopleNotByItsInternalName)
{
    auto screen = MakeScreen();
    // An internal name runs its words together ("ShowBookmarks", "SelectFavTool3").
    const QRegularExpression runTogether(QStringLiteral("[a-z][A-Z0-9]"));
    QStringList internal;
    for (const auto& row : RowsOf(*screen)) {
        const QString& text = row.Row->ActionDescription();
        if (text.isEmpty() || runTogether.match(text).hasMatch())
            internal.append(text);
    }
    // Shortens the failure message only. A command without any text still fails, because a list
    // holding one empty string is not an empty list.
    internal.removeDuplicates();
    EXPECT_TRUE(internal.isEmpty()) << internal.join(QStringLiteral(", ")).toStdString();
}

TEST_F(KeyboardShortcutsViewModelTest, CaptionsTakeTheirSectionsColourAndTheRestIsGrey)
{
    // The four colours all differ, so a section that took another one's theme key would show. The
    // lookup below refers to this map, which is declared before the screen and so outlives it.
    const std::map<QString, QColor> palette{{QStringLiteral("Theme.Colour.Lime"), QColor(1, 2, 3)},
                                            {QStringLiteral("Theme.Colour.Aqua"), QColor(4, 5, 6)},
                                            {QStringLiteral("Theme.Colour.Lavender"), QColor(7, 8, 9)},
                                            {QStringLiteral("Theme.Colour.Grey100"), QColor(10, 11, 12)}};
    auto screen = MakeScreen(std::make_shared<QuietKeys>(), nullptr, [&](const QString& key) -> std::optional<QColor> {
        const auto found = palette.find(key);
        return found == palette.end() ? std::nullopt : std::optional<QColor>(found->second);
    });
    for (const auto& block : screen->Groups) {
        for (const auto& section : *block) {
            for (const auto& row : section->Shortcuts()) {
                for (const auto& key : row->Keys())
                    EXPECT_EQ(key.KeyColour(), section->GroupColour()) << section->GroupName().toStdString();
            }
        }
    }
    // The loop above only proves that captions and section agree with each other; this line ties
    // one section to an actual theme entry.
    EXPECT_EQ(SectionNamed(*screen, QStringLiteral("Tabs"))->GroupColour(), QColor(7, 8, 9));
    // Without this check an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(screen->EverythingElse.IsEmpty());
    for (const auto& row : screen->EverythingElse) {
        for (const auto& key : row->Keys())
            EXPECT_EQ(key.KeyColour(), QColor(10, 11, 12));
    }
}

TEST_F(KeyboardShortcutsViewModelTest, MissingThemeColoursFallBackToGreyWithOneWarning)
{
    // No lime, no grey: those captions grey, the others as the theme says.
    auto screen = MakeScreen(std::make_shared<QuietKeys>(), nullptr, [](const QString& key) -> std::optional<QColor> {
        if (key == u"Theme.Colour.Aqua" || key == u"Theme.Colour.Lavender")
            return QColor(40, 50, 60);
        return std::nullopt;
    });
    // The lookup gives nothing for this section's key, so the screen's own constant steps in,
    // while General still gets the colour the lookup returned.
    EXPECT_EQ(SectionNamed(*screen, QStringLiteral("Navigation"))->GroupColour(), KeyboardShortcutsViewModel::FallbackGrey);
    EXPECT_EQ(SectionNamed(*screen, QStringLiteral("General"))->GroupColour(), QColor(40, 50, 60));
    EXPECT_EQ(screen->EverythingElse[0]->Keys()[0].KeyColour(), KeyboardShortcutsViewModel::FallbackGrey);
    int warnings = 0;
    QString keys;
    // The sink may hold other log entries, so the warning is picked by its wording and the missing
    // keys are read from its property.
    for (const auto& entry : Sink->Entries) {
        if (!entry.Message.contains(QStringLiteral("colours are missing")))
            continue;
        ++warnings;
        if (entry.Properties)
            keys = entry.Properties->Value(QStringLiteral("Keys"));
    }
    EXPECT_EQ(warnings, 1);
    // Both missing keys stand in the one warning, lime before grey, rather than in a warning each.
    EXPECT_EQ(keys, QStringLiteral("Theme.Colour.Lime, Theme.Colour.Grey100"));
}

TEST_F(KeyboardShortcutsViewModelTest, SavedBindingShowsInItsSectionAfterTheReload)
{
    auto screen = MakeScreen();
    // The address of the list and the pointers to two blocks are kept to tell, after the reload,
    // what was replaced and what stayed.
    const auto* groups = &screen->Groups;
    // Holding shared pointers keeps the old blocks alive. A new block therefore cannot land at an
    // old address and be mistaken for the one it replaced.
    const auto navigationBlock = screen->Groups[0];
    const auto generalBlock = screen->Groups[1];
    std::shared_ptr<Shortcut> save;
    for (const auto& row : SectionNamed(*screen, QStringLiteral("General"))->Shortcuts()) {
        if (row->Action() == C::Save)
            save = row;
    }
    ASSERT_TRUE(save);
    // The command takes its row wrapped in a QVariant, the form in which the view's side passes
    // it.
    screen->EditShortcutCommand.Execute(QVariant::fromValue(save));
    auto editor = screen->GetEditKeyboardShortcutViewModel();
    ASSERT_TRUE(editor->IsVisible());
    const ShortcutKey ctrlAltS(VirtualKey::S, true, false, true);
    // Stands in for the user pressing the new keys: the command stays Save and only the
    // combination changes.
    editor->SetSelectedShortcut(std::make_shared<Shortcut>(C::Save, ctrlAltS));
    ASSERT_TRUE(editor->UpdateCommand.CanExecute({}));

    int reloads = 0;
    // The comparison adds 1 for a Groups notice and 0 for another property. Subscribing before the
    // update runs makes sure an early notice is counted.
    auto watch = screen->PropertyChanged.Subscribe([&](const QString& name) { reloads += name == u"Groups"; });
    editor->UpdateCommand.Execute({});
    // The editor is expected to be closed as soon as the command returns; the rows change only
    // with the notice awaited next.
    EXPECT_FALSE(editor->IsVisible());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return reloads > 0; }));

    // The list must remain the same object, with only its contents changed, so that whoever holds
    // a reference to it sees the new blocks.
    EXPECT_EQ(&screen->Groups, groups);
    // Only the block that shows something new is replaced.
    EXPECT_EQ(screen->Groups[0], navigationBlock);
    EXPECT_NE(screen->Groups[1], generalBlock);
    std::vector<ShortcutKey> saveKeys;
    for (const auto& shown : RowsOf(*screen)) {
        if (shown.Row->Action() == C::Save) {
            EXPECT_EQ(shown.Section, QStringLiteral("General"));
            saveKeys.push_back(shown.Row->GetShortcutKey());
        }
    }
    // Comparing the whole vector demands exactly one Save row, which also proves that the old
    // combination is gone from the screen.
    EXPECT_EQ(saveKeys, std::vector<ShortcutKey>{ctrlAltS});
    QFile file(CustomFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the combination as the decimal digits of its key code, so finding that text
    // shows the save reached the disk.
    EXPECT_TRUE(file.readAll().contains(QByteArray::number(ctrlAltS.ToKeycode())));
}

TEST_F(KeyboardShortcutsViewModelTest, ResetAllAsksAndOnlyYesRemovesTheCustomShortcuts)
{
    // The binding is stored before the screen is made, so the screen already shows it on its first
    // load and there is something to reset.
    ASSERT_NO_FATAL_FAILURE(Bind(C::Save, ShortcutKey(VirtualKey::S, true, false, false), ShortcutKey(VirtualKey::S, true, false, true)));
    auto screen = MakeScreen();
    ASSERT_EQ(Custom->CustomKeys().size(), 1u);

    Dialogs->Answer = false;
    screen->ResetAllCommand.Execute({});
    // After a No there is no change notice to wait for, so pending events are run once before
    // checking that nothing moved.
    QuickWindow::ProcessEvents();
    ASSERT_EQ(Dialogs->Asked.size(), 1);
    EXPECT_EQ(Dialogs->Asked[0], QStringLiteral("Reset all keyboard shortcuts to defaults? / Are you sure you want to "
                                                 "reset all keyboard shortcuts back to the defaults?"));
    EXPECT_EQ(Custom->CustomKeys().size(), 1u);
    EXPECT_EQ(SectionsOf(*screen, C::Save).size(), 1);

    int reloads = 0;
    auto watch = screen->PropertyChanged.Subscribe([&](const QString& name) { reloads += name == u"Groups"; });
    Dialogs->Answer = true;
    screen->ResetAllCommand.Execute({});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return reloads > 0; }));
    // The count covers both runs, one question each, so the second reset asked again instead of
    // reusing the first answer.
    EXPECT_EQ(Dialogs->Asked.size(), 2);
    EXPECT_TRUE(Custom->CustomKeys().empty());
    // An empty custom list alone would not show that the screen followed, so the rows are searched
    // for Save on its default combination.
    bool defaultSave = false;
    for (const auto& shown : RowsOf(*screen))
        defaultSave |= shown.Row->Action() == C::Save && shown.Row->GetShortcutKey() == ShortcutKey(VirtualKey::S, true, false, false);
    EXPECT_TRUE(defaultSave);
}

TEST_F(KeyboardShortcutsViewModelTest, AShortcutSharedAcrossContextsWarnsAndAThirdCommandIsRefused)
{
    // The builder's select-all moves to Ctrl+K, which settings has in the workspace.
    ASSERT_NO_FATAL_FAILURE(Bind(C::SelectAll, ShortcutKey(VirtualKey::A, true, false, false), kCtrlK));
    auto screen = MakeScreen();
    auto editor = screen->GetEditKeyboardShortcutViewModel();
    // The clash has to be seen from both sides. Both rows exist at once because rows are told
    // apart by command as well as by keys.
    for (const C command : {C::ShowSettings, C::SelectAll}) {
        std::shared_ptr<Shortcut> row;
        for (const auto& shown : RowsOf(*screen)) {
            if (shown.Row->Action() == command && shown.Row->GetShortcutKey() == kCtrlK)
                row = shown.Row;
        }
        ASSERT_TRUE(row) << static_cast<int>(command);
        screen->DoEditShortcut(row);
        // The row was only opened, with no new keys chosen, and the clash is already reported.
        EXPECT_TRUE(editor->IsShortcutKeyInUse()) << static_cast<int>(command);
        EXPECT_FALSE(editor->UpdateCommand.CanExecute({}));
        // Both rounds use the same editor object, so it is closed before the next row is opened in
        // it.
        editor->DoClose();
    }

    std::shared_ptr<Shortcut> save;
    for (const auto& shown : RowsOf(*screen)) {
        if (shown.Row->Action() == C::Save)
            save = shown.Row;
    }
    ASSERT_TRUE(save);
    screen->DoEditShortcut(save);
    // Save belongs to neither side of the existing clash, so this makes it a third command asking
    // for the same keys.
    editor->SetSelectedShortcut(std::make_shared<Shortcut>(C::Save, kCtrlK));
    EXPECT_TRUE(editor->IsShortcutKeyInUse());
    EXPECT_FALSE(editor->UpdateCommand.CanExecute({}));
    std::shared_ptr<Shortcut> conflicting;
    EXPECT_TRUE(screen->IsDuplicate(editor->SelectedShortcut(), conflicting));
    ASSERT_TRUE(conflicting);
    // Either of the two commands already on these keys may be named as the clash, so the test only
    // rules out Save itself.
    EXPECT_NE(conflicting->Action(), C::Save);
    // The variable still holds the clash found above. A null row must both give false and clear
    // it, so that no stale row is left for the caller.
    EXPECT_FALSE(screen->IsDuplicate(nullptr, conflicting));
    EXPECT_FALSE(conflicting);
}

TEST_F(KeyboardShortcutsViewModelTest, EachScreenEditsThroughItsOwnCommand)
{
    // Both screens share the fixture's service, tables, dialogs and manager; only the editor and
    // the edit mode are expected to be separate.
    auto first = MakeScreen();
    auto second = MakeScreen();
    const auto row = first->EverythingElse[0];
    first->EditShortcutCommand.Execute(QVariant::fromValue(row));
    EXPECT_TRUE(first->GetEditKeyboardShortcutViewModel()->IsVisible());
    EXPECT_EQ(first->GetEditKeyboardShortcutViewModel()->OriginalShortcut(), row);
    EXPECT_FALSE(second->GetEditKeyboardShortcutViewModel()->IsVisible());
    // A new row with the same command and keys, never the row itself.
    const auto& selected = first->GetEditKeyboardShortcutViewModel()->SelectedShortcut();
    ASSERT_TRUE(selected);
    EXPECT_NE(selected, row);
    EXPECT_EQ(selected->GetShortcutKey(), row->GetShortcutKey());
    EXPECT_EQ(selected->Action(), row->Action());

    first->EditModeCommand.Execute({});
    EXPECT_TRUE(first->IsEditMode());
    EXPECT_FALSE(second->IsEditMode());
    // The same command switches the mode on and off again, so a second run has to bring the screen
    // back to its first state.
    first->EditModeCommand.Execute({});
    EXPECT_FALSE(first->IsEditMode());
}

// Applies no theme and only counts registrations. The change event comes from the interface, so a
// test can raise it by hand.
class NullThemes final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject*, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override
    {
        ++Registered;
    }
    int Registered = 0;
};

TEST_F(KeyboardShortcutsViewModelTest, TheScreenShowsItsSectionsAndTurnsRowsIntoButtonsInEditMode)
{
    auto screen = MakeScreen();
    auto themes = std::make_shared<NullThemes>();
    KeyboardShortcutsView view(screen, themes);
    ASSERT_NE(view.Item(), nullptr);
    EXPECT_EQ(themes->Registered, 1);
    int themeNotices = 0;
    auto notice = view.NotifyThemeChanged.Subscribe([&] { ++themeNotices; });
    // Raised directly, with no real theme switch behind it, to show that the view passes the event
    // on once as its own notice.
    themes->ThemeChangeCompleted.Raise(themes.get(), Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemTheme{});
    EXPECT_EQ(themeNotices, 1);

    QuickWindow window(1100, 900);
    // The item has to hang in a window's scene and have a size before its texts can count as
    // shown; running the events then lets the layout settle.
    view.Item()->setParentItem(window.Root());
    view.Item()->setSize(QSizeF(1100, 900));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(ShownTexts(view.Item(), QStringLiteral("SectionTitle")),
              (QStringList{QStringLiteral("Navigation"), QStringLiteral("Zoom controls"),
                           QStringLiteral("Document navigation"), QStringLiteral("General"),
                           QStringLiteral("Annotations"), QStringLiteral("Tabs"), QStringLiteral("Pages"),
                           QStringLiteral("Document builder")}));
    // The expected number comes from the model, so the test holds when default bindings are added
    // or removed.
    EXPECT_EQ(CountShown(view.Item(), QStringLiteral("ShortcutRow")), static_cast<int>(RowsOf(*screen).size()));
    const QStringList captions = ShownTexts(view.Item(), QStringLiteral("KeyCaptionText"));
    EXPECT_TRUE(captions.contains(QStringLiteral("Ctrl")));
    EXPECT_TRUE(captions.contains(QStringLiteral("S")));
    EXPECT_FALSE(captions.contains(QString()));
    EXPECT_GT(CountShown(view.Item(), QStringLiteral("PlusSeparator")), 0);
    // The keys drawn as captions are said to a screen reader as well.
    auto* keys = Named(view.Item(), QStringLiteral("RowKeys"));
    ASSERT_NE(keys, nullptr);
    // The spoken text must equal the drawn captions joined with a plus, in the form "Ctrl+S". The
    // next check rules out that both sides are merely empty.
    EXPECT_EQ(keys->property("spoken").toString(), ShownTexts(keys, QStringLiteral("KeyCaptionText")).join(u'+'));
    EXPECT_FALSE(keys->property("spoken").toString().isEmpty());
    // Titles and captions in their section's colour, deepened to read on
    // the light sheet.
    auto* title = Named(view.Item(), QStringLiteral("SectionTitle"));
    ASSERT_NE(title, nullptr);
    // Qt's darker(220) divides the colour's brightness by 2.2, so 255 becomes about 116. Comparing
    // names reduces both colours to eight bits a channel, which hides small rounding differences.
    EXPECT_EQ(title->property("color").value<QColor>().name(), screen->Groups[0]->At(0)->GroupColour().darker(220).name());
    auto* caption = Named(view.Item(), QStringLiteral("KeyCaptionText"));
    ASSERT_NE(caption, nullptr);
    // Captions are deepened further than titles: a factor of 260 takes a brightness of 255 to
    // about 98.
    EXPECT_EQ(caption->property("color").value<QColor>().name(),
              screen->Groups[0]->At(0)->GroupColour().darker(260).name());
    EXPECT_EQ(CountShown(view.Item(), QStringLiteral("EditShortcutButton")), 0);
    EXPECT_FALSE(Shows(Named(view.Item(), QStringLiteral("EditOverlay"))));
    KeepPicture(*window.Window, QStringLiteral("keyboard-shortcuts.png"));

    screen->EditModeCommand.Execute({});
    // The view reacts to the mode change through its bindings, so events are run before the
    // buttons are counted.
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Shows(Named(view.Item(), QStringLiteral("ResetAllButton"))));
    EXPECT_EQ(CountShown(view.Item(), QStringLiteral("EditShortcutButton")), static_cast<int>(RowsOf(*screen).size()));
    // Clicking a row opens the editor over the screen.
    auto* button = Named(view.Item(), QStringLiteral("EditShortcutButton"));
    ASSERT_NE(button, nullptr);
    // The centre of the button is mapped from its own coordinates to the scene's, which the window
    // uses. Sending the click to the window makes it find its target as a user's click would.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(screen->GetEditKeyboardShortcutViewModel()->IsVisible());
    EXPECT_TRUE(Shows(Named(view.Item(), QStringLiteral("EditKeyboardShortcutView"))));
    // Closed through the model rather than by a click, which shows that the overlay follows the
    // editor's state.
    screen->GetEditKeyboardShortcutViewModel()->DoClose();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Shows(Named(view.Item(), QStringLiteral("EditOverlay"))));
}

} // namespace

} // namespace keyboard_shortcuts_view_model_test
} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing
