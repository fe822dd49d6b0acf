/*
 * Drives the context tip manager through a real Quick window on virtual time and checks which tips
 * open, when they leave and what they store. Most tests set the active tip on the screen state;
 * the fixture passes each change to the manager, which puts the tip's item under a placeholder, so
 * the placeholder's children are the tips on show. A tip's close writes its answer to the
 * settings, puts the screen back to None and gives the shortcuts back. Tests that need two tips at
 * once call the manager directly. Two small models at the top supply a document whose page layout
 * can be set.
 */
#include "Views/ContextTip/OverlayFakes.h"

#include "Kv.App/Views/ContextTip/AddHyperlinks/AddHyperlinksView.h"
#include "Kv.App/Views/ContextTip/ContextTipFades.h"
#include "Kv.App/Views/ContextTip/ContextTipViewManager.h"
#include "Kv.App/Views/ContextTip/HyperlinkArea/HyperlinkAreaView.h"
#include "Kv.App/Views/ContextTip/TicketSubmisson/TicketSubmissonSuccess.h"

#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/Artifacts.h"

#include <QDir>
#include <QQmlProperty>

namespace Kestrova::Views::ContextTip {
namespace context_tip_manager_test {

using AppData::UI::ContextTipType;
using namespace std::chrono_literals;
namespace Keys = AppData::Settings::Keys;

// The least a concrete document model needs. Nothing in it makes two pages: the layout comes from
// the mode a test sets through the base class.
class TwoPageModel final : public DocumentManagement::DocumentModelBase
{
public:
    TwoPageModel()
        : DocumentModelBase(DocumentManagement::StorageMediaType::Disk, DocumentManagement::DocumentFormatType::Pdf)
    {
    }
    QString DisplayName() const override { return QStringLiteral("Two pages"); }
};

// Hands out the same model and id on each call, so a layout mode set on Model is what a view reads
// through the host.
class ModelHost final : public AppData::UI::IDocumentHost
{
public:
    QUuid UniqueDocId() const override { return Id; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return Model; }
    QUuid Id = QUuid::createUuid();
    std::shared_ptr<TwoPageModel> Model = std::make_shared<TwoPageModel>();
};

class ContextTipManagerTest : public Testing::Overlays::OverlayFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: settings, screen and ui, all used below, exist only after it has
        // run.
        OverlayFixture::SetUp();
        // The window's root item owns the placeholder, so the raw pointer is never deleted here.
        placeholder = new QQuickItem(window.Root());
        placeholder->setParentItem(window.Root());
        placeholder->setSize(QSizeF(900, 700));
        window.Window->resize(900, 700);
        uiThread = std::make_shared<Services::UIThreadService>(window.Window.get());
        manager = std::make_unique<ContextTipViewManager>(uiThread, settings, ui, analytics, shortcuts, placeholder);
        // As the workspace does: every change of the screen's tip reaches the manager.
        followed = screen->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"ActiveContextTip")
                manager->ShowContextTip(screen->ActiveContextTip());
        });
    }
    void TearDown() override
    {
        // The handler uses the manager without a check, so it has to be cut off before the manager
        // goes. The manager in turn goes while virtual time is still installed, which the base
        // takes down last.
        followed.Disconnect();
        manager.reset();
        OverlayFixture::TearDown();
    }

    // A tip that is fading out still counts, since its item stays under the placeholder until the
    // fade ends.
    int ShownTips() const { return static_cast<int>(placeholder->childItems().size()); }
    template <typename View>
    std::shared_ptr<View> Top() const
    {
        // Null when no tip is open or the top one is of another type, so callers check it before
        // use.
        return std::dynamic_pointer_cast<View>(manager->TopTip());
    }
    // The 40 ms on top carry the clock clearly past the end of the fade.
    void FadedOut() { Advance(ContextTipFades::FadeOut + 40ms); }

    Testing::QuickWindow window{900, 700};
    QQuickItem* placeholder = nullptr;
    std::shared_ptr<Services::UIThreadService> uiThread;
    std::unique_ptr<ContextTipViewManager> manager;
    Shared::Types::Framework::EventConnection followed;
};

