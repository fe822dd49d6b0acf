/*
 * Checks that a C++ view model can be shown and driven from QML through ViewModelBridge, in both
 * directions. The binding table of each sample view model gives the names QML sees and the
 * getters, setters, commands, children and lists behind them. The fixture wraps one
 * DocumentViewModel in a bridge and hands it to DocumentView.qml as the property viewModel. The
 * tests then change the model and read the view's items, or call functions of the view and look at
 * the model. The last test builds a bridge with no engine or view.
 */
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/ObservableReadOnly.h"
#include "Kv.Shared.Foundation/Qml/CommandBridge.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Foundation::Qml {
namespace view_model_bridge_test {

namespace {

using Diagnostics::Logging::Testing::LoggerFixture;

enum class ViewMode { First, Second, Third };

struct Page
{
    QString Name;
};

class ToolbarViewModel : public NotifyBase2
{
public:
    QString Tool() const { return _tool; }
    void SetTool(const QString& value) { SetValue(_tool, value, "Tool"); }

    // The table is a function-local static, built on the first call and shared by all instances.
    // It holds pointers to members, so it needs no object to exist.
    static const BindingTable<ToolbarViewModel>& Bindings()
    {
        static const auto table = BindingTable<ToolbarViewModel>().Property("Tool", &ToolbarViewModel::Tool);
        return table;
    }

private:
    QString _tool = "Pen";
};

class DocumentViewModel : public NotifyBase2
{
public:
    QString Title() const { return _title; }
    void SetTitle(const QString& value) { SetValue(_title, value, "Title"); }
    // Changes the field without a notification, so a bound text stays stale until something else
    // raises PropertyChanged. The refresh test at the end of the fixture's tests depends on that.
    void SetTitleQuietly(const QString& value) { _title = value; }
    int PageCount() const { return _pageCount; }
    void SetPageCount(int value) { SetValue(_pageCount, value, "PageCount"); }
    ViewMode Mode() const { return ViewMode::Third; }
    std::shared_ptr<ToolbarViewModel> Toolbar() const { return _toolbar; }
    void SetToolbar(std::shared_ptr<ToolbarViewModel> value) { SetValue(_toolbar, std::move(value), "Toolbar"); }

    // Held by shared_ptr while the other commands are plain members, so the binding table has to
    // accept both forms. The lambda captures this, so the command must not be executed once the
    // view model is gone.
    std::shared_ptr<DelegateCommand<int>> SaveCommand =
        std::make_shared<DelegateCommand<int>>([this](int pages) { Saved.push_back(pages); });
    DelegateCommand<int> GoToCommand{[this](int page) { WentTo = page; }, [](int page) { return page > 0; }};
    DelegateCommand<std::shared_ptr<ToolbarViewModel>> SelectCommand{
        [this](const std::shared_ptr<ToolbarViewModel>& toolbar) { Selected = toolbar; }};
    RelayCommand<> FailCommand{[] { throw std::runtime_error("broken"); }};
    DelegateCommand<std::shared_ptr<Page>> OpenCommand{[this](const std::shared_ptr<Page>& page) { Opened = page; }};
    Types::Collections::ObservableCollection<std::shared_ptr<Page>> Pages;
    std::shared_ptr<Page> Opened;

    // Starts null and is passed to the constructor of Zoom, which has to fill it: nothing else
    // here assigns it, yet a test calls ZoomSource->UpdateValue. It must stay declared before
    // Zoom, because members are initialised in order of declaration and its own initialisation
    // would otherwise run on a pointer already filled.
    std::shared_ptr<Observable<DocumentViewModel*, double>> ZoomSource;
    ObservableReadOnly<DocumentViewModel*, double> Zoom{this, ZoomSource, 1.0};
    std::shared_ptr<Observable<int>> Rotation = std::make_shared<Observable<int>>(90);

    std::vector<int> Saved;
    std::optional<int> WentTo;
    std::shared_ptr<ToolbarViewModel> Selected;

