/*
 * Checks how the soft mask of an image is found through its dictionary's SMask entry. A wrapper
 * built on the registry and the image object hands back the registry's own stream object, or null
 * without an error when the entry is absent or is no stream.
 */
#include "PdsTestDocument.h"

#include "api/pdf_api_frame.h"
#include "content/pds_soft_mask.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

namespace pds_soft_mask_test {

namespace {

TEST(PdsSoftMaskTest, GivesTheMaskStreamOrNothing)
{
    // Objects are numbered from 1 in list order: 2 refers to stream 5, 3 holds a plain dictionary
    // as its mask, and 4 has no mask.
    PdsTestDocument file(make_registry_pdf({
        "<< /Type /Catalog >>",
        "<< /Subtype /Image /SMask 5 0 R /Length 0 >>\nstream\n\nendstream",
        "<< /Subtype /Image /SMask << /Subtype /Image >> /Length 0 >>\nstream\n\nendstream",
        "<< /Subtype /Image /Length 0 >>\nstream\n\nendstream",
        "<< /Subtype /Image /Length 0 >>\nstream\n\nendstream",
    }));
    CPdsSoftMask with_mask(file.registry(), file.object(2).obj());
    PdsStream* mask = PdsSoftMaskGetDataStm(&with_mask);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    EXPECT_EQ(mask, static_cast<PdsStream*>(&file.stream(5)));

    CPdsSoftMask not_a_stream(file.registry(), file.object(3).obj());
    EXPECT_EQ(PdsSoftMaskGetDataStm(&not_a_stream), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);

    CPdsSoftMask without(file.registry(), file.object(4).obj());
    EXPECT_EQ(PdsSoftMaskGetDataStm(&without), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);

    // The entry is read each time, so an edit shows.
    const PdfObjPtr reference(pdf_new_indirect(CPsFzContext::base(), file.registry().doc(), 5, 0));
    // The same wrapper gave null above, so a result kept from that call would fail here.
    file.stream(4).dict().set_element("SMask", reference.get());
    EXPECT_EQ(PdsSoftMaskGetDataStm(&without), static_cast<PdsStream*>(&file.stream(5)));
}

} // namespace

} // namespace pds_soft_mask_test
