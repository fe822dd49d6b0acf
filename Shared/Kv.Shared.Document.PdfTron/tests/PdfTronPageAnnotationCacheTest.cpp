// The annotation objects of a page: which object each entry becomes, what
// they read and how they transform, and the page's cache of them.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <map>
#include <thread>

namespace pdf_tron_page_annotation_cache_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::AnnotationQuery;
using Kestrova::Shared::Document::Annotations::AnnotationType;
using Kestrova::Shared::Document::Markup::IDocumentMarkup;
using Kestrova::Shared::Document::PdfTron::PdfTronAnnotationBase;
using Kestrova::Shared::Document::PdfTron::PdfTronMarkupBase;
using Kestrova::Shared::Document::PdfTron::PdfTronPageAnnotationCache;
using Kestrova::Shared::Document::PdfTron::PdfTronUnsupportedAnnotation;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Builds small PDF documents in memory and checks how the entries of a page's Annots array turn
// into annotation objects, and how the page's cache of those objects is built, searched and
// edited. PDF dictionary text goes into a document, the first page hands out its annotation list,
// and the tests cast the entries to the toolkit classes to read types, dates, groups and raw
// objects. The cache tests rely on one shared state, the page's cache, which is unbuilt until a
// full read, a synchronous build or a background build fills it. An annotation's index is its
// place in the array, so tests find an object by the position of its text. The threading tests
// hold the document's write lock to fix the order of events.
std::string Square(const std::string& name, int x = 100)
{
    return "<< /Type /Annot /Subtype /Square /NM (" + name + ") /Rect [" + std::to_string(x) + " 100 " +
           std::to_string(x + 50) + " 150] >>";
}

// The cast gives null for an object of another class, and the callers use the result without a
// check, so such an entry would crash the test and not merely fail it. The index must lie inside
// the list.
std::shared_ptr<PdfTronAnnotationBase> At(const Kestrova::Shared::Document::IPage::AnnotationList& list, int i)
{
    return std::dynamic_pointer_cast<PdfTronAnnotationBase>(list.at(i));
}