TEST_F(ContextTipManagerTest, TheHyperlinkTipShowsThreeTimesAtMostAndADayApart)
{
    struct Step
    {
        std::chrono::hours after;
        bool shown;
        int seenCount;
        bool tooSoon;
    };
    // 23 hours is too soon: the screen's tip is put back to None; 24 counts.
    const Step steps[] = {
        {0h, true, 1, false}, {23h, false, 1, true}, {1h, true, 2, false}, {30h, true, 3, false}, {200h, false, 3, false}};
    for (const auto& step : steps) {
        Advance(step.after);
        screen->SetActiveContextTip(ContextTipType::HyperLink);
        EXPECT_EQ(ShownTips(), step.shown ? 1 : 0) << step.after.count();
        EXPECT_EQ(settings->Get(Keys::ContextTipHyperLinkFeatureSeenCount), step.seenCount) << step.after.count();
        if (step.tooSoon) {
            EXPECT_EQ(screen->ActiveContextTip(), ContextTipType::None) << step.after.count();
        }
        // Back to None, so that the next request is a change again and reaches the manager. A tip
        // closed this way is gone at once, with no fade to wait for.
        screen->SetActiveContextTip(ContextTipType::None);
        EXPECT_EQ(ShownTips(), 0);
    }
    // The fourth request, whatever the time since: nothing, not even counted.
    EXPECT_EQ(analytics->Events, QStringList(3, QStringLiteral("6 ContextTipHyperlinkTool.Viewed")));
}

TEST_F(ContextTipManagerTest, ClosingTheHyperlinkTipKeepsTheBoxEitherWay)
{
    for (const bool ticked : {false, true}) {
        settings->Set(Keys::HasDismissedContextTipHyperlink, false);
        screen->SetActiveContextTip(ContextTipType::HyperLink);
        const auto tip = Top<AddHyperlinksView>();
        ASSERT_TRUE(tip && tip->Item());
        // An earlier answer stands until this close writes the box's.
        settings->Set(Keys::HasDismissedContextTipHyperlink, !ticked);
        // The setting now holds the opposite of the box, so either round passes only if the close
        // really writes. With the box unticked, true has to turn into false.
        tip->ViewModel()->SetIsDismissPromptPermanently(ticked);
        tip->ViewModel()->CommandClose.Execute({});
        EXPECT_EQ(settings->Get(Keys::HasDismissedContextTipHyperlink), ticked);
        // It fades out first and only then closes.
        EXPECT_EQ(ShownTips(), 1);
        FadedOut();
        EXPECT_EQ(ShownTips(), 0);
        EXPECT_EQ(screen->ActiveContextTip(), ContextTipType::None);
        // The rounds are far less than a day apart. Without clearing the time last seen, the
        // second request would be refused as too soon.
        settings->Set(Keys::ContextTipHyperLinkFeatureLastSeen, std::optional<QDateTime>());
    }
    EXPECT_EQ(shortcuts->Disables, 2);
    EXPECT_EQ(shortcuts->Enables, 2);
}

TEST_F(ContextTipManagerTest, TheAreaTipDismissedForGoodDoesNotComeBack)
{
    screen->SetActiveContextTip(ContextTipType::HyperLinkArea);
    const auto tip = Top<HyperlinkAreaView>();
    ASSERT_TRUE(tip && tip->Item());
    tip->ViewModel()->CommandDismiss.Execute({});
    EXPECT_TRUE(settings->Get(Keys::HasDismissedContextTipHyperlinkArea));
    FadedOut();
    EXPECT_EQ(ShownTips(), 0);

    // The tip is asked for again after the first has fully gone, so only the stored answer can
    // hold it back. The count of open tips is checked too, as a tip kept without an item would not
    // show in the placeholder.
    screen->SetActiveContextTip(ContextTipType::HyperLinkArea);
    EXPECT_EQ(ShownTips(), 0);
    EXPECT_EQ(manager->OpenTipCount(), 0u);
}

TEST_F(ContextTipManagerTest, TheTicketTipGoesAtOnceWithoutAFade)
{
    screen->SetActiveContextTip(ContextTipType::TicketSubmitted);
    const auto tip = Top<TicketSubmissonSuccess>();
    ASSERT_TRUE(tip && tip->Item());
    // The fade-in is waited out first, so that the tip is known to be fully opaque when it is
    // dismissed.
    Advance(ContextTipFades::FadeIn + 40ms);
    EXPECT_DOUBLE_EQ(tip->Item()->opacity(), 1.0);
    // Fetched before the dismissal, while the local tip pointer keeps the view alive, so the item
    // can still be looked at after the manager has let go of it.
    QQuickItem* item = tip->Item();

    tip->Dismiss();

    // No time passed: the placeholder is already empty, the tip still opaque.
    EXPECT_EQ(ShownTips(), 0);
    EXPECT_EQ(screen->ActiveContextTip(), ContextTipType::None);
    EXPECT_EQ(item->parentItem(), nullptr);
    EXPECT_EQ(shortcuts->Enables, 1);
}

