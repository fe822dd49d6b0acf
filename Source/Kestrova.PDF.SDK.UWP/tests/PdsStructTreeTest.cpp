#include "BindingFixture.h"

namespace Kestrova::Sdk::Testing {
namespace pds_struct_tree_test {


namespace {

class PdsStructTreeTest : public BindingTest
{
protected:
    // Structure tree root (object 4) with a Sect holding a P (MCID 5) and a
    // Link over an OBJR; role map Annot -> Link; class map with two
    // attribute dictionaries for "c".
    PdfDoc OpenTagged()
    {
        PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800] /Annots [9 0 R] /StructParents 0"},
                               {"<< /Type /StructTreeRoot /K 5 0 R /RoleMap << /Annot /Link >> "
                                "/ClassMap << /c [<< /O /Layout >> << /O /List >>] >> >>",
                                "<< /Type /StructElem /S /Sect /P 4 0 R /T (Intro) /Lang (en) /K [6 0 R 7 0 R] >>",
                                "<< /Type /StructElem /S /P /P 5 0 R /Pg 3 0 R /K 5 /Alt (alt) /ActualText (text) >>",
                                "<< /Type /StructElem /S /Annot /P 5 0 R /Pg 3 0 R /K << /Type /OBJR /Obj 9 0 R >> >>",
                                "null",
                                "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /StructParent 1 >>"});
        doc.GetRootObject()->Put(QStringLiteral("StructTreeRoot"), doc.GetObjectById(4).get());
        return doc;
    }
};

} // namespace

TEST_F(PdsStructTreeTest, TheTreeIsWalkedElementByElement)
{
    PdfDoc doc = OpenTagged();
    auto tree = doc.GetStructTree();
    ASSERT_TRUE(tree) << LastError();
    ASSERT_EQ(tree->GetNumChildren(), 1);
    EXPECT_FALSE(tree->GetChildObject(1));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    auto sectObject = tree->GetChildObject(0);
    ASSERT_TRUE(std::dynamic_pointer_cast<PdsDictionary>(sectObject));
    auto sect = tree->GetStructElementFromObject(sectObject.get());
    ASSERT_TRUE(sect) << LastError();
    EXPECT_EQ(sect->GetType_(false), QStringLiteral("Sect"));
    EXPECT_EQ(sect->GetTitle(), QStringLiteral("Intro"));
    EXPECT_EQ(sect->GetLang(), QStringLiteral("en"));
    EXPECT_TRUE(sect->GetId().isEmpty());
    ASSERT_EQ(sect->GetNumChildren(), 2);
    auto p = tree->GetStructElementFromObject(sect->GetChildObject(0).get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetAlt(), QStringLiteral("alt"));
    EXPECT_EQ(p->GetActualText(), QStringLiteral("text"));
    ASSERT_EQ(p->GetNumChildren(), 1);
    EXPECT_EQ(p->GetChildType(0), kPdsStructChildPageContent);
    EXPECT_EQ(p->GetChildMcid(0), 5);
    EXPECT_TRUE(std::dynamic_pointer_cast<PdsNumber>(p->GetChildObject(0)));
    EXPECT_EQ(p->GetPageNumber(), 0);
    auto link = tree->GetStructElementFromObject(sect->GetChildObject(1).get());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetType_(false), QStringLiteral("Annot"));
    EXPECT_EQ(link->GetType_(true), QStringLiteral("Link"));
    EXPECT_EQ(link->GetChildType(0), kPdsStructChildObject);
    EXPECT_EQ(link->GetChildMcid(0), -1);
    EXPECT_EQ(link->GetStructTree()->_obj(), tree->_obj());
    EXPECT_EQ(p->GetParentObject()->GetId(), sect->GetObject()->GetId());
}

TEST_F(PdsStructTreeTest, RoleAndClassMapsAnswerTheirEntries)
{
    PdfDoc doc = OpenTagged();
    auto tree = doc.GetStructTree();
    ASSERT_TRUE(tree) << LastError();
    auto roles = tree->GetRoleMap();
    ASSERT_TRUE(roles) << LastError();
    EXPECT_TRUE(roles->DoesMap(QStringLiteral("Annot"), QStringLiteral("Link")));
    EXPECT_FALSE(roles->DoesMap(QStringLiteral("Link"), QStringLiteral("Annot")));
    EXPECT_EQ(roles->GetDirectMap(QStringLiteral("Annot")), QStringLiteral("Link"));
    EXPECT_TRUE(roles->GetDirectMap(QStringLiteral("Link")).isEmpty());
    auto classes = tree->GetClassMap();
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->GetNumAttrObjects(QStringLiteral("c")), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<PdsDictionary>(classes->GetAttrObject(QStringLiteral("c"), 1)));
    EXPECT_FALSE(classes->GetAttrObject(QStringLiteral("c"), 2));
    EXPECT_EQ(classes->GetNumAttrObjects(QStringLiteral("none")), 0);
    EXPECT_TRUE(classes->GetObject());
    EXPECT_TRUE(tree->RemoveRoleMap());
    EXPECT_FALSE(tree->GetRoleMap());
    EXPECT_TRUE(tree->CreateRoleMap());
    EXPECT_EQ(tree->CreateClassMap()->_obj(), tree->CreateClassMap()->_obj());
    EXPECT_TRUE(tree->RemoveClassMap());
}