TEST(PdfTronAnnotationObjects, EachSubtypeAndMarkBecomesItsKind)
{
    // One annotation dictionary with the type it must become and whether the object must also
    // offer the markup interface.
    struct Case {
        std::string dict;
        AnnotationType type;
        bool markup;
    };
    // Closes every dictionary's entries with the same ten by ten rectangle, so the hit tests
    // further down can use fixed points for whichever entry they pick.
    const std::string r = " /Rect [0 0 10 10] ";
    // Text marks are valid only with quads.
    const std::string q = " /QuadPoints [0 10 10 10 0 0 10 0]";
    // The order matters: the first row must stay the plain square and the last the popup, because
    // the hit tests after the loop pick them by position. Several rows share a subtype and differ
    // in one extra entry, which shows what decides the type. A Stamp, for example, is a Snapshot
    // only with that Subj text and is Unknown without it, and a Btn widget turns from check box to
    // radio button through its Ff value.
    const std::vector<Case> cases = {
        {"<< /Subtype /Square" + r + ">>", AnnotationType::Rectangle, true},
        {"<< /Subtype /Square /ExData << /Type /RedactionPreview >>" + r + ">>", AnnotationType::RedactionPreview, true},
        {"<< /Subtype /Circle" + r + ">>", AnnotationType::Ellipse, true},
        {"<< /Subtype /Line" + r + ">>", AnnotationType::Line, true},
        {"<< /Subtype /Polygon" + r + ">>", AnnotationType::Polygon, true},
        {"<< /Subtype /PolyLine" + r + ">>", AnnotationType::PolyLine, true},
        {"<< /Subtype /Ink" + r + ">>", AnnotationType::Path, true},
        {"<< /Subtype /Highlight" + q + r + ">>", AnnotationType::TextHighlight, true},
        {"<< /Subtype /Highlight /ExData << /Type /TextRedactionPreview >>" + q + r + ">>", AnnotationType::TextRedactionPreview, true},
        {"<< /Subtype /Underline" + q + r + ">>", AnnotationType::TextUnderline, true},
        {"<< /Subtype /StrikeOut" + q + r + ">>", AnnotationType::TextStrikeout, true},
        {"<< /Subtype /Squiggly" + q + r + ">>", AnnotationType::TextSquiggly, true},
        {"<< /Subtype /FreeText" + r + ">>", AnnotationType::FreeText, true},
        {"<< /Subtype /FreeText /IT /FreeTextCallout" + r + ">>", AnnotationType::FreeTextCallout, true},
        {"<< /Subtype /Text" + r + ">>", AnnotationType::Note, true},
        {"<< /Subtype /Stamp /Subj (Snapshot)" + r + ">>", AnnotationType::Snapshot, true},
        {"<< /Subtype /Redact /Subj (EraseContent)" + r + ">>", AnnotationType::EraseContent, true},
        {"<< /Subtype /RichMedia" + r + ">>", AnnotationType::RichMedia, true},
        // Links are markups by interface; one without an action is not valid.
        {"<< /Subtype /Link" + r + ">>", AnnotationType::Link, true},
        {"<< /Subtype /Widget /FT /Tx" + r + ">>", AnnotationType::WidgetTextBox, false},
        {"<< /Subtype /Widget /FT /Btn" + r + ">>", AnnotationType::WidgetCheckBox, false},
        {"<< /Subtype /Widget /FT /Btn /Ff 32768" + r + ">>", AnnotationType::WidgetRadioButton, false},
        {"<< /Subtype /Stamp" + r + ">>", AnnotationType::Unknown, false},
        {"<< /Subtype /Redact" + r + ">>", AnnotationType::Unknown, false},
        {"<< /Subtype /Popup" + r + ">>", AnnotationType::Unknown, false},
    };
    std::vector<std::string> entries;
    for (const Case& c : cases)
        entries.push_back(c.dict);
    // All rows go on one page, so row i of the table is entry i of the page and both can be walked
    // with one index.
    auto document = DocumentOf(PageWithAnnotations(entries));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    // Stops the test here if an entry was dropped, since the loop reads the list at every index of
    // the table.
    ASSERT_EQ(all.size(), static_cast<qsizetype>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto annotation = At(all, static_cast<int>(i));
        EXPECT_EQ(annotation->Type(), cases[i].type) << cases[i].dict;
        // Widgets and the unsupported kinds are annotations without the markup interface, so the
        // cast has to fail for them and not just return an empty markup.
        EXPECT_EQ(std::dynamic_pointer_cast<IDocumentMarkup>(annotation) != nullptr, cases[i].markup) << cases[i].dict;
        // Two kinds are invalid here: the unsupported entries, and the link, because its
        // dictionary carries no action.
        EXPECT_EQ(annotation->IsValid(),
                  cases[i].type != AnnotationType::Unknown && cases[i].type != AnnotationType::Link)
            << cases[i].dict;
        EXPECT_EQ(annotation->Index(), static_cast<int>(i));
        // With nothing else to order by, the stacking order is the array order, so entry 3 has the
        // z-index 3.0.
        EXPECT_EQ(annotation->ZIndex(), static_cast<float>(i));
        // Without NM the id is empty text, not absent.
        EXPECT_TRUE(annotation->Id().isEmpty() && !annotation->Id().isNull()) << cases[i].dict;
    }
    // Unsupported ones are never hit.
    const auto popup = At(all, static_cast<int>(cases.size()) - 1);
    // The point is the middle of the popup's rectangle, so a miss comes from the kind of
    // annotation and not from its place.
    EXPECT_FALSE(popup->HitTest(Point2D(5, 5)));
    // A hollow square is hit on its border only.
    EXPECT_TRUE(At(all, 0)->HitTest(Point2D(0.2, 5)));
    // The centre is 5 units from every side of the rectangle, while the hit before it was 0.2 from
    // the left side.
    EXPECT_FALSE(At(all, 0)->HitTest(Point2D(5, 5)));
}

