// Text, page and bookmark search over engine documents.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkDocumentPageCache.h"
#include "Kv.Document.Sdk/SdkElements/SdkBookmark.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/PageSearchQuery.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace sdk_search_test {

namespace {

using namespace SdkTest;
using Kestrova::Sdk::SdkBookmark;
using Kestrova::Shared::Document::Enumerations::PageFitMode;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Wraps the words in a content stream that draws one line at (72, 700) in 12-point /F1, a font
// name the page's resources must define. The words go into a PDF string as they are, so brackets
// or backslashes in them would need escaping first.
std::string TextPage(const std::string& words)
{
    return kit_test::stream_object("", "BT /F1 12 Tf 72 700 Td (" + words + ") Tj ET");
}

// Pages of one line of text each; outline items (object bodies after the
// pages, numbered from 4 + pages * 2) when given.
std::string TextPdf(const std::vector<std::string>& lines, const std::vector<std::string>& outline = {})
{
    // Builds the bodies in the order of their object numbers: catalog 1, page tree 2, then a page
    // and its content stream for each line, and last the outline. References are written as plain
    // numbers, so a body put in elsewhere would shift what later references point to.
    const int pages = static_cast<int>(lines.size());
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + i * 2) + " 0 R ";
    // Two pages take objects 3 to 6, so the outline root is object 7 and its first item object 8.
    const int outlineRoot = 3 + pages * 2;
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R" +
                                         (outline.empty() ? std::string() : " /Outlines " + std::to_string(outlineRoot) + " 0 R") +
                                         " >>",
                                     "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>"};
    for (int i = 0; i < pages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(4 + i * 2) +
                          " 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
        objects.push_back(TextPage(lines[static_cast<std::size_t>(i)]));
    }
    if (!outline.empty()) {
        const int first = outlineRoot + 1;
        const int last = outlineRoot + static_cast<int>(outline.size());
        objects.push_back("<< /Type /Outlines /First " + std::to_string(first) + " 0 R /Last " + std::to_string(last) +
                          " 0 R /Count " + std::to_string(outline.size()) + " >>");
        // Chains the items as siblings under the root. With two pages and three items they are
        // objects 8, 9 and 10: the first gets no /Prev, the middle one /Prev 8 and /Next 10, and
        // the last no /Next.
        for (int i = 0; i < static_cast<int>(outline.size()); ++i) {
            // The caller's string is spliced in as raw dictionary entries, so it must carry its
            // own /Title and action; the dictionary is closed after the sibling links.
            std::string item = "<< /Parent " + std::to_string(outlineRoot) + " 0 R " + outline[static_cast<std::size_t>(i)];
            if (i > 0)
                item += " /Prev " + std::to_string(first + i - 1) + " 0 R";
            if (first + i < last)
                item += " /Next " + std::to_string(first + i + 1) + " 0 R";
            objects.push_back(item + " >>");
        }
    }
    return kit_test::pdf_of_objects(objects);
}

// The words pdftotext finds on a page, boxes in page space (y up).
std::vector<std::pair<QString, Rectangle2D>> Words(const QString& path)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A tool that cannot start, runs past 30 seconds or exits with an error gives an empty list,
    // which the caller takes as a reason to skip.
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    std::vector<std::pair<QString, Rectangle2D>> words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // pdftotext measures y down from the top of the page, so the edges are flipped about the
        // height of 792 and change places: yMin 80 and yMax 92 become a box from 700 to 712. A
        // page of another height would need its own number here.
        words.emplace_back(m.captured(5), Rectangle2D(m.captured(1).toDouble(), 792 - m.captured(4).toDouble(),
                                                      m.captured(3).toDouble(), 792 - m.captured(2).toDouble()));
    }
    return words;
}

class SdkSearch : public SdkAnnotationTest
{
};

