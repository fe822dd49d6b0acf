/*
 * Checks how a pressed key finds its command: first through the default tables, then through the
 * user's moved keys laid over them, and last through key events sent to a window. The fixture
 * gives one custom key service to a factory that merges it with the defaults, so a move made
 * through Update shows in the next table built. Moves are saved to a JSON file, and Update waits
 * for the change event before a test reads tables or bytes. The window tests build a manager on
 * the same service and count the actions that run while focus sits on items that keep some keys
 * for themselves.
 */
#include "Kv.App/Services/Keyboard/CustomKeyboardShortcutService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"

#include "Concepts/FileManagement/Disk/Services/DiskStoreFixture.h"

#include "Kv.App/Controls/ShadowWrapper.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Keyboard/QuickWindowKeyboardInputProvider.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace Kestrova::Services {
namespace keyboard_shortcuts_test {

namespace {

using Config = KeyboardShortcutManagerConfiguration;
using Keyboard::ShortcutKeyCommand;
using Keyboard::ShortcutKeyContext;
using Shared::Services::Keyboard::ShortcutKey;
using C = ShortcutKeyCommand;
using X = ShortcutKeyContext;
using Entry = CustomKeyboardShortcutService::Entry;

// A key and its modifier share one number, the modifier being added to the key's code. CTRL + 'Q'
// is 4096 + 81 = 4177, which is also the number the JSON file holds, so another value for a
// modifier would change what saved files mean.
constexpr int32_t CTRL = ShortcutKey::CTRL, SHIFT = ShortcutKey::SHIFT;

Config::Table Defaults(X context) { return Config::DefaultShortcutKeyCommandsFactory().CreateShortcutKeyCommands(context); }

// Returns nullopt for a key the table does not bind, so the tests can compare "no command" in the
// same way as a command.
std::optional<C> CommandOf(const Config::Table& table, int32_t code)
{
    const auto found = table.find(ShortcutKey(code));
    return found == table.end() ? std::nullopt : std::optional<C>(found->second);
}

TEST(KeyboardShortcutManagerConfigurationTest, TablesAndTheirEdgeCases)
{
    // The sizes are those of whole tables, so adding or dropping a default key means changing a
    // number here. The same list names the contexts walked by the check for unbound commands
    // below.
    const std::pair<X, size_t> counts[] = {
        {X::Workspace, 94}, {X::Selection, 16},    {X::DocBuilder, 17},   {X::PageManager, 4},
        {X::Explorer, 4},   {X::Settings, 4},      {X::Landing, 3},       {X::Dashboard, 1},
        {X::GenericModal, 2}, {X::ManagedDialog, 1}, {X::Welcome, 1},
    };
    for (const auto& [context, count] : counts)
        EXPECT_EQ(Defaults(context).size(), count) << static_cast<int>(context);
    // Whole tables are compared, keys and commands alike, so a default added to one context of a
    // pair has to be added to the other.
    EXPECT_EQ(Defaults(X::Explorer), Defaults(X::PageManager));
    EXPECT_EQ(Defaults(X::Welcome), Defaults(X::ManagedDialog));

    struct Case
    {
        X Context;
        int32_t Code;
        // nullopt means that the context must leave the key unbound, as Landing does with 27 while
        // Welcome binds it to Exit.
        std::optional<C> Command;
    };
    // The rows pick keys whose meaning depends on the context, and codes that share a command.
    // CTRL + 'A' toggles recording in Workspace but selects all in DocBuilder; 49 and 97 both give
    // SelectFavTool0, while 48 and 96 give the last one, SelectFavTool9. 32 alone, with HOLD and
    // with RELEASE are three different keys with three commands.
    const Case cases[] = {
        {X::Welcome, 27, C::Exit},
        {X::Dashboard, 46, C::Delete},
        {X::Landing, 27, std::nullopt},
        {X::Workspace, 49, C::SelectFavTool0},
        {X::Workspace, 97, C::SelectFavTool0},
        {X::Workspace, 48, C::SelectFavTool9},
        {X::Workspace, 96, C::SelectFavTool9},
        {X::Workspace, CTRL + 'A', C::ToggleStartStopRecording},
        {X::DocBuilder, CTRL + 'A', C::SelectAll},
        {X::Workspace, CTRL + 'G', C::SelectSnapshotTool},
        {X::Selection, CTRL + 'G', C::Group},
        {X::Workspace, CTRL + 37, C::PreviousPage},
        {X::Selection, CTRL + 37, C::RotateAntiClockwise},
        {X::DocBuilder, CTRL + 39, C::RotateClockwise},
        {X::Workspace, 32, C::TogglePanTool},
        {X::Workspace, 32 + ShortcutKey::HOLD, C::HoldingPanTool},
        {X::Workspace, 32 + ShortcutKey::RELEASE, C::ReleasePanTool},
        {X::Workspace, SHIFT + 191, C::ShowShortcuts},
        {X::Workspace, CTRL + 191, C::SetEditModeOnPageIndicator},
        {X::Workspace, CTRL + 'Z', C::Undo},
        {X::DocBuilder, CTRL + 'Z', C::Undo},
    };
    for (const Case& c : cases) {
        // Names the context and key code in a failure, as the compared commands alone would not
        // tell which row broke.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Context) << " " << c.Code);
        EXPECT_EQ(CommandOf(Defaults(c.Context), c.Code), c.Command);
    }

    // Commands no default table binds.
    for (C command : {C::NextStep, C::PreviousStep, C::RotatePagesPositively, C::RotatePagesNegatively,
                      C::ToggleFavourites, C::ToggleVisualDebuggingTool, C::ToggleDiagnosticsView,
                      C::DoGarbageCollection}) {
        // Only contexts listed in counts are searched, so a new context has to be added there to
        // be covered.
        for (const auto& [context, count] : counts)
            for (const auto& [key, bound] : Defaults(context))
                EXPECT_NE(bound, command);
    }

    // A command can be in one of three states here: listed as true, listed as false, or not
    // listed. Of the 61 entries 17 are true, which leaves 44 false; that is why the checks below
    // use at() for a listed command and contains() for those that must be absent.
    const auto repeat = Config::ShortcutKeyCommandAllowsRepeatedCalls();
    EXPECT_EQ(repeat.size(), 61u);
    int set = 0;
    for (const auto& [command, repeats] : repeat)
        set += repeats ? 1 : 0;
    EXPECT_EQ(set, 17);
    EXPECT_TRUE(repeat.at(C::TogglePanTool));
    EXPECT_FALSE(repeat.contains(C::HoldingPanTool));
    EXPECT_FALSE(repeat.contains(C::ScrollViewportUp));
    EXPECT_EQ(Config::ShortcutKeyCommandSeparateHoldAction().size(), 3u);

    // 42 is not a known context. FAIL is reached only if nothing is thrown, and the message has to
    // carry the number itself, since an unknown value has no name to show.
    try {
        Defaults(static_cast<X>(42));
        FAIL();
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can't create ShortcutKeyCommands - context '42' is unknown"));
    }
}

class CustomKeyboardShortcutServiceTest : public ::Kestrova::FileManagement::Testing::DiskStoreFixture
{
protected:
    void SetUp() override
    {
        DiskStoreFixture::SetUp();
        Service = std::make_shared<CustomKeyboardShortcutService>(Store);
        Changes = Service->CustomShortcutsChanged.Subscribe([this] { ++Changed; });
        // The merged factory holds the same Service the tests change, so no new factory is needed
        // after a move, only a new table.
        Merged = std::make_shared<Config::ShortcutKeyCommandsFactory>(
            std::make_shared<Config::DefaultShortcutKeyCommandsFactory>(), Service);
    }

