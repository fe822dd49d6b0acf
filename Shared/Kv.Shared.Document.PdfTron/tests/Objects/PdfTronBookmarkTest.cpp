// Bookmarks read from the outline, added at each position, renamed and
// removed, checked against the written file's outline.
#include "../PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/Objects/PdfTronBookmark.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace pdf_tron_bookmark_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::Data::DataBookmark;
using Kestrova::Shared::Document::Enumerations::PageFitMode;
using Kestrova::Shared::Document::Objects::IDocumentBookmark;
using Kestrova::Shared::Document::PdfTron::PdfTronBookmark;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;

// Two Letter pages (objects 3 and 4) with an outline of these items; each
// item body names its own Parent/Prev/Next.
std::string OutlinePdf(const std::vector<std::string>& items, const std::string& outlines,
                       const std::string& catalogExtra = "")
{
    // Objects are numbered by their place in the list: catalog 1, page tree 2, pages 3 and 4,
    // outline 5, and the items from 6 on. The bodies passed in refer to each other by these
    // numbers, so an object inserted before the items would break their references.
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R /Outlines 5 0 R " + catalogExtra + " >>",
                                     "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>", outlines};
    objects.insert(objects.end(), items.begin(), items.end());
    return kit_test::pdf_of_objects(objects);
}

std::shared_ptr<PdfTronDocument> Open(const std::string& pdf)
{
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(pdf)));
}

// Top-level items in order, read as the document reads them.
std::vector<std::shared_ptr<PdfTronBookmark>> TopLevel(PdfTronDocument& document)
{
    // An item that can't be shown stays in the list as null and still uses up an index, so a
    // position here is the position in the outline. Callers check an entry before they use it.
    std::vector<std::shared_ptr<PdfTronBookmark>> out;
    auto scope = document.GetReadLock();
    int index = 0;
    for (kit::Bookmark item = kit::first_bookmark(*document.TronDocument()); item.is_valid(); item = item.next())
        out.push_back(PdfTronBookmark::TryCreate(item, index++, nullptr, document));
    return out;
}

// Works like TopLevel, one level down. The parent is handed to each child as given, which lets a
// test compare a child's Parent() with the very pointer it passed in.
std::vector<std::shared_ptr<PdfTronBookmark>> Children(PdfTronDocument& document,
                                                       const std::shared_ptr<PdfTronBookmark>& parent)
{
    std::vector<std::shared_ptr<PdfTronBookmark>> out;
    auto scope = document.GetReadLock();
    int index = 0;
    for (kit::Bookmark item = parent->TronBookmark().first_child(); item.is_valid(); item = item.next())
        out.push_back(PdfTronBookmark::TryCreate(item, index++, parent, document));
    return out;
}

// qpdf's reading of the saved outline: titles with their 1-based pages,
// children nested; also whether qpdf --check is clean.
struct Outline {
    QJsonArray items;
    bool clean = false;
};

// Saves the document into a scratch directory and runs qpdf on it twice, once for the outline as
// JSON and once for the check. If the first run fails, the result has no items and clean stays
// false, so a caller's expectation on clean fails too.
Outline Written(PdfTronDocument& document)
{
    Outline out;
    kit_test::ScratchDir dir;
    const auto path = dir.file("out.pdf");
    const std::vector<unsigned char> bytes = document.TronDocument()->save_to_buffer();
    kit_test::write_file(path, std::string(bytes.begin(), bytes.end()));
    std::string json;
    if (kit_test::run_qpdf("--json --json-key=outlines '" + path.string() + "'", &json) != 0)
        return out;
    out.items = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object().value("outlines").toArray();
    out.clean = kit_test::run_qpdf("--check '" + path.string() + "'") == 0;
    return out;
}

// Turns one level into strings such as "B@2", title and page; nested items are left to the caller,
// who passes their "kids" array. A destination without a page number gives 0, since toInt falls
// back to it.
QStringList Titles(const QJsonArray& items)
{
    QStringList out;
    for (const auto& item : items)
        out << item.toObject().value("title").toString() + "@" +
                   QString::number(item.toObject().value("destpageposfrom1").toInt());
    return out;
}

