// The font panels' markup in a window, attached to their view models as the
// property editor attaches them: what the user sees and what a click reports.
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTypes.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanels.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::ContextMenus {
namespace font_panels_view_test {

namespace {

using Kestrova::Testing::QuickWindow;
using TextDecoration = FontStyleVM::TextDecoration;

// Searches depth first, beginning with the item itself, and returns the first match or null. Names
// such as FontRowText occur in every row, so the search for one must start at its row and not at
// the panel.
QQuickItem* FindIn(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (auto* child : item->childItems()) {
        if (auto* found = FindIn(child, name))
            return found;
    }
    return nullptr;
}

// One panel's markup in a window of its own.
struct PanelWindow
{
    PanelWindow(const char* file, int width, int height) : window(width, height)
    {
        // Must come before the component is created, since the markup can only use types already
        // known to the engine.
        Views::Parts::ContextMenus::RegisterPanelTypes();
        QQmlComponent component(&window.Engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/EditAnnotations/")
                                     + QString::fromLatin1(file)));
        QObject* created = component.create();
        view = qobject_cast<QQuickItem*>(created);
        // True when the markup failed to load and when its root is not an item. A constructor
        // cannot end the test, so view stays null and each test asserts it first. Deleting a null
        // object is harmless.
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete created;
            return;
        }
        // This only places the item in the scene and does not hand over ownership, which is why
        // the destructor deletes it.
        view->setParentItem(window.Root());
        view->setPosition(QPointF(8, 8));
        // Leaves a margin of 8 on each side: a window 280 wide gives a panel of 264.
        view->setSize(QSizeF(width - 16, height - 16));
        QuickWindow::ProcessEvents();
    }
    // Runs before the members are destroyed, so the view goes while its window and engine still
    // exist.
    ~PanelWindow() { delete view; }

    QQuickItem* Find(const QString& name) const { return view ? FindIn(view, name) : nullptr; }
    // The assertion leaves only this function, so after a missing item the calling test is marked
    // failed but goes on.
    void Click(const QString& name)
    {
        auto* item = Find(name);
        ASSERT_TRUE(item) << name.toStdString();
        // The middle is taken in the item's own coordinates and mapped to the scene, because the
        // mouse event needs a position in the window.
        const auto centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre);
        QuickWindow::ProcessEvents();
    }
    // Saves a picture for a person to look at. Only the saving is checked, the image is compared
    // with nothing.
    void Shot(const char* name)
    {
        const QString path = QDir(QString::fromStdString(::testing::TempDir())).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(window.Window->grabWindow().save(path));
    }
    // Reads the object that the markup exposes as its "panel" property. Gives null if there is no
    // view, no such property or an object of another type.
    template <typename T>
    T* Panel() const
    {
        return view ? qobject_cast<T*>(view->property("panel").value<QObject*>()) : nullptr;
    }

    QuickWindow window;
    QQuickItem* view = nullptr;
};

// The catalogue in its one group of all fonts.
std::vector<FontGroup> Catalogue()
{
    // Two names begin with "DejaVu Sans", so a selection by prefix could not tell row 0 from row
    // 2.
    const std::vector<Font> fonts = {Font{QStringLiteral("DejaVu Sans")}, Font{QStringLiteral("DejaVu Serif")},
                                     Font{QStringLiteral("DejaVu Sans Mono")}, Font{QStringLiteral("Symbol"), false, true}};
    return {FontGroup(::Kestrova::Enumerations::FontGroupType::All, fonts)};
}

// A result of -1 means that no row is selected. The list must exist, as the lookup is not checked
// for null.
int CurrentRow(const PanelWindow& w)
{
    return w.Find(QStringLiteral("_FontList"))->property("currentIndex").toInt();
}

