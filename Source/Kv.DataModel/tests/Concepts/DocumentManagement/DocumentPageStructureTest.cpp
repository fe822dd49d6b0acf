/*
 * Tests the records that describe page structure changes, the page record itself and the proxy
 * that passes a change on to a typed callback. AllRecords supplies one record of each kind; the
 * conversion test depends on their order, and the proxy test raises the same set through a
 * TestModel's event. The index map and rotation tests are tables of inputs with hand-written
 * results.
 */
#include "Concepts/DocumentManagement/DocumentModelTestDoc.h"

#include "Kv.DataModel/Concepts/DocumentManagement/DocBuilderHandOverArgs.h"
#include "Kv.DataModel/Utilities/DocumentModelPageStructureChangedProxy.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace document_page_structure_test {

using namespace Kestrova::DocumentManagement;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Utilities::DocumentModelPageStructureChangedProxy;

// Has a kind for which the proxy takes no callback, to show that such a record is passed over
// without an error.
class NoneRecord final : public DocumentPageStructureChangedArgs
{
public:
    DocumentPageStructureChangedType ChangeType() const override { return DocumentPageStructureChangedType::None; }
};

// The order is part of the contract: the record at index i must have the enum value i + 1, so
// PagesInserted is 1 and PagesImported is 6. A new kind has to take its place here and in the list
// of conversions checked against it.
std::vector<std::shared_ptr<DocumentPageStructureChangedArgs>> AllRecords()
{
    return {
        std::make_shared<PagesInsertedArgs>(3, 2, PaperSize(), Kestrova::Shared::Types::Color::ColorComponents(),
                                            std::nullopt),
        std::make_shared<PagesDeletedArgs>(QList<std::int32_t>{1, 2}),
        std::make_shared<PagesRearrangedArgs>(QList<std::int32_t>{3, 1, 2}),
        std::make_shared<PagesDuplicatedArgs>(QList<std::int32_t>{2}, 3),
        std::make_shared<PagesRotatedArgs>(QList<std::int32_t>{1}, PageRotation::Clockwise90, RotationDirection::Clockwise),
        std::make_shared<PagesImportedArgs>(1, 3),
    };
}

TEST(DocumentPageStructureTest, EachRecordHasItsKindAndOnlyItsOwnConversion)
{
    const auto records = AllRecords();
    for (size_t i = 0; i < records.size(); ++i) {
        const auto* r = records[i].get();
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<int>(r->ChangeType()), static_cast<int>(i) + 1);
        // Listed in the order of AllRecords, so a correct result is true just where k equals i. A
        // conversion that accepted a foreign record would show up off that diagonal.
        const bool found[] = {
            DocumentStructureChangedExtensions::AsPagesInsertedArgs(r) != nullptr,
            DocumentStructureChangedExtensions::AsPagesDeletedArgs(r) != nullptr,
            DocumentStructureChangedExtensions::AsPagesRearrangedArgs(r) != nullptr,
            DocumentStructureChangedExtensions::AsPagesDuplicatedArgs(r) != nullptr,
            DocumentStructureChangedExtensions::AsPagesRotatedArgs(r) != nullptr,
            DocumentStructureChangedExtensions::AsPagesImportedArgs(r) != nullptr,
        };
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(found[k], k == i) << k;
    }
    EXPECT_EQ(DocumentStructureChangedExtensions::AsPagesInsertedArgs(nullptr), nullptr);
    // The page to insert before counts from 1, so 0 is refused when the record is built.
    EXPECT_THROW(PagesDuplicatedArgs({1}, 0), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);

    // The builder's hand-over records: without a selection, the whole document.
    const FileToDocBuilderArgs file(nullptr, QStringLiteral("Plan.pdf"));
    EXPECT_EQ(file.Name(), QStringLiteral("Plan.pdf"));
    // No selection is nullopt rather than an empty list, so the two can be told apart.
    EXPECT_FALSE(file.Pages().has_value());
    const DocumentHostToDocBuilderArgs host(nullptr, QList<std::int32_t>{2, 3});
    EXPECT_EQ(host.Pages(), (std::optional<QList<std::int32_t>>(QList<std::int32_t>{2, 3})));
}