// Parent (to page 1, children A and B) and Top.
std::string TwoChildrenFixed()
{
    // 5 the outline, 6 Parent (children 8, 9), 7 Top.
    return OutlinePdf({"<< /Title (Parent) /Parent 5 0 R /First 8 0 R /Last 9 0 R /Count 2 /Next 7 0 R "
                       "/A << /S /GoTo /D [3 0 R /Fit] >> >>",
                       "<< /Title (Top) /Parent 5 0 R /Prev 6 0 R /A << /S /GoTo /D [4 0 R /FitH 700] >> >>",
                       "<< /Title (A) /Parent 6 0 R /Next 9 0 R /A << /S /GoTo /D [3 0 R /XYZ 10 20 2] >> >>",
                       "<< /Title (B) /Parent 6 0 R /Prev 8 0 R /A << /S /GoTo /D [4 0 R /FitV 5] >> >>"},
                      "<< /Type /Outlines /First 6 0 R /Last 7 0 R /Count 4 >>");
}

// Each of the four items uses another destination type: Fit reads as FitPage, FitH as FitWidth,
// XYZ as Zoom and FitV as FitHeight.
TEST(PdfTronBookmarkTest, ReadsFitModesAndTargetPages)
{
    auto document = Open(TwoChildrenFixed());
    const auto top = TopLevel(*document);
    ASSERT_EQ(top.size(), 2u);
    ASSERT_TRUE(top[0] && top[1]);
    EXPECT_EQ(top[0]->Title(), "Parent");
    EXPECT_EQ(top[0]->FitMode(), PageFitMode::FitPage);
    EXPECT_EQ(top[0]->TargetPage()->PageNumber(), 1u);
    EXPECT_EQ(top[1]->FitMode(), PageFitMode::FitWidth);
    EXPECT_EQ(top[1]->TargetPage()->PageNumber(), 2u);
    const auto kids = Children(*document, top[0]);
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0]->FitMode(), PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(kids[0]->Scale(), 2);
    // From /XYZ 10 20 2: left 10 and top 20 make the offset, and the last number is the scale
    // checked above.
    EXPECT_EQ(kids[0]->Offset(), (Kestrova::Shared::Types::Geometry::Point2D{10, 20}));
    EXPECT_EQ(kids[1]->FitMode(), PageFitMode::FitHeight);
    EXPECT_EQ(kids[1]->Parent(), top[0]);
}

TEST(PdfTronBookmarkTest, XyzNumbersAreClampedAndMissingOnesKeepTheView)
{
    struct Case {
        const char* destination;
        double scale;
        double left;
        double top;
    };
    const Case cases[] = {
        {"[3 0 R /XYZ 72 700 1.5]", 1.5, 72, 700},
        {"[3 0 R /XYZ -50 900 1]", 1, 0, 792},       // left and top clamped to the page edges
        {"[3 0 R /XYZ 100 200]", 0, 100, 200},       // no zoom: not the 2 read just before
        {"[3 0 R /XYZ null null null]", 0, 0, 792},  // the page's top-left corner
        {"[3 0 R /XYZ]", 0, 0, 792},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        // The item under test comes second, after one whose zoom is 2, so a value carried over
        // from the previous read would show up as scale 2 where 0 is expected. The pages are 612
        // by 792, which is why a top of 900 ends at 792.
        auto document = Open(OutlinePdf(
            {"<< /Title (Z) /Parent 5 0 R /Next 7 0 R /A << /S /GoTo /D [3 0 R /XYZ 1 2 2] >> >>",
             std::string("<< /Title (X) /Parent 5 0 R /Prev 6 0 R /A << /S /GoTo /D ") + c.destination + " >> >>"},
            "<< /Type /Outlines /First 6 0 R /Last 7 0 R /Count 2 >>"));
        const auto top = TopLevel(*document);
        ASSERT_EQ(top.size(), 2u);
        ASSERT_TRUE(top[1]);
        EXPECT_EQ(top[1]->FitMode(), PageFitMode::Zoom);
        EXPECT_DOUBLE_EQ(top[1]->Scale(), c.scale);
        EXPECT_DOUBLE_EQ(top[1]->Offset().X(), c.left);
        EXPECT_DOUBLE_EQ(top[1]->Offset().Y(), c.top);
    }
}