    // "from" is the key the command has at the moment, not always its original default: a second
    // move of Undo passes CTRL + 'Q'. The service has to trace that back to the real default
    // itself.
    static Entry Move(C command, int32_t from, int32_t to)
    {
        Entry entry;
        entry.SetCommand(command);
        entry.SetDefault(ShortcutKey(from));
        entry.SetShortcut(ShortcutKey(to));
        return entry;
    }

    // Waits for the save that the last change started.
    void Update(const Entry& entry)
    {
        // Taken before the call, so that a change raised during UpdateShortcutKey is counted too.
        // The wait runs the event loop until the counter passes this value.
        const int before = Changed;
        Service->UpdateShortcutKey(entry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Changed > before; }));
    }

    // Raw bytes rather than parsed JSON, so the order of the fields and the lack of spaces are
    // part of what is checked.
    QByteArray FileBytes() const { return Content(LocalPath("v2/KeyboardShortcuts.json")); }

    std::shared_ptr<CustomKeyboardShortcutService> Service;
    std::shared_ptr<Config::ShortcutKeyCommandsFactory> Merged;
    Shared::Types::Framework::EventConnection Changes;
    int Changed = 0;
};

TEST_F(CustomKeyboardShortcutServiceTest, MovingUndoChangesEveryContextThatBindsItAndIsWritten)
{
    ::Kestrova::Testing::WaitFor(Service->Load());
    EXPECT_EQ(Changed, 1);
    EXPECT_TRUE(Sink->Entries.empty());

    Update(Move(C::Undo, CTRL + 'Z', CTRL + 'Q'));
    // Keys and command are stored as plain numbers: 4177 is CTRL + 'Q', 4186 is CTRL + 'Z' (4096 +
    // 90), and 4 is Undo. Renumbering the command would break this line.
    EXPECT_EQ(FileBytes(), QByteArray(R"([{"Shortcut":4177,"Default":4186,"Command":4}])"));
    for (X context : {X::Workspace, X::DocBuilder}) {
        const auto table = Merged->CreateShortcutKeyCommands(context);
        EXPECT_EQ(CommandOf(table, CTRL + 'Q'), C::Undo);
        EXPECT_EQ(CommandOf(table, CTRL + 'Z'), std::nullopt);
        // The size stays the same because the move takes one key out and puts one in, with no
        // other command on the new key.
        EXPECT_EQ(table.size(), Defaults(context).size());
    }
    // Selection does not bind Undo, so the move must not add CTRL + 'Q' to it.
    EXPECT_EQ(Merged->CreateShortcutKeyCommands(X::Selection), Defaults(X::Selection));
    EXPECT_EQ(Service->Find(ShortcutKey(CTRL + 'Q')).Command(), C::Undo);
    // Find goes by the key in use now, not by the default, and answers an unknown key with an
    // entry whose shortcut is empty.
    EXPECT_TRUE(Service->Find(ShortcutKey(CTRL + 'Z')).Shortcut().IsEmpty());

    // A second move keeps one entry pointing at the default; moving back removes it.
    Update(Move(C::Undo, CTRL + 'Q', CTRL + 'J'));
    // The move was given as Q to J, yet the single entry must read Z to J. Were Q kept as the
    // default, the merge would look for a key that no default table binds to Undo.
    ASSERT_EQ(Service->CustomKeys().size(), 1u);
    EXPECT_EQ(Service->CustomKeys()[0].Default(), ShortcutKey(CTRL + 'Z'));
    EXPECT_EQ(Service->CustomKeys()[0].Shortcut(), ShortcutKey(CTRL + 'J'));
    Update(Move(C::Undo, CTRL + 'J', CTRL + 'Z'));
    EXPECT_TRUE(Service->CustomKeys().empty());
    EXPECT_EQ(FileBytes(), QByteArray("[]"));

    // A new service reads what was written, low 32 bits of each key.
    MakeFile(LocalPath("v2/KeyboardShortcuts.json"), R"([{"Shortcut":4294971473,"Default":4186,"Command":4}])");
    // The number just written for the shortcut is 4294971473, which is 4294967296 (2 to the 32nd)
    // + 4177. Keeping the low 32 bits leaves 4177, CTRL + 'Q'.
    auto reader = std::make_shared<CustomKeyboardShortcutService>(Store);
    ::Kestrova::Testing::WaitFor(reader->Load());
    ASSERT_EQ(reader->CustomKeys().size(), 1u);
    EXPECT_EQ(reader->CustomKeys()[0].Shortcut(), ShortcutKey(CTRL + 'Q'));
}

