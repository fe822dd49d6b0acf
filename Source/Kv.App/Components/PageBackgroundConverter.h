/*
 * Gives markup a table of preview pictures, filled through one named property per page background
 * and read back by mode. The named accessors are thin wrappers: each passes its own mode to
 * Picture or SetPicture, which share one array and one range check. A stored change raises a
 * single signal that serves all the properties here, so bindings on the count or on one picture
 * are evaluated again. Lookup comes in two forms: Convert refuses a wrong value by throwing, while
 * pictureOf answers with an empty address.
 */
#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <array>

namespace Kestrova::Components {

// A page background to its preview picture, one picture per background
// given where the converter is declared. One way only.
class PageBackgroundConverter : public QObject
{
    Q_OBJECT
    // How many pictures are set: markup reads it to hear of new ones.
    Q_PROPERTY(int pictureCount READ PictureCount NOTIFY picturesChanged)
    Q_PROPERTY(QUrl None READ None WRITE SetNone NOTIFY picturesChanged)
    Q_PROPERTY(QUrl Notebook READ Notebook WRITE SetNotebook NOTIFY picturesChanged)
    Q_PROPERTY(QUrl GreggRuled READ GreggRuled WRITE SetGreggRuled NOTIFY picturesChanged)
    Q_PROPERTY(QUrl PitmanRuled READ PitmanRuled WRITE SetPitmanRuled NOTIFY picturesChanged)
    Q_PROPERTY(QUrl CornellNotes READ CornellNotes WRITE SetCornellNotes NOTIFY picturesChanged)
    Q_PROPERTY(QUrl GridEngineering READ GridEngineering WRITE SetGridEngineering NOTIFY picturesChanged)
    Q_PROPERTY(QUrl GridLightBlueOneQuarterInch READ GridLightBlueOneQuarterInch WRITE SetGridLightBlueOneQuarterInch NOTIFY picturesChanged)
    Q_PROPERTY(QUrl GridLightBlueOneEighthInch READ GridLightBlueOneEighthInch WRITE SetGridLightBlueOneEighthInch NOTIFY picturesChanged)
    Q_PROPERTY(QUrl GridLightBlueOneCentimeter READ GridLightBlueOneCentimeter WRITE SetGridLightBlueOneCentimeter NOTIFY picturesChanged)
    Q_PROPERTY(QUrl GridLightBlueOneHalfCentimeter READ GridLightBlueOneHalfCentimeter WRITE SetGridLightBlueOneHalfCentimeter NOTIFY picturesChanged)
    Q_PROPERTY(QUrl GridLightBlueOneMillimeter READ GridLightBlueOneMillimeter WRITE SetGridLightBlueOneMillimeter NOTIFY picturesChanged)
    Q_PROPERTY(QUrl DottedOneCentimeter READ DottedOneCentimeter WRITE SetDottedOneCentimeter NOTIFY picturesChanged)
    Q_PROPERTY(QUrl DottedOneHalfCentimeter READ DottedOneHalfCentimeter WRITE SetDottedOneHalfCentimeter NOTIFY picturesChanged)
    Q_PROPERTY(QUrl IsometricLightBlueOneHalfInch READ IsometricLightBlueOneHalfInch WRITE SetIsometricLightBlueOneHalfInch NOTIFY picturesChanged)
    Q_PROPERTY(QUrl IsometricLightBlueOneCentimeter READ IsometricLightBlueOneCentimeter WRITE SetIsometricLightBlueOneCentimeter NOTIFY picturesChanged)
    Q_PROPERTY(QUrl IsometricDotted READ IsometricDotted WRITE SetIsometricDotted NOTIFY picturesChanged)
    Q_PROPERTY(QUrl HexagonalGridOneInch READ HexagonalGridOneInch WRITE SetHexagonalGridOneInch NOTIFY picturesChanged)
    Q_PROPERTY(QUrl HexagonalGridOneHalfInch READ HexagonalGridOneHalfInch WRITE SetHexagonalGridOneHalfInch NOTIFY picturesChanged)
    Q_PROPERTY(QUrl HexagonalGridOneQuarterInch READ HexagonalGridOneQuarterInch WRITE SetHexagonalGridOneQuarterInch NOTIFY picturesChanged)
    Q_PROPERTY(QUrl HexagonalGridOneEigthInch READ HexagonalGridOneEigthInch WRITE SetHexagonalGridOneEigthInch NOTIFY picturesChanged)
    Q_PROPERTY(QUrl PianoDoubleStaveSheet READ PianoDoubleStaveSheet WRITE SetPianoDoubleStaveSheet NOTIFY picturesChanged)
    Q_PROPERTY(QUrl SixLineTabSheet READ SixLineTabSheet WRITE SetSixLineTabSheet NOTIFY picturesChanged)
    Q_PROPERTY(QUrl BlankStaveSheet READ BlankStaveSheet WRITE SetBlankStaveSheet NOTIFY picturesChanged)

public:
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;
    // Both the size of the picture array and the upper bound of the index check, so valid indexes
    // are 0 to 22. It has to grow with the mode enum: a mode numbered 23 would be refused by
    // Convert and ignored by SetPicture until this is raised. Such a mode also needs its own
    // property and accessor pair, since modeNames lists whatever keys the enum has.
    static constexpr int ModeCount = 23;

