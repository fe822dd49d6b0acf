/*
 * Opens the page manipulation menu over an owner that hands out the delete, rotate and insert view
 * models, and checks that the choices belong to the owner and not to the view. FakeOwner makes
 * each view model on its first request, keeps it and counts it in Made. The test picks entries
 * through the QML boxes, reads the results from the insert proxy, deletes the view and opens a
 * second one over the same owner. The second view must show the earlier choices without a new view
 * model being made.
 */
#include "Views/Parts/MainMenu/Options/InsertPageFakes.h"

#include "Kv.App/Views/Parts/ContextMenus/PageManipulation.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/RotatePageOptionsProxy.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::ContextMenus {
namespace page_manipulation_test {

namespace {

using Kestrova::Testing::QuickWindow;
using MainMenu::Options::DeletePageOptionsProxy;
using MainMenu::Options::InsertPageOptionsProxy;
using MainMenu::Options::RotatePageOptionsProxy;
using MainMenu::Options::Testing::FakeInsertDelegate;
using Shared::Document::Enumerations::PageOverlayMode;

// A canvas display that remembers just the active page number. Search settings passed to it are
// dropped and rendering is ignored.
class ActivePage final : public Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return Active; }
    void SetActivePageNumber(std::uint32_t pageNumber, bool) override { Active = pageNumber; }
    bool IsDisplaying(const Shared::Canvas::Model::Data::ContextDoc::IContextDocForView*) const override { return true; }
    SearchHighlightValue SearchHighlight() const override { return std::nullopt; }
    void SetSearchHighlight(SearchHighlightValue) override {}
    const SearchHitList& SearchHits() const override { return Hits; }
    void SetSearchHits(SearchHitList) override {}
    // A member because SearchHits returns a reference, which needs an object that outlives the
    // call. It stays empty, since the setter discards its input.
    SearchHitList Hits;
    void RenderOccurred() override {}
    // The same page as the insert delegate's active page, so all three menus are expected to start
    // at 2.
    std::uint32_t Active = 2;
};