TEST_F(CustomKeyboardShortcutServiceTest, AStringKeyIsLoggedAndLoadsNothing)
{
    MakeFile(LocalPath("v2/KeyboardShortcuts.json"), R"([{"Shortcut":"Ctrl+Q","Default":4186,"Command":4}])");
    ::Kestrova::Testing::WaitFor(Service->Load());
    EXPECT_TRUE(Service->CustomKeys().empty());
    // The event is raised after a failed read as well, so whoever waits for the load to end still
    // hears of it.
    EXPECT_EQ(Changed, 1);
    EXPECT_TRUE(LoggedContaining(QStringLiteral("Unable to read custom keyboard shortcuts file")));

    MakeFile(LocalPath("v2/KeyboardShortcuts.json"), "");
    // Cleared so that the check after the second load does not see the message logged by the
    // first.
    Sink->Entries.clear();
    ::Kestrova::Testing::WaitFor(Service->Load());
    EXPECT_TRUE(Sink->Entries.empty());
}

TEST_F(CustomKeyboardShortcutServiceTest, ACustomKeyTheDefaultsAlreadyUseStillBuilds)
{
    // Undo onto Ctrl+S, which the workspace binds to Save.
    Update(Move(C::Undo, CTRL + 'Z', CTRL + 'S'));
    const auto table = Merged->CreateShortcutKeyCommands(X::Workspace);
    EXPECT_EQ(CommandOf(table, CTRL + 'S'), C::Undo);
    EXPECT_EQ(CommandOf(table, CTRL + 'Z'), std::nullopt);
    // One less than the defaults: CTRL + 'Z' goes, and CTRL + 'S' changes from Save to Undo
    // instead of being added. With 94 defaults that leaves 93, and Save has no key there until the
    // custom key is removed.
    EXPECT_EQ(table.size(), Defaults(X::Workspace).size() - 1);

    const int before = Changed;
    Service->RemoveAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Changed > before; }));
    EXPECT_EQ(FileBytes(), QByteArray("[]"));
    // Save is back on CTRL + 'S', so the merge must not have altered the defaults it started from.
    EXPECT_EQ(Merged->CreateShortcutKeyCommands(X::Workspace), Defaults(X::Workspace));
}