TEST(PdfTronBookmarkTest, OnlyItemsWithAReadableDestinationAreShown)
{
    // In the table, shown tells whether an item gives a bookmark at all. A page of 0 with shown
    // true means a bookmark that exists but has no target page.
    struct Case {
        const char* action;
        bool shown;
        std::uint32_t page; // 0: none
    };
    const Case cases[] = {
        {"/A << /S /GoTo /D (chap1) >>", true, 2},         // named, in the Dests name tree
        {"/A << /S /GoTo /D /old >>", true, 1},            // named, in the catalog's Dests
        {"/A << /S /URI /URI (http://example.com) >>", false, 0},
        {"/A << /S /GoTo /D (missing) >>", false, 0},
        {"/A << /S /GoTo /D [3 0 R /Nonsense] >>", false, 0},
        {"/A << /S /GoTo /D [99 /Fit] >>", true, 0},       // not a page of the document
        {"/Dest [4 0 R /FitH 700]", true, 2},              // the item's own destination, as most files have it
        {"/Dest (chap1)", true, 2},
        {"/Dest /old", true, 1},
        {"/Dest (missing)", false, 0},
        {"/A << /S /URI /URI (http://a.b) >> /Dest [4 0 R /Fit]", false, 0}, // the action wins
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Object 6 is the item and object 7 the name tree node that maps chap1 to page 2; the
        // catalog's own Dests maps old to page 1. The outline's First and Last both name object 6,
        // so object 7 is not taken for an item.
        auto document = Open(OutlinePdf({std::string("<< /Title (X) /Parent 5 0 R ") + c.action + " >>",
                                         "<< /Names [(chap1) << /D [4 0 R /Fit] >>] >>"},
                                        "<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>",
                                        "/Names << /Dests 7 0 R >> /Dests << /old [3 0 R /FitH 10] >>"));
        const auto top = TopLevel(*document);
        // Holds for the rejected cases as well, because TopLevel keeps a null entry for them.
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0] != nullptr, c.shown);
        // The destination [99 /Fit] is readable but leads to no page, so the fit mode survives
        // while the target is null.
        if (top[0] && c.page == 0) {
            EXPECT_EQ(top[0]->TargetPage(), nullptr);
            EXPECT_EQ(top[0]->FitMode(), PageFitMode::FitPage);
        } else if (top[0]) {
            ASSERT_NE(top[0]->TargetPage(), nullptr);
            EXPECT_EQ(top[0]->TargetPage()->PageNumber(), c.page);
        }
    }
}