TEST_F(SdkSearch, TheCasesOfTextSearch)
{
    struct Case
    {
        QString pattern;
        bool caseSensitive;
        bool matchWord;
        std::vector<std::pair<std::uint32_t, QString>> hits;
    };
    // A hit reports whole words, each followed by a space, even when the pattern covers part of
    // one: "own" is found in "brown" and gives "brown ". With word matching on, the same pattern
    // finds nothing. Case counts just when asked.
    const std::vector<Case> cases = {
        {"quick brown", false, false, {{1, "quick brown "}}},
        {"own", false, false, {{1, "brown "}}},
        {"own", false, true, {}},
        {"Quick", false, false, {{1, "quick "}}},
        {"Quick", true, false, {}},
        // Overlapping hits.
        {"a a", false, true, {{2, "a a "}, {2, "a a "}}},
        // A doubled space makes no empty term that would match every word.
        {"quick  brown", false, true, {{1, "quick brown "}}},
        // More terms than page 2 has words: page 2 gives nothing, page 1 its hit.
        {"the quick brown fox", false, true, {{1, "the quick brown fox "}}},
    };
    // Page 2 has three words, so "a a" fits at the first and at the second of them, which makes
    // its two hits.
    auto document = Open(TextPdf({"the quick brown fox", "a a a"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString() + (c.caseSensitive ? " case" : "") + (c.matchWord ? " word" : ""));
        const auto results = document->SearchText(c.pattern, c.caseSensitive, c.matchWord).ToVector();
        ASSERT_EQ(results.size(), c.hits.size());
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_EQ(results[i].Page, c.hits[i].first);
            EXPECT_EQ(results[i].Result, c.hits[i].second);
        }
    }
    const auto hit = document->SearchText(QStringLiteral("quick brown"), false, false).ToVector().front();
    EXPECT_TRUE(hit.AmbientContent.startsWith(QStringLiteral("the ")));
    EXPECT_EQ(hit.AmbientContent, QStringLiteral("the quick brown fox "));
}

TEST_F(SdkSearch, AnEmptyPatternIsRefused)
{
    auto document = Open(TextPdf({"the quick brown fox"}));
    // Asking for the search does nothing yet; the walk refuses the pattern.
    const auto search = document->SearchText(QString(), false, false);
    // The exception is caught by hand, since its message and parameter name are checked too;
    // reaching the line after the walk counts as a failure.
    try {
        search.ToVector();
        ADD_FAILURE() << "an empty pattern was taken";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Must be a valid non-empty string."));
        EXPECT_EQ(error.ParamName(), QStringLiteral("pattern"));
    }
    // Two blanks are not an empty string, so they pass the check, but they hold no term to look
    // for and the walk ends without a hit.
    EXPECT_TRUE(document->SearchText(QStringLiteral("  "), false, false).ToVector().empty());
}

TEST_F(SdkSearch, HitsLieOnTheWordsPdftotextReports)
{
    const QString path = Write("words.pdf", TextPdf({"the quick brown fox"}));
    auto document = OpenFile(path);
    const auto words = Words(path);
    if (words.empty())
        GTEST_SKIP() << "pdftotext is not available";
    const auto hits = document->SearchText(QStringLiteral("quick brown"), false, false).ToVector();
    ASSERT_EQ(hits.size(), 1u);
    Rectangle2D expected;
    bool first = true;
    for (const auto& [text, box] : words)
        if (text == QStringLiteral("quick") || text == QStringLiteral("brown")) {
            // The first box is taken as it is; joining it to the default rectangle could bring
            // that rectangle into the expected bounds.
            expected = first ? box : expected.Union(box);
            first = false;
        }
    // The region starts at the first word: never stretched to the origin.
    const Rectangle2D region = hits[0].Region;
    // The two tools may size glyph boxes differently, so the edges may differ by 3 points across
    // and 4 points up or down.
    EXPECT_NEAR(region.MinX(), expected.MinX(), 3);
    EXPECT_NEAR(region.MaxX(), expected.MaxX(), 3);
    EXPECT_NEAR(region.MinY(), expected.MinY(), 4);
    EXPECT_NEAR(region.MaxY(), expected.MaxY(), 4);
}

TEST_F(SdkSearch, TheSnippetStopsOnceLongEnough)
{
    // Before the second long word the snippet has 7 + 41 = 48 characters and goes on; with it
    // there are 89 and it stops, so z1 is left out. The words ahead of the hit count as part of
    // the snippet.
    const std::string long1(40, 'x');
    const std::string long2(40, 'y');
    auto document = Open(TextPdf({"before " + long1 + " " + long2 + " z1 z2 z3"}));
    const auto hits = document->SearchText(QString::fromStdString(long1), false, true).ToVector();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].AmbientContent, QString::fromStdString("before " + long1 + " " + long2 + " "));
}