// The document options as the page menus see them: each menu made on its
// first read.
class FakeOwner final : public MainMenu::Options::IPageManipulationOwner,
                        public MainMenu::Options::IRotatePageOptionsDelegate,
                        public MainMenu::Options::IDeletePageOptionsDelegate
{
public:
    // Five pages with page 2 active. The insert menu takes its active page from this delegate, the
    // delete and rotate menus take theirs from Display, so the two values have to be kept equal.
    FakeOwner() : Insert(FakeInsertDelegate::Letter(5)) { Insert->Active = 2; }

    // Made goes up just when an object is created, so asking again returns the same pointer and
    // leaves the count alone. The two getters below follow the same pattern.
    std::shared_ptr<DeletePageOptionsProxy> GetDeletePageOptionsProxy() override
    {
        if (!_delete) {
            ++Made;
            _delete = std::make_shared<DeletePageOptionsProxy>(Display, this);
        }
        return _delete;
    }
    std::shared_ptr<RotatePageOptionsProxy> GetRotatePageOptionsProxy() override
    {
        if (!_rotate) {
            ++Made;
            _rotate = std::make_shared<RotatePageOptionsProxy>(Display, this);
        }
        return _rotate;
    }
    std::shared_ptr<InsertPageOptionsProxy> GetInsertPageOptionsProxy() override
    {
        if (!_insert) {
            ++Made;
            _insert = std::make_shared<InsertPageOptionsProxy>(Insert.get());
        }
        return _insert;
    }

    // Page count and editor both come from the insert delegate, so the three menus work on one
    // document.
    std::uint32_t GetPageCount() override { return Insert->GetPageCount(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        return Insert->GetDataEditor();
    }
    void DeletePages(QList<std::uint32_t>) override {}
    // Answers no to every question, so a deletion that asks for confirmation is turned down.
    Shared::Types::Async::SharedTask<bool> NotificationsConfirm(QString, QString) override { co_return false; }

    // Declared before the view models and so destroyed after them, as the insert proxy is given a
    // raw pointer to it.
    std::unique_ptr<FakeInsertDelegate> Insert;
    std::shared_ptr<ActivePage> Display = std::make_shared<ActivePage>();
    int Made = 0;

private:
    // Null until the matching getter is first called, and then kept as long as the owner lives.
    std::shared_ptr<DeletePageOptionsProxy> _delete;
    std::shared_ptr<RotatePageOptionsProxy> _rotate;
    std::shared_ptr<InsertPageOptionsProxy> _insert;
};

// The window lives through the whole test while views come and go. A view from Open belongs to the
// test, which must delete it before the fixture and its window go away.
class PageManipulationView : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // Opens the menu in a new view over the same owner, as a new options panel does.
    QQuickItem* Open()
    {
        QQmlComponent component(&window.Engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/PageManipulation.qml")));
        auto* view = qobject_cast<QQuickItem*>(component.create());
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used
        // in a function that returns a pointer. The null result tells the caller to stop.
        EXPECT_TRUE(view) << component.errorString().toStdString();
        if (!view)
            return nullptr;
        // Puts the view in the window's scene but does not pass on ownership.
        view->setParentItem(window.Root());
        view->setPosition({8, 8});
        // Each view gets its own PageManipulation; what two views share is the owner passed to it.
        auto bridge = new Shared::Foundation::Qml::ViewModelBridge(std::make_shared<PageManipulation>(owner), view);
        view->setProperty("viewModel", QVariant::fromValue(static_cast<QObject*>(bridge)));
        QuickWindow::ProcessEvents();
        return view;
    }
    // A missing item fails the test here and comes back as null, so callers assert the pointer
    // before they use it.
    template <typename T = QQuickItem>
    static T* Find(QQuickItem* view, const char* name)
    {
        auto* item = view->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(item) << name;
        return item;
    }
    // Looks the row up by key, so the test does not depend on the order of the colours. The row
    // serves as the drop-down index, which needs the box to list the options in this same order;
    // an unknown key gives -1.
    static int IndexOf(const InsertPageOptionsProxy& proxy, const char* key)
    {
        const auto options = proxy.ColorOptions().ToList();
        for (int i = 0; i < options.size(); ++i)
            if (options[i].Key() == QLatin1String(key))
                return i;
        return -1;
    }
    // What a user's pick in a drop-down does.
    static void Pick(QQuickItem* comboBox, int index)
    {
        // Qt emits this signal for a user's choice and not when code sets currentIndex, so it is
        // raised directly. That runs the form's handler without opening the list.
        QMetaObject::invokeMethod(comboBox, "activated", Q_ARG(int, index));
        QuickWindow::ProcessEvents();
    }

    QuickWindow window{1180, 420};
    std::shared_ptr<FakeOwner> owner = std::make_shared<FakeOwner>();
};

// The first half makes choices and checks the panels, the second half reopens the menu and expects
// the same choices. No state is reset in between, so the values left by the first half are the
// ones compared at the end.
TEST_F(PageManipulationView, TheBackgroundKindShowsItsPanelAndTheChoicesOutliveTheMenu)
{
    QQuickItem* view = Open();
    ASSERT_TRUE(view);
    auto insert = owner->GetInsertPageOptionsProxy();
    // Opening the menu has already made all three, so the getter call above added none.
    EXPECT_EQ(owner->Made, 3);
    EXPECT_EQ(insert->InsertPagePosition(), 2u) << "loading resets to the active page";
    EXPECT_EQ(owner->GetRotatePageOptionsProxy()->RotateFromPage(), 2u);
    EXPECT_EQ(owner->GetDeletePageOptionsProxy()->DeleteFromPage(), 2u);

    auto* insertView = Find(view, "InsertPageOptions");
    ASSERT_TRUE(insertView);
    auto* colours = Find(insertView, "ColorOptions");
    auto* patterns = Find(insertView, "BackgroundPattern");
    auto* custom = Find(insertView, "CustomColorPanel");
    ASSERT_TRUE(colours && patterns && custom);
    struct Case
    {
        const char* colour;
        bool patternList;
        bool customPanel;
    };
    // GridPaper comes twice: the second time shows that the pattern list returns after being
    // hidden, and leaves the state that the reopened view has to show.
    for (const Case& c : {Case{"GridPaper", true, false}, Case{"CustomColor", false, true}, Case{"White", false, false},
                          Case{"GridPaper", true, false}}) {
        Pick(colours, IndexOf(*insert, c.colour));
        EXPECT_EQ(insert->SelectedColor().Key(), c.colour);
        EXPECT_EQ(patterns->isVisible(), c.patternList) << c.colour;
        EXPECT_EQ(custom->isVisible(), c.customPanel) << c.colour;
    }
    // The enum value is used as the row, so the pattern list has to keep the order of the enum.
    Pick(patterns, static_cast<int>(PageOverlayMode::GridEngineering));
    EXPECT_EQ(insert->SelectedBackgroundPattern(), PageOverlayMode::GridEngineering);
    Pick(Find(insertView, "PlacementOptions"), 0);
    EXPECT_EQ(insert->SelectedPlacement(), InsertPageOptionsProxy::BeforeOrAfter::Before);
    // GridPaper is still selected, so the custom panel is hidden; its swatch must follow the view
    // model all the same.
    insert->SetCustomColor(Shared::Types::Color::ColorComponents(0xFF2040A0u));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Find(insertView, "CustomColorSwatch")->property("color").value<QColor>(), QColor(0x20, 0x40, 0xA0));

    // The folder and its contents are removed when this object goes out of scope, so the picture
    // is handed to KeepArtifact before the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString shot = folder.filePath(QStringLiteral("page-menus.png"));
    ASSERT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("page-menus.png")));

    // Removes the first view with its bindings while the owner keeps the view models alive.
    delete view;
    QuickWindow::ProcessEvents();
    view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(owner->Made, 3) << "the same three view models";
    insertView = Find(view, "InsertPageOptions");
    ASSERT_TRUE(insertView);
    // These checks read the new boxes and not the proxy, so they show that a fresh view picks up
    // existing values when it is bound.
    EXPECT_EQ(Find(insertView, "ColorOptions")->property("currentIndex").toInt(), IndexOf(*insert, "GridPaper"));
    EXPECT_TRUE(Find(insertView, "BackgroundPattern")->isVisible());
    EXPECT_EQ(Find(insertView, "BackgroundPattern")->property("currentIndex").toInt(),
              static_cast<int>(PageOverlayMode::GridEngineering));
    EXPECT_EQ(Find(insertView, "PlacementOptions")->property("currentIndex").toInt(), 0);
    EXPECT_EQ(insert->CustomColor().Value(), 0xFF2040A0u);
    delete view;
}

} // namespace
} // namespace page_manipulation_test
} // namespace Kestrova::Views::Parts::ContextMenus
