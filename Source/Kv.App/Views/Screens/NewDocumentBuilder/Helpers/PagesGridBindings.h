#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers {

// The builder's binding functions as the grid's markup calls them: sizes by
// zoom, visibilities as flags, a tile's selected state and its colours.
// Stateless; one instance serves every view (the singleton
// "PagesGridFunctions" of Kestrova.DocumentBuilder).
class PagesGridBindings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Selected states as numbers the markup compares.
    static constexpr int Unselected = 0;
    static constexpr int Selected = 1;
    static constexpr int PartlySelected = 2;

    Q_INVOKABLE double itemWidth(int zoom) const;
    Q_INVOKABLE double itemHeight(int zoom) const;
    Q_INVOKABLE double horizontalPadding(int zoom) const;
    Q_INVOKABLE double verticalPadding(int zoom) const;
    Q_INVOKABLE double thumbnailRadius(int zoom) const;
    Q_INVOKABLE double thumbnailWidth(int zoom, int pageWidth, int pageHeight) const;
    Q_INVOKABLE double thumbnailHeight(int zoom, int pageWidth, int pageHeight) const;
    Q_INVOKABLE double fontSize(int zoom) const;
    Q_INVOKABLE double titleMaxHeight(int zoom) const;
    Q_INVOKABLE double selectionTickSize(int zoom) const;
    Q_INVOKABLE double collapseSize(int zoom) const;
    Q_INVOKABLE double pageCountHeight(int zoom) const;
    // [top-left, top-right, bottom-right, bottom-left].
    Q_INVOKABLE QVariantList containerCornerRadius(int zoom, bool isBeginningOfGroup, bool isEndOfGroup,
                                                   bool isGroupCollapsed) const;

    Q_INVOKABLE double opacity(bool isDragging) const;
    Q_INVOKABLE double rotationInDegrees(int rotation) const;
    Q_INVOKABLE double scaleAdjustment(int rotation, int width, int height) const;

    Q_INVOKABLE bool inverseBool(bool a) const;
    Q_INVOKABLE bool andBool(bool a, bool b) const;
    Q_INVOKABLE bool yesOrNoBool(bool a, bool b) const;
    Q_INVOKABLE bool groupArrowContainerVisibility(bool a, bool b) const;

    // The state of a tile (its bridge): Unselected, Selected or
    // PartlySelected. revision only makes the binding follow selection
    // changes elsewhere in a collapsed group.
    Q_INVOKABLE int selectedState(const QVariant& page, bool isSelected, bool isGroupCollapsed, int revision) const;

    // A brush of the file's colours by its resource key.
    Q_INVOKABLE QColor brush(const QString& key, int colorTheme, bool isShowingColors) const;

    // The texts of the build's progress and the extract dialog's title.
    Q_INVOKABLE QString pageText(int count) const;
    Q_INVOKABLE QString percentageString(double percent) const;
    Q_INVOKABLE QString titleText(int count) const;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers
