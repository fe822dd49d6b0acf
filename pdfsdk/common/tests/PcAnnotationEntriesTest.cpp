/*
 * Checks that annotation data written into PDF dictionaries by the pc_write functions comes back
 * equal from the matching pc_read functions, and that damaged or hand-built dictionaries read as
 * partial or empty results. The dictionaries live in memory; a document Dictionary hands out
 * indirect ones where a test needs references and object identity. The link tests share Pages,
 * which turns a page number into a dictionary for the writer and a dictionary back into a number
 * for the reader. Strokes, free text, links and viewports are compared as whole values, while rich
 * media is checked entry by entry along its references.
 */
#include "MemoryDictionary.h"
#include "pc_free_text_entries.h"
#include "pc_ink_entries.h"
#include "pc_link_entries.h"
#include "pc_rich_media_entries.h"
#include "pc_viewport_entries.h"

#include <gtest/gtest.h>

namespace pc_annotation_entries_test {

using memory_pdf::Dictionary;

namespace {

TEST(PcInkEntries, StrokesRoundTripAndEmptyOnesAreSkipped)
{
    Dictionary annot;
    // The empty stroke sits in the middle so that skipping it must also close the gap: strokes[2]
    // comes back at index 1.
    const std::vector<pc_ink_stroke> strokes = {{{1, 2}, {3, 4}, {5, 6}}, {}, {{-1.5, 0.25}}};
    pc_write_ink_list(annot, strokes);
    const auto read = pc_read_ink_list(annot);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], strokes[0]);
    EXPECT_EQ(read[1], strokes[2]);

    // A damaged list: a non-array entry, a stroke with an odd count and a name.
    Dictionary damaged;
    auto list = damaged.put_array("InkList");
    list->push_number(7);
    auto odd = list->push_array();
    for (double v : {1.0, 2.0, 3.0})
        odd->push_number(v);
    // This name goes into the stroke, not into the list, so the stroke holds 1 2 3 /x. Its first
    // pair gives the point (1, 2); the second pair is 3 and a name, which makes no point and is
    // dropped without losing the stroke.
    odd->push_name("x");
    const auto partial = pc_read_ink_list(damaged);
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0], (pc_ink_stroke{{1, 2}}));
    EXPECT_TRUE(pc_read_ink_list(Dictionary()).empty());
}

TEST(PcFreeTextEntries, WrittenFormReadsBack)
{
    // Colours put alpha first, so {128, 255, 0, 0} is a half transparent red. The two alphas
    // differ, 128 and 64, so a writer that stored one opacity for both colours would fail the
    // comparison.
    const pc_free_text_entries plain{{128, 255, 0, 0}, {64, 0, 0, 255}, "Helv", 14, "font: Helvetica 14pt", std::nullopt};
    pc_free_text_entries callout = plain;
    callout.callout = pc_callout{{10, 10}, {20, 30}, {40, 30}, pc_line_end::ArrowOpen, {40, 20, 190, 90}};
    for (const auto& entries : {plain, callout}) {
        Dictionary annot;
        // Rect has to be there before the free text is written. The callout's text area is stored
        // as insets from Rect, and the writer gets nothing but the dictionary and the entries to
        // work them out from.
        pc_write_rect(annot, "Rect", {10, 10, 200, 100});
        pc_write_free_text(annot, entries);
        EXPECT_EQ(annot.get_text("Subj"), "Text Box");
        EXPECT_EQ(annot.get_dictionary("BS")->get_number("W"), 0);
        EXPECT_EQ(pc_read_free_text(annot), entries);
        EXPECT_EQ(pc_read_annotation_kind(annot), pc_annotation_kind::Unknown); // the kind is written apart
    }
    Dictionary annot;
    pc_write_rect(annot, "Rect", {10, 10, 200, 100});
    pc_write_free_text(annot, callout);
    EXPECT_EQ(annot.get_name("LE"), "OpenArrow");
    auto rd = annot.get_array("RD");
    ASSERT_EQ(rd->size(), 4u);
    // RD holds the distances from Rect to the text area in the order left, bottom, right, top.
    // With Rect {10, 10, 200, 100} and text area {40, 20, 190, 90}, the left inset is 40 - 10 = 30
    // and the top inset is 100 - 90 = 10.
    EXPECT_EQ(rd->get_number(0), 30);
    EXPECT_EQ(rd->get_number(3), 10);
    // Written again as plain free text, the callout's intent goes.
    pc_write_free_text(annot, plain);
    EXPECT_FALSE(pc_read_free_text(annot).callout);
}