// Index 0 puts the new child before A and 1 puts it between A and B. Both 5, which is past the
// end, and -1 append it after B.
TEST(PdfTronBookmarkTest, AddPlacesTheBookmarkAtItsIndexUnderAParent)
{
    struct Case {
        std::int32_t index;
        QStringList children;
    };
    const Case cases[] = {
        {0, {"New@2", "A@1", "B@2"}},
        {1, {"A@1", "New@2", "B@2"}},
        {5, {"A@1", "B@2", "New@2"}},
        {-1, {"A@1", "B@2", "New@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto document = Open(TwoChildrenFixed());
        const auto parent = TopLevel(*document)[0];
        DataBookmark data;
        data.SetTitle("New");
        data.SetParent(parent);
        data.SetIndex(c.index);
        data.SetTargetPage(document->GetPage(2));
        int added = 0;
        int modified = 0;
        // Starts as true so that a handler that never ran could not satisfy the check for a
        // released lock.
        bool lockHeld = true;
        auto onAdded = document->BookmarkAdded.Subscribe([&](const auto&, const auto& bookmark) {
            ++added;
            // The event has to be raised after the write lock is released, so a handler is not
            // called in the middle of the change.
            lockHeld = document->IsWriteLockTaken();
            EXPECT_EQ(bookmark->Title(), "New");
        });
        auto onModified = document->DocModified.Subscribe([&] { ++modified; });
        const auto bookmark = document->Add(data);
        ASSERT_NE(bookmark, nullptr);
        EXPECT_EQ(bookmark->Parent(), parent);
        // The record sets neither scale nor offset, and a bookmark made that way fits the whole
        // page.
        EXPECT_EQ(bookmark->FitMode(), PageFitMode::FitPage);
        EXPECT_EQ(added, 1);
        EXPECT_EQ(modified, 1);
        EXPECT_FALSE(lockHeld);

        QStringList read;
        // Reads the outline again instead of trusting the returned object, so the order seen here
        // is the one stored in the document.
        for (const auto& kid : Children(*document, parent))
            read << kid->Title() + "@" + QString::number(kid->TargetPage()->PageNumber());
        EXPECT_EQ(read, c.children);
        // Without qpdf only the comparison with the written file is skipped; the checks above have
        // already run for this case.
        if (!kit_test::have_qpdf())
            continue;
        const Outline written = Written(*document);
        EXPECT_TRUE(written.clean);
        ASSERT_EQ(written.items.size(), 2);
        // The new item must sit among the kids of the first top-level item, and the top level must
        // still hold two.
        EXPECT_EQ(Titles(written.items[0].toObject().value("kids").toArray()), c.children);
    }
}

TEST(PdfTronBookmarkTest, AddAtTheTopLevelOfAnEmptyOutlineAndWithAZoom)
{
    // The file starts without bookmarks, so the first Add has no sibling to link to, and the
    // second, at index 0, has to become the new first item.
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(2))));
    DataBookmark first;
    first.SetTitle("Zoomed");
    first.SetIndex(-1);
    first.SetTargetPage(document->GetPage(1));
    // No fit mode is set on the record; giving a scale and an offset is enough for the bookmark to
    // read back as Zoom.
    first.SetScale(1.5);
    first.SetOffset({72, 700});
    const auto zoomed = document->Add(first);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EQ(zoomed->FitMode(), PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(zoomed->Scale(), 1.5);
    EXPECT_EQ(zoomed->Offset(), (Kestrova::Shared::Types::Geometry::Point2D{72, 700}));

    DataBookmark second;
    second.SetTitle("Before");
    second.SetIndex(0);
    second.SetTargetPage(document->GetPage(2));
    ASSERT_NE(document->Add(second), nullptr);

    const auto top = TopLevel(*document);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->Title(), "Before");
    EXPECT_EQ(top[1]->Title(), "Zoomed");
    EXPECT_DOUBLE_EQ(top[1]->Scale(), 1.5);
    if (!kit_test::have_qpdf())
        return;
    const Outline written = Written(*document);
    EXPECT_TRUE(written.clean);
    EXPECT_EQ(Titles(written.items), (QStringList{"Before@2", "Zoomed@1"}));
    // An XYZ destination is the page, the type name, left, top and zoom, so the five entries put
    // the type at 1 and the zoom at 4.
    const QJsonArray dest = written.items[1].toObject().value("dest").toArray();
    ASSERT_EQ(dest.size(), 5);
    EXPECT_EQ(dest[1].toString(), "/XYZ");
    EXPECT_DOUBLE_EQ(dest[4].toDouble(), 1.5);
}

// The record never gets a target page. Add must throw before it links anything, which the
// unchanged count of two top-level items confirms.
TEST(PdfTronBookmarkTest, AddWithoutAPageOfTheDocumentFails)
{
    auto document = Open(TwoChildrenFixed());
    DataBookmark data;
    data.SetTitle("Nowhere");
    EXPECT_THROW(document->Add(data), Kestrova::Shared::Diagnostics::ArgumentException);
    EXPECT_EQ(TopLevel(*document).size(), 2u);
}

