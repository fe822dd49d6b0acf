// The signature tool's editor: the stored number restores the choice and
// the bank's default, removals keep what the user chose, added signatures,
// signing in and out, the add sequence around the modal, and the list on
// screen.
#include "Views/Toolbar/Edit/ToolChoiceFakes.h"

#include "Kv.App/Views/Toolbar/Edit/ToolChoiceEditorViews.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditSignatureViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <thread>

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_edit_signature_view_model_test {

using Edit::ToolbarEditSignatureViewModel;

// The fakes that are handed &log write to one shared list, so a test can compare the order of
// calls across different services. The fixture is new for each test, but rows looped inside one
// test share the same fakes, so loops that compare the log clear it first.
class ToolbarEditSignatureViewModelTest : public ToolChoiceFixture
{
protected:
    void SetUp() override
    {
        ToolChoiceFixture::SetUp();
        login = std::make_shared<FakeLogin>(&log, toolbarState);
        modal = std::make_shared<FakeModal>(&log, toolbarState);
    }
    ToolPointer Tool(std::optional<QString> number)
    {
        auto tool = Favourite(KvPdfToolType::Signature);
        tool->SetDisplayNumber(std::move(number));
        return tool;
    }
    // Builds the editor without waiting for the bank. An empty factory is replaced by one that
    // gives blank modal content, so the test for a missing factory has to call the constructor
    // directly.
    std::shared_ptr<ToolbarEditSignatureViewModel> Make(const ToolPointer& tool, Parts::Dialogs::CreateSignatureSelectionFactory factory = {})
    {
        if (!factory)
            factory = [](auto) { return std::make_shared<BlankModalContent>(); };
        return std::make_shared<ToolbarEditSignatureViewModel>(downloads, bank, login, uiThread, modal, ui, cloud, tool, create,
                                                               std::move(factory));
    }
    // Lets the bank finish loading and waits for the editor's own initialization, after which the
    // list and the choice can be read. The bank has to be filled before this call.
    std::shared_ptr<ToolbarEditSignatureViewModel> Open(const ToolPointer& tool)
    {
        auto editor = Make(tool);
        bank->Loaded.TrySetResult();
        // An ASSERT macro does not compile in a function that returns a value, so a timeout is
        // recorded here and the editor is returned all the same.
        EXPECT_TRUE(Settle([&] { return editor->Initialization().IsCompleted(); }));
        return editor;
    }
    QStringList Ids(const ToolbarEditSignatureViewModel& editor) const
    {
        QStringList ids;
        for (const auto& item : editor.Signatures()) {
            ids.append(item->Data()->Id);
            // Index counts from one. The id is appended first, so the size is already 1 when the
            // first item is compared, and once one of five is removed the other four must read 1
            // to 4.
            EXPECT_EQ(item->Index(), ids.size()) << "numbers close up";
        }
        return ids;
    }

    std::shared_ptr<FakeSignatureBank> bank = std::make_shared<FakeSignatureBank>(&log);
    std::shared_ptr<FakeDownloads> downloads = std::make_shared<FakeDownloads>(&log);
    // Made over the fixture's toolbar state.
    std::shared_ptr<FakeLogin> login;
    std::shared_ptr<FakeModal> modal;
    std::shared_ptr<FakeCloudState> cloud = std::make_shared<FakeCloudState>();
    std::shared_ptr<RecordingCreateSignature> create = std::make_shared<RecordingCreateSignature>(&log);

};

// From the second row on, the named input and those checked after it are null, so the name in the
// exception also proves the order of the checks. That order is not the parameter order: ui is the
// sixth argument, yet appModelUI is named while the five before it are null too.
TEST_F(ToolbarEditSignatureViewModelTest, MissingInputsAreNamedInOrder)
{
    auto tool = Tool(std::nullopt);
    Parts::Dialogs::CreateSignatureSelectionFactory factory = [](auto) { return nullptr; };
    using V = ToolbarEditSignatureViewModel;
    const struct { const char* name; std::function<void()> make; } rows[] = {
        {"tool", [&] { V(downloads, bank, login, uiThread, modal, ui, cloud, nullptr, create, factory); }},
        {"appModelUI", [&] { V(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, tool, nullptr, {}); }},
        {"downloadService", [&] { V(nullptr, nullptr, nullptr, nullptr, nullptr, ui, nullptr, tool, nullptr, {}); }},
        {"signatureService", [&] { V(downloads, nullptr, nullptr, nullptr, nullptr, ui, nullptr, tool, nullptr, {}); }},
        {"appCloudState", [&] { V(downloads, bank, nullptr, nullptr, nullptr, ui, nullptr, tool, nullptr, {}); }},
        {"loginService", [&] { V(downloads, bank, nullptr, nullptr, nullptr, ui, cloud, tool, nullptr, {}); }},
        {"uiThreadService", [&] { V(downloads, bank, login, nullptr, nullptr, ui, cloud, tool, nullptr, {}); }},
        {"modalService", [&] { V(downloads, bank, login, uiThread, nullptr, ui, cloud, tool, nullptr, {}); }},
        {"createSignatureSelectionViewModel", [&] { V(downloads, bank, login, uiThread, modal, ui, cloud, tool, nullptr, {}); }},
        {"createSignatureSelectionFactory", [&] { V(downloads, bank, login, uiThread, modal, ui, cloud, tool, create, {}); }},
    };
    for (const auto& row : rows) {
        try {
            row.make();
            // Reached only when the constructor did not throw. ADD_FAILURE does not leave the
            // loop, so one missing check does not hide the results of the later rows.
            ADD_FAILURE() << row.name << " was not checked";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(row.name));
        }
    }
}