    explicit PageBackgroundConverter(QObject* parent = nullptr) : QObject(parent) {}

    // The picture of a PageOverlayMode (an empty address when unset). Any
    // other value, or a mode outside the backgrounds, fails with
    // ArgumentException "Invalid PageOverlayMode {0}".
    QVariant Convert(const QVariant& value) const;
    // For markup, which sees modes as numbers: empty outside the modes.
    Q_INVOKABLE QUrl pictureOf(int mode) const { return Picture(static_cast<PageOverlayMode>(mode)); }
    // The property names, one per mode in order.
    Q_INVOKABLE QStringList modeNames() const;
    // Fails with NotSupportedException.
    [[noreturn]] QVariant ConvertBack(const QVariant& value) const;

    // Counted afresh from the array on each read, so there is no stored number to keep in step. It
    // can stay the same across a change: replacing one picture by another still leaves, say, 5
    // set.
    int PictureCount() const;
    // Empty both for a mode outside the range and for one that has no picture yet. A caller that
    // must tell the two apart needs Convert, which throws for the first.
    QUrl Picture(PageOverlayMode mode) const;
    // Setting the address a mode already has, or using a mode outside the range, stores nothing
    // and signals nothing. An empty address is a legal value: it clears a picture that was set,
    // and the count drops by one.
    void SetPicture(PageOverlayMode mode, const QUrl& value);