TEST(PdfTronBookmarkTest, RenameKeepsFitAndScaleAndRetargets)
{
    auto document = Open(TwoChildrenFixed());
    // This is child A, with /XYZ 10 20 2 on page 1; the update below moves it to page 2, and the
    // scale of 2 must survive.
    const auto zoomed = Children(*document, TopLevel(*document)[0])[0];
    int modified = 0;
    auto onModified = document->BookmarkModified.Subscribe([&](const auto&, const auto& bookmark) {
        // The event carries the same object that was passed to Update, not a new wrapper for the
        // item.
        EXPECT_EQ(bookmark, zoomed);
        EXPECT_FALSE(document->IsWriteLockTaken());
        ++modified;
    });
    DataBookmark data(zoomed);
    data.SetTitle("Renamed");
    data.SetTargetPage(document->GetPage(2));
    document->Update(zoomed, data);
    EXPECT_EQ(modified, 1);
    // The object already held must show the new title at once; the items read again below prove
    // that the outline itself changed as well.
    EXPECT_EQ(zoomed->Title(), "Renamed");
    const auto reread = Children(*document, TopLevel(*document)[0])[0];
    EXPECT_EQ(reread->Title(), "Renamed");
    EXPECT_EQ(reread->FitMode(), PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(reread->Scale(), 2);
    EXPECT_EQ(reread->TargetPage()->PageNumber(), 2u);
}

// The item has a /Dest and no action. After the update it must still be readable, with the new
// page and the old type and zoom, whichever entry holds the destination.
TEST(PdfTronBookmarkTest, RetargetingAnItemWithItsOwnDestinationKeepsItsFit)
{
    auto document = Open(OutlinePdf({"<< /Title (Own) /Parent 5 0 R /Dest [3 0 R /XYZ 10 20 2] >>"},
                                    "<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>"));
    const auto item = TopLevel(*document)[0];
    ASSERT_NE(item, nullptr);
    DataBookmark data(item);
    data.SetTargetPage(document->GetPage(2));
    document->Update(item, data);
    const auto reread = TopLevel(*document)[0];
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->TargetPage()->PageNumber(), 2u);
    EXPECT_EQ(reread->FitMode(), PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(reread->Scale(), 2);
}

TEST(PdfTronBookmarkTest, RemoveTakesTheChildrenAndKeepsTheOutlineConsistent)
{
    auto document = Open(TwoChildrenFixed());
    const auto top = TopLevel(*document);
    int removed = 0;
    auto onRemoved = document->BookmarkRemoved.Subscribe([&](const auto&, const auto&) { ++removed; });
    document->Remove(Children(*document, top[0])[0]);
    EXPECT_EQ(Children(*document, top[0]).size(), 1u);
    document->Remove(top[0]);
    // One event for each Remove call: the first takes A, the second takes Parent together with B,
    // and B raises no event of its own.
    EXPECT_EQ(removed, 2);
    const auto left = TopLevel(*document);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->Title(), "Top");
    {
        // The inner block ends the read lock before the document is saved further down.
        auto scope = document->GetReadLock();
        const kit::Obj outlines = document->TronDocument()->catalog().get("Outlines");
        // The count was 4, for two top-level items and two open children, and drops to 1 with only
        // Top left. Top must then be both First and Last, and its Prev must be gone, or it would
        // still point at the removed Parent.
        EXPECT_EQ(outlines.get("Count").to_int(), 1);
        EXPECT_EQ(outlines.get("First").object_number(), outlines.get("Last").object_number());
        EXPECT_TRUE(outlines.get("First").get("Prev").is_null());
    }
    if (!kit_test::have_qpdf())
        return;
    const Outline written = Written(*document);
    EXPECT_TRUE(written.clean);
    EXPECT_EQ(Titles(written.items), (QStringList{"Top@2"}));
}

TEST(PdfTronBookmarkTest, AnOutlineThatLoopsStillTakesABookmark)
{
    // The item's Next refers to itself, so a walk to a far index such as 1000000 never reaches an
    // end of the list. Add must still return a bookmark and make it the outline's last.
    auto document = Open(OutlinePdf({"<< /Title (Loop) /Parent 5 0 R /Next 6 0 R /A << /S /GoTo /D [3 0 R /Fit] >> >>"},
                                    "<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>"));
    DataBookmark data;
    data.SetTitle("Far");
    data.SetIndex(1000000);
    data.SetTargetPage(document->GetPage(1));
    ASSERT_NE(document->Add(data), nullptr);
    auto scope = document->GetReadLock();
    const kit::Obj outlines = document->TronDocument()->catalog().get("Outlines");
    // Read straight from Last, so the check does not depend on following Next through the loop.
    EXPECT_EQ(kit::Bookmark(outlines.get("Last")).title(), "Far");
}

