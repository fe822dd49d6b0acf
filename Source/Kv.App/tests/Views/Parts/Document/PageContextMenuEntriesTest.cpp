// The page context menu of the document view in a real offscreen window:
// which entries it shows for the flags of its view model.
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Views/Parts/Document/DocumentView.h"
#include "Kv.App/Views/Parts/Document/PageContextMenuFlags.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQmlPropertyMap>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Kestrova::Views::Parts::Document::Testing {
namespace page_context_menu_entries_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Model::UI::State::SelectionMode;
using T = Shared::Document::Annotations::AnnotationType;

// The view model's flags by the name the menu binds ("IsAllowedPageContextMenu" + name).
const std::vector<std::pair<const char*, bool PageContextMenuFlags::*>>& FlagMembers()
{
    using F = PageContextMenuFlags;
    // Pairs each name with a pointer to its member, so one loop can set, read or print the flags.
    // A new flag needs a row here; without one, Apply does not publish it and Combinations does
    // not vary it.
    static const std::vector<std::pair<const char*, bool F::*>> members = {
        {"AddPageBefore", &F::AddPageBefore},
        {"AddPageAfter", &F::AddPageAfter},
        {"DuplicatePage", &F::DuplicatePage},
        {"DeleteActivePage", &F::DeleteActivePage},
        {"RotateClockwise", &F::RotateClockwise},
        {"RotateCounterClockwise", &F::RotateCounterClockwise},
        {"InsertPicture", &F::InsertPicture},
        {"InsertOrManageNote", &F::InsertOrManageNote},
        {"AddBookmark", &F::AddBookmark},
        {"AddOrEditText", &F::AddOrEditText},
        {"SelectAllAnnotations", &F::SelectAllAnnotations},
        {"SelectAllText", &F::SelectAllText},
        {"FreeformSelectionMode", &F::FreeformSelectionMode},
        {"VertexSelectionMode", &F::VertexSelectionMode},
        {"SeparatorGroup1", &F::SeparatorGroup1},
        {"SeparatorGroup2", &F::SeparatorGroup2},
        {"Flip", &F::Flip},
        {"Arrange", &F::Arrange},
        {"Align", &F::Align},
        {"HorizontalAlign", &F::HorizontalAlign},
        {"VerticalAlign", &F::VerticalAlign},
        {"ApplyToPages", &F::ApplyToPages},
        {"GroupSelection", &F::GroupSelection},
        {"UngroupSelection", &F::UngroupSelection},
        {"SaveToMarkupLib", &F::SaveToMarkupLib},
    };
    return members;
}

// The menu's entries and the flag each shows by; none: always shown.
const std::vector<std::pair<std::string, bool PageContextMenuFlags::*>>& Entries()
{
    using F = PageContextMenuFlags;
    // The names are the object names that ShownEntries reads from the menu, so both sides must be
    // spelled alike. Several entries may hang on one flag: DuplicatePage governs both paste rows,
    // the copy entry and the duplicate entry.
    static const std::vector<std::pair<std::string, bool F::*>> entries = {
        {"ClipboardRow", nullptr},
        {"PasteContextMenuEntry", &F::DuplicatePage},
        {"PasteSeparator", &F::DuplicatePage},
        {"AddPageBeforeEntry", &F::AddPageBefore},
        {"AddPageAfterEntry", &F::AddPageAfter},
        {"CopyPageEntry", &F::DuplicatePage},
        {"DuplicatePageEntry", &F::DuplicatePage},
        {"DeleteActivePageEntry", &F::DeleteActivePage},
        {"RotateClockwiseEntry", &F::RotateClockwise},
        {"RotateCounterClockwiseEntry", &F::RotateCounterClockwise},
        {"SeparatorGroup1", &F::SeparatorGroup1},
        {"InsertPictureEntry", &F::InsertPicture},
        {"InsertOrManageNoteEntry", &F::InsertOrManageNote},
        {"AddBookmarkEntry", &F::AddBookmark},
        {"AddOrEditTextEntry", &F::AddOrEditText},
        {"SeparatorGroup2", &F::SeparatorGroup2},
        {"SelectAllAnnotationsEntry", &F::SelectAllAnnotations},
        {"SelectAllTextEntry", &F::SelectAllText},
        {"GroupEntry", &F::GroupSelection},
        {"UngroupEntry", &F::UngroupSelection},
        {"SaveToMarkupLibraryEntry", &F::SaveToMarkupLib},
        {"FreeformSelectionModeEntry", &F::FreeformSelectionMode},
        {"VertexSelectionModeEntry", &F::VertexSelectionMode},
        {"ArrangeAnnotationContextMenuEntry", &F::Arrange},
        {"FlipAnnotationContextMenuEntry", &F::Flip},
        {"AlignAnnotationContextMenuEntry", &F::Align},
        {"HorizontalAlignContextMenuEntry", &F::HorizontalAlign},
        {"VerticalAlignContextMenuEntry", &F::VerticalAlign},
        {"ApplyToPagesEntry", &F::ApplyToPages},
    };
    return entries;
}

