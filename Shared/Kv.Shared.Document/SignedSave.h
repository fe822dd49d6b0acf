#pragma once

#include <QString>

namespace Kestrova::Shared::Document {

// What saving a document over its own file would do to the signatures it
// holds.
struct SignedSave
{
    enum class Outcome
    {
        // Nothing signed, or the save only appends what they allow.
        Kept = 0,
        // The file can only be written whole: the signature no longer
        // covers what it signed.
        BreaksSignature = 1,
        // The bytes stay signed, but the changes are ones the certifying
        // author did not allow.
        BreaksCertification = 2,
    };

    Outcome Result = Outcome::Kept;
    // The signature's field name; empty when the field has none.
    QString Signature;
};

} // namespace Kestrova::Shared::Document