TEST(PdfTronBookmarkTest, DisposedDocumentAddsNothing)
{
    auto document = Open(TwoChildrenFixed());
    const auto top = TopLevel(*document);
    DataBookmark data;
    // The page is fetched while the document is still open. With a target page set, the null from
    // Add can be put down to the disposal and not to a missing page, which throws on an open
    // document.
    data.SetTargetPage(document->GetPage(1));
    document->Dispose();
    int events = 0;
    // Subscribed after Dispose, so nothing raised by the disposal itself can be counted.
    auto onModified = document->DocModified.Subscribe([&] { ++events; });
    EXPECT_EQ(document->Add(data), nullptr);
    document->Remove(top[0]);
    document->Update(top[0], data);
    EXPECT_EQ(events, 0);
}

// Gives "title#index" with the index the bookmark reports, not its place in the list, so gaps left
// by skipped items stay visible.
QStringList TitlesOf(const QList<std::shared_ptr<IDocumentBookmark>>& bookmarks)
{
    QStringList out;
    for (const auto& bookmark : bookmarks)
        out << bookmark->Title() + "#" + QString::number(bookmark->Index());
    return out;
}

// The outline's levels, as qpdf lists them from the same file; items without
// a readable go-to are left out but keep their place in the numbering.
TEST(PdfTronBookmarkTest, SearchListsOneLevelOfTheOutline)
{
    auto document = Open(TwoChildrenFixed());
    // A null parent asks for the top level; passing a bookmark asks for its direct children.
    const auto top = document->SearchBookmarks(nullptr);
    EXPECT_EQ(TitlesOf(top), (QStringList{"Parent#0", "Top#1"}));
    ASSERT_EQ(top.size(), 2);
    const auto children = document->SearchBookmarks(top[0]);
    EXPECT_EQ(TitlesOf(children), (QStringList{"A#0", "B#1"}));
    EXPECT_EQ(children[0]->Parent(), top[0]);
    // An item without children gives an empty list.
    EXPECT_TRUE(document->SearchBookmarks(top[1]).isEmpty());
    if (kit_test::have_qpdf()) {
        const Outline written = Written(*document);
        ASSERT_EQ(written.items.size(), 2);
        EXPECT_EQ(Titles(written.items), (QStringList{"Parent@1", "Top@2"}));
        EXPECT_EQ(Titles(written.items[0].toObject().value("kids").toArray()), (QStringList{"A@1", "B@2"}));
    }

    struct Case {
        const char* name;
        std::string pdf;
        QStringList expected;
    };
    // Bare has no destination and is left out, yet it keeps index 0, so the one result is Kept#1.
    // The item that is its own Next must be listed once, as Loop#0, and the search must end.
    const std::vector<Case> cases{
        {"no outline", kit_test::simple_pdf(1), {}},
        {"a link without an action", OutlinePdf({"<< /Title (Bare) /Parent 5 0 R /Next 7 0 R >>",
                                                 "<< /Title (Kept) /Parent 5 0 R /Prev 6 0 R /A << /S /GoTo /D [3 0 R /Fit] >> >>"},
                                                "<< /Type /Outlines /First 6 0 R /Last 7 0 R /Count 2 >>"),
         {"Kept#1"}},
        {"a loop", OutlinePdf({"<< /Title (Loop) /Parent 5 0 R /Next 6 0 R /A << /S /GoTo /D [3 0 R /Fit] >> >>"},
                              "<< /Type /Outlines /First 6 0 R /Last 6 0 R /Count 1 >>"),
         {"Loop#0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitlesOf(Open(c.pdf)->SearchBookmarks(nullptr)), c.expected) << c.name;
}

// The list is handed over with the scope released: the consumer may edit
// the outline while it goes through it.
TEST(PdfTronBookmarkTest, SearchResultsCanBeRemovedWhileWalkingThem)
{
    auto document = Open(TwoChildrenFixed());
    // Removing Parent also takes its children, and Top must still be removable from the list
    // fetched before that.
    for (const auto& bookmark : document->SearchBookmarks(nullptr))
        document->Remove(bookmark);
    EXPECT_TRUE(document->SearchBookmarks(nullptr).isEmpty());
    document->Dispose();
    // A search on a disposed document gives an empty list instead of throwing.
    EXPECT_TRUE(document->SearchBookmarks(nullptr).isEmpty());
}

} // namespace

} // namespace pdf_tron_bookmark_test