    static const BindingTable<DocumentViewModel>& Bindings()
    {
        // A property with a setter takes writes from QML and one without is read-only: Title can
        // be written, PageCount refuses. ViewModel serves child view models and observables alike.
        // Each role of the list is a function from an item to a QVariant; "item" hands out the
        // shared_ptr itself, so that OpenCommand can get the very same Page back.
        static const auto table = BindingTable<DocumentViewModel>()
                                      .Property("Title", &DocumentViewModel::Title, &DocumentViewModel::SetTitle)
                                      .Property("PageCount", &DocumentViewModel::PageCount)
                                      .Property("Mode", &DocumentViewModel::Mode)
                                      .Command("SaveCommand", &DocumentViewModel::SaveCommand)
                                      .Command("GoToCommand", &DocumentViewModel::GoToCommand)
                                      .Command("SelectCommand", &DocumentViewModel::SelectCommand)
                                      .Command("FailCommand", &DocumentViewModel::FailCommand)
                                      .ViewModel("Toolbar", &DocumentViewModel::Toolbar)
                                      .ViewModel("Zoom", &DocumentViewModel::Zoom)
                                      .ViewModel("Rotation", &DocumentViewModel::Rotation)
                                      .Command("OpenCommand", &DocumentViewModel::OpenCommand)
                                      .List("Pages", &DocumentViewModel::Pages,
                                            {{"name", [](const auto& page) { return QVariant(page->Name); }},
                                             {"item", [](const auto& page) { return QVariant::fromValue(page); }}});
        return table;
    }

private:
    QString _title = "Report";
    int _pageCount = 12;
    std::shared_ptr<ToolbarViewModel> _toolbar = std::make_shared<ToolbarViewModel>();
};

class ViewModelBridgeTest : public LoggerFixture
{
protected:
    void SetUp() override
    {
        ViewModel->Pages.Add(std::make_shared<Page>(Page{"Cover"}));
        ViewModel->Pages.Add(std::make_shared<Page>(Page{"Summary"}));
        // Disabled before the view is loaded, so the button has to take its first state from the
        // command and not from a change notification.
        ViewModel->SaveCommand->SetIsEnabled(false);
        Bridge = std::make_unique<ViewModelBridge>(ViewModel);
        // KV_TEST_QML_DIR must be a string literal set by the build, since it is joined to the
        // file name at compile time. Local files load synchronously, so the component can be
        // created right away.
        QQmlComponent component(&Engine, QUrl::fromLocalFile(QStringLiteral(KV_TEST_QML_DIR "/DocumentView.qml")));
        // The bridge goes in as an initial property, so it is set before creation completes. The
        // view gets only a raw pointer, so Bridge has to outlive View.
        View.reset(component.createWithInitialProperties({{"viewModel", QVariant::fromValue<QObject*>(Bridge.get())}}));
        // Creation gives null when the QML has errors. A fatal failure in SetUp keeps the test
        // body from running, so the tests need not check View again.
        ASSERT_NE(View, nullptr) << component.errorString().toStdString();
    }

    // The view goes first because its bindings still point at the bridge.
    void TearDown() override
    {
        View.reset();
        Bridge.reset();
        LoggerFixture::TearDown();
    }

    // Searches the view's children at any depth by objectName. A child that is not found gives an
    // invalid QVariant, so the test reaches its comparison instead of crashing.
    QVariant Read(const char* objectName, const char* property)
    {
        QObject* child = View->findChild<QObject*>(QString::fromLatin1(objectName));
        return child ? child->property(property) : QVariant();
    }

    // Untyped JavaScript functions of a QML item take and return QVariant, so the call has to name
    // exactly these types. Without an argument the function receives undefined, and a failed call
    // leaves the result invalid.
    QVariant Call(const char* function, const QVariant& argument = {})
    {
        QVariant result;
        QMetaObject::invokeMethod(View.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
        return result;
    }

    std::shared_ptr<DocumentViewModel> ViewModel = std::make_shared<DocumentViewModel>();
    std::unique_ptr<ViewModelBridge> Bridge;
    QQmlEngine Engine;
    std::unique_ptr<QObject> View;
};

TEST_F(ViewModelBridgeTest, TextFollowsThePropertyOfTheViewModel)
{
    EXPECT_EQ(Read("title", "text"), "Report");
    ViewModel->SetTitle("Summary");
    EXPECT_EQ(Read("title", "text"), "Summary");
    EXPECT_EQ(Read("mode", "text"), "third");
}

TEST_F(ViewModelBridgeTest, QmlWritesGoThroughTheSetter)
{
    std::vector<QString> raised;
    auto connection = ViewModel->PropertyChanged.Subscribe([&](const QString& name) { raised.push_back(name); });

    Call("rename", QString("Draft"));

    EXPECT_EQ(ViewModel->Title(), "Draft");
    // Exactly one entry: the setter ran once, and the notification it raised did not come back as
    // a second write.
    EXPECT_EQ(raised, std::vector<QString>{"Title"});
    EXPECT_EQ(Read("title", "text"), "Draft");
}

TEST_F(ViewModelBridgeTest, AReadOnlyPropertyKeepsItsValueAgainstAQmlWrite)
{
    auto sink = AttachSink();
    Call("writePageCount", 99);
    EXPECT_EQ(ViewModel->PageCount(), 12);
    // The bridge is asked as well as the model, because an unchanged model alone would not show
    // that the 99 stayed out of what the view reads.
    EXPECT_EQ(Bridge->value("PageCount"), 12);
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Message, "Property 'PageCount' cannot be set from a view");
}

TEST_F(ViewModelBridgeTest, ButtonFollowsCanExecuteAndRunsTheCommand)
{
    QObject* save = View->findChild<QObject*>("save");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->property("enabled").toBool());

    ViewModel->SaveCommand->SetIsEnabled(true);
    EXPECT_TRUE(save->property("enabled").toBool());