// A long document's first hit is found after reading only the pages up to
// it; the rest are read as the walk goes on.
TEST_F(SdkSearch, TheWalkReadsOnlyThePagesUpToTheHitAsked)
{
    std::vector<std::string> pages(1000, "nothing here");
    pages[2] = "the lazy dog";
    pages[699] = "another lazy dog";
    auto document = Open(TextPdf(pages));
    // Counts the pages already loaded. Peeking must not load a page itself, or the first count
    // would come out at 1000 instead of 0.
    const auto readPages = [&] {
        int read = 0;
        for (std::uint32_t number = 1; number <= 1000; ++number)
            read += document->Pages()->PeekPage(number) ? 1 : 0;
        return read;
    };
    const auto search = document->SearchText(QStringLiteral("lazy dog"), false, false);
    EXPECT_EQ(readPages(), 0);
    auto walk = search.Enumerate();
    auto it = walk.begin();
    ASSERT_TRUE(it != walk.end());
    EXPECT_EQ((*it).Page, 3u);
    EXPECT_EQ(readPages(), 3);
    ++it;
    ASSERT_TRUE(it != walk.end());
    EXPECT_EQ((*it).Page, 700u);
    EXPECT_EQ(readPages(), 700);
    // With no third hit to stop at, this step reads on from page 701 to the end of the document.
    ++it;
    EXPECT_TRUE(it == walk.end());
    EXPECT_EQ(readPages(), 1000);
}

TEST_F(SdkSearch, PagesAreSelectedByTheQuery)
{
    auto document = Open(TextPdf({"one", "two", "three"}));
    const Kestrova::Shared::Document::PageSearchQuery query(
        [](const std::shared_ptr<Kestrova::Shared::Document::IPage>& page) { return page->PageNumber() != 2; });
    const auto pages = document->SearchPages(query);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0]->PageNumber(), 1u);
    EXPECT_EQ(pages[1]->PageNumber(), 3u);
}

class SdkBookmarks : public SdkAnnotationTest
{
};