TEST(PdfTronAnnotationObjects, CommonAndMarkupEntriesAreRead)
{
    // The first entry becomes object 4, which is what the second one's IRT refers to. The first
    // gives its rectangle with the corners swapped and has no M, and it alone lists the group's
    // members; the second only points back to it.
    auto document = DocumentOf(PageWithAnnotations(
        {"<< /Subtype /Square /Rect [50 60 10 20] /NM (a1) /T (Ann) /CA 0.5 /Contents (Hi) "
         "/CreationDate (D:20240102030405Z) /GroupNesting [ (Group) /a1 /b2 ] >>",
         "<< /Subtype /Square /Rect [0 0 1 1] /NM (b2) /RT /Group /IRT 4 0 R /M (D:20240105000000Z) >>"}));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    const auto primary = std::dynamic_pointer_cast<PdfTronMarkupBase>(all.at(0));
    ASSERT_NE(primary, nullptr);
    // The four numbers are two corners, not a corner and a size. Rect [50 60 10 20] is put in
    // order, so 10 and 20 become the lower corner and 50 and 60 the upper one.
    EXPECT_EQ(primary->Bounds(), Rectangle2D(10, 20, 50, 60));
    EXPECT_EQ(primary->Id(), "a1");
    EXPECT_EQ(primary->Author(), "Ann");
    EXPECT_EQ(primary->Opacity().Value(), 0.5);
    EXPECT_EQ(primary->Contents(), "Hi");
    EXPECT_EQ(primary->DateCreated(), primary->DateModified()); // no M: the creation date
    EXPECT_TRUE(primary->IsInGroup());
    // The first element of GroupNesting, the text (Group), is a label and must not show up among
    // the ids.
    EXPECT_EQ(primary->GroupMemberIds(), (QStringList{"a1", "b2"}));
    // The annotation that the others reply to is its own primary member.
    EXPECT_EQ(primary->PrimaryGroupMemberId(), "a1");
    // No appearance: no rotation; the bounds' edges are hit.
    EXPECT_EQ(primary->Appearance(), nullptr);
    EXPECT_EQ(primary->Rotation().Radians(), 0);
    // The point is the top left corner, so the limits themselves belong to the area; a tenth of a
    // unit further left is already a miss.
    EXPECT_TRUE(primary->HitTest(Point2D(10, 60)));
    EXPECT_FALSE(primary->HitTest(Point2D(9.9, 60)));
    const auto member = std::dynamic_pointer_cast<PdfTronMarkupBase>(all.at(1));
    EXPECT_TRUE(member->IsInGroup());
    // Found by following IRT to the first annotation and taking its id, as this entry names no id
    // of the primary.
    EXPECT_EQ(member->PrimaryGroupMemberId(), "a1");
    EXPECT_TRUE(member->GroupMemberIds().isEmpty());
    // The member holds no list of its own, so the group has to be collected through its primary,
    // which yields both annotations.
    EXPECT_EQ(FirstPage(*document)->GetGroupMembers(member).size(), 2);
    EXPECT_TRUE(member->DateModified()->isValid());
}