    // Invoking the signal by name runs its handlers as a real click would. SaveCommand records its
    // parameter, so the 12 shows what the view passed: the same number as PageCount.
    QMetaObject::invokeMethod(save, "clicked");
    EXPECT_EQ(ViewModel->Saved, std::vector<int>{12});
}

TEST_F(ViewModelBridgeTest, CommandParametersArriveConverted)
{
    // GoToCommand takes an int and allows page > 0. So 0 is refused, and the text "3" must become
    // the number 3 before the predicate can accept it.
    EXPECT_FALSE(Call("canGoTo", 0).toBool());
    EXPECT_TRUE(Call("canGoTo", QString("3")).toBool());
    Call("goTo", QString("3"));
    EXPECT_EQ(ViewModel->WentTo, 3);

    // A bridge passed from QML arrives as its view model.
    Call("selectToolbar");
    EXPECT_EQ(ViewModel->Selected, ViewModel->Toolbar());
}

TEST_F(ViewModelBridgeTest, ChildViewModelsAreBridgedAndReplaced)
{
    EXPECT_EQ(Read("tool", "text"), "Pen");
    ViewModel->Toolbar()->SetTool("Marker");
    EXPECT_EQ(Read("tool", "text"), "Marker");

    auto next = std::make_shared<ToolbarViewModel>();
    // Set before the toolbar is attached, so "Eraser" can reach the view only by reading the new
    // child, not through a notification from it.
    next->SetTool("Eraser");
    ViewModel->SetToolbar(next);
    EXPECT_EQ(Read("tool", "text"), "Eraser");

    // Without a child the bound text becomes empty.
    ViewModel->SetToolbar(nullptr);
    EXPECT_EQ(Read("tool", "text"), "");
}

TEST_F(ViewModelBridgeTest, ObservablesBindTheirValue)
{
    // The double 1.0 shows as "1", since JavaScript writes whole numbers without a fraction.
    EXPECT_EQ(Read("zoom", "text"), "1");
    ViewModel->ZoomSource->UpdateValue(2.5);
    EXPECT_EQ(Read("zoom", "text"), "2.5");

    EXPECT_EQ(Read("rotation", "text"), "90");
    // The other direction: the value set from QML must land in the observable itself and then show
    // in the text.
    Call("rotate", 180);
    EXPECT_EQ(ViewModel->Rotation->Value(), 180);
    EXPECT_EQ(Read("rotation", "text"), "180");
}

TEST_F(ViewModelBridgeTest, ListsBecomeModelsWhoseItemsReachCommands)
{
    QObject* pages = View->findChild<QObject*>("pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->property("count"), 2);
    EXPECT_EQ(Call("pageName", 1), "Summary");

    ViewModel->Pages.Add(std::make_shared<Page>(Page{"Index"}));
    EXPECT_EQ(pages->property("count"), 3);
    EXPECT_EQ(Call("pageName", 2), "Index");

    Call("openPage", 1);
    // Compares shared pointers, so the command must have received the same Page object and not a
    // copy with an equal name.
    EXPECT_EQ(ViewModel->Opened, ViewModel->Pages[1]);
}

TEST_F(ViewModelBridgeTest, ErrorsOfCommandsAreLoggedNotThrown)
{
    auto sink = AttachSink();
    auto* command = qvariant_cast<CommandBridge*>(Bridge->value("FailCommand"));
    ASSERT_NE(command, nullptr);
    // The runtime_error thrown by FailCommand has to stop inside execute(); if it came out here,
    // the test would fail. What remains of it is one log entry, marked as an error and as not
    // handled.
    command->execute();
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_TRUE(sink->Entries[0].IsError);
    EXPECT_FALSE(sink->Entries[0].IsHandled);
}

TEST_F(ViewModelBridgeTest, AnEmptyNameRefreshesEveryProperty)
{
    ViewModel->SetTitleQuietly("Quiet");
    // Still the old text, which shows that the quiet setter really told nobody; only the empty
    // name below makes the bridge read the title again.
    EXPECT_EQ(Read("title", "text"), "Report");
    ViewModel->RaisePropertyChanged("");
    EXPECT_EQ(Read("title", "text"), "Quiet");
}

// A name the map refuses ("keys" is one of its own) leaves it out, and every
// other entry is still there with its value.
class RefusedNameViewModel : public NotifyBase2
{
public:
    QString Keys() const { return "refused"; }
    QString Title() const { return "Kept"; }
    int Count() const { return 7; }

    static const BindingTable<RefusedNameViewModel>& Bindings()
    {
        // The refused entry stands between two good ones, so a bridge that gave up at "keys" would
        // lose Count.
        static const auto table = BindingTable<RefusedNameViewModel>()
                                      .Property("Title", &RefusedNameViewModel::Title)
                                      .Property("keys", &RefusedNameViewModel::Keys)
                                      .Property("Count", &RefusedNameViewModel::Count);
        return table;
    }
};

TEST(ViewModelBridgeRefusedNameTest, TheOtherEntriesAreThere)
{
    ViewModelBridge bridge(std::make_shared<RefusedNameViewModel>());
    EXPECT_EQ(bridge.value("Title"), QVariant(QStringLiteral("Kept")));
    EXPECT_EQ(bridge.value("Count"), QVariant(7));
    EXPECT_FALSE(bridge.contains("keys"));
}

} // namespace

} // namespace view_model_bridge_test
} // namespace Kestrova::Shared::Foundation::Qml