TEST_F(ContextTipManagerTest, NoneWithNothingOpenLeavesTheShortcutsAlone)
{
    manager->ShowContextTip(ContextTipType::None);
    manager->CloseAnyActiveTip();
    Advance(1s);
    EXPECT_EQ(shortcuts->Enables, 0);
    EXPECT_EQ(shortcuts->Disables, 0);
}

TEST_F(ContextTipManagerTest, APressClosesTheTopTipAndTheShortcutsComeBackEachTime)
{
    // Called on the manager itself, because the screen holds one active tip at a time. The second
    // tip opens over the first without closing it, and each opening disables the shortcuts once
    // more.
    manager->ShowContextTip(ContextTipType::TicketSubmitted);
    manager->ShowContextTip(ContextTipType::HyperLinkArea);
    ASSERT_EQ(ShownTips(), 2);
    EXPECT_EQ(shortcuts->Disables, 2);

    manager->CloseAnyActiveTip();
    FadedOut();
    EXPECT_EQ(ShownTips(), 1);
    // A press gives the keys back even with the ticket tip still open.
    EXPECT_EQ(shortcuts->Enables, 1);

    manager->CloseAnyActiveTip();
    FadedOut();
    EXPECT_EQ(ShownTips(), 0);
    EXPECT_EQ(shortcuts->Enables, 2);
}

TEST_F(ContextTipManagerTest, OnTwoPagesTheAreaTipSitsAtTheLeft)
{
    struct Case
    {
        Shared::Document::Enumerations::DocLayoutMode mode;
        bool dualPage;
    };
    using Mode = Shared::Document::Enumerations::DocLayoutMode;
    // Only the two Double modes count as two pages; the Cover modes are treated like single ones.
    const Case cases[] = {{Mode::Single, false},         {Mode::SingleContinuous, false}, {Mode::Double, true},
                          {Mode::DoubleContinuous, true}, {Mode::Cover, false},           {Mode::CoverContinuous, false}};
    const auto host = std::make_shared<ModelHost>();
    display->SetDocumentHost(host);
    for (const auto& c : cases) {
        host->Model->SetDocumentLayoutMode(c.mode);
        // A new view is built for each mode, after the mode is set. A change of layout while a tip
        // is open is not covered.
        HyperlinkAreaView view(ui, settings);
        ASSERT_TRUE(view.Item());
        view.Item()->setParentItem(placeholder);
        view.Item()->setSize(placeholder->size());
        EXPECT_EQ(view.IsDualPage(), c.dualPage) << static_cast<int>(c.mode);
        auto* tip = view.Item()->findChild<QQuickItem*>(QStringLiteral("tip"));
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->property("rightMargin").toDouble(), c.dualPage ? 60.0 : 0.0);
        // On two pages the tip starts at the left edge and keeps a right margin of 60. Otherwise
        // it is centred: in the 900 wide placeholder, a tip 300 wide would sit at 300. Half a
        // pixel is allowed for rounding.
        if (c.dualPage)
            EXPECT_EQ(tip->x(), 0.0);
        else
            EXPECT_NEAR(tip->x(), (placeholder->width() - tip->width()) / 2, 0.5);
        // Taken out before the view ends with this round, so the next view is alone in the
        // placeholder.
        view.Item()->setParentItem(nullptr);
    }
    display->SetDocumentHost(nullptr);
}

TEST_F(ContextTipManagerTest, RefusesMissingServices)
{
    EXPECT_THROW(ContextTipViewManager(nullptr, settings, ui, analytics, shortcuts, placeholder),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(ContextTipViewManager(uiThread, settings, ui, analytics, nullptr, placeholder),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(AddHyperlinksView(nullptr, settings), Shared::Diagnostics::ArgumentNullException);
}

} // namespace context_tip_manager_test
} // namespace Kestrova::Views::ContextTip