TEST(PdfTronAnnotationObjects, TransformAndEdits)
{
    UseFakeGeometry();
    // An appearance form whose box has the same size as the annotation's rectangle. It is passed
    // as an entry of its own so that it gets an object number which the AP dictionary can refer
    // to.
    const std::string ap =
        kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 10 10 l S");
    auto document = DocumentOf(PageWithAnnotations(
        {"<< /Subtype /Square /Rect [0 0 10 10] /NM (s) /M (D:20200101000000Z) /AP << /N 5 0 R >> >>", ap,
         "<< /Subtype /Text /Rect [0 0 10 10] /NM (bare) >>"}));
    // The stream is object 5 and sits in the array too: only the two annotations count.
    const auto all = FirstPage(*document)->GetAllAnnotations();
    const auto square = At(all, 0);
    ASSERT_NE(square->TronAppearance(), nullptr);
    // The raw bytes of the modification date serve twice: the identity transform must leave them
    // alone, and the later edits must change them. The date lies in 2020, so a current time is
    // bound to differ.
    const std::string before = square->TronObject().get("M").to_bytes();
    square->Transform(Matrix2D());
    EXPECT_EQ(square->TronObject().get("M").to_bytes(), before) << "identity changes nothing";
    EXPECT_EQ(square->Bounds(), Rectangle2D(0, 0, 10, 10));

    // Opened before the transform under test so that its warning lands in this log.
    ScopedLog log;
    // Index 2, because the appearance stream takes up entry 1 of the array.
    const auto bare = At(all, 2);
    // With an appearance the bounds would move to 5, 5, 15, 15. Without one the call logs a
    // message and leaves the annotation where it is.
    bare->Transform(Matrix2D::CreateTranslation(5, 5));
    EXPECT_TRUE(log->Has(QStringLiteral("Transforming without an appearance.")));
    EXPECT_EQ(bare->Bounds(), Rectangle2D(0, 0, 10, 10));

    square->UpdateContents(QStringLiteral("note"));
    square->SetId(QStringLiteral("new-id"));
    square->UpdateBounds(Rectangle2D(1, 2, 3, 4));
    square->TouchDateModified();
    int modified = 0;
    // Subscribed after the four edits, so the counter holds only what the refresh raises.
    auto connection = square->Modified.Subscribe([&](const auto&) { ++modified; });
    square->RefreshAnnotationWrapper();
    EXPECT_EQ(modified, 1);
    // Read after the refresh, so the edits must have reached the underlying object to survive it.
    EXPECT_EQ(square->Contents(), "note");
    EXPECT_EQ(square->Id(), "new-id");
    EXPECT_EQ(square->Bounds(), Rectangle2D(1, 2, 3, 4));
    EXPECT_NE(square->TronObject().get("M").to_bytes(), before);
    // A complete appearance cannot be applied to this kind of annotation; the call has to refuse
    // with an exception and not ignore the request.
    EXPECT_THROW(square->Update(Kestrova::Shared::Document::Data::DataAppearance()),
                 Kestrova::Shared::Diagnostics::NotSupportedException);
}

TEST(PdfTronAnnotationCache, AnUnreadableEntryKeepsItsPlaceAndTheFile)
{
    // The third entry refers to an object number that this small document does not define, so
    // there is no dictionary to read a subtype from.
    auto document = DocumentOf(PageWithAnnotations({Square("a"), Square("b"), "99 0 R", Square("d"), Square("e")}));
    const auto page = FirstPage(*document);
    const auto all = page->GetAllAnnotations();
    ASSERT_EQ(all.size(), 5);
    EXPECT_NE(std::dynamic_pointer_cast<PdfTronUnsupportedAnnotation>(all.at(2)), nullptr);
    // Had the entry been left out, "d" would sit at index 2 and no longer match its place in the
    // file's array. Edits that go by index would then hit the wrong annotation.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(all.at(i)->Index(), i);
    EXPECT_EQ(all.at(3)->Id(), "d");
    EXPECT_EQ(page->TronPage()->object().get("Annots").size(), 5) << "reading writes nothing";
    // The count includes the placeholder, while the search below returns one fewer, so the two
    // numbers cannot stand in for each other.
    EXPECT_EQ(page->GetAnnotationCount(), 5);
    // The placeholder has no area: searches skip it.
    EXPECT_EQ(page->SearchAnnotations(AnnotationQuery(), std::source_location::current()).size(), 4);
}

TEST(PdfTronAnnotationCache, CountsAndLookupsBeforeAndAfterConstruction)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a"), Square("b")}));
    const auto page = FirstPage(*document);
    const auto cache = page->AnnotationCache();
    // Minus one means not built yet, which callers must tell apart from 0, a built cache of a page
    // without annotations. Asking for the count does not start a build.
    EXPECT_EQ(page->GetAnnotationCount(), -1);
    EXPECT_FALSE(page->IsFastSearchAnnotationsAvailable());
    EXPECT_EQ(cache->GetById(QStringLiteral("a")), nullptr) << "none before construction";
    AnnotationQuery fast;
    fast.SetIsFastLookupOnly(true);
    // A fast lookup does not build the cache either. Its empty answer means "not known yet", as
    // HasAnnotations right after it shows.
    EXPECT_TRUE(page->SearchAnnotations(fast, std::source_location::current()).isEmpty());
    EXPECT_TRUE(page->HasAnnotations());
    // Builds on the calling thread and returns only when the cache is usable, so the checks that
    // follow need no waiting.
    EXPECT_TRUE(cache->EnsureCacheIsConstructedSynchronously());
    EXPECT_EQ(page->GetAnnotationCount(), 2);
    EXPECT_EQ(cache->GetById(QStringLiteral("b"))->Index(), 1);
    EXPECT_EQ(page->SearchAnnotations(fast, std::source_location::current()).size(), 2);

    // A page without annotations still gets built: its count goes to 0 and not to minus one.
    auto empty = DocumentOf(kit_test::simple_pdf(1));
    const auto emptyPage = FirstPage(*empty);
    EXPECT_TRUE(emptyPage->GetAllAnnotations().isEmpty());
    EXPECT_EQ(emptyPage->GetAnnotationCount(), 0);
    EXPECT_TRUE(emptyPage->AnnotationCache()->AnnotationsByType().isEmpty());
}

