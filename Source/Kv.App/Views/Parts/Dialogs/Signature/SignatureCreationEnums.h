#pragma once

#include <QObject>
#include <QString>

namespace Kestrova::Views::Parts::Dialogs {
Q_NAMESPACE

// The three ways a new signature is made.
enum class SignatureGenerationType { FreeHand = 0, FontText = 1, MobileSign = 2 };
Q_ENUM_NS(SignatureGenerationType)

// The pen's width in device-independent units.
enum class SignatureStrokeThickness { Thin = 2, Medium = 5, Thick = 8 };
Q_ENUM_NS(SignatureStrokeThickness)

enum class SignatureFontFamilyType { Corinthia = 0, HerrVonMuellerhoff = 1, Arial = 2 };
Q_ENUM_NS(SignatureFontFamilyType)

// The family a typed signature is drawn in; any other value gives the
// plain one.
class SignatureFontFamilyExtension
{
public:
    static QString ToFontFamily(SignatureFontFamilyType type);
};

} // namespace Kestrova::Views::Parts::Dialogs
