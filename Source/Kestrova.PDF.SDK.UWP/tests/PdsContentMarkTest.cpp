#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKConstants.h"
#include "Kestrova.PDF.SDK.UWP/PdsContentMark.h"

namespace Kestrova::Sdk::Testing {
namespace pds_content_mark_test {

namespace {

// A tagged path (P with MCID 3 inside a Span) and an untagged one.
class PdsContentMarkTest : public BindingTest
{
protected:
    PdfDoc doc = OpenPages({"/MediaBox [0 0 100 100] /Contents 4 0 R"},
                           {StreamObject("/P << /MCID 3 >> BDC /Span BMC 0 0 5 5 re f EMC EMC 10 10 5 5 re f")});
    PdfPage page = std::move(*doc.AcquirePage(0));
    PdsContent content = *page.GetContent();
};

TEST_F(PdsContentMarkTest, TagsAreReadOutermostFirst)
{
    auto tagged = content.GetObject(0);
    ASSERT_TRUE(tagged) << LastError();
    EXPECT_EQ(tagged->GetMcid(), 3);
    auto mark = tagged->GetContentMark();
    ASSERT_TRUE(mark) << LastError();
    ASSERT_EQ(mark->GetNumTags(), 2);
    EXPECT_EQ(mark->GetTagName(0), QStringLiteral("P"));
    EXPECT_EQ(mark->GetTagName(1), QStringLiteral("Span"));
    EXPECT_EQ(mark->GetTagMcid(), 0);  // the index of the tag holding it
    EXPECT_EQ(mark->GetTagArtifact(), -1);

    auto plain = content.GetObject(1);
    EXPECT_EQ(plain->GetMcid(), -1);
    EXPECT_EQ(plain->GetContentMark()->GetNumTags(), 0);
    EXPECT_EQ(tagged->GetNumEqualTags(*plain), 0);
}

TEST_F(PdsContentMarkTest, RemoveTagsOfAnyKindLeavesNone)
{
    auto tagged = content.GetObject(0);
    ASSERT_TRUE(tagged);
    EXPECT_TRUE(tagged->RemoveTags(PdfSDKConstants::kContentMarkAny));
    EXPECT_EQ(tagged->GetContentMark()->GetNumTags(), 0);
    EXPECT_EQ(tagged->GetMcid(), -1);
}

TEST_F(PdsContentMarkTest, TagsAreAddedAndRemovedByIndex)
{
    auto mark = content.GetObject(1)->GetContentMark();
    ASSERT_TRUE(mark);
    ASSERT_TRUE(mark->AddTag(QStringLiteral("Artifact"), nullptr, false)) << LastError();
    ASSERT_TRUE(mark->InsertTag(0, QStringLiteral("Div"), nullptr, false)) << LastError();
    ASSERT_EQ(mark->GetNumTags(), 2);
    EXPECT_EQ(mark->GetTagName(0), QStringLiteral("Div"));
    EXPECT_EQ(mark->GetTagName(1), QStringLiteral("Artifact"));
    EXPECT_EQ(mark->GetTagArtifact(), 1);
    EXPECT_TRUE(mark->RemoveTag(0));
    EXPECT_EQ(mark->GetTagName(0), QStringLiteral("Artifact"));
    EXPECT_FALSE(mark->RemoveTag(5));
}

// P with MCID 3 inside a Sect, then an untagged path.
TEST_F(PdsContentMarkTest, TheMcidTagIsFoundUnderItsSection)
{
    PdfDoc sections = OpenPages({"/MediaBox [0 0 100 100] /Contents 4 0 R"},
                                {StreamObject("/Sect BMC /P << /MCID 3 >> BDC 0 0 5 5 re f EMC EMC 10 10 5 5 re f")});
    auto sectionPage = sections.AcquirePage(0);
    ASSERT_TRUE(sectionPage.has_value());
    auto objects = sectionPage->GetContent();
    ASSERT_TRUE(objects.has_value());
    auto tagged = objects->GetObject(0);
    auto mark = tagged->GetContentMark();
    ASSERT_TRUE(mark) << LastError();
    ASSERT_EQ(mark->GetNumTags(), 2);
    EXPECT_EQ(mark->GetTagName(0), QStringLiteral("Sect"));
    EXPECT_EQ(mark->GetTagMcid(), 1);
    EXPECT_EQ(tagged->GetMcid(), 3);
    EXPECT_FALSE(mark->RemoveTag(2));
    EXPECT_EQ(mark->GetNumTags(), 2);
    ASSERT_TRUE(mark->SetTagName(0, QStringLiteral("Span")));
    EXPECT_EQ(mark->GetTagName(0), QStringLiteral("Span"));

    auto plain = objects->GetObject(1)->GetContentMark();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetNumTags(), 0);
    EXPECT_EQ(plain->GetTagMcid(), -1);
    EXPECT_EQ(plain->GetTagArtifact(), -1);
    ASSERT_TRUE(plain->AddTag(QStringLiteral("Artifact"), nullptr, false));
    EXPECT_EQ(plain->GetNumTags(), 1);
    EXPECT_EQ(plain->GetTagArtifact(), 0);
    EXPECT_EQ(plain->GetTagObject(0), nullptr);
}

TEST_F(PdsContentMarkTest, ATagKeepsItsPropertiesByReferenceOrAsACopy)
{
    auto mark = content.GetObject(0)->GetContentMark();
    ASSERT_TRUE(mark);
    auto shared = doc.CreateDictObject(true);
    ASSERT_TRUE(shared && shared->PutName(QStringLiteral("Lang"), QStringLiteral("de")));

    // The engine's flag reads the other way round from AddTag's: false keeps
    // the dictionary itself, true a copy of it.
    ASSERT_TRUE(mark->SetTagObject(1, &*shared, false)) << LastError();
    auto kept = mark->GetTagObject(1);
    ASSERT_TRUE(kept) << LastError();
    EXPECT_EQ(kept->GetId(), shared->GetId());

    ASSERT_TRUE(mark->SetTagObject(1, &*shared, true)) << LastError();
    auto copied = mark->GetTagObject(1);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied->GetId(), shared->GetId());
    EXPECT_TRUE(copied->Known(QStringLiteral("Lang")));

    EXPECT_FALSE(mark->SetTagObject(2, &*shared, false));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
}

} // namespace

} // namespace pds_content_mark_test
} // namespace Kestrova::Sdk::Testing