TEST(PcFreeTextEntries, BackgroundInCIsReadWhenNoICIsPresent)
{
    Dictionary annot;
    annot.put_string("DA", "0 0 1 rg /Helv 10 Tf");
    auto c = annot.put_array("C");
    for (double v : {1.0, 1.0, 0.0})
        c->push_number(v);
    annot.put_number("CA", 0.5);
    const auto e = pc_read_free_text(annot);
    // CA gives the background its alpha: 0.5 * 255 = 127.5, rounded up to 128. The foreground
    // comes from the rg operator in DA and stays at 255, so CA must not be applied to it here.
    EXPECT_EQ(e.background, (pc_rgba{128, 255, 255, 0}));
    EXPECT_EQ(e.foreground, (pc_rgba{255, 0, 0, 255}));
    EXPECT_EQ(e.font_size, 10);
}

TEST(PcFreeTextEntries, CalloutWithARectangleInsetPastItsSizeKeepsRect)
{
    Dictionary annot;
    pc_write_rect(annot, "Rect", {0, 0, 100, 50});
    annot.put_name("IT", "FreeTextCallout");
    auto rd = annot.put_array("RD");
    // The left and right insets add up to 120 in a Rect 100 wide, which would turn the text area
    // inside out. The reader then falls back to the whole Rect and still reports a callout.
    for (double v : {60.0, 0.0, 60.0, 0.0})
        rd->push_number(v);
    auto cl = annot.put_array("CL");
    // Four numbers make a line of two points, without a separate knee. The first point is read
    // into line_knee and the second into line_end.
    for (double v : {1.0, 2.0, 3.0, 4.0})
        cl->push_number(v);
    const auto e = pc_read_free_text(annot);
    ASSERT_TRUE(e.callout);
    EXPECT_EQ(e.callout->text_area, (pc_rect{0, 0, 100, 50}));
    EXPECT_EQ(e.callout->line_knee, (pc_point{1, 2}));
    EXPECT_EQ(e.callout->line_end, (pc_point{3, 4}));
}

// Stands in for a document's page tree with three indirect dictionaries, numbered from 1. The
// functions returned by lookup() and number() capture this object by pointer, so a Pages must
// outlive them.
struct Pages {
    std::vector<std::unique_ptr<pc_dictionary>> pages;
    explicit Pages(Dictionary& document)
    {
        for (int i = 0; i < 3; ++i)
            pages.push_back(document.new_indirect_dictionary());
    }
    pc_page_lookup lookup() const
    {
        return [this](int n) -> std::unique_ptr<pc_dictionary> {
            // Numbers outside 1 to 3 give null, which is how the writer learns that a page does
            // not exist.
            if (n < 1 || n > static_cast<int>(pages.size()))
                return nullptr;
            // The caller receives a new handle on the same node, while the vector keeps its own.
            // Because the node is shared, a reference made through the handle still matches
            // pages[n - 1] in same_object(). The cast relies on the pages having been made by a
            // memory_pdf document.
            return std::make_unique<Dictionary>(static_cast<const Dictionary&>(*pages[n - 1]).node());
        };
    }
    pc_page_number number() const
    {
        return [this](const pc_dictionary& page) {
            for (std::size_t i = 0; i < pages.size(); ++i)
                if (pages[i]->same_object(page))
                    return static_cast<int>(i) + 1;
            // Page numbers start at 1, so 0 is free to mean that the dictionary is not one of the
            // pages.
            return 0;
        };
    }
};