TEST_F(ToolbarEditSignatureViewModelTest, TheStoredNumberRestoresTheChoiceAndTheBanksDefaultOverFiveSignatures)
{
    bank->Fill(5);
    for (const RestoreRow& row : kRestoreRows) {
        const std::string label = row.Number.value_or(QStringLiteral("none")).toStdString();
        // The whole log is compared below, so the entries of the previous row, such as its
        // unregister, have to go first.
        log.clear();
        auto tool = Tool(row.Number);
        auto editor = Make(tool);
        EXPECT_TRUE(editor->Signatures().IsEmpty()) << "empty until the bank has loaded";
        bank->Loaded.TrySetResult();
        ASSERT_TRUE(Settle([&] { return editor->Initialization().IsCompleted(); })) << label;
        ASSERT_EQ(editor->Signatures().Count(), 5) << label;
        ASSERT_TRUE(editor->SelectedSignature()) << label;
        // Selected is a position counted from zero in the bank's list, while the stored number
        // counts from one: the removal test opens with "3" and finds s3, at position 2.
        EXPECT_EQ(editor->SelectedSignature()->Data()->Id, bank->List[row.Selected]->Id) << label;
        EXPECT_EQ(tool->DisplayNumber(), row.Stored) << label;
        // The default first, then the user-signatures resource is kept current.
        EXPECT_EQ(log, (QStringList{QStringLiteral("default ") + bank->List[row.Selected]->Id, QStringLiteral("register 15")}))
            << label;
        // The download registration lasts from initialization to Dispose, and its release is the
        // last thing logged.
        EXPECT_TRUE(editor->HasDownloadRegistration());
        editor->Dispose();
        EXPECT_EQ(log.last(), QStringLiteral("unregister"));
    }
    // An empty bank clears the stored number.
    bank->List.clear();
    auto tool = Tool(QStringLiteral("3"));
    auto editor = Open(tool);
    EXPECT_FALSE(editor->SelectedSignature());
    EXPECT_EQ(tool->DisplayNumber(), std::nullopt);
}

