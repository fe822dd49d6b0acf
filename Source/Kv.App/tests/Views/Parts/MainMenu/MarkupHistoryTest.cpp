#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryFilterText.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryItemViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>

namespace markup_history_test {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu::MarkupHistory;
using Kestrova::Testing::QuickWindow;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::MarkupHistoryData;
using Shared::Types::Color::ColorComponents;
using Tool = Shared::Canvas::Tools::Model::KvPdfToolType;
using Entry = std::shared_ptr<MarkupHistoryItemViewModel>;

std::shared_ptr<Kestrova::Testing::Document::MemoryShape> Shape(AnnotationType type, const QString& author,
                                                                 std::optional<QDateTime> date)
{
    auto shape = std::make_shared<Kestrova::Testing::Document::MemoryShape>(type);
    shape->SetAuthor(author);
    shape->SetDateModified(std::move(date));
    shape->SetStrokeColor(ColorComponents(200, 10, 20, 255));
    return shape;
}

Entry MakeEntry(std::uint32_t page, const QString& author, std::optional<QDateTime> date)
{
    return std::make_shared<MarkupHistoryItemViewModel>(
        MarkupHistoryData::PageData(page, 1, Shape(AnnotationType::Ellipse, author, std::move(date))));
}

TEST(MarkupHistoryTest, PageTextGivesThePages)
{
    struct Case
    {
        const char* text;
        std::vector<std::uint32_t> pages;
    };
    const Case cases[] = {
        {"2, 5-7, 9-8", {2, 5, 6, 7, 8, 9}},
        {"3-", {3}},
        {"4-6-2", {2, 3, 4, 5, 6}},
        {"0", {}},
        {"x", {}},
        {"0-5", {5}},
        {"5-0", {}},
        // Clamped to the document's ten pages instead of four billion.
        {"1-4294967295", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto set = MarkupHistoryFilterText::ExtractPagesFromFilter(QString::fromUtf8(c.text), 10);
        std::vector<std::uint32_t> pages(set.begin(), set.end());
        std::sort(pages.begin(), pages.end());
        EXPECT_EQ(pages, c.pages);
    }
}

TEST(MarkupHistoryTest, SixStableOrders)
{
    const QDateTime d1(QDate(2024, 1, 1), QTime(10, 0));
    const QDateTime d2(QDate(2024, 2, 1), QTime(10, 0));
    // Document order: pages 1 to 5.
    const QList<Entry> entries{MakeEntry(1, "Bea", d2), MakeEntry(2, "Abe", d1), MakeEntry(3, "Bea", std::nullopt),
                               MakeEntry(4, "Abe", d2), MakeEntry(5, "Abe", d1)};
    struct Case
    {
        int option;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {0, {4, 1, 2, 5, 3}}, // newer first, undated last
        {1, {3, 2, 5, 4, 1}}, // older first, undated first
        {2, {2, 5, 4, 3, 1}}, // author A to Z, then date, then page
        {3, {3, 1, 2, 5, 4}},
        {4, {1, 2, 3, 4, 5}},
        {5, {5, 4, 3, 2, 1}},
        {9, {4, 1, 2, 5, 3}}, // outside the options: as newer first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        std::vector<int> pages;
        for (const auto& entry : MarkupHistoryFilterText::Sort(entries, c.option))
            pages.push_back(entry->PageNumber());
        EXPECT_EQ(pages, c.pages);
    }
}

TEST(MarkupHistoryTest, ToolAndColourOfEachKind)
{
    const ColorComponents red(200, 10, 20, 255);
    auto cloudy = Shape(AnnotationType::Rectangle, "a", std::nullopt);
    cloudy->SetIsCloudy(true);
    auto plain = Shape(AnnotationType::Rectangle, "a", std::nullopt);
    auto line = std::make_shared<Kestrova::Testing::Document::MemoryLine>();
    line->SetStrokeColor(red);
    auto redaction = Shape(AnnotationType::RedactionPreview, "a", std::nullopt);
    auto note = std::make_shared<Kestrova::Testing::Document::MemoryNote>();
    struct Case
    {
        const char* name;
        std::shared_ptr<Shared::Document::Markup::IDocumentMarkup> markup;
        Tool tool;
        ColorComponents color;
    };
    const Case cases[] = {
        {"cloudy rectangle", cloudy, Tool::ShapeRectangleCloud, red},
        {"rectangle", plain, Tool::ShapeRectangle, red},
        {"line", line, Tool::ShapeLine, red},
        {"redaction", redaction, Tool::Redaction, ColorComponents(200, 10, 20, 128)},
        {"note", note, Tool::NoteInsert, ColorComponents(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarkupHistoryItemViewModel::DetermineTool(*c.markup), c.tool);
        EXPECT_EQ(MarkupHistoryItemViewModel::DetermineColor(*c.markup).Value(), c.color.Value());
    }
    Kestrova::Testing::Document::MemoryMarkup link(AnnotationType::Link);
    try {
        MarkupHistoryItemViewModel::DetermineTool(link);
        ADD_FAILURE() << "a link was given a tool";
    } catch (const Shared::Diagnostics::NotSupportedException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Link is not a supported markup type."));
    }
    Kestrova::Testing::Document::MemoryMarkup snapshot(AnnotationType::Snapshot);
    EXPECT_THROW(MarkupHistoryItemViewModel::DetermineTool(snapshot), Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST(MarkupHistoryTest, AMarkupWithoutAToolIsListedWithoutOne)
{
    auto snapshot = std::make_shared<Kestrova::Testing::Document::MemoryMarkup>(AnnotationType::Snapshot);
    snapshot->SetAuthor("Ann");
    const QDateTime date(QDate(2024, 3, 4), QTime(5, 6));
    snapshot->SetDateModified(date);
    const MarkupHistoryItemViewModel entry(MarkupHistoryData::PageData(2, 3, snapshot));
    EXPECT_EQ(entry.PageNumber(), 2);
    EXPECT_EQ(entry.MarkupCount(), 3);
    EXPECT_EQ(entry.Author(), QStringLiteral("Ann"));
    EXPECT_FALSE(entry.Type().has_value());
    EXPECT_FALSE(entry.Color().has_value());
    ASSERT_TRUE(entry.Date().has_value());
    EXPECT_EQ(*entry.Date(), date.toLocalTime());
}

// The entries as the view shows them, sorted by author.
class MarkupListSource final : public Shared::Foundation::NotifyBase
{
public:
    Shared::Types::Collections::ObservableCollectionX<Entry> Results;
    static const Shared::Foundation::Qml::BindingTable<MarkupListSource>& Bindings()
    {
        using Table = Shared::Foundation::Qml::BindingTable<MarkupListSource>;
        static const Table table =
            Table()
                .Property("LoadingState", [](const MarkupListSource&) { return QStringLiteral("LoadSuccessful"); })
                .Property("IsLocked", [](const MarkupListSource&) { return false; })
                .Property("SortOptions", [](const MarkupListSource&) { return QStringList{"Newer first", "Author A to Z"}; })
                .Property("SelectedSortOption", [](const MarkupListSource&) { return 1; })
                .Property("AuthorFilterLabel", [](const MarkupListSource&) { return QStringLiteral("All authors"); })
                .Property("PageFilterLabel", [](const MarkupListSource&) { return QStringLiteral("All pages"); })
                .Property("DateFilterLabel", [](const MarkupListSource&) { return QStringLiteral("Any date"); })
                .List("Results",
                      [](const MarkupListSource& s) -> const Shared::Types::Collections::ObservableCollectionX<Entry>& {
                          return s.Results;
                      },
                      {{"pageNumber", [](const Entry& e) { return QVariant(e->PageNumber()); }},
                       {"markupCount", [](const Entry& e) { return QVariant(e->MarkupCount()); }},
                       {"author", [](const Entry& e) { return QVariant(e->Author()); }},
                       {"dateLabel", [](const Entry& e) { return QVariant(e->DateLabel()); }},
                       {"color", [](const Entry& e) {
                            const auto c = e->Color().value_or(ColorComponents(0, 0, 0, 0));
                            return QVariant(QColor(c.Red(), c.Green(), c.Blue(), c.Alpha()));
                        }}});
        return table;
    }
};

TEST(MarkupHistoryViewTest, ShowsEntriesByTwoAuthors)
{
    const QDateTime d1(QDate(2024, 1, 1), QTime(10, 0));
    auto source = std::make_shared<MarkupListSource>();
    source->Results.AddRange(MarkupHistoryFilterText::Sort(
        {MakeEntry(1, "Zed", d1), MakeEntry(2, "Amy", d1), MakeEntry(3, "Zed", d1)}, 2));
    QuickWindow window(320, 360);
    QQmlComponent component(
        &window.Engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.qml")));
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(source);
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* view = qobject_cast<QQuickItem*>(object.get());
    view->setParentItem(window.Root());
    view->setSize(QSizeF(320, 360));
    bridge->setParent(view);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->findChild<QQuickItem*>(QStringLiteral("entries"))->property("count").toInt(), 3);
    EXPECT_EQ(source->Results.At(0)->Author(), QStringLiteral("Amy"));
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    EXPECT_TRUE(window.Window->grabWindow().save(QStringLiteral(KV_TEST_ARTIFACTS "/markup-history.png")));
}

} // namespace markup_history_test