// Works out from the table what the menu should show. With DuplicatePage alone set, the result has
// five names: ClipboardRow, PasteContextMenuEntry, PasteSeparator, CopyPageEntry and
// DuplicatePageEntry. Being a set, it says nothing about the order of entries.
std::set<std::string> ExpectedEntries(const PageContextMenuFlags& flags)
{
    std::set<std::string> shown;
    // The null test has to come first, since reading through a null member pointer is undefined.
    for (const auto& [name, flag] : Entries())
        if (!flag || flags.*flag)
            shown.insert(name);
    return shown;
}

// Names the flags that are set, for failure messages. AddPageBefore and Flip together give
// "AddPageBefore,Flip"; with no flag set the text is "none", so the message is not blank.
std::string Describe(const PageContextMenuFlags& flags)
{
    std::string on;
    for (const auto& [name, member] : FlagMembers())
        if (flags.*member)
            on += std::string(on.empty() ? "" : ",") + name;
    return on.empty() ? "none" : on;
}

// Every flag alone and every flag but one, none and all, and what the view
// model computes for the selections and documents its rules tell apart.
std::vector<PageContextMenuFlags> Combinations()
{
    // With 25 flags this makes 62 cases: none and every, then 25 pairs of one flag alone and all
    // but that one, then ten computed from inputs.
    std::vector<PageContextMenuFlags> all;
    PageContextMenuFlags none;
    PageContextMenuFlags every;
    for (const auto& [name, member] : FlagMembers())
        every.*member = true;
    all.push_back(none);
    all.push_back(every);
    for (const auto& [name, member] : FlagMembers()) {
        // Starts from default flags, so it is a lone flag only as long as a default
        // PageContextMenuFlags has them all false.
        PageContextMenuFlags one;
        one.*member = true;
        all.push_back(one);
        PageContextMenuFlags allBut = every;
        allBut.*member = false;
        all.push_back(allBut);
    }
    // Unless told otherwise, an input has three pages, is stored on disk and is in the normal
    // selection mode. A cloud document is marked as not stored on disk, so the two are always
    // opposite here.
    const auto input = [](QList<T> kinds, int pages = 3, bool cloud = false, SelectionMode mode = SelectionMode::Normal) {
        PageContextMenuInput in;
        in.SelectedKinds = std::move(kinds);
        in.PageCount = pages;
        in.IsCloud = cloud;
        in.IsStoredOnDisk = !cloud;
        in.SelectionMode = mode;
        return in;
    };
    // Neighbouring cases differ in one thing: the empty selection is tried with three pages, with
    // one page and in the cloud, and the polyline in normal and in vertex mode.
    for (const auto& in : {input({}), input({}, 1), input({}, 3, true), input({T::Rectangle}),
                           input({T::FreeText, T::FreeText}), input({T::FreeTextCallout}, 3, true),
                           input({T::PolyLine}), input({T::PolyLine}, 3, false, SelectionMode::Vertex),
                           input({T::TextHighlight}), input({T::RedactionPreview, T::Ellipse})})
        all.push_back(ComputePageContextMenuFlags(in));
    return all;
}