TEST_F(SdkBookmarks, OutlineItemsBecomePageJumpsWithTheirFitModes)
{
    // Objects 3 and 5 are pages 1 and 2. Of the seven items, the web link and the one with the
    // unknown fit type are left out, which leaves five.
    auto document = Open(TextPdf({"one", "two"},
                                 {"/Title (xyz) /A << /S /GoTo /D [3 0 R /XYZ 700 -20 2] >>",
                                  "/Title (fitbh) /A << /S /GoTo /D [5 0 R /FitBH 100] >>",
                                  "/Title (web) /A << /S /URI /URI (https://example.org/) >>",
                                  "/Title (fitr) /A << /S /GoTo /D [3 0 R /FitR 0 0 10 10] >>",
                                  "/Title (fit) /A << /S /GoTo /D [5 0 R /Fit] >>",
                                  // A fit type nobody knows leaves out this item, not the listing.
                                  "/Title (odd) /A << /S /GoTo /D [5 0 R /Sideways] >>",
                                  "/Title (last) /A << /S /GoTo /D [5 0 R /FitV 0] >>"}));
    const auto bookmarks = document->SearchBookmarks(nullptr);
    ASSERT_EQ(bookmarks.size(), 5);
    EXPECT_EQ(bookmarks[4]->Title(), QStringLiteral("last"));
    EXPECT_EQ(bookmarks[4]->FitMode(), PageFitMode::FitHeight);
    EXPECT_EQ(bookmarks[0]->Title(), QStringLiteral("xyz"));
    EXPECT_EQ(bookmarks[0]->FitMode(), PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(bookmarks[0]->Scale(), 2);
    // The destination asks for x 700 and y -20 on a page of 612 x 792, and the offset is brought
    // back onto the page: 612 and 0.
    EXPECT_DOUBLE_EQ(bookmarks[0]->Offset().X(), 612);
    EXPECT_DOUBLE_EQ(bookmarks[0]->Offset().Y(), 0);
    EXPECT_EQ(bookmarks[0]->TargetPage()->PageNumber(), 1u);
    EXPECT_EQ(bookmarks[1]->FitMode(), PageFitMode::FitWidth);
    EXPECT_EQ(bookmarks[1]->TargetPage()->PageNumber(), 2u);
    // The URI item is skipped.
    EXPECT_EQ(bookmarks[2]->Title(), QStringLiteral("fitr"));
    // /FitR names a rectangle, but is read as a fit of the whole page.
    EXPECT_EQ(bookmarks[2]->FitMode(), PageFitMode::FitPage);
    // The index is the item's place in the outline, not in this list: the skipped web link still
    // counts, so the third bookmark listed has index 3.
    EXPECT_EQ(bookmarks[2]->Index(), 3);
    EXPECT_EQ(bookmarks[3]->FitMode(), PageFitMode::FitPage);
    EXPECT_EQ(bookmarks[0]->Parent(), nullptr);
    EXPECT_TRUE(document->SearchBookmarks(bookmarks[0]).isEmpty());
}

TEST_F(SdkBookmarks, ADocumentWithoutOutlinesHasNoBookmarks)
{
    auto document = Open(TextPdf({"one"}));
    EXPECT_TRUE(document->SearchBookmarks(nullptr).isEmpty());
}

TEST_F(SdkBookmarks, AnUpdatedDestinationIsAPageReference)
{
    auto document = Open(TextPdf({"one", "two"}, {"/Title (first) /A << /S /GoTo /D [3 0 R /FitBH 100] >>"}));
    const auto bookmark = std::dynamic_pointer_cast<SdkBookmark>(document->SearchBookmarks(nullptr).front());
    ASSERT_TRUE(bookmark);
    // The record starts from the bookmark's present values, so what is not set below, such as the
    // fit mode, is written back unchanged.
    Kestrova::Shared::Document::Data::DataBookmark data(bookmark);
    data.SetTitle(QStringLiteral("renamed"));
    data.SetTargetPage(document->GetPage(2));
    {
        // The lock is held for the direct update and given up at the end of this block, before the
        // bookmark is read and the document saved.
        auto scope = document->GetWriteLock();
        bookmark->Update(data);
    }
    EXPECT_EQ(bookmark->Title(), QStringLiteral("renamed"));
    EXPECT_EQ(bookmark->FitMode(), PageFitMode::FitWidth);
    EXPECT_EQ(bookmark->TargetPage()->PageNumber(), 2u);
    const auto again = document->SearchBookmarks(nullptr).front();
    EXPECT_EQ(again->Title(), QStringLiteral("renamed"));
    EXPECT_EQ(again->TargetPage()->PageNumber(), 2u);
    EXPECT_EQ(again->FitMode(), PageFitMode::FitWidth);

    const QString path = PathOf("bookmarks.pdf");
    Wait(document->SaveAs(FileAt(path)));
    ExpectQpdfClean(path);
    if (!kit_test::have_qpdf())
        GTEST_SKIP() << "qpdf is not available";
    std::string json;
    ASSERT_EQ(kit_test::run_qpdf("--json '" + path.toStdString() + "'", &json), 0);
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    const QJsonArray outlines = root.value(QStringLiteral("outlines")).toArray();
    ASSERT_EQ(outlines.size(), 1);
    const QJsonObject item = outlines[0].toObject();
    EXPECT_EQ(item.value(QStringLiteral("title")).toString(), QStringLiteral("renamed"));
    // qpdf resolves the destination's page: a reference, not a bare index.
    EXPECT_EQ(item.value(QStringLiteral("destpageposfrom1")).toInt(), 2);
    // qpdf writes a reference as a string such as "5 0 R". A bare page index would be a number,
    // for which toString() gives an empty string, and the check would fail.
    EXPECT_TRUE(item.value(QStringLiteral("dest")).toArray().at(0).toString().endsWith(QStringLiteral(" R")));
}

TEST_F(SdkBookmarks, AddedBookmarksJumpByTheirScaleAndAreSavedIntoANewOutline)
{
    // No outline items are given, so the first bookmark added has no outline to go into and one
    // has to be made.
    const QString path = Write("outline.pdf", TextPdf({"one", "two"}));
    auto document = OpenFile(path);
    document->Initialize();
    int added = 0, modified = 0;
    auto c1 = document->BookmarkAdded.Subscribe([&](const auto&, const auto&) { ++added; });
    auto c2 = document->DocModified.Subscribe([&] { ++modified; });
    struct Case
    {
        const char* title;
        double scale;
        Kestrova::Shared::Types::Geometry::Point2D offset;
        std::uint32_t page;
        PageFitMode fit;
    };
    // A scale of 0 gives a bookmark that fits the page, while 1.5 gives a zoom with its offset; no
    // fit mode is set, it follows from the scale.
    const Case cases[] = {
        {"whole page", 0, {}, 2, PageFitMode::FitPage},
        {"zoomed", 1.5, {72, 700}, 1, PageFitMode::Zoom},
    };
    for (const Case& c : cases) {
        Kestrova::Shared::Document::Data::DataBookmark data;
        data.SetTitle(QString::fromLatin1(c.title));
        data.SetTargetPage(document->GetPage(c.page));
        data.SetScale(c.scale);
        data.SetOffset(c.offset);
        // An index of -1 puts the bookmark at the end, so the saved outline lists the two in the
        // order of the cases.
        data.SetIndex(-1);
        const auto bookmark = document->Add(data);
        ASSERT_NE(bookmark, nullptr) << c.title;
        EXPECT_EQ(bookmark->FitMode(), c.fit) << c.title;
        EXPECT_EQ(bookmark->TargetPage()->PageNumber(), c.page) << c.title;
        EXPECT_DOUBLE_EQ(bookmark->Scale(), c.fit == PageFitMode::Zoom ? c.scale : 0) << c.title;
        EXPECT_EQ(bookmark->Offset(), c.offset) << c.title;
    }
    EXPECT_EQ(added, 2);
    EXPECT_EQ(modified, 2);
    Wait(document->Save(Kestrova::Sdk::SdkDocument::SaveOptions::None, false, {}));
    ExpectQpdfClean(path);
    auto reopened = OpenFile(path);
    reopened->Initialize();
    const auto listed = reopened->SearchBookmarks(nullptr);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0]->Title(), QStringLiteral("whole page"));
    EXPECT_EQ(listed[0]->TargetPage()->PageNumber(), 2u);
    EXPECT_EQ(listed[1]->Title(), QStringLiteral("zoomed"));
    EXPECT_EQ(listed[1]->FitMode(), PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(listed[1]->Offset().X(), 72);
    EXPECT_DOUBLE_EQ(listed[1]->Offset().Y(), 700);
}