// Add inserts at the index the annotation itself carries, so SetIndex has to come before Add. The
// cache then renumbers what follows, and both the list and the map by type must keep the same
// members.
TEST(PdfTronAnnotationCache, AddAndRemoveKeepIndicesInStep)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a"), Square("b"), Square("c")}));
    const auto page = FirstPage(*document);
    const auto cache = page->AnnotationCache();
    const auto all = cache->Annotations();
    const auto c = all.at(2);
    cache->Remove(c);
    ASSERT_EQ(cache->Annotations().size(), 2);
    c->SetIndex(2);
    cache->Add(c); // at the end: nothing renumbered
    EXPECT_EQ(cache->Annotations().at(2), c);
    cache->Remove(c);
    c->SetIndex(0);
    // The cache holds a and b at 0 and 1. Inserting c at 0 moves them to 1 and 2.
    cache->Add(c); // at the front: every other one renumbered
    ASSERT_EQ(cache->Annotations().size(), 3);
    EXPECT_EQ(cache->Annotations().at(0), c);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cache->Annotations().at(i)->Index(), i);
    // Two removals and two additions later there are still three, so the map by type has neither
    // lost c nor kept a stale second copy.
    EXPECT_EQ(cache->AnnotationsByType().value(AnnotationType::Rectangle).size(), 3);

    // Same id, other index: nothing removed.
    const auto a = cache->Annotations().at(1);
    // A second object over the same dictionary. It is told index 2 while the cached one stands at
    // 1, so only the index tells them apart.
    const auto stranger = PdfTronAnnotationBase::CreateFrom(a->TronObject(), page, 2);
    ASSERT_EQ(stranger->Id(), a->Id());
    cache->Remove(stranger);
    EXPECT_EQ(cache->Annotations().size(), 3);
    // With three entries the last place to insert at is 3, so 7 must be refused and not cut down
    // to the end.
    c->SetIndex(7);
    EXPECT_ANY_THROW(cache->Add(c));
}

TEST(PdfTronAnnotationCache, AFastLookupDuringAnotherThreadsWriteIsEmptyAtOnce)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a")}));
    const auto page = FirstPage(*document);
    // The cache is built first, so an empty result further down can only come from the lock being
    // held.
    ASSERT_EQ(page->GetAllAnnotations().size(), 1);
    std::promise<void> holding;
    std::promise<void> release;
    // The writer reports through the first promise once it has the lock and keeps it until the
    // second is set. Without this handshake the search could run before the lock is taken.
    std::thread writer([&] {
        auto scope = document->GetWriteLock("test");
        holding.set_value();
        release.get_future().wait();
    });
    holding.get_future().wait();
    AnnotationQuery fast;
    fast.SetIsFastLookupOnly(true);
    // The lock is released only after this search, so a lookup that waited for it would hang the
    // test. An EXPECT is used on purpose in effect: a failure still goes on to release and join,
    // whereas leaving early would destroy a joinable thread and end the process.
    EXPECT_TRUE(page->SearchAnnotations(fast, std::source_location::current()).isEmpty());
    release.set_value();
    writer.join();
    // The same query finds the annotation once the lock is free, so the empty answer was not
    // stored.
    EXPECT_EQ(page->SearchAnnotations(fast, std::source_location::current()).size(), 1);
}