// Shows a DocumentView in an offscreen window and feeds its menu from a property map, so a test
// can set any combination of flags, even one the real rules would not produce. Tests open the menu
// with Open, change flags with Apply and read the result with ShownEntries.
class PageContextMenuEntriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = std::make_unique<DocumentView>(window.Engine);
        // Parenting the root item to the window's root puts it into that window's scene; an item
        // outside a scene is not drawn.
        view->Root()->setParentItem(window.Root());
        view->Root()->setSize(QSizeF(600, 900));
        // A stand-in view model: the names the menu binds, set one by one.
        viewModel = new QQmlPropertyMap(view.get());
        // The names are filled in before the map is handed to the view below, so bindings find
        // their values when they first evaluate.
        viewModel->insert(QStringLiteral("LoadingState"), 2);
        viewModel->insert(QStringLiteral("ActivePageNumber"), 1);
        viewModel->insert(QStringLiteral("Scale"), 1.0);
        viewModel->insert(QStringLiteral("IsContextMenuOpen"), false);
        viewModel->insert(QStringLiteral("CutToolTip"), QStringLiteral("Cut"));
        viewModel->insert(QStringLiteral("PasteToolTip"), QStringLiteral("Paste"));
        viewModel->insert(QStringLiteral("DeleteToolTip"), QStringLiteral("Delete"));
        // Publishes the flag names too, all at their defaults, before the view sees the map.
        Apply(PageContextMenuFlags{});
        view->Root()->setProperty("viewModel", QVariant::fromValue<QObject*>(viewModel));
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        // Destroys the view while the window and its engine still exist. The property map is a
        // child of the view and goes with it, so viewModel must not be used after this.
        view.reset();
        QuickWindow::ProcessEvents();
    }

    // Writes each flag under its bound name, such as "IsAllowedPageContextMenuFlip". Inserting an
    // existing key replaces its value and notifies the bindings, so this also works on an open
    // menu. Events are processed before returning so that callers can read the menu straight away.
    void Apply(const PageContextMenuFlags& flags)
    {
        for (const auto& [name, member] : FlagMembers())
            viewModel->insert(QStringLiteral("IsAllowedPageContextMenu") + QLatin1String(name), flags.*member);
        QuickWindow::ProcessEvents();
    }
    // The menu's items live in the window's popup layer.
    static QQuickItem* FindItem(QQuickItem* item, const QString& name)
    {
        // Searches depth first through visual children, not QObject children, and returns the
        // first match, or null if there is none.
        if (item->objectName() == name)
            return item;
        for (auto* child : item->childItems())
            if (auto* found = FindItem(child, name))
                return found;
        return nullptr;
    }
    // Looks the menu up anew on each call and gives null when the view has no such object.
    QObject* Menu() const { return view->Root()->findChild<QObject*>(QStringLiteral("PageContextMenu")); }
    // Opens the menu at 300, 450, the middle of the 600 by 900 view. If the call cannot be made or
    // reports a refusal, the result stays false without waiting; otherwise it waits until the menu
    // says it is opened.
    bool Open()
    {
        QVariant opened;
        QMetaObject::invokeMethod(view->Root(), "openPageMenu", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, 300.0),
                                  Q_ARG(QVariant, 450.0));
        return opened.toBool() && QuickWindow::WaitUntil([this] { return Menu() && Menu()->property("opened").toBool(); });
    }
    // The entries of the open menu that show.
    std::set<std::string> ShownEntries() const
    {
        std::set<std::string> shown;
        // The menu must be there, so callers assert Open first. It must also still be open,
        // because an item counts as visible in Qt only if its parents are.
        auto* menu = Menu();
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            // An entry of zero height takes no room and counts as hidden. A shown item whose name
            // is not in Entries still lands in the set, so an unexpected entry fails the
            // comparison as well as a missing one.
            if (item && item->isVisible() && item->height() > 0)
                shown.insert(item->objectName().toStdString());
        }
        return shown;
    }

    // Declared before view, and so destroyed after it: the view is built on this window's engine.
    QuickWindow window{600, 900};
    std::unique_ptr<DocumentView> view;
    // Owned by the view through its QObject parent, hence the raw pointer.
    QQmlPropertyMap* viewModel = nullptr;
};