// The stored value is a position, not an id, so it has to be rewritten when the list gets shorter.
// If s1 goes while s3 is chosen, the list is s2, s3, s4, s5: s3 is now number 2, and an unchanged
// "3" would reopen on s4.
TEST_F(ToolbarEditSignatureViewModelTest, RemovingBeforeAtAndAfterTheChoiceKeepsWhatTheUserChose)
{
    for (const RemovalRow& row : kRemovalRows) {
        bank->List.clear();
        bank->Fill(5);
        // A copy taken before the removal, because the positions in the row refer to all five
        // signatures and the bank's own list will be one shorter when they are used.
        const auto original = bank->List;
        auto tool = Tool(QStringLiteral("3"));
        auto editor = Open(tool);
        ASSERT_EQ(editor->SelectedSignature()->Data()->Id, QStringLiteral("s3"));

        log.clear();
        editor->RemoveSignatureCommand.Execute(editor->Signatures()[row.Removed]);
        // The command only asks the bank to remove the signature. The editor's list follows the
        // bank's event, which the test brings about itself with Drop.
        EXPECT_EQ(log, QStringList{QStringLiteral("remove ") + original[row.Removed]->Id}) << row.Name;
        // The bank's event may come from any thread.
        std::thread([&] { bank->Drop(original[row.Removed]->Id); }).join();
        ASSERT_TRUE(Settle([&] { return editor->Signatures().Count() == 4; })) << row.Name;

        QStringList expected;
        for (const auto& s : original)
            if (s != original[row.Removed])
                expected.append(s->Id);
        EXPECT_EQ(Ids(*editor), expected) << row.Name;
        EXPECT_EQ(editor->SelectedSignature()->Data()->Id, original[row.SignatureSelected]->Id) << row.Name;
        EXPECT_EQ(tool->DisplayNumber(), row.SignatureStored) << row.Name;
        // Reopening picks the same signature again.
        auto reopened = Open(tool);
        EXPECT_EQ(reopened->SelectedSignature()->Data()->Id, original[row.SignatureSelected]->Id) << row.Name;
        reopened->Dispose();
        // Both editors are disposed before the next row empties and refills the same bank, so
        // neither takes part in that row.
        editor->Dispose();
    }

    // Removing the last one leaves no choice.
    bank->List.clear();
    bank->Fill(1);
    auto tool = Tool(QStringLiteral("1"));
    auto editor = Open(tool);
    // Dropped without RemoveSignatureCommand: the editor has to follow removals that it did not
    // ask for.
    bank->Drop(QStringLiteral("s1"));
    ASSERT_TRUE(Settle([&] { return editor->Signatures().IsEmpty(); }));
    EXPECT_FALSE(editor->SelectedSignature());
    EXPECT_EQ(tool->DisplayNumber(), std::nullopt);
}

TEST_F(ToolbarEditSignatureViewModelTest, AnAddedSignatureIsChosenOnlyWhenTheBankSaysSo)
{
    bank->Fill(2);
    auto tool = Tool(QStringLiteral("1"));
    auto editor = Open(tool);
    // The rows build on each other in one editor. s3 joins without the select flag, so s1 and "1"
    // stay; s4 then arrives as the fourth signature with the flag set, so the choice and the
    // number both move to it.
    const struct { const char* id; bool select; const char* chosen; const char* stored; } rows[] = {
        {"s3", false, "s1", "1"},
        {"s4", true, "s4", "4"},
    };
    for (const auto& row : rows) {
        auto signature = MakeInk(QString::fromLatin1(row.id), QString(), 0);
        bank->List.append(signature);
        std::thread([&] { bank->SignatureAdded.Raise(signature, row.select); }).join();
        ASSERT_TRUE(Settle([&] { return editor->Signatures().Count() == bank->List.size(); })) << row.id;
        EXPECT_EQ(editor->Signatures().At(editor->Signatures().Count() - 1)->Index(), editor->Signatures().Count());
        EXPECT_EQ(editor->SelectedSignature()->Data()->Id, QString::fromLatin1(row.chosen)) << row.id;
        EXPECT_EQ(tool->DisplayNumber(), QString::fromLatin1(row.stored)) << row.id;
    }
    EXPECT_EQ(log.last(), QStringLiteral("default s4"));
}

TEST_F(ToolbarEditSignatureViewModelTest, SigningInAndOutSwitchesThePanelsWithoutRebuildingTheList)
{
    bank->Fill(2);
    // Opened by hand, so that the check after the login can see that the command closed it.
    toolbarState->SetIsEditToolOpen(true);
    auto editor = Open(Tool(std::nullopt));
    EXPECT_FALSE(editor->UserLoggedIn());
    // Keeps the item itself. The last check compares pointers, so a list rebuilt with equal
    // content would fail it.
    const auto first = editor->Signatures()[0];

    editor->LoginCommand.Execute();
    ASSERT_TRUE(Settle([&] { return log.contains(QStringLiteral("login")); })) << log.join(", ").toStdString();
    EXPECT_FALSE(toolbarState->IsEditToolOpen());

    // UserLoggedIn follows the cloud state: a user id turns it on and a null string turns it off.
    // Both changes are waited for, as they need not reach the editor during the call.
    cloud->SignIn(QStringLiteral("user-1"));
    ASSERT_TRUE(Settle([&] { return editor->UserLoggedIn(); }));
    cloud->SignIn(QString());
    ASSERT_TRUE(Settle([&] { return !editor->UserLoggedIn(); }));
    EXPECT_EQ(editor->Signatures()[0], first);
}

