/*
 * Checks how the display keeps the active page number in step with the document it shows. The
 * display listens to the shown host for a new model, and to that model for its availability and
 * page count. The page is held between 1 and the page count, and is 0 when there is no available
 * document or it has no pages. The fakes change their value first and then raise the property's
 * name, as a listener reads the new value back through the getters. Changing the host must also
 * end the listening to the old one.
 */
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <gtest/gtest.h>

namespace Kestrova::AppData::UI {
namespace document_host_display_test {

namespace {

// Stands in for a loaded document. Its constructor raises nothing, so a model that starts
// unavailable has to announce itself later.
class FakeModel final : public IDisplayedDocumentModel
{
public:
    explicit FakeModel(int32_t pages, bool available = true) : Pages(pages), Available(available) {}
    bool IsAvailable() const override { return Available; }
    int32_t PageCount() const override { return Pages; }
    void SetPages(int32_t pages)
    {
        // Set before the event is raised, because the display reads the count while handling it.
        Pages = pages;
        PropertyChanged.Raise(QStringLiteral("PageCount"));
    }
    void SetAvailable()
    {
        Available = true;
        PropertyChanged.Raise(QStringLiteral("IsAvailable"));
    }

    int32_t Pages;
    bool Available;
};

// A tab shown while its document loads: its page model comes later, and
// becomes available later still.
class LoadingHost final : public IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    QUuid UniqueDocId() const override { return {}; }
    std::shared_ptr<IDisplayedDocumentModel> DocumentModel() const override { return Model; }
    // The model is stored before the change is raised, so a listener asking for it during the
    // event gets the new one.
    void Attach(std::shared_ptr<FakeModel> model)
    {
        Model = std::move(model);
        RaisePropertyChanged(u"DocumentModel");
    }
    std::shared_ptr<FakeModel> Model;
};

// Has its model from the start and announces no change of it, unlike the loading host above.
class FakeHost final : public IDocumentHost
{
public:
    explicit FakeHost(int32_t pages) : Model(std::make_shared<FakeModel>(pages)) {}
    QUuid UniqueDocId() const override { return {}; }
    std::shared_ptr<IDisplayedDocumentModel> DocumentModel() const override { return Model; }
    std::shared_ptr<FakeModel> Model;
};

TEST(DocumentHostDisplayTest, OutOfRangePagesAreIgnored)
{
    DocumentHostDisplay display;
    display.SetDocumentHost(std::make_shared<FakeHost>(5));
    EXPECT_EQ(display.ActivePageNumber(), 1);
    // With five pages the valid numbers are 1 to 5, so these lie just below, just above and well
    // below the range. The active page must stay at 1 for each.
    for (const int32_t page : {0, 6, -1}) {
        display.SetActivePageNumber(page);
        EXPECT_EQ(display.ActivePageNumber(), 1) << page;
    }
    display.SetActivePageNumber(5);
    EXPECT_EQ(display.ActivePageNumber(), 5);
}

TEST(DocumentHostDisplayTest, PageCountChangesResynchroniseOnlyTheShownDocument)
{
    DocumentHostDisplay display;
    auto host = std::make_shared<FakeHost>(10);
    display.SetDocumentHost(host);
    display.SetActivePageNumber(7);
    // Page 7 no longer exists when ten pages become four, so the active page falls to the last
    // one, 4. With no pages left it falls to 0.
    host->Model->SetPages(4);
    EXPECT_EQ(display.ActivePageNumber(), 4);
    host->Model->SetPages(0);
    EXPECT_EQ(display.ActivePageNumber(), 0);

    auto other = std::make_shared<FakeHost>(3);
    display.SetDocumentHost(other);
    // The number left over was 0, which the new document's range of 1 to 3 lifts to 1.
    EXPECT_EQ(display.ActivePageNumber(), 1);
    // The old document still raises its event. Had the display kept listening to it, the page
    // would be 0 again.
    host->Model->SetPages(0);
    EXPECT_EQ(display.ActivePageNumber(), 1);
}

TEST(DocumentHostDisplayTest, AHostShownBeforeItsModelGetsItsFirstPageOnceTheModelIsAvailable)
{
    DocumentHostDisplay display;
    auto host = std::make_shared<LoadingHost>();
    display.SetDocumentHost(host);
    EXPECT_EQ(display.ActivePageNumber(), 0);
    // Has three pages but is not yet available, so page 1 is refused below although it lies within
    // the count.
    auto model = std::make_shared<FakeModel>(3, false);
    host->Attach(model);
    display.SetActivePageNumber(1);
    EXPECT_EQ(display.ActivePageNumber(), 0) << "not yet available";
    model->SetAvailable();
    EXPECT_EQ(display.ActivePageNumber(), 1);
    display.SetActivePageNumber(3);
    EXPECT_EQ(display.ActivePageNumber(), 3);

    // The page number is carried over and limited to the new document: 3 becomes 2, not 1.
    display.SetDocumentHost(std::make_shared<FakeHost>(2));
    EXPECT_EQ(display.ActivePageNumber(), 2);
    host->Attach(std::make_shared<FakeModel>(9));
    EXPECT_EQ(display.ActivePageNumber(), 2) << "a host no longer shown is not heard";
}

TEST(DocumentHostDisplayTest, SameHostClearsSelectionAndFirstRenderButRaisesNothing)
{
    int cleared = 0;
    // The callback is the display's way to clear the selection. It runs each time a host is set,
    // even the same one, which gives the count of two below.
    DocumentHostDisplay display([&] { ++cleared; });
    auto host = std::make_shared<FakeHost>(2);
    display.SetDocumentHost(host);
    int renders = 0;
    auto renderConnection = display.FirstRenderOccurred.Subscribe([&] { ++renders; });
    display.RenderOccurred();
    // The event stands for the first render only, so this second one is not passed on.
    display.RenderOccurred();
    EXPECT_EQ(renders, 1);

    std::vector<QString> names;
    auto connection = display.PropertyChanged.Subscribe([&](const QString& name) { names.push_back(name); });
    // Setting the same host again raises no property change, but it makes the next render count as
    // a first one.
    display.SetDocumentHost(host);
    EXPECT_EQ(cleared, 2);
    EXPECT_TRUE(names.empty());
    display.RenderOccurred();
    EXPECT_EQ(renders, 2);

    display.SetDocumentHost(nullptr);
    // The order matters to listeners: the host is announced before the page number that follows
    // from it.
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("DocumentHost"), QStringLiteral("ActivePageNumber")}));
    EXPECT_EQ(display.ActivePageNumber(), 0);
}

TEST(DocumentHostDisplayTest, HistoryJumpGoesThroughTheRegisteredAction)
{
    DocumentHostDisplay display;
    display.SetDocumentHost(std::make_shared<FakeHost>(5));
    std::vector<int32_t> jumps;
    display.RegisterSetActivePageNumberWithHistory([&](int32_t page) { jumps.push_back(page); });
    // With the history flag set, the number goes to the registered action and the display does not
    // move by itself. The action here just records the 3, so the active page stays at 1.
    display.SetActivePageNumber(3, true);
    EXPECT_EQ(jumps, std::vector<int32_t>{3});
    EXPECT_EQ(display.ActivePageNumber(), 1);
}

} // namespace

} // namespace document_host_display_test
} // namespace Kestrova::AppData::UI