bool Send(QQuickWindow& window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers, QString());
    // sendEvent delivers before it returns, so the counters can be read straight after a press
    // with no wait.
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

TEST_F(CustomKeyboardShortcutServiceTest, ManagerRunsTheMovedKeyAndASwatchKeepsItsKeys)
{
    QQuickWindow window;
    window.resize(200, 120);
    window.show();
    auto input = std::make_shared<Shared::Services::Keyboard::QuickWindowKeyboardInputProvider>(&window);
    KeyboardShortcutManagerFactory factory(Service, input, Merged);
    Update(Move(C::Undo, CTRL + 'Z', CTRL + 'Q'));
    auto manager = factory.Create();

    int undos = 0, scrolls = 0;
    using ActionSet = Shared::Services::Keyboard::ShortcutCommandActionSet<X, C>;
    // The actions capture the counters by reference, so the counters have to live for as long as
    // keys are sent.
    manager->SetCurrentContext(
        ActionSet(X::Workspace, {{C::Undo, [&] { ++undos; }}, {C::ScrollUp, [&] { ++scrolls; }}}), false);

    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        Send(window, QEvent::KeyPress, key, modifiers);
        Send(window, QEvent::KeyRelease, key, modifiers);
    };
    // Only the first press may count: CTRL + 'Q' runs Undo, and the old CTRL + 'Z' must no longer
    // do so.
    press(Qt::Key_Q, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undos, 1);

    Controls::ShadowWrapper swatch(window.contentItem());
    swatch.setSize(QSizeF(40, 40));
    // With focus on the swatch, Up stays with it and scrolls remains 0, while CTRL + 'Q' still
    // reaches the manager and brings undos to 2.
    swatch.forceActiveFocus();
    press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(scrolls, 0);
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(undos, 2);
    window.grabWindow().save(QString::fromStdString(::testing::TempDir()) + QStringLiteral("/keyboard-swatch.png"));

    // Focus goes back to the window's root item, which keeps no keys, so the same Up now scrolls.
    swatch.setFocus(false);
    window.contentItem()->forceActiveFocus();
    press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(scrolls, 1);

    EXPECT_THROW(KeyboardShortcutManagerFactory(nullptr, input, Merged), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(CustomKeyboardShortcutServiceTest, ARowOfAListThatKeepsItsKeysKeepsDeleteAndEnterOnly)
{
    QQuickWindow window;
    window.resize(200, 120);
    window.show();
    auto input = std::make_shared<Shared::Services::Keyboard::QuickWindowKeyboardInputProvider>(&window);
    KeyboardShortcutManagerFactory factory(Service, input, Merged);
    auto manager = factory.Create();
    int deletes = 0, scrolls = 0, pans = 0;
    using ActionSet = Shared::Services::Keyboard::ShortcutCommandActionSet<X, C>;
    manager->SetCurrentContext(ActionSet(X::Workspace, {{C::Delete, [&] { ++deletes; }},
                                                        {C::ScrollUp, [&] { ++scrolls; }},
                                                        {C::TogglePanTool, [&] { ++pans; }}}),
                               false);
    const auto press = [&](int key) {
        Send(window, QEvent::KeyPress, key, Qt::NoModifier);
        Send(window, QEvent::KeyRelease, key, Qt::NoModifier);
    };

    // A list, its content item and a row in it, as a list view lays them out.
    QQuickItem list(window.contentItem());
    // Each item is declared after its parent, so they are destroyed child first, and no parent
    // deletes an item that lives on the stack.
    QQuickItem content(&list);
    QQuickItem row(&content);
    row.setSize(QSizeF(40, 20));
    row.forceActiveFocus();
    ASSERT_TRUE(row.hasActiveFocus());
    struct Case
    {
        bool keeps;
        int key;
        int deletes;
        int scrolls;
    };
    // The counts are running totals over the three rows. Delete counts once while the list keeps
    // nothing, stays at 1 once keepsRowKeys is on, and Up then still scrolls, since that property
    // does not hold the arrows.
    for (const Case c : {Case{false, Qt::Key_Delete, 1, 0}, Case{true, Qt::Key_Delete, 1, 0}, Case{true, Qt::Key_Up, 1, 1}}) {
        list.setProperty("keepsRowKeys", c.keeps);
        press(c.key);
        EXPECT_EQ(deletes, c.deletes) << c.keeps << " " << c.key;
        EXPECT_EQ(scrolls, c.scrolls) << c.keeps << " " << c.key;
    }

    // A list walked with the arrows keeps them, and leaves Delete to the window.
    list.setProperty("keepsRowKeys", false);
    // The two properties hold different keys: with this one alone Up stays in the list (scrolls
    // remains 1), but Delete reaches the window and deletes becomes 2.
    list.setProperty("keepsArrowKeys", true);
    press(Qt::Key_Up);
    EXPECT_EQ(scrolls, 1);
    press(Qt::Key_Delete);
    EXPECT_EQ(deletes, 2);
    // Space picks the row walked to, as Enter does (regression: it toggled Pan).
    press(Qt::Key_Space);
    EXPECT_EQ(pans, 0);
    // The property is read again for later presses, so turning it off gives Up back to the window
    // at once.
    list.setProperty("keepsArrowKeys", false);
    press(Qt::Key_Up);
    EXPECT_EQ(scrolls, 2);
}

} // namespace

} // namespace keyboard_shortcuts_test
} // namespace Kestrova::Services