TEST(PcLinkEntries, EachKindRoundTrips)
{
    Dictionary document;
    const Pages pages(document);
    pc_link_entries web;
    web.kind = pc_link_kind::Website;
    web.web_address = "https://example.org/a?b=1";
    web.color = {255, 0, 0, 255};
    pc_link_entries page = web;
    page.kind = pc_link_kind::Page;
    // Each link is copied from the one before, so values that do not belong to the new kind must
    // be cleared. A page link has nowhere to keep a web address, and a leftover one would make the
    // comparison fail.
    page.web_address.clear();
    page.target_page = 2;
    page.border = pc_link_border::Dashed;
    page.dash = std::vector<double>{4, 2};
    page.highlight = pc_link_highlight::Push;
    pc_link_entries area = page;
    area.kind = pc_link_kind::AreaInDocument;
    area.target_page = 3;
    area.destination_area = {10, 20, 300, 400};
    area.border = pc_link_border::Underline;
    area.border_width = 2;
    // The dash array belongs to the Dashed border; an underline is expected to read back without
    // one.
    area.dash.reset();
    area.highlight = pc_link_highlight::None;
    for (const auto& entries : {web, page, area}) {
        Dictionary annot;
        // A stale Dest is planted first, since a link may not carry both a destination and an
        // action. Writing the link must remove it.
        annot.put_array("Dest")->push_number(0);
        pc_write_link(annot, entries, pages.lookup());
        EXPECT_FALSE(annot.has("Dest"));
        pc_link_entries expected = entries;
        if (entries.border == pc_link_border::None)
            expected.border = pc_link_border::Solid; // None is written as solid
        EXPECT_EQ(pc_read_link(annot, pages.number()), expected);
    }
}

TEST(PcLinkEntries, WritingRefusesValuesOutsideTheirRanges)
{
    Dictionary document;
    const Pages pages(document);
    // One entries object goes through three refusals. Each bad value is put right before the next
    // is set, so the argument named by the error can only come from the value under test.
    pc_link_entries e;
    e.kind = pc_link_kind::Page;
    // There are three pages, so the lookup returns null for 4.
    e.target_page = 4;
    Dictionary annot;
    try {
        pc_write_link(annot, e, pages.lookup());
        FAIL() << "a missing page must be refused";
    } catch (const pc_argument_error& error) {
        EXPECT_EQ(error.argument(), "targetPage");
    }
    e.target_page = 1;
    // The cast makes a value that no enumerator has, as a caller passing raw integers could.
    e.highlight = static_cast<pc_link_highlight>(9);
    try {
        pc_write_link(annot, e, pages.lookup());
        FAIL();
    } catch (const pc_argument_error& error) {
        EXPECT_EQ(error.argument(), "highlight");
    }
    e.highlight = pc_link_highlight::Invert;
    e.border = static_cast<pc_link_border>(7);
    try {
        pc_write_link(annot, e, pages.lookup());
        FAIL();
    } catch (const pc_argument_error& error) {
        EXPECT_EQ(error.argument(), "style");
    }
    // After three refused writes the dictionary still has no action, so a refusal does not leave a
    // half-written link behind.
    EXPECT_FALSE(annot.has("A"));
}

