// The outline: adding, moving and removing items with their links and
// /Count, opening and closing, colours and styles, actions, the events,
// undo, chains that loop, and what qpdf reads from a saved outline.
#include "PdfNavigationTestSupport.h"
#include "PdfTestDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pdf_bookmark_test {

namespace {

using namespace kv_test;

const std::vector<PdfEventType> kBookmarkEvents = {kEventBookmarkWillChange, kEventBookmarkDidChange,
                                                   kEventBookmarkWillRemove, kEventBookmarkDidRemove,
                                                   kEventBookmarkDidCreate,  kEventBookmarkDidChangePosition};

PdfBookmark* add(PdfBookmark* parent, int index, const char16_t* title)
{
    return PdfBookmarkAddNewChild(parent, index, title);
}

// A missing Count reads as 0, the same as a stored 0. Where the difference matters, the tests ask
// has() as well.
int count_of(PdfBookmark* item)
{
    return PdsDictionaryGetInteger(PdfBookmarkGetObject(item), u"Count", 0);
}

bool has(PdfBookmark* item, const char16_t* key)
{
    return PdsDictionaryKnown(PdfBookmarkGetObject(item), key);
}

// Follows a raw entry such as First or Prev and maps the dictionary back to its bookmark handle.
// The tests compare these by pointer, which relies on one dictionary giving the same handle each
// time. Null if the entry is missing or no dictionary.
PdfBookmark* link_of(PdfBookmark* item, const char16_t* key)
{
    PdsDictionary* dict = PdsDictionaryGetDictionary(PdfBookmarkGetObject(item), key);
    return dict ? PdfDocGetBookmarkFromObject(PdsObjectGetDoc(static_cast<PdsObject*>(dict)), static_cast<PdsObject*>(dict)) : nullptr;
}

// A new document's outline root with children A, B, C.
struct Outline {
    // Members are initialised in the order they are declared, so doc must come before root, and
    // root before its children.
    PdfDoc* doc = open_bytes(navigation_pdf(""));
    PdfBookmark* root = PdfDocCreateBookmarkRoot(doc);
    PdfBookmark* a = add(root, -1, u"A");
    PdfBookmark* b = add(root, -1, u"B");
    PdfBookmark* c = add(root, -1, u"C");
    // Closes the document at the end of the scope, so no handle from this Outline may be used
    // beyond it.
    ~Outline() { PdfDocClose(doc); }
};

TEST(PdfBookmarkTest, AddingAtTheEndOfAnEmptyItem)
{
    PdfDoc* doc = open_bytes(navigation_pdf(""));
    ASSERT_NE(doc, nullptr);
    // Having no outline is an ordinary answer: null comes back with no error recorded.
    EXPECT_EQ(PdfDocGetBookmarkRoot(doc), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    PdfBookmark* root = PdfDocCreateBookmarkRoot(doc);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(PdfDocGetBookmarkRoot(doc), root);
    // Creating is repeatable, and a second call hands back the existing root.
    EXPECT_EQ(PdfDocCreateBookmarkRoot(doc), root);
    EXPECT_FALSE(has(root, u"Type"));
    // The root has no parent and does not count as a valid item; an item linked under it does, as
    // checked for the second child below.
    EXPECT_FALSE(PdfBookmarkIsValid(root));
    EXPECT_EQ(PdfBookmarkGetParent(root), nullptr);

    // Started after the root exists, so it records the two adds alone.
    EventLog log(kBookmarkEvents);
    PdfBookmark* first = add(root, -1, u"First");
    EXPECT_EQ(link_of(root, u"First"), first);
    EXPECT_EQ(link_of(root, u"Last"), first);
    EXPECT_EQ(count_of(root), 1);
    PdfBookmark* second = add(root, -1, u"Second");
    EXPECT_EQ(link_of(root, u"First"), first);
    EXPECT_EQ(link_of(root, u"Last"), second);
    EXPECT_EQ(link_of(first, u"Next"), second);
    EXPECT_EQ(link_of(second, u"Prev"), first);
    EXPECT_EQ(count_of(root), 2);
    EXPECT_TRUE(PdfBookmarkIsValid(second));
    EXPECT_EQ(PdfBookmarkGetParent(second), root);
    // Each add raises four events. Only DidChange carries an index, the place where the child
    // landed: 0 for the first, 1 for the second.
    const std::vector<std::pair<PdfEventType, int>> expected = {
        {kEventBookmarkDidCreate, -1}, {kEventBookmarkWillChange, -1}, {kEventBookmarkDidChange, 0}, {kEventBookmarkDidChangePosition, -1},
        {kEventBookmarkDidCreate, -1}, {kEventBookmarkWillChange, -1}, {kEventBookmarkDidChange, 1}, {kEventBookmarkDidChangePosition, -1}};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(text_of(PdfBookmarkGetTitle, second), u"Second");
    EXPECT_EQ(PdfBookmarkAddNewChild(root, -1, u""), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfBookmarkAddNewChild(root, -1, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

TEST(PdfBookmarkTest, AddingAtAnIndex)
{
    // event_index is the place the new item really got. With three children, -1 appends at 3 and 5
    // is cut back to 3, while -7 is cut to 0: among negative values here, -1 alone means the end.
    const struct {
        int index;
        const char* order;
        int event_index;
    } cases[] = {
        {-1, "A B C N", 3}, {0, "N A B C", 0}, {1, "A N B C", 1}, {3, "A B C N", 3}, {5, "A B C N", 3}, {-7, "N A B C", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Outline o;
        // Logging begins once A, B and C are in place, so only the add of N is seen.
        EventLog log({kEventBookmarkDidChange});
        PdfBookmark* n = add(o.root, c.index, u"N");
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(outline_text(o.root), c.order);
        EXPECT_EQ(log.events, (std::vector<std::pair<PdfEventType, int>>{{kEventBookmarkDidChange, c.event_index}}));
        EXPECT_EQ(count_of(o.root), 4);
        // The links both ways agree with the order.
        std::string backwards;
        // Walks from Last over Prev, collecting "N C B A" for the order "A B C N". Titles of one
        // character let the plain reversal of the string below restore the forward order.
        for (PdfBookmark* item = link_of(o.root, u"Last"); item; item = PdfBookmarkGetPrev(item))
            backwards = (backwards.empty() ? "" : backwards + " ") + static_cast<char>(text_of(PdfBookmarkGetTitle, item)[0]);
        std::string reversed(c.order);
        EXPECT_EQ(std::string(backwards.rbegin(), backwards.rend()), reversed);
        // Both ends of the chain must be open, or a walk in either direction would not stop there.
        EXPECT_EQ(PdfBookmarkGetPrev(link_of(o.root, u"First")), nullptr);
        EXPECT_EQ(PdfBookmarkGetNext(link_of(o.root, u"Last")), nullptr);
    }
}

TEST(PdfBookmarkTest, AddingToAClosedItemRaisesItsNegativeCount)
{
    Outline o;
    for (const char16_t* title : {u"X", u"Y", u"Z"})
        add(o.a, -1, title);
    ASSERT_TRUE(PdfBookmarkSetOpen(o.a, false));
    // Three hidden children, stored as a negative number because A is closed.
    ASSERT_EQ(count_of(o.a), -3);
    add(o.a, -1, u"W");
    EXPECT_EQ(count_of(o.a), -4);
    EXPECT_EQ(count_of(o.root), 3); // a closed item's children show nowhere above it
}

// The format's Count: an open item counts every descendant it shows, a
// closed one the negative of what it would show if opened; every item
// above a change follows it. A closed item once went from -1 to 0 and then
// to +1, open though nobody opened it.
TEST(PdfBookmarkTest, BookmarkCountKeepsItsSign)
{
    // The tree is root with A, B and C, then P under A and X0 under P. Every edit below happens at
    // P or under it, except the one that closes A.
    Outline o;
    PdfBookmark* p = add(o.a, -1, u"P");
    PdfBookmark* x0 = add(p, -1, u"X0");
    ASSERT_TRUE(PdfBookmarkSetOpen(p, false));
    const auto counts = [&] { return std::vector<int>{count_of(p), count_of(o.a), count_of(o.root)}; };
    // P hides X0 (-1), A shows P (1), and the root shows A, P, B and C (4).
    ASSERT_EQ(counts(), (std::vector<int>{-1, 1, 4}));
    // The steps build on each other, so their order matters. Before P is opened it hides X0, G and
    // X2, hence -3. Opening adds those three to each level above: A goes from 1 to 4, the root
    // from 4 to 7. In the last step P goes from -3 to -4, but A stays at -1, since opening A would
    // still show P alone.
    const struct {
        const char* step;
        std::function<void()> edit;
        std::vector<int> expected;
    } steps[] = {
        {"a first child added under the closed item", [&] { add(p, -1, u"X1"); }, {-2, 1, 4}},
        {"a second", [&] { add(p, -1, u"X2"); }, {-3, 1, 4}},
        {"one removed", [&] { ASSERT_NE(PdfBookmarkRemoveChild(p, 1), nullptr); }, {-2, 1, 4}},
        {"a grandchild under the closed item", [&] { add(x0, -1, u"G"); }, {-3, 1, 4}},
        {"the closed item opened", [&] { ASSERT_TRUE(PdfBookmarkSetOpen(p, true)); }, {3, 4, 7}},
        {"a child added under the open item", [&] { add(p, -1, u"X3"); }, {4, 5, 8}},
        {"a grandchild removed under the open item", [&] { ASSERT_NE(PdfBookmarkRemoveChild(x0, 0), nullptr); }, {3, 4, 7}},
        {"closed again", [&] { ASSERT_TRUE(PdfBookmarkSetOpen(p, false)); }, {-3, 1, 4}},
        {"its parent closed", [&] { ASSERT_TRUE(PdfBookmarkSetOpen(o.a, false)); }, {-3, -1, 3}},
        {"a child added two closed levels down", [&] { add(p, 0, u"X4"); }, {-4, -1, 3}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // An ASSERT that fails inside a step leaves only its lambda, so the counts are still
        // compared afterwards.
        step.edit();
        EXPECT_EQ(counts(), step.expected);
    }
    EXPECT_FALSE(PdfBookmarkIsOpen(p));
    EXPECT_FALSE(PdfBookmarkIsOpen(o.a));
}

TEST(PdfBookmarkTest, RemovingChildren)
{
    {
        Outline o;
        PdfBookmark* only = add(o.a, -1, u"X");
        EventLog log(kBookmarkEvents);
        // The removed item is returned and its handle stays usable, though it is no longer a valid
        // item.
        EXPECT_EQ(PdfBookmarkRemoveChild(o.a, 0), only);
        // Removing the only child deletes all three entries; no Count of 0 is left behind.
        EXPECT_FALSE(has(o.a, u"First"));
        EXPECT_FALSE(has(o.a, u"Last"));
        EXPECT_FALSE(has(o.a, u"Count"));
        EXPECT_FALSE(PdfBookmarkIsValid(only));
        EXPECT_EQ((std::vector<std::pair<PdfEventType, int>>{{kEventBookmarkWillRemove, -1}, {kEventBookmarkDidRemove, -1}}), log.events);
    }
    {
        Outline o;
        EXPECT_EQ(PdfBookmarkRemoveChild(o.root, 0), o.a);
        EXPECT_EQ(outline_text(o.root), "B C");
        EXPECT_EQ(link_of(o.root, u"First"), o.b);
        // B is now first, so its Prev must go, or a backward walk would reach the removed A.
        EXPECT_FALSE(has(o.b, u"Prev"));
        EXPECT_EQ(count_of(o.root), 2);
    }
    {
        Outline o;
        EXPECT_EQ(PdfBookmarkRemoveChild(o.root, 1), o.b);
        EXPECT_EQ(outline_text(o.root), "A C");
        // Taking out the middle child joins its neighbours in both directions.
        EXPECT_EQ(link_of(o.a, u"Next"), o.c);
        EXPECT_EQ(link_of(o.c, u"Prev"), o.a);
        // The removed item loses its own links too, so it can't lead back into the outline.
        EXPECT_FALSE(has(o.b, u"Parent"));
        EXPECT_FALSE(has(o.b, u"Prev"));
        EXPECT_FALSE(has(o.b, u"Next"));
        EXPECT_FALSE(PdfBookmarkIsValid(o.b));
        // Two children remain, so index 2 is past the end. Removal does not adjust indexes as
        // adding does, and -1 is refused as well.
        EXPECT_EQ(PdfBookmarkRemoveChild(o.root, 2), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
        EXPECT_EQ(PdfBookmarkRemoveChild(o.root, -1), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    }
    {
        Outline o;
        EXPECT_EQ(PdfBookmarkRemoveChild(o.root, 2), o.c);
        EXPECT_EQ(link_of(o.root, u"Last"), o.b);
        EXPECT_FALSE(has(o.b, u"Next"));
    }
    {
        Outline o;
        add(o.a, -1, u"X");
        add(o.a, -1, u"Y");
        ASSERT_TRUE(PdfBookmarkSetOpen(o.a, false));
        PdfBookmarkRemoveChild(o.a, 0);
        EXPECT_EQ(count_of(o.a), -1); // a closed parent stays closed
        EXPECT_EQ(outline_text(o.a), "Y");
    }
}

TEST(PdfBookmarkTest, OpeningAndClosing)
{
    // A gets X and Y, and X gets three children, so A has five descendants.
    Outline o;
    PdfBookmark* x = add(o.a, -1, u"X");
    add(o.a, -1, u"Y");
    add(x, -1, u"X1");
    add(x, -1, u"X2");
    add(x, -1, u"X3");
    // Set by hand to 4, not the true 5, so the checks below can tell a change of sign from a fresh
    // count.
    PdsDictionaryPutNumber(PdfBookmarkGetObject(o.a), u"Count", 4);
    // Cleared so that the modified flag tested below can only come from PdfBookmarkSetOpen.
    PdfDocClearFlags(o.doc);
    {
        EventLog log({kEventBookmarkWillChange, kEventBookmarkDidChange});
        EXPECT_TRUE(PdfBookmarkSetOpen(o.a, false));
        EXPECT_EQ(count_of(o.a), -4);
        EXPECT_FALSE(PdfBookmarkIsOpen(o.a));
        EXPECT_NE(PdfDocGetFlags(o.doc) & kDocIsModified, 0);
        EXPECT_EQ(log.events, (std::vector<std::pair<PdfEventType, int>>{{kEventBookmarkWillChange, -1}, {kEventBookmarkDidChange, -1}}));
        EXPECT_TRUE(PdfBookmarkSetOpen(o.a, false)); // already closed: nothing
        EXPECT_EQ(log.events.size(), 2u);
        EXPECT_TRUE(PdfBookmarkSetOpen(o.a, true));
        EXPECT_EQ(count_of(o.a), 4);
        EXPECT_TRUE(PdfBookmarkIsOpen(o.a));
        // Two real changes with two events each; the repeated close between them added none.
        EXPECT_EQ(log.events.size(), 4u);
    }
    {
        // Without Count: the open children's counts add up, and opening needs no event.
        PdsDictionaryRemoveKey(PdfBookmarkGetObject(o.a), u"Count");
        EventLog log(kBookmarkEvents);
        EXPECT_TRUE(PdfBookmarkSetOpen(o.a, true));
        // Counted anew now: X and its three children make 4, and Y makes 5.
        EXPECT_EQ(count_of(o.a), 5);
        EXPECT_TRUE(log.events.empty());
    }
    {
        PdfBookmark* leaf = add(o.b, -1, u"L");
        EXPECT_FALSE(has(leaf, u"Count"));
        EXPECT_TRUE(PdfBookmarkSetOpen(leaf, true)); // no children: toggled to Count 0
        // count_of alone can't show this, because it gives 0 for a missing entry too.
        EXPECT_TRUE(has(leaf, u"Count"));
        EXPECT_EQ(count_of(leaf), 0);
        // A Count of 0 is not open, even after a request to open the item.
        EXPECT_FALSE(PdfBookmarkIsOpen(leaf));
    }
}

TEST(PdfBookmarkTest, ColoursAndStyles)
{
    // One number is a grey level: 0.5 * 255 = 127.5, rounded to 128. Four numbers, a value that is
    // no array and a missing C each read as black. In F, 1 is italic and 2 is bold; the further
    // bit in 7 changes nothing.
    const struct {
        const char* entries;
        PdfRGB color;
        bool italic, bold;
    } cases[] = {
        {"/C [0.5]", {128, 128, 128}, false, false},
        {"/C [1 0 0] /F 1", {255, 0, 0}, true, false},
        {"/C [0 0.2 1 0] /F 2", {0, 0, 0}, false, true},
        {"/F 7", {0, 0, 0}, true, true},
        {"/C 4", {0, 0, 0}, false, false},
    };
    // The outline root is object 6 and the five items are objects 7 to 11.
    std::vector<std::string> objects = {"<< /First 7 0 R /Last 11 0 R /Count 5 >>"};
    // Case i becomes object 7 + i, so its Prev is 6 + i and its Next 8 + i. The first item gets no
    // Prev and the last no Next. A new case also needs Last and Count changed in the root above
    // and the number of children checked below.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string item = "<< /Title (I) /Parent 6 0 R " + std::string(cases[i].entries);
        if (i > 0)
            item += " /Prev " + number_text(static_cast<long long>(6 + i)) + " 0 R";
        if (i + 1 < std::size(cases))
            item += " /Next " + number_text(static_cast<long long>(8 + i)) + " 0 R";
        objects.push_back(item + " >>");
    }
    PdfDoc* doc = open_bytes(navigation_pdf("/Outlines 6 0 R", objects));
    ASSERT_NE(doc, nullptr);
    PdfBookmark* root = PdfDocGetBookmarkRoot(doc);
    ASSERT_EQ(PdfBookmarkGetNumChildren(root), 5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].entries);
        PdfBookmarkAppearance look{};
        ASSERT_TRUE(PdfBookmarkGetAppearance(PdfBookmarkGetChild(root, static_cast<int>(i)), &look));
        EXPECT_EQ(look.color.r, cases[i].color.r);
        EXPECT_EQ(look.color.g, cases[i].color.g);
        EXPECT_EQ(look.color.b, cases[i].color.b);
        EXPECT_EQ(look.italic != 0, cases[i].italic);
        EXPECT_EQ(look.bold != 0, cases[i].bold);
    }
    // Child 2 is the item with four colour numbers.
    PdfBookmark* fourth = PdfBookmarkGetChild(root, 2);
    const PdfBookmarkAppearance look{{51, 102, 255}, 1, 1};
    ASSERT_TRUE(PdfBookmarkSetAppearance(fourth, &look));
    PdsArray* colour = PdsDictionaryGetArray(PdfBookmarkGetObject(fourth), u"C");
    ASSERT_EQ(PdsArrayGetNumObjects(colour), 4); // elements past the third stay
    // 51 / 255 = 0.2 and 102 / 255 = 0.4: the bytes are stored as fractions of 255.
    EXPECT_FLOAT_EQ(PdsArrayGetNumber(colour, 0), 0.2f);
    EXPECT_FLOAT_EQ(PdsArrayGetNumber(colour, 1), 0.4f);
    EXPECT_FLOAT_EQ(PdsArrayGetNumber(colour, 2), 1.0f);
    // Italic 1 plus bold 2. The default of -1 would show up if F had not been written.
    EXPECT_EQ(PdsDictionaryGetInteger(PdfBookmarkGetObject(fourth), u"F", -1), 3);
    // This item has the number 4 as its C, so a new array of three has to replace it.
    PdfBookmark* last = PdfBookmarkGetChild(root, 4);
    const PdfBookmarkAppearance plain{{255, 0, 0}, 0, 0};
    ASSERT_TRUE(PdfBookmarkSetAppearance(last, &plain));
    EXPECT_EQ(PdsArrayGetNumObjects(PdsDictionaryGetArray(PdfBookmarkGetObject(last), u"C")), 3);
    // Plain style is written as an explicit 0, since a missing F would give -1 here.
    EXPECT_EQ(PdsDictionaryGetInteger(PdfBookmarkGetObject(last), u"F", -1), 0);
    EXPECT_FALSE(PdfBookmarkGetAppearance(last, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfBookmarkSetAppearance(last, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

TEST(PdfBookmarkTest, ActionsAndDestinations)
{
    PdfDoc* doc = open_bytes(navigation_pdf(
        "/Outlines 6 0 R",
        {"<< /First 7 0 R /Last 9 0 R /Count 3 >>",
         "<< /Title (Both) /Parent 6 0 R /Next 8 0 R /Dest [5 0 R /Fit] /A << /S /URI /URI (x) >> >>",
         "<< /Title (Ref) /Parent 6 0 R /Prev 7 0 R /Next 9 0 R /Dest 10 0 R >>",
         "<< /Title (None) /Parent 6 0 R /Prev 8 0 R >>", "[4 0 R /FitH 5]"}));
    ASSERT_NE(doc, nullptr);
    PdfBookmark* root = PdfDocGetBookmarkRoot(doc);
    PdfBookmark* both = PdfBookmarkGetChild(root, 0);
    PdfBookmark* ref = PdfBookmarkGetChild(root, 1);
    PdfBookmark* none = PdfBookmarkGetChild(root, 2);

    PdfAction* dest_action = PdfBookmarkGetAction(both);
    ASSERT_NE(dest_action, nullptr);
    // An action made from Dest has no dictionary of its own, so a null object is how a
    // destination-only action is recognised.
    EXPECT_EQ(PdfActionGetObject(dest_action), nullptr); // Dest wins over A
    // Object 5 is the third page, index 2.
    EXPECT_EQ(PdfViewDestinationGetPageNum(PdfActionGetViewDestination(dest_action), doc), 2);
    // Asking again gives the same handle, not a second action.
    EXPECT_EQ(PdfBookmarkGetAction(both), dest_action);
    PdfAction* ref_action = PdfBookmarkGetAction(ref);
    // Id 10 shows that the destination is the shared array object itself, not a copy.
    EXPECT_EQ(PdsObjectGetId(PdfViewDestinationGetObject(PdfActionGetViewDestination(ref_action))), 10);
    // No action is not a failure: the result is null and the error stays None.
    EXPECT_EQ(PdfBookmarkGetAction(none), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);

    // A destination-only action writes Dest and drops A.
    ASSERT_TRUE(PdfBookmarkSetAction(none, ref_action));
    // The item now refers to the same object 10 that Ref uses.
    EXPECT_EQ(PdsObjectGetId(PdsDictionaryGetArray(PdfBookmarkGetObject(none), u"Dest")), 10);
    EXPECT_FALSE(has(none, u"A"));
    // An action dictionary writes A and drops Dest, so it takes effect.
    PdfAction* uri = PdfDocCreateAction(doc, kActionURI);
    ASSERT_TRUE(PdfBookmarkSetAction(both, uri));
    EXPECT_FALSE(has(both, u"Dest"));
    EXPECT_EQ(PdfBookmarkGetAction(both), uri);
    // None clears the item's action.
    ASSERT_TRUE(PdfBookmarkSetAction(ref, nullptr));
    EXPECT_EQ(PdfBookmarkGetAction(ref), nullptr);

    // A destination-only action without destination, and another document's action, are refused.
    PdsDictionaryPutName(PdfBookmarkGetObject(ref), u"Dest", u"Missing");
    PdfAction* unresolved = PdfBookmarkGetAction(ref);
    ASSERT_NE(unresolved, nullptr);
    EXPECT_EQ(PdfActionGetViewDestination(unresolved), nullptr);
    EXPECT_FALSE(PdfBookmarkSetAction(none, unresolved));
    EXPECT_EQ(error_code(), kPdfErrorInvalidViewDest);
    PdfDoc* other = open_bytes(navigation_pdf(""));
    EXPECT_FALSE(PdfBookmarkSetAction(none, PdfDocCreateAction(other, kActionGoTo)));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Both refusals came before any write, so the earlier Dest is still in place.
    EXPECT_EQ(PdsObjectGetId(PdsDictionaryGetArray(PdfBookmarkGetObject(none), u"Dest")), 10);
    PdfDocClose(other);
    PdfDocClose(doc);
}

TEST(PdfBookmarkTest, AddChildMovesAnItemAndRefusesLoops)
{
    Outline o;
    PdfBookmark* x = add(o.a, -1, u"X");
    PdfBookmark* y = add(x, -1, u"Y");
    ASSERT_TRUE(PdfBookmarkAddChild(o.c, -1, x)); // linked elsewhere: moved
    EXPECT_EQ(outline_text(o.root), "A B C[X[Y]]");
    EXPECT_FALSE(has(o.a, u"First"));
    EXPECT_EQ(PdfBookmarkGetParent(x), o.c);
    // A move under the same parent: C goes from last to first and takes X and Y along.
    ASSERT_TRUE(PdfBookmarkAddChild(o.root, 0, o.c)); // within the same parent
    EXPECT_EQ(outline_text(o.root), "C[X[Y]] A B");
    // C, X, Y, A and B are all shown.
    EXPECT_EQ(count_of(o.root), 5) << "every item the open outline shows";
    EXPECT_EQ(count_of(o.a), 0) << "A lost its only child";

    // Compared again after the refused calls, to prove that they changed nothing in the document.
    const std::string before = dump(o.doc);
    // Y lies under X, under C, under the root. Taking in one of them, or itself, would close a
    // loop.
    for (PdfBookmark* refused : {o.c, x, y, o.root}) {
        EXPECT_FALSE(PdfBookmarkAddChild(y, -1, refused));
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    }
    EXPECT_FALSE(PdfBookmarkAddChild(y, -1, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDoc* other = open_bytes(navigation_pdf(""));
    PdfBookmark* foreign = add(PdfDocCreateBookmarkRoot(other), -1, u"F");
    EXPECT_FALSE(PdfBookmarkAddChild(o.a, -1, foreign));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(other);
    EXPECT_EQ(dump(o.doc), before);

    // Removal cuts the item's links to its parent and siblings but not those to its children.
    PdfBookmark* removed = PdfBookmarkRemoveChild(o.root, 0);
    ASSERT_TRUE(PdfBookmarkAddChild(o.b, -1, removed)); // a removed item keeps its subtree
    EXPECT_EQ(outline_text(o.root), "A B[C[X[Y]]]");
}

TEST(PdfBookmarkTest, AnOutlineWhoseNextLoopsBackEnds)
{
    // C's Next leads back to A, and the root has no Count. The walk must stop at an item it has
    // already met, or these calls would never return.
    PdfDoc* doc = open_bytes(navigation_pdf("/Outlines 6 0 R",
                                            {"<< /First 7 0 R /Last 9 0 R >>", "<< /Title (A) /Parent 6 0 R /Next 8 0 R /Count 1 >>",
                                             "<< /Title (B) /Parent 6 0 R /Next 9 0 R >>", "<< /Title (C) /Parent 6 0 R /Next 7 0 R >>"}));
    ASSERT_NE(doc, nullptr);
    PdfBookmark* root = PdfDocGetBookmarkRoot(doc);
    EXPECT_EQ(PdfBookmarkGetNumChildren(root), 3);
    EXPECT_EQ(outline_text(root), "A B C");
    EXPECT_EQ(PdfBookmarkGetChild(root, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_TRUE(PdfBookmarkSetOpen(root, true));
    // A's stored Count of 1 is added as it stands, though A has no children.
    EXPECT_EQ(count_of(root), 4); // 1 + (1 + 1) + 1
    // Appending has to find the end of a chain that has none, and still yields exactly four
    // children.
    PdfBookmark* n = add(root, -1, u"N");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(PdfBookmarkGetNumChildren(root), 4);
    PdfDocClose(doc);
}

TEST(PdfBookmarkTest, UndoRestoresTheOutlineAndEditsRaiseObjectEvents)
{
    Outline o;
    add(o.b, -1, u"B1");
    const std::string before = dump(o.doc);
    int object_events = 0;
    // The lambda captures nothing, so the + below can turn it into a plain function pointer. The
    // counter reaches it through the data argument.
    auto count_event = [](PdsObject*, PdfEventType, const char*, int, void* data) { ++*static_cast<int*>(data); };
    ASSERT_TRUE(PdsObjectRegisterEvent(static_cast<PdsObject*>(PdfBookmarkGetObject(o.root)), kEventDidChange,
                                       +count_event, &object_events));
    PdfDocUndo* step = PdfDocCreateUndo(o.doc, u"Outline", nullptr);
    // Edits made between begin and end belong to this step, and executing it takes them back
    // together.
    ASSERT_TRUE(PdfDocUndoBeginOperation(step));
    add(o.root, 1, u"N");
    // N was put in at index 1, after A, so index 0 still removes A.
    PdfBookmarkRemoveChild(o.root, 0);
    PdfBookmarkSetTitle(o.c, u"Renamed");
    const PdfBookmarkAppearance look{{255, 0, 0}, 1, 0};
    PdfBookmarkSetAppearance(o.c, &look);
    PdfBookmarkSetOpen(o.b, false);
    ASSERT_TRUE(PdfDocUndoEndOperation(step));
    EXPECT_EQ(outline_text(o.root), "N B[B1] Renamed");
    EXPECT_GT(object_events, 0);
    // Shows that the dump reacts to these edits; otherwise the equality after the undo would prove
    // nothing.
    EXPECT_NE(dump(o.doc), before);
    ASSERT_TRUE(PdfDocUndoExecute(step));
    EXPECT_EQ(dump(o.doc), before);
    EXPECT_EQ(outline_text(o.root), "A B[B1] C");
}

TEST(PdfBookmarkTest, RemovingTheOutline)
{
    Outline o;
    EventLog log({kEventBookmarkWillChange, kEventBookmarkDidChange});
    ASSERT_TRUE(PdfDocRemoveBookmarks(o.doc));
    // One pair of events for the whole outline, not one per item.
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_EQ(PdfDocGetBookmarkRoot(o.doc), nullptr);
    EXPECT_FALSE(PdsDictionaryKnown(PdfDocGetRootObject(o.doc), u"Outlines"));
    EXPECT_EQ(text_of(PdfBookmarkGetTitle, o.a), u"A"); // old handles stay usable
    // Removing an outline that is already gone still succeeds.
    EXPECT_TRUE(PdfDocRemoveBookmarks(o.doc));
    PdfBookmark* root = PdfDocCreateBookmarkRoot(o.doc);
    ASSERT_NE(root, nullptr);
    // The old root is not brought back: a new, empty one is made.
    EXPECT_NE(root, o.root);
    EXPECT_EQ(PdfBookmarkGetNumChildren(root), 0);
}

TEST(PdfBookmarkTest, TheLookupsRefuseWhatIsNoOutlineItem)
{
    Outline o;
    EXPECT_EQ(PdfDocGetBookmarkFromObject(o.doc, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdsObject* array = static_cast<PdsObject*>(PdfDocCreateArrayObject(o.doc, true));
    // An outline item must be a dictionary, so an array is refused like null.
    EXPECT_EQ(PdfDocGetBookmarkFromObject(o.doc, array), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The lookup returns the existing handle, which the pointer comparisons in these tests depend
    // on.
    EXPECT_EQ(PdfDocGetBookmarkFromObject(o.doc, static_cast<PdsObject*>(PdfBookmarkGetObject(o.b))), o.b);
    EXPECT_EQ(PdfBookmarkGetChild(o.root, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    // Reading a child takes exact indexes; -1 does not mean the last one, as it does when adding.
    EXPECT_EQ(PdfBookmarkGetChild(o.root, -1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_FALSE(PdfBookmarkAddChild(o.root, 0, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

} // namespace

namespace {

using namespace kv_test;

TEST(PdfBookmarkTest, ADirectOutlineTakesNoLinks)
{
    // The outline dictionary stands directly in the catalog, with no object number of its own, so
    // a child could not name it as Parent by reference.
    PdfDoc* doc = open_bytes(navigation_pdf("/Outlines << /Count 0 >>"));
    ASSERT_NE(doc, nullptr);
    PdfBookmark* root = PdfDocGetBookmarkRoot(doc);
    // Such a root can still be read; only linking items to it is refused.
    ASSERT_NE(root, nullptr);
    const std::string before = dump(doc);
    EXPECT_EQ(PdfBookmarkAddNewChild(root, -1, u"X"), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidBookmark);
    // The refusal must come before anything is written, or a half-linked item would stay in the
    // document.
    EXPECT_EQ(dump(doc), before);
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_bookmark_test