TEST(FontPanelView, ListsTheFontsSelectsTheViewModelsAndReportsClicks)
{
    PanelWindow w("FontPanel.qml", 280, 240);
    ASSERT_TRUE(w.view);
    auto* panel = w.Panel<FontPanel>();
    ASSERT_TRUE(panel);
    FontVM vm;
    vm.SetFonts(Catalogue());
    vm.SetSelectedFont(QStringLiteral("DejaVu Serif"));
    QStringList chosen;
    vm.FontChanged = [&chosen](const Font& font) { chosen.append(font.FontName); };
    // Declared after the view model and the window, so it is destroyed before both.
    PropertyPanelBinding binding(vm, *panel);
    // The list makes its rows when the window next lays it out.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return w.Find(QStringLiteral("FontRow3")) != nullptr; }));

    // Each row is its font's name in its own family; a symbol font's in a readable one.
    for (const auto& [row, family] : {std::pair{0, "DejaVu Sans"}, {2, "DejaVu Sans Mono"}, {3, "Arial"}}) {
        auto* item = w.Find(QStringLiteral("FontRow%1").arg(row));
        ASSERT_TRUE(item) << row;
        auto* text = FindIn(item, QStringLiteral("FontRowText"));
        ASSERT_TRUE(text) << row;
        EXPECT_EQ(text->property("font").value<QFont>().family(), QString::fromLatin1(family)) << row;
    }
    EXPECT_EQ(FindIn(w.Find(QStringLiteral("FontRow3")), QStringLiteral("FontRowText"))->property("text").toString(),
              QStringLiteral("Symbol"));
    // The font was chosen before the binding was made, so attaching must carry over the current
    // state and not only later changes.
    EXPECT_EQ(CurrentRow(w), 1);
    w.Shot("font-panel.png");

    // The view model's choice selects its row, by exact name only.
    const std::pair<QString, int> selections[] = {
        {QStringLiteral("Symbol"), 3}, {QStringLiteral("dejavu sans"), -1}, {QStringLiteral("DejaVu Sans"), 0}};
    for (const auto& [name, row] : selections) {
        // The lower case name matches no row and must clear the selection to -1, not leave the
        // previous row selected.
        vm.SetSelectedFont(name);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(CurrentRow(w), row) << name.toStdString();
    }

    // A click chooses the font; the symbol font under its own name, again when clicked again.
    w.Click(QStringLiteral("FontRow3"));
    w.Click(QStringLiteral("FontRow3"));
    EXPECT_EQ(chosen, (QStringList{"Symbol", "Symbol"}));
    EXPECT_EQ(vm.SelectedFont(), QStringLiteral("Symbol"));
    EXPECT_EQ(CurrentRow(w), 3);

    // Detached, a click only selects its row.
    binding = PropertyPanelBinding();
    w.Click(QStringLiteral("FontRow1"));
    EXPECT_EQ(chosen.size(), 2);
    EXPECT_EQ(vm.SelectedFont(), QStringLiteral("Symbol"));
    // The list moves its own selection on a click, so it can differ from the view model, which
    // still holds Symbol.
    EXPECT_EQ(CurrentRow(w), 1);

    // Another view model's empty list empties the panel.
    FontVM empty;
    // Attaches a second view model to the same panel, which has been free since the first binding
    // was cleared.
    PropertyPanelBinding other(empty, *panel);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(w.Find(QStringLiteral("_FontList"))->property("count").toInt(), 0);
    EXPECT_EQ(CurrentRow(w), -1);
}

TEST(FontStylePanelView, TogglesShowTheViewModelAndReportEachClick)
{
    PanelWindow w("FontStylePanel.qml", 200, 72);
    ASSERT_TRUE(w.view);
    auto* panel = w.Panel<FontStylePanel>();
    ASSERT_TRUE(panel);
    FontStyleVM vm;
    // Set before the binding, so the first checks show that attaching brings over the starting
    // state.
    vm.SetUnderline(true);
    QList<TextDecoration> decorations;
    QList<bool> bolds;
    vm.TextDecorationChanged = [&decorations](TextDecoration d) { decorations.append(d); };
    vm.BoldChanged = [&bolds](bool b) { bolds.append(b); };
    PropertyPanelBinding binding(vm, *panel);
    QuickWindow::ProcessEvents();
    const auto checked = [&](const char* name) {
        return w.Find(QString::fromLatin1(name))->property("checked").toBool();
    };
    EXPECT_TRUE(checked("UnderlineToggleButton"));
    EXPECT_FALSE(checked("StrikethroughToggleButton"));
    w.Shot("font-style-panel.png");

    // Underline is on at the start, so this click reports both decorations. The next one switches
    // underline off and reports Linethrough alone. Bold has its own callback and adds no third
    // decoration.
    w.Click(QStringLiteral("StrikethroughToggleButton"));
    w.Click(QStringLiteral("UnderlineToggleButton"));
    w.Click(QStringLiteral("BoldToggleButton"));
    const auto both = static_cast<TextDecoration>(static_cast<int>(TextDecoration::Underline)
                                                  | static_cast<int>(TextDecoration::Linethrough));
    EXPECT_EQ(decorations, (QList<TextDecoration>{both, TextDecoration::Linethrough}));
    EXPECT_EQ(bolds, QList<bool>{true});
    EXPECT_TRUE(vm.Bold());
    EXPECT_TRUE(vm.Strikethrough());
    EXPECT_FALSE(vm.Underline());
    EXPECT_TRUE(checked("BoldToggleButton"));
    EXPECT_FALSE(checked("UnderlineToggleButton"));

    // The toggles follow the view model after the clicks too.
    vm.SetBold(false);
    // Lets the change reach the markup before the toggle is read.
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(checked("BoldToggleButton"));

    // Detached, a click only flips its toggle.
    binding = PropertyPanelBinding();
    w.Click(QStringLiteral("ItalicToggleButton"));
    EXPECT_TRUE(checked("ItalicToggleButton"));
    // Italic was not touched before, so false here means that the click did not reach the view
    // model.
    EXPECT_FALSE(vm.Italic());
    EXPECT_EQ(decorations.size(), 2);
}

} // namespace

} // namespace font_panels_view_test
} // namespace Kestrova::Views::Parts::ContextMenus