// How a destination names its page: each fit shows the page, a whole FitR
// an area of it, a 0-based index counts as the page, a name goes through
// the document's named destinations.
TEST(PcLinkEntries, DestinationsReadAsTheirPageOrArea)
{
    Dictionary document;
    const Pages pages(document);
    // An indirect dictionary that Pages does not hold. Its number is 0, so a destination pointing
    // at it must read as no link target, although the reference itself resolves.
    const auto notPage = document.new_indirect_dictionary();
    enum class First { Page2, Index1, NoPage, Minus1, Half, Name, Missing };
    struct Case {
        const char* what;
        First first;
        // Held as strings so that one list can carry both kinds of item; the loop below writes the
        // first as a name and converts the rest with std::stod.
        std::vector<std::string> fitAndNumbers; // a fit name, then numbers
        pc_link_kind kind;
        int page;
    };
    const std::vector<Case> cases = {
        {"XYZ", First::Page2, {"XYZ", "56.7", "773", "0"}, pc_link_kind::Page, 2},
        {"Fit", First::Page2, {"Fit"}, pc_link_kind::Page, 2},
        {"FitH", First::Page2, {"FitH"}, pc_link_kind::Page, 2},
        {"FitV", First::Page2, {"FitV", "10"}, pc_link_kind::Page, 2},
        {"FitB", First::Page2, {"FitB"}, pc_link_kind::Page, 2},
        {"FitBH", First::Page2, {"FitBH", "10"}, pc_link_kind::Page, 2},
        {"FitBV", First::Page2, {"FitBV", "10"}, pc_link_kind::Page, 2},
        {"no fit", First::Page2, {}, pc_link_kind::Page, 2},
        {"FitR whole", First::Page2, {"FitR", "10", "20", "30", "40"}, pc_link_kind::AreaInDocument, 2},
        {"FitR short", First::Page2, {"FitR", "10", "20"}, pc_link_kind::Page, 2},
        {"page index", First::Index1, {"XYZ"}, pc_link_kind::Page, 2},
        {"no page", First::NoPage, {"Fit"}, pc_link_kind::None, 0},
        {"negative index", First::Minus1, {"Fit"}, pc_link_kind::None, 0},
        {"fractional index", First::Half, {"Fit"}, pc_link_kind::None, 0},
        {"a name in the first place", First::Name, {"Fit"}, pc_link_kind::None, 0},
        {"empty", First::Missing, {}, pc_link_kind::None, 0},
    };
    for (const auto& c : cases) {
        // Each case runs in both places where a destination can stand: directly under Dest, and
        // under D of a GoTo action. The two must read alike.
        for (const bool action : {false, true}) {
            Dictionary annot;
            std::unique_ptr<pc_array> d;
            if (action) {
                auto a = annot.put_dictionary("A");
                a->put_name("S", "GoTo");
                d = a->put_array("D");
            } else {
                d = annot.put_array("Dest");
            }
            switch (c.first) {
            case First::Page2: d->push_reference(*pages.pages[1]); break;
            // Index 1 counts from 0 and therefore means page 2, the same page that Page2 refers to
            // through pages[1].
            case First::Index1: d->push_number(1); break;
            case First::NoPage: d->push_reference(*notPage); break;
            case First::Minus1: d->push_number(-1); break;
            case First::Half: d->push_number(0.5); break;
            case First::Name: d->push_name("Page2"); break;
            case First::Missing: break;
            }
            for (std::size_t i = 0; i < c.fitAndNumbers.size(); ++i) {
                if (i == 0)
                    d->push_name(c.fitAndNumbers[i]);
                else
                    d->push_number(std::stod(c.fitAndNumbers[i]));
            }
            // No lookup for named destinations is passed, so a bare array has to be understood by
            // itself.
            const auto read = pc_read_link(annot, pages.number());
            EXPECT_EQ(read.kind, c.kind) << c.what << (action ? " in an action" : " as Dest");
            EXPECT_EQ(read.target_page, c.page) << c.what;
            if (c.kind == pc_link_kind::AreaInDocument) {
                EXPECT_EQ(read.destination_area, (pc_rect{10, 20, 30, 40})) << c.what;
            }
        }
    }

    // Named destinations, as a name under Dest and as a string under D.
    const pc_named_destination named = [&](std::string_view name) -> std::unique_ptr<pc_array> {
        if (name != "chapter")
            return nullptr;
        // The array gets a node of its own, as if it had been found in the document's name tree,
        // and the caller owns the handle.
        auto array = std::make_unique<memory_pdf::Array>(std::make_shared<memory_pdf::Node>());
        // pages[2] is the third dictionary, which is why the reads below expect page 3.
        array->push_reference(*pages.pages[2]);
        array->push_name("XYZ");
        return array;
    };
    Dictionary byName;
    byName.put_name("Dest", "chapter");
    EXPECT_EQ(pc_read_link(byName, pages.number()).kind, pc_link_kind::None) << "no lookup, no target";
    EXPECT_EQ(pc_read_link(byName, pages.number(), named).target_page, 3);
    Dictionary byString;
    auto goTo = byString.put_dictionary("A");
    goTo->put_name("S", "GoTo");
    goTo->put_string("D", "chapter");
    EXPECT_EQ(pc_read_link(byString, pages.number(), named).kind, pc_link_kind::Page);
    EXPECT_EQ(pc_read_link(byString, pages.number(), named).target_page, 3);
    Dictionary unknown;
    // The lookup returns null for this name, and the link then reads as None rather than failing.
    unknown.put_string("Dest", "appendix");
    EXPECT_EQ(pc_read_link(unknown, pages.number(), named).kind, pc_link_kind::None);

    Dictionary javascript;
    // An action of another type has no page or web address to report, even with both lookups
    // available.
    javascript.put_dictionary("A")->put_name("S", "JavaScript");
    EXPECT_EQ(pc_read_link(javascript, pages.number(), named).kind, pc_link_kind::None);
}

