/*
 * Drives annotation wrappers over small documents written out as PDF source, from creation and
 * page membership to appearances, quadrilaterals, links, replies, widgets and pasting. Pages hand
 * out annotations as base pointers, and tests downcast them to reach what belongs to one kind.
 * Refused calls return null, false or an empty value and leave an error in sdk, which is checked
 * soon after the call; wrappers whose document is closed throw InvalidObjectException instead.
 * Many tests also read the annotation's dictionary to confirm that a setter reached the document.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfMarkupAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfWidgetAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"

namespace Kestrova::Sdk::Testing {
namespace pdf_annot_test {


namespace {

class PdfAnnotTest : public BindingTest
{
protected:
    // One page; annotation objects follow the page as objects 4, 5, ...
    PdfDoc OpenWithAnnots(const std::vector<std::string>& annots)
    {
        std::string refs;
        // Two entries give "4 0 R 5 0 R ". The trailing space is harmless inside a PDF array. An
        // empty vector gives an empty /Annots array.
        for (std::size_t i = 0; i < annots.size(); ++i)
            refs += std::to_string(i + 4) + " 0 R ";
        return OpenPages({"/MediaBox [0 0 600 800] /Annots [" + refs + "]"}, annots);
    }
};

} // namespace

TEST_F(PdfAnnotTest, EachSubtypeComesBackInTheClassOfItsKind)
{
    struct Case
    {
        PdfAnnotSubtype subtype;
        // Label of the most specific wrapper class expected, compared with the label worked out by
        // the casts below.
        const char* klass;
    };
    const Case cases[] = {
        {kAnnotText, "text"},         {kAnnotLink, "link"},        {kAnnotHighlight, "textmarkup"},
        {kAnnotUnderline, "textmarkup"}, {kAnnotSquiggly, "textmarkup"}, {kAnnotStrikeOut, "textmarkup"},
        {kAnnotWidget, "widget"},     {kAnnotInk, "plain"},        {kAnnotSquare, "plain"},
        {kAnnotPopup, "plain"},       {kAnnotRedact, "plain"},
    };
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800]"});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page);
    for (const Case& c : cases) {
        auto annot = page->CreateAnnot(c.subtype, PdfRect(10, 20, 110, 70));
        ASSERT_TRUE(annot) << c.subtype << " " << LastError();
        EXPECT_EQ(annot->GetSubtype(), c.subtype);
        // The order of the casts matters. A Text annotation also casts to PdfMarkupAnnot, so
        // testing that class earlier would label it "markup" instead of "text". The general class
        // therefore comes last, and "plain" means that no cast succeeded.
        const std::string klass = std::dynamic_pointer_cast<PdfTextAnnot>(annot)         ? "text"
                                  : std::dynamic_pointer_cast<PdfLinkAnnot>(annot)        ? "link"
                                  : std::dynamic_pointer_cast<PdfTextMarkupAnnot>(annot)  ? "textmarkup"
                                  : std::dynamic_pointer_cast<PdfWidgetAnnot>(annot)      ? "widget"
                                  : std::dynamic_pointer_cast<PdfMarkupAnnot>(annot)      ? "markup"
                                                                                          : "plain";
        EXPECT_EQ(klass, c.klass) << c.subtype;
    }
}

TEST_F(PdfAnnotTest, IsMarkupFollowsTheSubtypeTable)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800]"});
    auto page = doc.AcquirePage(0);
    // Walks the enumerators as consecutive values with both ends included, so a subtype added
    // between them is tested too and needs a place in the expectation below.
    for (PdfAnnotSubtype subtype = kAnnotText; subtype <= kAnnotRedact; ++subtype) {
        auto annot = page->CreateAnnot(subtype, PdfRect(0, 0, 10, 10));
        ASSERT_TRUE(annot) << LastError();
        // The range test relies on the enumerators from kAnnotFreeText to kAnnotInk being
        // contiguous. The answer is independent of the wrapper class: Ink and Redact count as
        // markup here, though the test above expects both in the plain class.
        const bool markup = subtype == kAnnotText || (subtype >= kAnnotFreeText && subtype <= kAnnotInk) ||
                            subtype == kAnnotFileAttachment || subtype == kAnnotSound || subtype == kAnnotRedact;
        EXPECT_EQ(annot->IsMarkup(), markup) << subtype;
    }
}

TEST_F(PdfAnnotTest, CreatedAnnotationJoinsThePageOnlyWhenAdded)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800]"});
    auto page = doc.AcquirePage(0);
    auto annot = page->CreateAnnot(kAnnotSquare, PdfRect(10, 20, 110, 70));
    ASSERT_TRUE(annot) << LastError();
    // Creation alone must leave the page's list untouched; the annotation is listed after
    // AddAnnot.
    EXPECT_EQ(page->GetNumAnnots(), 0);
    ASSERT_TRUE(page->AddAnnot(0, annot.get())) << LastError();
    ASSERT_EQ(page->GetNumAnnots(), 1);
    auto listed = page->GetAnnot(0);
    ASSERT_TRUE(listed);
    // Compares the engine handles, because the page may hand out a different wrapper for the same
    // annotation.
    EXPECT_EQ(listed->_obj(), annot->_obj());
    const PdfRect box = listed->GetBBox();
    EXPECT_FLOAT_EQ(box.left, 10);
    EXPECT_FLOAT_EQ(box.bottom, 20);
    EXPECT_FLOAT_EQ(box.right, 110);
    EXPECT_FLOAT_EQ(box.top, 70);
    // The box spans 10 to 110 across and 20 to 70 up, so (50, 50) is inside while x = 150 lies
    // past the right edge.
    EXPECT_TRUE(listed->PointInAnnot(PdfPoint(50, 50)));
    EXPECT_FALSE(listed->PointInAnnot(PdfPoint(150, 50)));
    EXPECT_TRUE(listed->IsValid());
    auto dict = listed->GetObject();
    ASSERT_TRUE(dict);
    EXPECT_TRUE(dict->Known(QStringLiteral("Rect")));
}

TEST_F(PdfAnnotTest, FlagsAndStateFlagsRoundTrip)
{
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"});
    auto page = doc.AcquirePage(0);
    auto annot = page->GetAnnot(0);
    ASSERT_TRUE(annot);
    // The dictionary has no /F entry, which must read as no flags set.
    EXPECT_EQ(annot->GetFlags(), 0);
    ASSERT_TRUE(annot->SetFlags(PdfSDK::kAnnotFlagPrint | PdfSDK::kAnnotFlagLocked)) << LastError();
    EXPECT_EQ(annot->GetFlags(), PdfSDK::kAnnotFlagPrint | PdfSDK::kAnnotFlagLocked);
    // Reading /F directly shows that the setter wrote to the document and not just to the wrapper.
    // The default of -1 tells a missing entry apart from a stored value.
    EXPECT_EQ(annot->GetObject()->GetInteger(QStringLiteral("F"), -1), PdfSDK::kAnnotFlagPrint | PdfSDK::kAnnotFlagLocked);
    // State flags are compared with what was written and not looked up in the dictionary.
    ASSERT_TRUE(annot->SetStateFlags(0x55));
    EXPECT_EQ(annot->GetStateFlags(), 0x55);
}

TEST_F(PdfAnnotTest, AppearanceWithoutEntriesGivesTheDefaultsOrTheCallersSeed)
{
    // The two squares differ in /CA alone, so a difference in their appearance comes from that
    // entry.
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>",
                                 "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /CA 0.3 >>"});
    auto page = doc.AcquirePage(0);
    const PdfAnnotAppearance plain = page->GetAnnot(0)->GetAppearance();
    EXPECT_EQ(plain.fill_color.r + plain.fill_color.g + plain.fill_color.b, 0);
    EXPECT_EQ(plain.fill_type, kFillTypeNone);
    EXPECT_FLOAT_EQ(plain.border_width, 1.0f);
    EXPECT_EQ(plain.border, kBorderSolid);
    EXPECT_FLOAT_EQ(plain.opacity, 1.0f);
    EXPECT_FLOAT_EQ(plain.font_size, 0.0f);
    EXPECT_EQ(plain.text_align, kTextAlignmentLeft);

    // A seed supplies the values for entries the dictionary lacks, in place of the built-in
    // defaults.
    PdfAnnotAppearance seed;
    seed.opacity = 0.5f;
    seed.fill_type = kFillTypePattern;
    // Without /CA the seed's 0.5 survives; the built-in default would have been 1.0.
    EXPECT_FLOAT_EQ(page->GetAnnot(0)->GetAppearance(&seed).opacity, 0.5f);
    // The entry wins over the seed, so opacity goes from 0.5 to 0.3, while the fill type, which
    // the dictionary does not state, keeps the seed's pattern value.
    const PdfAnnotAppearance withCA = page->GetAnnot(1)->GetAppearance(&seed);
    // A tolerance is used because 0.3 has no exact binary form and is read from text.
    EXPECT_NEAR(withCA.opacity, 0.3f, 1e-5);
    EXPECT_EQ(withCA.fill_type, kFillTypePattern);
}

TEST_F(PdfAnnotTest, TextMarkupQuadsAddReadAndRemove)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800]"});
    auto page = doc.AcquirePage(0);
    // CreateAnnot returns the base type, so the cast is needed to reach the quadrilateral calls.
    // The annotation is not added to the page, and the calls must work all the same.
    auto annot = std::dynamic_pointer_cast<PdfTextMarkupAnnot>(page->CreateAnnot(kAnnotHighlight, PdfRect(0, 0, 300, 300)));
    ASSERT_TRUE(annot) << LastError();
    auto quadAt = [](float y) {
        // Corners go in as top left, top right, bottom left, bottom right. quadAt(100) runs from x
        // = 10 to 90 and from y = 100 to 110, so the bottom left y identifies the quadrilateral in
        // the checks below.
        return PdfQuad(std::make_shared<PdfPoint>(10, y + 10), std::make_shared<PdfPoint>(90, y + 10),
                       std::make_shared<PdfPoint>(10, y), std::make_shared<PdfPoint>(90, y));
    };
    // Without QuadPoints the rectangle is the one quadrilateral.
    EXPECT_EQ(annot->GetNumQuads(), 1);
    for (float y : {100.0f, 200.0f, 250.0f})
        ASSERT_TRUE(annot->AddQuad(quadAt(y))) << LastError();
    // Three and not four: the rectangle stands in for missing quadrilaterals and is not kept
    // beside real ones.
    ASSERT_EQ(annot->GetNumQuads(), 3);
    const float bottoms[] = {100.0f, 200.0f, 250.0f};
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(annot->GetQuad(i).bl->y, bottoms[i]) << i;
    // Removing index 1 takes out the one at 200 and moves the one at 250 down from index 2 to
    // index 1.
    ASSERT_TRUE(annot->RemoveQuad(1));
    ASSERT_EQ(annot->GetNumQuads(), 2);
    const PdfQuad third = annot->GetQuad(1);
    EXPECT_FLOAT_EQ(third.bl->y, 250.0f);
    EXPECT_FLOAT_EQ(third.tr->x, 90.0f);
    // Past the last quadrilateral the engine gives the rectangle.
    const PdfQuad past = annot->GetQuad(99);
    // The corners are compared with the box as it reads now, so the test assumes nothing about how
    // adding quadrilaterals affects the creation rectangle.
    const PdfRect box = annot->GetBBox();
    EXPECT_FLOAT_EQ(past.tl->x, box.left);
    EXPECT_FLOAT_EQ(past.tl->y, box.top);
    EXPECT_FLOAT_EQ(past.br->x, box.right);
    EXPECT_FLOAT_EQ(past.br->y, box.bottom);
}

TEST_F(PdfAnnotTest, LinkWithoutQuadPointsReportsItsRectangle)
{
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Link /Rect [10 20 110 70] >>"});
    auto page = doc.AcquirePage(0);
    auto link = std::dynamic_pointer_cast<PdfLinkAnnot>(page->GetAnnot(0));
    ASSERT_TRUE(link);
    // With no /QuadPoints entry a link counts its rectangle as one quadrilateral, as text markup
    // does.
    ASSERT_EQ(link->GetNumQuads(), 1) << LastError();
    const PdfQuad quad = link->GetQuad(0);
    // Taking the smallest and largest x of the four corners checks the extent, 10 to 110, without
    // depending on which corner is reported as which.
    const float xs[] = {quad.tl->x, quad.tr->x, quad.bl->x, quad.br->x};
    EXPECT_FLOAT_EQ(*std::min_element(std::begin(xs), std::end(xs)), 10.0f);
    EXPECT_FLOAT_EQ(*std::max_element(std::begin(xs), std::end(xs)), 110.0f);
}

TEST_F(PdfAnnotTest, LinkActionIsReadReplacedAndRemoved)
{
    PdfDoc doc = OpenWithAnnots(
        {"<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A << /Type /Action /S /URI /URI (https://example.org/) >> >>"});
    auto page = doc.AcquirePage(0);
    auto link = std::dynamic_pointer_cast<PdfLinkAnnot>(page->GetAnnot(0));
    ASSERT_TRUE(link);
    auto action = link->GetAction();
    ASSERT_TRUE(action) << LastError();
    EXPECT_EQ(action->GetSubtype(), kActionURI);
    // For a URI action the destination file call returns the address itself.
    EXPECT_EQ(action->GetDestFile(), QStringLiteral("https://example.org/"));
    // Null is the way to remove an action. Both the dictionary and the getter are checked, so a
    // leftover entry or a remembered action would show up.
    ASSERT_TRUE(link->SetAction(nullptr)) << LastError();
    EXPECT_FALSE(link->GetObject()->Known(QStringLiteral("A")));
    EXPECT_FALSE(link->GetAction());
}

TEST_F(PdfAnnotTest, MarkupContentsAndAuthorKeepTextOutsideLatin1)
{
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>"});
    auto page = doc.AcquirePage(0);
    auto note = std::dynamic_pointer_cast<PdfTextAnnot>(page->GetAnnot(0));
    ASSERT_TRUE(note);
    const QString contents = note->GetContents();
    // A missing /Contents must read as an empty string and not a null one, a distinction QString
    // keeps.
    EXPECT_FALSE(contents.isNull());
    EXPECT_TRUE(contents.isEmpty());
    // The check mark and the Japanese characters have no Latin-1 code, so a conversion through
    // Latin-1 would lose them and fail the comparison.
    const QString text = QStringLiteral("Ünïcode ✓ 日本");
    ASSERT_TRUE(note->SetContents(text)) << LastError();
    EXPECT_EQ(note->GetContents(), text);
    ASSERT_TRUE(note->SetAuthor(QStringLiteral("Zoë")));
    EXPECT_EQ(note->GetAuthor(), QStringLiteral("Zoë"));
    // A null string is refused as malformed input, not treated as a request to clear the text.
    EXPECT_FALSE(note->SetContents(QString()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_EQ(note->GetNumReplies(), 0);
    // Index 0 is already past the end when there are no replies, and the answer is null.
    EXPECT_FALSE(note->GetReply(0));
}

TEST_F(PdfAnnotTest, WidgetWithoutAdditionalActionsAnswersNull)
{
    // Object 4 is both the widget and its form field, and object 5 is the form dictionary that
    // lists it. The last argument links the form to the document, which gives GetFormField a field
    // to find.
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800] /Annots [4 0 R]"},
                           {"<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [0 0 10 10] >>",
                            "<< /Fields [4 0 R] >>"},
                           "/AcroForm 5 0 R");
    auto page = doc.AcquirePage(0);
    auto widget = std::dynamic_pointer_cast<PdfWidgetAnnot>(page->GetAnnot(0));
    ASSERT_TRUE(widget);
    auto field = widget->GetFormField();
    ASSERT_TRUE(field) << LastError();
    EXPECT_EQ(field->GetType_(), kFieldText);
    // The widget has neither /AA nor /A, so both lookups must come back empty.
    EXPECT_FALSE(widget->GetAAction(kActionEventAnnotEnter));
    EXPECT_FALSE(widget->GetAction());
}

TEST_F(PdfAnnotTest, NotificationRefusesAMissingKey)
{
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"});
    auto page = doc.AcquirePage(0);
    auto annot = page->GetAnnot(0);
    annot->NotifyWillChange(QString());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    annot->NotifyWillChange(QStringLiteral("C"));
    annot->NotifyDidChange(QStringLiteral("C"), 0);
    // The error type was malformed input after the null key, so reading 0 here shows that the
    // accepted notifications also cleared the earlier error.
    EXPECT_EQ(sdk.GetErrorType(), 0) << LastError();
}

TEST_F(PdfAnnotTest, PasteDispatchesByTheKindOfTheNewAnnotation)
{
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Squiggly /Rect [0 0 10 10] >>",
                                 "<< /Type /Annot /Subtype /Ink /Rect [0 0 10 10] >>",
                                 "<< /Type /Annot /Subtype /Popup /Rect [0 0 10 10] >>"});
    auto page = doc.AcquirePage(0);
    auto squiggly = page->GetAnnot(0);
    void* data = squiggly->Copy();
    ASSERT_TRUE(data) << LastError();
    // The pasted annotation must come back in the class of its own subtype, so the cast works on
    // the result just as it does for one read from a page.
    EXPECT_TRUE(std::dynamic_pointer_cast<PdfTextMarkupAnnot>(squiggly->Paste(&*page, PdfPoint(100, 100), data)));
    // Pasting does not consume the clipboard data; the caller still has to release it.
    squiggly->DestroyClipboardData(data);
    auto ink = page->GetAnnot(1);
    void* inkData = ink->Copy();
    auto pasted = ink->Paste(&*page, PdfPoint(50, 50), inkData);
    ASSERT_TRUE(pasted) << LastError();
    // A pasted Ink comes back in the plain class, the same one CreateAnnot gives it.
    EXPECT_FALSE(std::dynamic_pointer_cast<PdfMarkupAnnot>(pasted));
    ink->DestroyClipboardData(inkData);
    auto popup = page->GetAnnot(2);
    // No handler is registered here, so the refusal is the default for popups. Copy reports it
    // with the same text as a refusal by a procedure.
    EXPECT_FALSE(popup->CanCopy());
    EXPECT_EQ(popup->Copy(), nullptr);
    EXPECT_EQ(sdk.GetError(), QStringLiteral("Annotation cannot be copied."));
}

TEST_F(PdfAnnotTest, WrappersOfAClosedDocumentRaise)
{
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Highlight /Rect [0 0 10 10] >>"});
    // Declared outside the inner scope so that the annotation wrapper outlives the page wrapper
    // and then the document.
    std::shared_ptr<PdfAnnot> annot;
    {
        auto page = doc.AcquirePage(0);
        annot = page->GetAnnot(0);
    }
    ASSERT_TRUE(annot);
    doc.Close();
    EXPECT_THROW(annot->GetSubtype(), InvalidObjectException);
    // The cast still succeeds, since it depends on the C++ type alone; the call on the result is
    // what must throw.
    EXPECT_THROW(std::dynamic_pointer_cast<PdfTextMarkupAnnot>(annot)->GetNumQuads(), InvalidObjectException);
    // Dispose must be quiet after the document has closed, and the wrapper still throws when used
    // afterwards.
    annot->Dispose();
    EXPECT_THROW(annot->GetFlags(), InvalidObjectException);
}

TEST_F(PdfAnnotTest, AppearanceStreamsAreFoundSetAndMadeAgain)
{
    // The annotations become objects 4 and 5 and the two form streams objects 6 and 7. The helper
    // refers to its whole list from /Annots, streams included, so the test keeps to indices 0 and
    // 1.
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Square /Rect [10 10 110 60] /C [1 0 0] /AP << /N 6 0 R >> >>",
                                 "<< /Type /Annot /Subtype /Link /Rect [200 200 300 220] >>",
                                 "<< /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 0 >>\nstream\n\nendstream",
                                 "<< /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 0 >>\nstream\n\nendstream"});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    auto square = page->GetAnnot(0);
    auto link = page->GetAnnot(1);
    ASSERT_TRUE(square && link);

    // A missing rollover appearance falls back to the normal one.
    auto rollover = square->GetAppearanceXObject(kAppearanceRollover);
    ASSERT_TRUE(rollover.has_value()) << LastError();
    EXPECT_EQ(rollover->GetId(), 6);
    // A missing appearance is an empty result and not an error, as the error type on the next line
    // confirms.
    EXPECT_FALSE(link->GetAppearanceXObject(kAppearanceNormal).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNone);

    auto down = std::dynamic_pointer_cast<PdsStream>(doc.GetObjectById(7));
    ASSERT_TRUE(down);
    ASSERT_TRUE(square->SetAppearanceFromXObject(down.get(), kAppearanceDown)) << LastError();
    // Identifier 7 shows the new stream is used for the down state; a fallback to the normal
    // appearance would give 6.
    EXPECT_EQ(square->GetAppearanceXObject(kAppearanceDown)->GetId(), 7);
    // Setting one appearance state must leave the others as they were.
    EXPECT_EQ(square->GetAppearanceXObject(kAppearanceNormal)->GetId(), 6);
    EXPECT_FALSE(square->SetAppearanceFromXObject(nullptr, kAppearanceNormal));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    EXPECT_TRUE(square->RefreshAppearance()) << LastError();
    auto remade = square->GetAppearanceXObject(kAppearanceNormal);
    ASSERT_TRUE(remade.has_value());
    // The original normal stream had length 0, so a size above zero shows that the appearance was
    // drawn again.
    EXPECT_GT(remade->GetSize(), 0);
    // A link is not given a generated appearance, and the call says so by returning false.
    EXPECT_FALSE(link->RefreshAppearance());
}

TEST_F(PdfAnnotTest, ARectangleIsInAnAnnotationWhenNineTenthsOfItAre)
{
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Square /Rect [0 0 100 100] >>"});
    // The page wrapper is a temporary that is gone after this statement; the annotation must stay
    // usable without it.
    auto annot = doc.AcquirePage(0)->GetAnnot(0);
    ASSERT_TRUE(annot);
    struct Case { PdfRect rect; bool inside; };
    const std::vector<Case> cases = {
        {PdfRect(10, 90, 90, 10), true},     // wholly inside
        {PdfRect(-5, 100, 95, 0), true},     // 95% inside
        {PdfRect(-20, 100, 80, 0), false},   // 80% inside
        {PdfRect(50, 50, 50, 50), false},    // no area
    };
    for (const Case& c : cases) {
        // The left edge differs in each case, so it is enough to identify a failing one.
        SCOPED_TRACE(c.rect.left);
        EXPECT_EQ(annot->RectInAnnot(c.rect), c.inside);
    }
}

TEST_F(PdfAnnotTest, RepliesAreNotMadeAndAWidgetCaptionNeedsItsAppearanceEntries)
{
    PdfDoc doc = OpenWithAnnots({"<< /Type /Annot /Subtype /Text /Rect [0 0 20 20] /Contents (Note) >>",
                                 "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (go) /Rect [0 40 60 60] "
                                 "/MK << /CA (Send) >> >>",
                                 "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (bare) /Rect [0 80 60 100] >>"});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    auto note = std::dynamic_pointer_cast<PdfMarkupAnnot>(page->GetAnnot(0));
    ASSERT_TRUE(note);
    // Both AddReply calls return null, so the error type tells them apart: none here, malformed
    // input for the null author below.
    EXPECT_EQ(note->AddReply(QStringLiteral("Ada"), QStringLiteral("Agreed")), nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNone);
    EXPECT_EQ(note->GetNumReplies(), 0);
    EXPECT_EQ(note->AddReply(QString(), QStringLiteral("Agreed")), nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    auto button = std::dynamic_pointer_cast<PdfWidgetAnnot>(page->GetAnnot(1));
    auto bare = std::dynamic_pointer_cast<PdfWidgetAnnot>(page->GetAnnot(2));
    ASSERT_TRUE(button && bare);
    // The caption comes from /CA inside /MK, not from the field name in /T.
    EXPECT_EQ(button->GetCaption(), QStringLiteral("Send"));
    // An empty caption alone does not say why it is empty; the error type shows that the
    // appearance entries were missing.
    EXPECT_TRUE(bare->GetCaption().isEmpty());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorInvalidAnnot);
}

} // namespace pdf_annot_test
} // namespace Kestrova::Sdk::Testing