    // From here on the getter, the setter and the property of a pair must all name the same mode.
    // A mismatch would still compile, but a picture stored under one background would be read from
    // another. None is a background with a slot of its own, so its picture counts like the others.
    QUrl None() const { return Picture(PageOverlayMode::None); }
    void SetNone(const QUrl& value) { SetPicture(PageOverlayMode::None, value); }
    QUrl Notebook() const { return Picture(PageOverlayMode::Notebook); }
    void SetNotebook(const QUrl& value) { SetPicture(PageOverlayMode::Notebook, value); }
    QUrl GreggRuled() const { return Picture(PageOverlayMode::GreggRuled); }
    void SetGreggRuled(const QUrl& value) { SetPicture(PageOverlayMode::GreggRuled, value); }
    QUrl PitmanRuled() const { return Picture(PageOverlayMode::PitmanRuled); }
    void SetPitmanRuled(const QUrl& value) { SetPicture(PageOverlayMode::PitmanRuled, value); }
    // Has a slot here although PageBackgrounds::IsSupported does not accept it: the converter
    // covers 23 modes, the list offered for choosing at most 11 of them.
    QUrl CornellNotes() const { return Picture(PageOverlayMode::CornellNotes); }
    void SetCornellNotes(const QUrl& value) { SetPicture(PageOverlayMode::CornellNotes, value); }
    QUrl GridEngineering() const { return Picture(PageOverlayMode::GridEngineering); }
    void SetGridEngineering(const QUrl& value) { SetPicture(PageOverlayMode::GridEngineering, value); }
    QUrl GridLightBlueOneQuarterInch() const { return Picture(PageOverlayMode::GridLightBlueOneQuarterInch); }
    void SetGridLightBlueOneQuarterInch(const QUrl& value) { SetPicture(PageOverlayMode::GridLightBlueOneQuarterInch, value); }
    QUrl GridLightBlueOneEighthInch() const { return Picture(PageOverlayMode::GridLightBlueOneEighthInch); }
    void SetGridLightBlueOneEighthInch(const QUrl& value) { SetPicture(PageOverlayMode::GridLightBlueOneEighthInch, value); }
    QUrl GridLightBlueOneCentimeter() const { return Picture(PageOverlayMode::GridLightBlueOneCentimeter); }
    void SetGridLightBlueOneCentimeter(const QUrl& value) { SetPicture(PageOverlayMode::GridLightBlueOneCentimeter, value); }
    QUrl GridLightBlueOneHalfCentimeter() const { return Picture(PageOverlayMode::GridLightBlueOneHalfCentimeter); }
    void SetGridLightBlueOneHalfCentimeter(const QUrl& value) { SetPicture(PageOverlayMode::GridLightBlueOneHalfCentimeter, value); }
    QUrl GridLightBlueOneMillimeter() const { return Picture(PageOverlayMode::GridLightBlueOneMillimeter); }
    void SetGridLightBlueOneMillimeter(const QUrl& value) { SetPicture(PageOverlayMode::GridLightBlueOneMillimeter, value); }
    QUrl DottedOneCentimeter() const { return Picture(PageOverlayMode::DottedOneCentimeter); }
    void SetDottedOneCentimeter(const QUrl& value) { SetPicture(PageOverlayMode::DottedOneCentimeter, value); }
    QUrl DottedOneHalfCentimeter() const { return Picture(PageOverlayMode::DottedOneHalfCentimeter); }
    void SetDottedOneHalfCentimeter(const QUrl& value) { SetPicture(PageOverlayMode::DottedOneHalfCentimeter, value); }
    QUrl IsometricLightBlueOneHalfInch() const { return Picture(PageOverlayMode::IsometricLightBlueOneHalfInch); }
    void SetIsometricLightBlueOneHalfInch(const QUrl& value) { SetPicture(PageOverlayMode::IsometricLightBlueOneHalfInch, value); }
    QUrl IsometricLightBlueOneCentimeter() const { return Picture(PageOverlayMode::IsometricLightBlueOneCentimeter); }
    void SetIsometricLightBlueOneCentimeter(const QUrl& value) { SetPicture(PageOverlayMode::IsometricLightBlueOneCentimeter, value); }
    QUrl IsometricDotted() const { return Picture(PageOverlayMode::IsometricDotted); }
    void SetIsometricDotted(const QUrl& value) { SetPicture(PageOverlayMode::IsometricDotted, value); }
    QUrl HexagonalGridOneInch() const { return Picture(PageOverlayMode::HexagonalGridOneInch); }
    void SetHexagonalGridOneInch(const QUrl& value) { SetPicture(PageOverlayMode::HexagonalGridOneInch, value); }
    QUrl HexagonalGridOneHalfInch() const { return Picture(PageOverlayMode::HexagonalGridOneHalfInch); }
    void SetHexagonalGridOneHalfInch(const QUrl& value) { SetPicture(PageOverlayMode::HexagonalGridOneHalfInch, value); }
    QUrl HexagonalGridOneQuarterInch() const { return Picture(PageOverlayMode::HexagonalGridOneQuarterInch); }
    void SetHexagonalGridOneQuarterInch(const QUrl& value) { SetPicture(PageOverlayMode::HexagonalGridOneQuarterInch, value); }
    // The spelling is that of the enum's own key, which modeNames returns; changing it here alone
    // would part the property from that name.
    QUrl HexagonalGridOneEigthInch() const { return Picture(PageOverlayMode::HexagonalGridOneEigthInch); }
    void SetHexagonalGridOneEigthInch(const QUrl& value) { SetPicture(PageOverlayMode::HexagonalGridOneEigthInch, value); }
    QUrl PianoDoubleStaveSheet() const { return Picture(PageOverlayMode::PianoDoubleStaveSheet); }
    void SetPianoDoubleStaveSheet(const QUrl& value) { SetPicture(PageOverlayMode::PianoDoubleStaveSheet, value); }
    QUrl SixLineTabSheet() const { return Picture(PageOverlayMode::SixLineTabSheet); }
    void SetSixLineTabSheet(const QUrl& value) { SetPicture(PageOverlayMode::SixLineTabSheet, value); }
    // PageOverlayImageProvider::Draw takes this mode as its upper limit, so a background numbered
    // after it has to be admitted there as well as here.
    QUrl BlankStaveSheet() const { return Picture(PageOverlayMode::BlankStaveSheet); }
    void SetBlankStaveSheet(const QUrl& value) { SetPicture(PageOverlayMode::BlankStaveSheet, value); }

Q_SIGNALS:
    // Carries no mode, so a listener cannot tell which picture changed and has to read again what
    // it shows. A binding that only calls pictureOf does not follow this signal, because markup
    // tracks property reads and not method calls; reading pictureCount in the same binding makes
    // it follow.
    void picturesChanged();

private:
    // Indexed by the mode's number. A default QUrl is empty, so an unset slot needs no flag of its
    // own and a new converter starts with a count of 0.
    std::array<QUrl, ModeCount> _pictures;
};

} // namespace Kestrova::Components
