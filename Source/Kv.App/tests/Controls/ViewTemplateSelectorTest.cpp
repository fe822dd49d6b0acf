/*
 * Checks that ViewTemplateSelector picks a template by comparing an item's id with its mappings in
 * order, and uses the fallback when nothing matches.
 */
#include "Kv.App/Controls/ViewTemplateSelector.h"

#include <QQmlEngine>

#include <gtest/gtest.h>

namespace view_template_selector_test {

namespace {

using Kestrova::Controls::ViewMapping;
using Kestrova::Controls::ViewMappingBase;
using Kestrova::Controls::ViewTemplateSelector;
using Kestrova::Framework::Views::ViewType;

struct Identified : Kestrova::Shared::Foundation::IIdentifiableViewModel
{
    explicit Identified(int id) : id(id) {}
    int Id() const override { return id; }
    int id;
};

// The virtual destructor makes the type polymorphic, so a dynamic_cast from it is possible, but it
// derives from nothing that has an Id.
struct Anonymous
{
    virtual ~Anonymous() = default;
};

TEST(ViewTemplateSelectorTest, TheFirstMappingOfTheItemsIdWinsAndOthersFallBack)
{
    QQmlEngine engine;
    QQmlComponent first(&engine), second(&engine), typed(&engine), fallback(&engine);
    ViewTemplateSelector selector;
    Identified about(static_cast<int>(ViewType::About));
    // Selection without a match returns null rather than throwing, as long as no fallback is set.
    EXPECT_EQ(selector.SelectTemplateCore(&about), nullptr) << "no mappings, no fallback";

    selector.SetFallbackTemplate(&fallback);
    auto add = [&](int id, QQmlComponent* view) {
        auto mapping = std::make_shared<ViewMappingBase>();
        mapping->SetId(id);
        mapping->SetTemplate(view);
        selector.Mappings().append(mapping);
    };
    add(7, &first);
    // A second mapping for id 7 is accepted, but stays hidden behind the first.
    add(7, &second);
    // No id is set here. The mapping takes it from its type, so an item whose Id() is the numeric
    // value of ViewType::Account finds it.
    auto byType = std::make_shared<ViewMapping>();
    byType->SetType(ViewType::Account);
    byType->SetTemplate(&typed);
    selector.Mappings().append(byType);

    const Identified seven(7), account(static_cast<int>(ViewType::Account)), other(99);
    const Anonymous nobody;
    EXPECT_EQ(selector.SelectTemplateCore(&seven), &first);
    EXPECT_EQ(selector.SelectTemplateCore(&account), &typed);
    EXPECT_EQ(byType->Id(), static_cast<int>(ViewType::Account));
    // The flag was never set on this mapping, so this pins its default.
    EXPECT_TRUE(byType->IsDataBound());
    EXPECT_EQ(selector.SelectTemplateCore(&other), &fallback);
    EXPECT_EQ(selector.SelectTemplateCore(&nobody), &fallback) << "an item without an identity";
}

} // namespace

} // namespace view_template_selector_test