TEST(DocumentPageStructureTest, IndexMapOfThePagesLeft)
{
    struct Case
    {
        QList<std::int32_t> Deleted;
        std::int32_t Remaining;
        QList<std::int32_t> Expected;
    };
    // Deleted holds page numbers from 1 in any order, Remaining is the count after the deletion,
    // and the result lists the old indexes from 0. With {2, 4} gone and 3 left there were 5 pages;
    // indexes 1 and 3 drop out, leaving 0, 2, 4. With none left the map is empty.
    const std::vector<Case> cases = {
        {{2, 4}, 3, {0, 2, 4}},
        {{4, 2}, 3, {0, 2, 4}},
        {{1, 2}, 1, {2}},
        {{}, 3, {0, 1, 2}},
        {{5}, 4, {0, 1, 2, 3}},
        {{1}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentStructureChangedExtensions::CalculateIndexMapOfNonDeletedPages(c.Deleted, c.Remaining),
                  c.Expected);
}

TEST(DocumentPageStructureTest, PageRecordRotatesWithinATurnAndChecksItsNumber)
{
    struct Case
    {
        PageRotation From;
        std::int16_t Degrees;
        RotationDirection Direction;
        int Times;
        PageRotation Expected;
    };
    // Results wrap into 0 to 270: 90 - 180 = -90 becomes 270, 270 + 90 = 360 becomes 0, and 450
    // loses one full turn to become 90. The second row turns the same page four times, so it also
    // checks that turns add up.
    const std::vector<Case> cases = {
        {PageRotation::Clockwise90, 180, RotationDirection::CounterClockwise, 1, PageRotation::Clockwise270},
        {PageRotation::None, 90, RotationDirection::Clockwise, 4, PageRotation::None},
        {PageRotation::None, 90, RotationDirection::CounterClockwise, 1, PageRotation::Clockwise270},
        {PageRotation::Clockwise270, 90, RotationDirection::Clockwise, 1, PageRotation::None},
        {PageRotation::None, 450, RotationDirection::Clockwise, 1, PageRotation::Clockwise90},
    };
    for (const auto& c : cases) {
        DocumentPage page(1, PaperSize(), c.From, std::nullopt, std::nullopt, QString());
        for (int i = 0; i < c.Times; ++i)
            page.Rotate(c.Degrees, c.Direction);
        EXPECT_EQ(page.Rotation(), c.Expected);
    }
    for (const std::int32_t bad : {0, -1}) {
        try {
            DocumentPage page(bad);
            FAIL();
        } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("pageNumber"));
        }
    }
    const PaperSize size(Kestrova::Shared::Types::Numerics::UDouble(612), Kestrova::Shared::Types::Numerics::UDouble(792));
    DocumentPage source(4, size, PageRotation::Clockwise90, std::nullopt, std::nullopt, QStringLiteral("1:2"));
    DocumentPage copy(2, source);
    EXPECT_EQ(copy.PageNumber(), 2);
    EXPECT_TRUE(copy.Size() == size);
    EXPECT_EQ(copy.Rotation(), PageRotation::Clockwise90);
    // Details only: the ratio label is the page's own.
    EXPECT_TRUE(copy.MeasureRatioLabel().isNull());
    // Width and height are padded to five characters, and they are not swapped although the copy
    // is turned by 90.
    EXPECT_EQ(copy.ToString(), QStringLiteral("DocumentPage: P2 [  612,  792]"));
}

TEST(DocumentPageStructureTest, ProxyCallsOneCallbackPerRecordUntilDisposed)
{
    auto model = std::make_shared<Kestrova::DocumentManagement::Testing::TestModel>();
    EXPECT_THROW(DocumentModelPageStructureChangedProxy(nullptr), Kestrova::Shared::Diagnostics::ArgumentNullException);
    // Declared before the proxies because their callbacks hold a reference to it, and locals are
    // destroyed in reverse order.
    std::vector<std::string> calls;
    DocumentModelPageStructureChangedProxy proxy(model);
    // Each callback logs one part of its payload, so that mixed-up kinds or arguments show in the
    // text. Deleting {1, 2} logs the count 2, rearranging to {3, 1, 2} logs the first number 3,
    // and duplicating {2} before 3 logs the target 3.
    proxy.RegisterPagesInsertedHandler([&](const PagesInsertedArgs& a) { calls.push_back("inserted " + std::to_string(a.PageNumber())); })
        .RegisterPagesDeletedHandler([&](const QList<std::int32_t>& n) { calls.push_back("deleted " + std::to_string(n.size())); })
        .RegisterPagesRearrangedHandler([&](const QList<std::int32_t>& n) { calls.push_back("rearranged " + std::to_string(n[0])); })
        .RegisterPagesDuplicatedHandler([&](const QList<std::int32_t>&, std::int32_t b) { calls.push_back("duplicated " + std::to_string(b)); })
        .RegisterPageRotatedHandler([&](const QList<std::int32_t>&, PageRotation r, RotationDirection) {
            calls.push_back("rotated " + std::to_string(static_cast<int>(r)));
        })
        .RegisterPagesImportedHandler([&](std::int32_t p, std::int32_t c) {
            calls.push_back("imported " + std::to_string(p) + "," + std::to_string(c));
        });
    for (const auto& r : AllRecords())
        model->PageStructureChanged.Raise(nullptr, *r);
    model->PageStructureChanged.Raise(nullptr, NoneRecord());
    EXPECT_EQ(calls, (std::vector<std::string>{"inserted 3", "deleted 2", "rearranged 3", "duplicated 3", "rotated 90",
                                               "imported 1,3"}));

    // Only the deleted callback: the other kinds reach nothing.
    calls.clear();
    DocumentModelPageStructureChangedProxy deletedOnly(model);
    deletedOnly.RegisterPagesDeletedHandler([&](const QList<std::int32_t>&) { calls.push_back("only deleted"); });
    // Both proxies listen to the same model at this point. Disposing the first must end its
    // callbacks and leave the second subscribed, so one line is expected from the six records.
    proxy.Dispose();
    for (const auto& r : AllRecords())
        model->PageStructureChanged.Raise(nullptr, *r);
    EXPECT_EQ(calls, std::vector<std::string>{"only deleted"});
    deletedOnly.Dispose();
    model->PageStructureChanged.Raise(nullptr, PagesDeletedArgs({1}));
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace document_page_structure_test