// The menu is opened once and the flags change under it, so this checks that entries appear and
// disappear while it is open. A mismatch does not stop the loop, and each one is reported with its
// flags.
TEST_F(PageContextMenuEntriesTest, EachEntryShowsByItsFlag)
{
    ASSERT_TRUE(Open());
    for (const auto& flags : Combinations()) {
        Apply(flags);
        EXPECT_EQ(ShownEntries(), ExpectedEntries(flags)) << Describe(flags);
    }
    // Leaves a picture of the menu for a mixed selection in the test's temporary directory. What
    // is checked is that the file could be saved, not how it looks.
    Apply(ComputePageContextMenuFlags(PageContextMenuInput{{T::Rectangle, T::Ellipse}, true, false, 3, {}}));
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("PageContextMenu.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

// Relies on SetUp having applied default flags, so nothing is set here before opening.
TEST_F(PageContextMenuEntriesTest, WithEveryFlagFalseOnlyTheClipboardRowShows)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(ShownEntries(), std::set<std::string>{"ClipboardRow"});
    // Its four commands, with the tool tips the view model words.
    std::map<QString, QString> tips;
    // The search starts at the window's content item, because the open menu is not below the
    // view's root item.
    for (const char* name : {"CopyCommand", "CutCommand", "PasteCommand", "DeleteCommand"}) {
        QQuickItem* button = FindItem(window.Window->contentItem(), QString::fromLatin1(name));
        // Stops the test here, since the next line needs a real button to take its context from.
        ASSERT_NE(button, nullptr) << name;
        // ToolTip is an attached property, so its type name can be resolved only with the QML
        // context of the button.
        tips[QString::fromLatin1(name)] = QQmlProperty(button, QStringLiteral("ToolTip.text"), qmlContext(button)).read().toString();
    }
    EXPECT_EQ(tips[QStringLiteral("CopyCommand")], QString());
    EXPECT_EQ(tips[QStringLiteral("CutCommand")], QStringLiteral("Cut"));
    EXPECT_EQ(tips[QStringLiteral("PasteCommand")], QStringLiteral("Paste"));
    EXPECT_EQ(tips[QStringLiteral("DeleteCommand")], QStringLiteral("Delete"));
}

// The real view model answers every name the menu binds, and a selection
// change reaches the open menu.
TEST_F(PageContextMenuEntriesTest, TheViewModelsFlagsReachTheOpenMenu)
{
    // Declared before the view model made from it, so it is destroyed after it.
    DocumentViewRig rig;
    auto vm = rig.Make();
    // Replaces the property map from SetUp, so from here on the menu reads the real view model's
    // names.
    view->SetViewModel(vm);
    rig.Display->SetActivePageNumber(1);
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(Open());
    EXPECT_EQ(ShownEntries(), ExpectedEntries(vm->ContextMenuFlags())) << Describe(vm->ContextMenuFlags());
    // Guards the comparison above: a menu with at least one flag set is being compared, not an
    // empty one.
    EXPECT_TRUE(vm->ContextMenuFlags().InsertOrManageNote);
    // One entry is added before Activate and one after it, so the checks below follow a selection
    // change made on an activated view model while the menu is open.
    rig.Canvas->SelectedAnnotations().Add(nullptr);
    vm->Activate();
    rig.Canvas->SelectedAnnotations().Add(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(vm->ContextMenuFlags().ApplyToPages);
    EXPECT_EQ(ShownEntries(), ExpectedEntries(vm->ContextMenuFlags())) << Describe(vm->ContextMenuFlags());
    // The view model and the rig end with this test body, before TearDown destroys the view, so
    // the view has to let go of the view model first.
    view->SetViewModel(nullptr);
    vm->Dispose();
}

} // namespace

} // namespace page_context_menu_entries_test
} // namespace Kestrova::Views::Parts::Document::Testing
