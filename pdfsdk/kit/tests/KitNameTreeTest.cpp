/*
 * Exercises kit::NameTree on the /Dests tree, first starting without entries and then on one built
 * by hand from two leaves and a cycle. Insertions, replacements and removals are checked through
 * lookup and entries, which must agree on what the tree holds.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_name_tree.h"

#include <gtest/gtest.h>

namespace kit_name_tree_test {

namespace {

TEST(KitNameTreeTest, InsertsInKeyOrderAndLooksUp)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    kit::NameTree tree(doc, "Dests");
    EXPECT_TRUE(tree.lookup("a").is_null());
    EXPECT_FALSE(tree.erase("a"));
    for (const char* key : {"m", "c", "x", "a"})
        tree.insert(key, doc.new_text(std::string("value ") + key));
    // Inserting a key that exists replaces its value: the list below has c once.
    tree.insert("c", doc.new_text("again"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : tree.entries())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "m", "x"}));
    EXPECT_EQ(tree.lookup("c").to_text(), "again");
    EXPECT_TRUE(tree.erase("m"));
    EXPECT_TRUE(tree.lookup("m").is_null());
    EXPECT_EQ(tree.entries().size(), 3u);
}

TEST(KitNameTreeTest, ReadsTreesWithKidsAndSurvivesCycles)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    // Makes a leaf holding low with 1 and high with 2, and /Limits naming the same two keys.
    auto leaf = [&](const char* low, const char* high) {
        kit::Obj node = doc.new_dict();
        kit::Obj names = doc.new_array();
        names.push(doc.new_string(low));
        names.push(doc.new_int(1));
        names.push(doc.new_string(high));
        names.push(doc.new_int(2));
        node.put("Names", names);
        kit::Obj limits = doc.new_array();
        limits.push(doc.new_string(low));
        limits.push(doc.new_string(high));
        node.put("Limits", limits);
        return doc.add_object(node);
    };
    // Made indirect first, so that its own /Kids can refer to it.
    kit::Obj root = doc.add_object(doc.new_dict());
    kit::Obj kids = doc.new_array();
    kids.push(leaf("a", "b"));
    kids.push(leaf("p", "q"));
    kids.push(root); // a cycle back to the root
    root.put("Kids", kids);
    kit::Obj names = doc.new_dict();
    names.put("Dests", root);
    doc.catalog().put("Names", names);

    kit::NameTree tree(doc, "Dests");
    EXPECT_EQ(tree.lookup("q").to_int(), 2);
    EXPECT_EQ(tree.lookup("a").to_int(), 1);
    // Two leaves with two names each; the cycle adds none.
    EXPECT_EQ(tree.entries().size(), 4u);
    // c lies outside both leaves' limits, a to b and p to q.
    tree.insert("c", doc.new_int(3));
    EXPECT_EQ(tree.lookup("c").to_int(), 3);
}

} // namespace

} // namespace kit_name_tree_test