TEST_F(SdkBookmarks, ChildrenRenamesAndRemovalsReachTheOutline)
{
    auto document = Open(TextPdf({"one", "two"}, {"/Title (a) /A << /S /GoTo /D [3 0 R /Fit] >>",
                                                  "/Title (b) /A << /S /GoTo /D [5 0 R /Fit] >>"}));
    int removed = 0, renamed = 0;
    auto c1 = document->BookmarkRemoved.Subscribe([&](const auto&, const auto&) { ++removed; });
    auto c2 = document->BookmarkModified.Subscribe([&](const auto&, const auto&) { ++renamed; });
    auto top = document->SearchBookmarks(nullptr);
    ASSERT_EQ(top.size(), 2);
    // Taken while "b" stands at index 1; the add further down moves it before it is removed.
    const auto b = top[1];

    Kestrova::Shared::Document::Data::DataBookmark child;
    child.SetTitle(QStringLiteral("child"));
    child.SetTargetPage(document->GetPage(2));
    // With a parent set, the index counts among that parent's children, so 0 makes this the first
    // child of "a" and leaves the top level as it is.
    child.SetParent(top[0]);
    child.SetIndex(0);
    const auto made = document->Add(child);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), top[0]);
    ASSERT_EQ(document->SearchBookmarks(top[0]).size(), 1);

    // A bookmark put first shifts "b" to index 2: removal still finds it.
    Kestrova::Shared::Document::Data::DataBookmark first;
    first.SetTitle(QStringLiteral("first"));
    first.SetTargetPage(document->GetPage(1));
    first.SetIndex(0);
    const auto front = document->Add(first);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->Index(), 0);
    document->Remove(b);
    EXPECT_EQ(removed, 1);
    top = document->SearchBookmarks(nullptr);
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->Title(), QStringLiteral("first"));
    EXPECT_EQ(top[1]->Title(), QStringLiteral("a"));

    // Copied from the bookmark so that only the title changes; the fit mode is checked below to
    // have survived.
    Kestrova::Shared::Document::Data::DataBookmark rename(top[1]);
    rename.SetTitle(QStringLiteral("renamed"));
    document->Update(top[1], rename);
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(document->SearchBookmarks(nullptr)[1]->Title(), QStringLiteral("renamed"));
    EXPECT_EQ(document->SearchBookmarks(nullptr)[1]->FitMode(), PageFitMode::FitPage);

    // A bookmark can only jump within its own document: a target page from another one is refused
    // with an exception.
    auto other = Open(TextPdf({"x"}), "other.pdf");
    Kestrova::Shared::Document::Data::DataBookmark elsewhere;
    elsewhere.SetTitle(QStringLiteral("elsewhere"));
    elsewhere.SetTargetPage(other->GetPage(1));
    EXPECT_THROW(document->Add(elsewhere), Kestrova::Shared::Diagnostics::ArgumentException);
}

} // namespace

} // namespace sdk_search_test