TEST(PcViewportEntries, RoundTripWithAndWithoutMeasure)
{
    pc_measure measure;
    measure.ratio_label = "1 in = 1 ft";
    pc_number_format feet;
    feet.units = "ft";
    feet.prefix = feet.suffix = ""; // written as empty texts when absent
    measure.x = std::vector<pc_number_format>{feet};
    measure.y = measure.x;
    measure.distance = measure.x;
    measure.area = measure.x;
    const pc_viewport_entries with{{0, 0, 100, 200}, "Floor", "vp-1", measure};
    // Empty texts and a missing measure must survive the round trip too, as distinct from the
    // viewport itself being unreadable.
    const pc_viewport_entries without{{5, 5, 10, 10}, "", "", std::nullopt};
    for (const auto& entries : {with, without}) {
        Dictionary viewport;
        pc_write_viewport(viewport, entries);
        EXPECT_EQ(viewport.get_name("Type"), "Viewport");
        EXPECT_EQ(pc_read_viewport(viewport), entries);
    }
    // A dictionary without any viewport entries gives an empty result, not a viewport filled with
    // defaults.
    EXPECT_FALSE(pc_read_viewport(Dictionary()));
}

} // namespace

TEST(PcRichMediaEntries, MediaFileIsFoundAgainThroughItsAssetTree)
{
    Dictionary document;
    // The file specification has to be indirect, because both the asset tree and the instance
    // refer to it and are later compared with it by object identity.
    auto filespec = document.new_indirect_dictionary();
    pc_write_filespec(*filespec, "clip ä.mp4");
    EXPECT_EQ(filespec->get_name("Type"), "Filespec");
    EXPECT_EQ(filespec->get_string("F"), "clip ä.mp4");
    // The raw value is inspected because get_string would hide how UF is stored. The flag says
    // that it is a text string, which the ä in the name calls for.
    const auto* uf = static_cast<Dictionary&>(*filespec).raw("UF");
    ASSERT_TRUE(uf && std::holds_alternative<memory_pdf::String>(*uf));
    EXPECT_TRUE(std::get<memory_pdf::String>(*uf).text);

    auto annot = document.new_indirect_dictionary();
    pc_write_rich_media(*annot, *filespec, "clip ä.mp4");
    ASSERT_TRUE(annot->is_reference("RichMediaContent"));
    auto content = annot->get_dictionary("RichMediaContent");
    ASSERT_TRUE(content);
    // The content dictionary is its own asset tree: Assets refers back to the dictionary that
    // holds it. Code that walks these entries recursively must allow for that cycle.
    EXPECT_TRUE(content->get_dictionary("Assets")->same_object(*content));

    auto configuration = content->get_array("Configurations")->get_dictionary(0);
    // The configuration must be indirect since the activation settings refer to this very object
    // further down.
    ASSERT_TRUE(configuration && configuration->is_indirect());
    EXPECT_EQ(configuration->get_name("Subtype"), "Video");
    auto instance = configuration->get_array("Instances")->get_dictionary(0);
    ASSERT_TRUE(instance && instance->is_indirect());
    EXPECT_TRUE(instance->get_dictionary("Asset")->same_object(*filespec));
    auto params = instance->get_dictionary("Params");
    EXPECT_EQ(params->get_name("Binding"), "Background");
    EXPECT_EQ(params->get_text("FlashVars"), "source=clip ä.mp4&autoPlay=false&volume=1.00");

    auto settings = annot->get_dictionary("RichMediaSettings");
    auto activation = settings->get_dictionary("Activation");
    EXPECT_EQ(activation->get_name("Condition"), "XA");
    EXPECT_EQ(activation->get_name("Type"), "RichMediaActivation");
    EXPECT_TRUE(activation->get_dictionary("Configuration")->same_object(*configuration));
    auto deactivation = settings->get_dictionary("Deactivation");
    EXPECT_EQ(deactivation->get_name("Condition"), "XD");
    EXPECT_EQ(deactivation->get_name("Type"), "RichMediaDeactivation");

    // Reading starts again from the annotation alone, so this follows the same path as for a file
    // just opened: content, assets, then the name paired with its file specification.
    auto asset = pc_read_rich_media_asset(*annot);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "clip ä.mp4");
    EXPECT_TRUE(asset->filespec->same_object(*filespec));

    // A second annotation plays the same content; one without content shares nothing.
    auto copy = document.new_indirect_dictionary();
    EXPECT_TRUE(pc_write_rich_media_shared(*copy, *annot));
    EXPECT_TRUE(copy->get_dictionary("RichMediaContent")->same_object(*content));
    // Sharing hands over the reference to the content and leaves the settings out; the copy has
    // none until somebody writes them.
    EXPECT_FALSE(copy->has("RichMediaSettings"));
    Dictionary empty;
    EXPECT_FALSE(pc_write_rich_media_shared(empty, Dictionary{}));
    EXPECT_FALSE(empty.has("RichMediaContent"));
}