TEST_F(PdsStructTreeTest, NewChildrenAreAddedEditedAndRemoved)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800]"});
    auto tree = doc.CreateStructTree();
    ASSERT_TRUE(tree) << LastError();
    EXPECT_TRUE(tree->GetDoc());
    EXPECT_TRUE(tree->GetObject());
    auto sect = tree->AddNewChild(QStringLiteral("Sect"), 0);
    ASSERT_TRUE(sect) << LastError();
    auto again = tree->GetStructElementFromObject(tree->GetChildObject(0).get());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetType_(false), QStringLiteral("Sect"));
    auto para = sect->AddNewChild(QStringLiteral("P"), 0);
    ASSERT_TRUE(para);
    EXPECT_TRUE(para->SetTitle(QStringLiteral("Title")));
    EXPECT_TRUE(para->SetId(QStringLiteral("id-1")));
    EXPECT_TRUE(para->SetLang(QStringLiteral("de")));
    EXPECT_TRUE(para->SetAlt(QStringLiteral("Alt")));
    EXPECT_TRUE(para->SetActualText(QStringLiteral("Text")));
    EXPECT_TRUE(para->SetType(QStringLiteral("H1")));
    EXPECT_EQ(para->GetTitle(), QStringLiteral("Title"));
    EXPECT_EQ(para->GetId(), QStringLiteral("id-1"));
    EXPECT_EQ(para->GetType_(false), QStringLiteral("H1"));
    EXPECT_EQ(para->GetChildType(-1), kPdsStructChildInvalid);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    EXPECT_TRUE(tree->UpdateParentTree()) << LastError();
    EXPECT_TRUE(sect->RemoveChild(0));
    EXPECT_EQ(sect->GetNumChildren(), 0);
    EXPECT_TRUE(tree->RemoveChild(0));
    EXPECT_EQ(tree->GetNumChildren(), 0);
}

TEST_F(PdsStructTreeTest, APageObjectAndAnAnnotationFindTheirStructureElements)
{
    // The P element (6) owns MCID 5 of the page, whose parent-tree key is 0;
    // the Annot element (7) refers to the link (9), whose key is 1.
    PdfDoc doc = OpenPages({"/MediaBox [0 0 600 800] /Annots [9 0 R] /StructParents 0 /Contents 10 0 R"},
                           {"<< /Type /StructTreeRoot /K 5 0 R /ParentTree << /Nums [0 [6 0 R] 1 7 0 R] >> >>",
                            "<< /Type /StructElem /S /Sect /P 4 0 R /K [6 0 R 7 0 R] >>",
                            "<< /Type /StructElem /S /P /P 5 0 R /Pg 3 0 R /K 5 >>",
                            "<< /Type /StructElem /S /Link /P 5 0 R /Pg 3 0 R /K << /Type /OBJR /Obj 9 0 R >> >>",
                            "null",
                            "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /StructParent 1 >>",
                            StreamObject("/P << /MCID 5 >> BDC 0 0 5 5 re f EMC 10 10 5 5 re f")},
                           "/StructTreeRoot 4 0 R");
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    auto content = page->GetContent();
    ASSERT_TRUE(content && content->GetNumObjects() == 2) << LastError();

    auto tagged = content->GetObject(0);
    ASSERT_EQ(tagged->GetMcid(), 5);
    auto owner = tagged->GetStructObject(false);
    ASSERT_NE(owner, nullptr) << LastError();
    EXPECT_EQ(owner->GetId(), 6);
    auto entry = std::dynamic_pointer_cast<PdsArray>(tagged->GetStructObject(true));
    ASSERT_TRUE(entry) << LastError();
    EXPECT_EQ(entry->GetNumObjects(), 1);
    EXPECT_EQ(content->GetObject(1)->GetStructObject(false), nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNone);

    auto link = page->GetAnnot(0);
    ASSERT_TRUE(link);
    auto byKey = link->GetStructObject(true);
    ASSERT_NE(byKey, nullptr) << LastError();
    EXPECT_EQ(byKey->GetId(), 7);
    auto byReference = link->GetStructObject(false);
    ASSERT_NE(byReference, nullptr) << LastError();
    EXPECT_EQ(byReference->GetId(), 7);
}

} // namespace pds_struct_tree_test
} // namespace Kestrova::Sdk::Testing
