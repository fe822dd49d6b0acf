/*
 * Checks the parts of a document that lead somewhere else: destinations, actions, bookmarks, the
 * name tree and alternates. Most tests write the needed dictionaries as extra objects, fetch one
 * by its number and turn it into a typed wrapper through the document. Destinations are the common
 * end point, reached from an array, an action or a bookmark, and are compared by zero-based page
 * number. The tests of alternates deal with ownership instead: an acquired alternate holds a
 * reference that has to be released once, while an HTML wrapper made from it only shares that
 * reference.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfAlternate.h"
#include "Kestrova.PDF.SDK.UWP/PdfHtmlAlternate.h"

#include <QStringList>

namespace Kestrova::Sdk::Testing {
namespace pdf_navigation_test {


namespace {

class PdfNavigationTest : public BindingTest
{
protected:
    // Three pages (objects 3, 4, 5); the extra objects start at 6.
    PdfDoc OpenThreePages(const std::vector<std::string>& extra)
    {
        return OpenPages({"/MediaBox [0 0 600 800]", "/MediaBox [0 0 600 800]", "/MediaBox [0 0 600 800]"}, extra);
    }

    // Gives an empty optional both when the object is missing and when it yields no destination,
    // so callers assert on the result and print LastError() to tell why.
    std::optional<PdfViewDestination> DestOf(const PdfDoc& doc, int id)
    {
        auto object = doc.GetObjectById(id);
        if (!object)
            return std::nullopt;
        return doc.GetViewDestinationFromObject(object.get());
    }
};

} // namespace

TEST_F(PdfNavigationTest, DestinationFitsReadBack)
{
    // These become objects 6 to 10 in order, the ids used in the table below. A page is named by
    // reference in four of them and by a plain integer in [3 /Fit].
    PdfDoc doc = OpenThreePages({"[5 0 R /XYZ 72 700 1.5]", "[3 0 R /FitR 10 20 300 400]", "[4 0 R /FitH 500]",
                                 "[3 /Fit]", "[5 0 R /XYZ null null 0]"});
    struct Case
    {
        int id;
        int page;
        PdfDestFitType fit;
        PdfRect box;
        float zoom;
    };
    // The boxes are given as left, top, right, bottom, while /FitR lists left, bottom, right, top;
    // 10 20 300 400 therefore reads back as (10, 400, 300, 20). A fit with a single point or line
    // gives a box without extent: /XYZ 72 700 has equal left and right and equal top and bottom.
    // Null or absent coordinates read as 0. The integer page 3 is returned as it stands, although
    // the pages here are 0 to 2.
    const Case cases[] = {
        {6, 2, kDestFitXYZ, PdfRect(72, 700, 72, 700), 1.5f},
        {7, 0, kDestFitR, PdfRect(10, 400, 300, 20), 0.0f},
        {8, 1, kDestFitH, PdfRect(0, 500, 0, 500), 0.0f},
        {9, 3, kDestFit, PdfRect(0, 0, 0, 0), 0.0f},
        {10, 2, kDestFitXYZ, PdfRect(0, 0, 0, 0), 0.0f},
    };
    for (const Case& c : cases) {
        auto dest = DestOf(doc, c.id);
        ASSERT_TRUE(dest) << c.id << " " << LastError();
        EXPECT_EQ(dest->GetPageNum(doc), c.page) << c.id;
        EXPECT_EQ(dest->GetFitType(), c.fit) << c.id;
        const PdfRect box = dest->GetBBox();
        EXPECT_FLOAT_EQ(box.left, c.box.left) << c.id;
        EXPECT_FLOAT_EQ(box.top, c.box.top) << c.id;
        EXPECT_FLOAT_EQ(box.right, c.box.right) << c.id;
        EXPECT_FLOAT_EQ(box.bottom, c.box.bottom) << c.id;
        EXPECT_FLOAT_EQ(dest->GetZoom(), c.zoom) << c.id;
        EXPECT_TRUE(dest->GetObject()) << c.id;
    }
}

TEST_F(PdfNavigationTest, DestinationToAPageOfAnotherDocumentIsMinusOne)
{
    PdfDoc doc = OpenThreePages({"[5 0 R /Fit]"});
    PdfDoc other = OpenSimple(1);
    auto dest = DestOf(doc, 6);
    ASSERT_TRUE(dest) << LastError();
    // The destination refers to a page object of doc, which is no page of other, so the lookup
    // answers -1 instead of a page number.
    EXPECT_EQ(dest->GetPageNum(other), -1);
}

TEST_F(PdfNavigationTest, ActionsReportKindTextDestinationAndChildren)
{
    // Object 6 chains to 7 and 8 through /Next, and these two become children 0 and 1. In the
    // script the backslashes escape the parentheses within the PDF string and are gone when it is
    // read.
    PdfDoc doc = OpenThreePages({"<< /Type /Action /S /URI /URI (https://example.org/a) /Next [7 0 R 8 0 R] >>",
                                 "<< /Type /Action /S /JavaScript /JS (app.alert\\(1\\);) >>",
                                 "<< /Type /Action /S /GoTo /D [4 0 R /Fit] >>"});
    auto uri = doc.GetActionFromObject(doc.GetObjectById(6).get());
    ASSERT_TRUE(uri) << LastError();
    EXPECT_EQ(uri->GetSubtype(), kActionURI);
    // For a URI action the target address is returned as the destination file; a GoTo action,
    // further down, has none and returns empty text.
    EXPECT_EQ(uri->GetDestFile(), QStringLiteral("https://example.org/a"));
    ASSERT_EQ(uri->GetNumChildren(), 2);
    auto js = uri->GetChild(0);
    ASSERT_TRUE(js);
    EXPECT_EQ(js->GetSubtype(), kActionJavaScript);
    EXPECT_EQ(js->GetJavaScript(), QStringLiteral("app.alert(1);"));
    // Two children allow the indexes 0 and 1 only; the values just outside on either side give an
    // empty result, and the upper one is checked for its error code.
    EXPECT_FALSE(uri->GetChild(-1));
    EXPECT_FALSE(uri->GetChild(2));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    auto go = uri->GetChild(1);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetDestFile(), QStringLiteral(""));
    auto dest = go->GetViewDestination();
    ASSERT_TRUE(dest) << LastError();
    // Object 4 is the second of the three pages, hence page number 1.
    EXPECT_EQ(dest->GetPageNum(doc), 1);
    EXPECT_FALSE(go->SetViewDestination(nullptr));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    // Removing child 0 takes the script out of the chain and leaves the GoTo action as the only
    // child.
    ASSERT_TRUE(uri->RemoveChild(0));
    EXPECT_EQ(uri->GetNumChildren(), 1);
    EXPECT_TRUE(uri->GetObject());
}

TEST_F(PdfNavigationTest, ActionOfABareDestinationIsAGoToWithoutDictionary)
{
    // The bookmark has a /Dest and no /A, so there is no action dictionary in the file for
    // GetAction to wrap.
    PdfDoc doc = OpenThreePages({"<< /Title (dest) /Dest [4 0 R /Fit] >>"});
    auto item = doc.GetBookmarkFromObject(doc.GetObjectById(6).get());
    ASSERT_TRUE(item) << LastError();
    auto action = item->GetAction();
    ASSERT_TRUE(action) << LastError();
    EXPECT_EQ(action->GetSubtype(), kActionGoTo);
    // The action exists only as a view of the destination. Code that asks such an action for its
    // object must expect an empty result, even though its subtype and destination can be read.
    EXPECT_FALSE(action->GetObject());
    EXPECT_TRUE(action->GetJavaScript().isEmpty());
    auto dest = action->GetViewDestination();
    ASSERT_TRUE(dest);
    EXPECT_EQ(dest->GetPageNum(doc), 1);
    EXPECT_FALSE(action->Paste(nullptr, nullptr));
}

TEST_F(PdfNavigationTest, ActionMadeFromADestinationGoesToItsPage)
{
    PdfDoc doc = OpenThreePages({"[4 0 R /Fit]"});
    auto dest = DestOf(doc, 6);
    ASSERT_TRUE(dest);
    // Goes the opposite way to reading a destination out of an action: the new action must lead
    // back to the same page, number 1.
    auto action = doc.GetActionFromViewDest(&*dest);
    ASSERT_TRUE(action) << LastError();
    EXPECT_EQ(action->GetSubtype(), kActionGoTo);
    EXPECT_EQ(action->GetViewDestination()->GetPageNum(doc), 1);
}

TEST_F(PdfNavigationTest, BookmarkChildrenAreAddedAtTheirIndexes)
{
    PdfDoc doc = OpenThreePages({});
    auto root = doc.CreateBookmarkRoot();
    ASSERT_TRUE(root) << LastError();
    // Index -1 appends, so the titles keep the order of the loop.
    for (const char* title : {"a", "b", "c"})
        ASSERT_TRUE(root->AddNewChild(-1, QString::fromLatin1(title))) << LastError();
    ASSERT_TRUE(root->AddNewChild(-1, QStringLiteral("end")));
    ASSERT_TRUE(root->AddNewChild(0, QStringLiteral("first")));
    // An index past the end appends as well. The list grows from a, b, c to a, b, c, end, then
    // first goes in front at index 0, and last ends up behind end.
    ASSERT_TRUE(root->AddNewChild(99, QStringLiteral("last")));
    // An empty title is refused, and the list compared below shows that nothing was inserted for
    // it.
    EXPECT_FALSE(root->AddNewChild(0, QStringLiteral("")));
    QStringList titles;
    for (int i = 0; i < root->GetNumChildren(); ++i)
        titles << root->GetChild(i)->GetTitle();
    EXPECT_EQ(titles, (QStringList{"first", "a", "b", "c", "end", "last"}));
    // Index 1 is "a", which has a neighbour on both sides, so the previous and next links can be
    // followed without meeting an end of the list.
    auto second = root->GetChild(1);
    EXPECT_EQ(second->GetPrev()->GetTitle(), QStringLiteral("first"));
    EXPECT_EQ(second->GetNext()->GetTitle(), QStringLiteral("b"));
    EXPECT_EQ(second->GetParent()->_obj(), root->_obj());
    EXPECT_TRUE(second->GetObject());

    auto removed = root->RemoveChild(0);
    ASSERT_TRUE(removed) << LastError();
    // Once taken out of the tree the bookmark does not count as valid, but its wrapper can still
    // be handed to AddChild, which puts it back.
    EXPECT_FALSE(removed->IsValid());
    // With "first" gone the order is a, b, c, end, last, so index 1 is now "b".
    auto b = root->GetChild(1);
    ASSERT_TRUE(b->AddChild(-1, &*removed)) << LastError();
    ASSERT_EQ(b->GetNumChildren(), 1);
    EXPECT_EQ(b->GetChild(0)->GetTitle(), QStringLiteral("first"));

    b->SetTitle(QStringLiteral("Bé"));
    EXPECT_EQ(b->GetTitle(), QStringLiteral("Bé"));
    // At this point "b" has a child, the bookmark just moved below it, so there is something to
    // close and open.
    ASSERT_TRUE(b->SetOpen(false));
    EXPECT_FALSE(b->IsOpen());
    ASSERT_TRUE(b->SetOpen(true));
    EXPECT_TRUE(b->IsOpen());
}

TEST_F(PdfNavigationTest, BookmarkAppearanceReadsBackAsWritten)
{
    PdfDoc doc = OpenThreePages({});
    auto root = doc.CreateBookmarkRoot();
    ASSERT_TRUE(root);
    auto item = root->AddNewChild(-1, QStringLiteral("item"));
    ASSERT_TRUE(item);
    // Writing the default appearance has to succeed and read back as black, neither italic nor
    // bold.
    ASSERT_TRUE(item->SetAppearance(PdfBookmarkAppearance())) << LastError();
    PdfBookmarkAppearance plain = item->GetAppearance();
    EXPECT_EQ(plain.color.r + plain.color.g + plain.color.b, 0);
    EXPECT_EQ(plain.italic, 0);
    EXPECT_EQ(plain.bold, 0);
    // Any non-zero style value sets the style; it reads back as 1.
    ASSERT_TRUE(item->SetAppearance(PdfBookmarkAppearance(PdfRGB(255, 0, 128), 5, 0)));
    const PdfBookmarkAppearance styled = item->GetAppearance();
    EXPECT_EQ(styled.color.r, 255);
    EXPECT_EQ(styled.color.g, 0);
    // The file format keeps colour components as fractions from 0 to 1, so a middle value such as
    // 128 may come back one step off, while 0 and 255 are exact.
    EXPECT_NEAR(styled.color.b, 128, 1);
    EXPECT_EQ(styled.italic, 1);
    EXPECT_EQ(styled.bold, 0);
    // The plain struct passes the style on as given, 5 staying 5; the reduction to 1 shows only
    // after a bookmark has stored the value.
    EXPECT_EQ(PdfBookmarkAppearance(PdfRGB(), 5, -1).GetIntStruct().italic, 5);
}

TEST_F(PdfNavigationTest, BookmarkActionsAreSetAndRemoved)
{
    PdfDoc doc = OpenThreePages({"<< /Type /Action /S /URI /URI (https://example.org/) >>"});
    auto root = doc.CreateBookmarkRoot();
    auto item = root->AddNewChild(-1, QStringLiteral("item"));
    auto action = doc.GetActionFromObject(doc.GetObjectById(6).get());
    ASSERT_TRUE(action);
    ASSERT_TRUE(item->SetAction(&*action)) << LastError();
    auto read = item->GetAction();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetSubtype(), kActionURI);
    // A null action means removal: the /A key itself has to disappear from the bookmark's
    // dictionary, not just become empty.
    ASSERT_TRUE(item->SetAction(nullptr)) << LastError();
    EXPECT_FALSE(item->GetAction());
    EXPECT_FALSE(item->GetObject()->Known(QStringLiteral("A")));
}

TEST_F(PdfNavigationTest, NameTreeLookupWrapsByKind)
{
    PdfDoc doc = OpenThreePages({});
    auto tree = doc.GetNameTree(QStringLiteral("Dests"), true);
    ASSERT_TRUE(tree) << LastError();
    // GetObject returns a pointer to a general object type, and the cast succeeds only if the
    // wrapper was created as the dictionary kind.
    EXPECT_TRUE(std::dynamic_pointer_cast<PdsDictionary>(tree->GetObject()));
    EXPECT_EQ(tree->Lookup(QStringLiteral("absent")), nullptr);
}

TEST_F(PdfNavigationTest, AcquiredAlternateIsReleasedOnlyByItsOwnWrapper)
{
    PdfDoc doc = OpenThreePages({});
    EXPECT_EQ(doc.GetNumAlternates(), 0) << LastError();
    auto alternate = doc.AcquireAlternate(0);
    // With a count of 0 there may be nothing to acquire at index 0. The test then asks only that
    // an error was set, and ends before the ownership checks.
    if (!alternate) {
        EXPECT_NE(sdk.GetErrorType(), 0);
        return;
    }
    {
        PdfHtmlAlternate html(*alternate);
        EXPECT_FALSE(html.OwnsHandle());
        // Releasing through the sharing wrapper returns 0 and leaves the acquired reference alone,
        // as the IsLive check after the block confirms.
        EXPECT_EQ(html.Release(), 0);
    }
    EXPECT_TRUE(alternate->IsLive());
    alternate->Release();
    EXPECT_FALSE(alternate->IsLive());
}

TEST(PdfHtmlAlternateTest, SharesTheAcquiredReferenceWithoutReleasingIt)
{
    // A counted handle that is never given to the engine: the sharing
    // wrapper must neither release nor take ownership of it.
    PdfAlternate acquired(reinterpret_cast<void*>(0x1), {}, false);
    {
        PdfHtmlAlternate html(acquired);
        EXPECT_FALSE(html.OwnsHandle());
        EXPECT_EQ(html._obj(), acquired._obj());
        // Disposing ends this wrapper alone; the one it was made from stays live.
        html.Dispose();
        EXPECT_FALSE(html.IsLive());
    }
    EXPECT_TRUE(acquired.IsLive());
    EXPECT_EQ(acquired.Release(), 0);
    // The first release used up the only reference, so a second one is an error of the caller and
    // throws.
    EXPECT_THROW(acquired.Release(), InvalidObjectException);
}

TEST_F(PdfNavigationTest, AnHtmlAlternateTellsItsNamesAndWritesItsContentAndResources)
{
    // After the page, object 3, come the alternate (4), two file specifications (5 and 6) and
    // their streams (7 and 8). The content is found through 4, 5 and 7, and the resource
    // "logo.png" through the /Names list of 4, then 6 and 8.
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 200]"},
                           {"<< /Subtype /HTML /Name (Summary) /Description (Short notes) /EmbeddedFile 5 0 R "
                            "/AltParams << /Resources << /Names [(logo.png) 6 0 R] >> >> >>",
                            "<< /Type /Filespec /F (index.html) /EF << /F 7 0 R >> >>",
                            "<< /Type /Filespec /F (logo.png) /EF << /F 8 0 R >> >>",
                            StreamObject("<html>hello</html>"), StreamObject("resource bytes")},
                           "/Alternates << /Kids [4 0 R] >>");
    ASSERT_EQ(doc.GetNumAlternates(), 1) << LastError();
    auto alternate = doc.AcquireAlternate(0);
    ASSERT_TRUE(alternate.has_value()) << LastError();
    EXPECT_EQ(alternate->GetSubtype(), kAlternateHtml);
    EXPECT_EQ(alternate->GetName(), QStringLiteral("Summary"));
    EXPECT_EQ(alternate->GetDescription(), QStringLiteral("Short notes"));
    EXPECT_EQ(alternate->GetFileName(), QStringLiteral("index.html"));

    // The engine writes each file into the folder given, under its own name.
    const QString folder = QString::fromStdString(dir.file("").string());
    ASSERT_TRUE(alternate->SaveContent(folder)) << LastError();
    EXPECT_EQ(kit_test::read_file(dir.file("index.html")), "<html>hello</html>");
    // A null folder is rejected as malformed input, so the error code tells it apart from the
    // missing resource below.
    EXPECT_FALSE(alternate->SaveContent(QString()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    PdfHtmlAlternate html(*alternate);
    ASSERT_TRUE(html.SaveResource(QStringLiteral("logo.png"), folder)) << LastError();
    EXPECT_EQ(kit_test::read_file(dir.file("logo.png")), "resource bytes");
    EXPECT_FALSE(html.SaveResource(QStringLiteral("missing.png"), folder));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorResourceNotFound);
    // The HTML wrapper is still in scope but owns no handle, so the single release is made here,
    // after the last save.
    EXPECT_EQ(alternate->Release(), 0);
}

TEST_F(PdfNavigationTest, AnActionOfAKindWithoutAHandlerIsCopiedAndPastedIntoAnotherDocument)
{
    PdfDoc source = OpenPages({"/MediaBox [0 0 200 200]"}, {"<< /Type /Action /S /Launch /F (notes.txt) >>"});
    auto object = source.GetObjectById(4);
    ASSERT_TRUE(object);
    auto launch = source.GetActionFromObject(object.get());
    ASSERT_TRUE(launch.has_value()) << LastError();
    ASSERT_EQ(launch->GetSubtype(), kActionLaunch);
    EXPECT_TRUE(launch->CanCopy());
    // The copied data belongs to the caller, stays independent of any target document, and has to
    // be given back through DestroyClipboardData.
    void* data = launch->Copy();
    ASSERT_NE(data, nullptr) << LastError();

    auto target = sdk.OpenDoc(WritePdf("target.pdf", kit_test::simple_pdf(1)));
    ASSERT_TRUE(target.has_value());
    EXPECT_TRUE(launch->CanPaste(&*target, data));
    auto pasted = launch->Paste(&*target, data);
    ASSERT_TRUE(pasted.has_value()) << LastError();
    EXPECT_EQ(pasted->GetSubtype(), kActionLaunch);
    // Pasting creates a new action: its handle differs from the source's, and the object behind it
    // belongs to the target document.
    EXPECT_NE(pasted->_obj(), launch->_obj());
    auto pastedDoc = pasted->GetObject();
    ASSERT_TRUE(pastedDoc.has_value());
    EXPECT_EQ(pastedDoc->GetDoc()->_obj(), target->_obj());
    EXPECT_FALSE(launch->Paste(nullptr, data).has_value());
    // Comes last because CanPaste and both Paste calls take the same data.
    launch->DestroyClipboardData(data);
}

} // namespace pdf_navigation_test
} // namespace Kestrova::Sdk::Testing