TEST(PcRichMediaEntries, ForeignAssetTreesAreSearchedWithinBounds)
{
    Dictionary document;
    auto filespec = document.new_indirect_dictionary();
    auto annot = document.new_indirect_dictionary();
    EXPECT_FALSE(pc_read_rich_media_asset(*annot));

    // The asset one level down, behind a malformed pair.
    auto content = annot->put_dictionary("RichMediaContent");
    auto kid = document.new_indirect_dictionary();
    auto names = kid->put_array("Names");
    // Names holds keys and values in turn. The first pair, 1 and /odd, has neither a string key
    // nor a file specification, so the search must step over both items and stay aligned for the
    // pair that follows.
    names->push_number(1);
    names->push_name("odd");
    names->push_string("movie.swf");
    names->push_reference(*filespec);
    content->put_array("Kids")->push_reference(*kid);
    auto asset = pc_read_rich_media_asset(*annot);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "movie.swf");

    // A tree whose node is its own kid ends without an asset.
    auto loop = document.new_indirect_dictionary();
    auto kids = loop->put_array("Kids");
    kids->push_reference(*loop);
    // Listing the node twice makes the number of paths double with each level. A limit on depth
    // alone would stop eventually, but after a great many visits.
    kids->push_reference(*loop);
    annot->put_reference("RichMediaContent", *loop);
    EXPECT_FALSE(pc_read_rich_media_asset(*annot));
}

} // namespace pc_annotation_entries_test