TEST(PdfTronAnnotationCache, ASynchronousBuildUnderTheWriteScopeFinishesWhileABackgroundOneWaits)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a"), Square("b")}));
    const auto page = FirstPage(*document);
    {
        // The thread that builds synchronously already owns the write lock. If that build waited
        // for the background one, which waits for this lock, neither could ever finish.
        auto scope = document->GetWriteLock("test");
        Wait(page->StartListening()); // its build waits for the read scope
        EXPECT_TRUE(page->AnnotationCache()->EnsureCacheIsConstructedSynchronously());
        EXPECT_EQ(page->AnnotationCache()->Annotations().size(), 2);
    }
    // Two and not four: the background build that was held up must not add the entries again,
    // whether or not it has run by now.
    EXPECT_EQ(page->GetAnnotationCount(), 2);
}

TEST(PdfTronAnnotationCache, ListeningBuildsInTheBackgroundAndStoppingLeavesItUnbuilt)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a")}));
    const auto page = FirstPage(*document);
    {
        // The lock keeps the background build from finishing between start and stop. Without it a
        // quick build could win the race and the count would be 1.
        auto scope = document->GetWriteLock("test");
        Wait(page->StartListening());
        Wait(page->StopListening());
    }
    EXPECT_EQ(page->GetAnnotationCount(), -1);
    Wait(page->StopListening()); // nothing running: nothing happens
    // Stopping is not final; listening again has to start a fresh build.
    Wait(page->StartListening());
    // Polls, because nothing here signals the end of the build. The limit is 2000 rounds of 5 ms,
    // about ten seconds, after which the check below fails and the test does not hang.
    for (int i = 0; i < 2000 && !page->IsFastSearchAnnotationsAvailable(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(page->IsFastSearchAnnotationsAvailable());
    EXPECT_EQ(page->GetAnnotationCount(), 1);
}

TEST(PdfTronAnnotationCache, CorpusAnnotationsBecomeObjects)
{
    const auto corpus = kit_test::corpus_dir();
    if (corpus.empty() || !std::filesystem::exists(corpus))
        GTEST_SKIP() << "no corpus";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        // The word is looked for in the whole path, so a file also counts when only its folder is
        // named that way.
        if (entry.path().extension() != ".pdf" || entry.path().string().find("annot") == std::string::npos)
            continue;
        auto document = std::make_shared<PdfTronDocument>(kit::Document::open(entry.path().string()));
        if (document->PageCount() == 0)
            continue;
        // Counted after the empty documents are passed over, so the skip at the end tells whether
        // any page was really looked at.
        ++files;
        for (const auto& page : document->GetPages()) {
            const auto all = page->GetAllAnnotations();
            const kit::Obj annots =
                std::dynamic_pointer_cast<Kestrova::Shared::Document::PdfTron::PdfTronPage>(page)->TronPage()->object().get("Annots");
            // A page whose Annots is missing or not an array must give an empty list. Otherwise
            // every entry counts, readable or not.
            EXPECT_EQ(all.size(), annots.type() == kit::ObjType::Array ? annots.size() : 0) << entry.path();
            // Subtypes without a mark of the app's conventions map alone.
            const std::map<std::string, AnnotationType> plain = {
                {"Line", AnnotationType::Line},           {"PolyLine", AnnotationType::PolyLine},
                {"Polygon", AnnotationType::Polygon},     {"Squiggly", AnnotationType::TextSquiggly},
                {"StrikeOut", AnnotationType::TextStrikeout}, {"FileAttachment", AnnotationType::Unknown},
                {"Popup", AnnotationType::Unknown},       {"Screen", AnnotationType::Unknown},
            };
            for (int i = 0; i < all.size(); ++i) {
                EXPECT_EQ(all.at(i)->Index(), i);
                const auto a = At(all, i);
                const auto known = plain.find(a->TronObject().get("Subtype").to_name());
                // Subtypes that are not in the map are left unchecked, since further entries
                // decide their type: a Square can be a Rectangle or a RedactionPreview.
                if (known != plain.end()) {
                    EXPECT_EQ(a->Type(), known->second) << entry.path() << " entry " << i;
                }
            }
        }
    }
    // Reports a skip when no file matched, so that a run which checked nothing does not look like
    // a pass.
    if (files == 0)
        GTEST_SKIP() << "no annotation files in the corpus";
}

} // namespace

} // namespace pdf_tron_page_annotation_cache_test