TEST_F(ToolbarEditSignatureViewModelTest, TheAddCommandClosesThePanelFirstAndStopsListeningWhenTheModalCloses)
{
    bank->Fill(1);
    auto editor = Open(Tool(std::nullopt));
    const struct { const char* name; bool created; } rows[] = {{"without a signature", false}, {"with a signature", true}};
    for (const auto& row : rows) {
        toolbarState->SetIsEditToolOpen(true);
        log.clear();
        editor->AddSignatureCommand.Execute();
        // The events raised next are meant to arrive while the modal shows, between the start and
        // the end of listening, so the test waits for it here.
        ASSERT_TRUE(Settle([&] { return log.contains(QStringLiteral("modal")); })) << row.name << ": " << log.join(", ").toStdString();
        // A signature drawn on a phone reaches the modal while it shows.
        bank->WebSignatureReceived.Raise(MakeInk(QStringLiteral("web"), QString(), 0));
        if (row.created) {
            auto created = MakeInk(QStringLiteral("new"), QString(), 1);
            bank->List.append(created);
            bank->SignatureAdded.Raise(created, true);
        }
        modal->Closed.TrySetResult();
        ASSERT_TRUE(Settle([&] { return log.contains(QStringLiteral("stop listening")); })) << row.name;
        // Listening has to begin before the modal appears, or a signature that arrives in between
        // would be lost. Entries after these four are left out of the comparison.
        EXPECT_EQ(log.mid(0, 4), (QStringList{QStringLiteral("init"), QStringLiteral("listen"), QStringLiteral("modal"),
                                              QStringLiteral("received web")}))
            << row.name;
        // After the modal closes nothing more reaches it.
        bank->WebSignatureReceived.Raise(MakeInk(QStringLiteral("late"), QString(), 0));
        EXPECT_FALSE(log.contains(QStringLiteral("received late"))) << row.name;
    }
    ASSERT_TRUE(Settle([&] { return editor->SelectedSignature() && editor->SelectedSignature()->Data()->Id == QStringLiteral("new"); }));
}

TEST_F(ToolbarEditSignatureViewModelTest, ThePanelShowsTheListTheAddButtonAndTheSignInPanel)
{
    Edit::RegisterToolChoiceEditorViews();
    bank->Fill(3);
    bank->Loaded.TrySetResult();
    auto tool = Tool(QStringLiteral("2"));
    ToolEditorFactories factories = FakeEditorFactories(nullptr);
    std::shared_ptr<ToolbarEditSignatureViewModel> made;
    // Only the signature entry is replaced. The lambda also keeps the editor in made, because the
    // edit model asks for it internally and the test needs it for its waits.
    factories[ToolEditorKind::Signature] = [&](ToolPointer t) -> std::shared_ptr<Edit::ToolEditorViewModel> {
        made = Make(std::move(t));
        return made;
    };
    edit = std::make_shared<ToolbarEditViewModel>(uiThread, ui, tools, std::move(factories));
    ui->SetCurrentTool(tool);
    ASSERT_TRUE(Settle([&] { return made && made->Signatures().Count() == 3; }));

    Kestrova::Testing::QuickWindow window{360, 480};
    auto view = std::make_unique<ToolbarEditView>(window.Engine, window.Root());
    view->SetViewModel(edit);
    view->Item()->setSize({360, 480});
    auto find = [&view](const char* name) { return view->Item()->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    ASSERT_TRUE(Settle([&] {
        auto* list = find("signatureList");
        return list && list->property("count").toInt() == 3;
    }));
    window.ProcessEvents();
    // The stored "2" counts from one and the list view's currentIndex from zero, hence 1.
    EXPECT_EQ(find("signatureList")->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(find("addButton")->isVisible());
    EXPECT_TRUE(find("signInPanel")->isVisible());
    EXPECT_FALSE(find("signedInLine")->isVisible());
    EXPECT_TRUE(KeepToolChoiceShot(window.Window->grabWindow(), QStringLiteral("tool-editor-signatures.png")));

    log.clear();
    auto* row = FindToolChoiceItem(find("signatureList"), QStringLiteral("signature_0"));
    ASSERT_TRUE(row);
    // Emits the button's clicked signal directly, with no mouse position involved. The row names
    // count from zero, so signature_0 is s1.
    QMetaObject::invokeMethod(FindToolChoiceItem(row, QStringLiteral("removeButton")), "clicked");
    EXPECT_EQ(log, QStringList{QStringLiteral("remove s1")});

    cloud->SignIn(QStringLiteral("user-1"));
    ASSERT_TRUE(Settle([&] { return find("signedInLine")->isVisible(); }));
    EXPECT_FALSE(find("signInPanel")->isVisible());
    // The view was built on the window's engine and root item, so it is destroyed while both still
    // exist.
    view.reset();
}

} // namespace toolbar_edit_signature_view_model_test
} // namespace Kestrova::Views::Toolbar::Testing
