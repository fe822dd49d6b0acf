/*
 * Keeps the latest pointer position in plain fields and hands the writes, with the property's
 * name, to SetValue of the base. The context menu flag is the exception: it is stored directly,
 * and its one use is to gate SetIsOverPage. ForceIsOverPage goes around that gate.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

namespace Kestrova::Shared::Canvas::Model::UI::Pointer {

class CanvasPointerState final : public ICanvasPointerState, public Foundation::NotifyBase2
{
public:
    bool IsOverPage() const override { return _isOverPage; }
    int PageNumber() const override { return _pageNumber; }
    Types::Geometry::Point2D PageCoordinate() const override { return _pageCoordinate; }
    Types::Geometry::Point2D DocumentViewerCoordinate() const override { return _documentViewerCoordinate; }

    void SetIsOverPage(bool value) override
    {
        // True passes whether the menu is open or not; false passes only while it is closed. A
        // dropped false is not remembered, so closing the menu later leaves IsOverPage as it was
        // until somebody writes it again.
        if (value || !_isPageContextMenuOpen)
            SetValue(_isOverPage, value, "IsOverPage");
    }
    void SetPageNumber(int value) override { SetValue(_pageNumber, value, "PageNumber"); }
    void SetPageCoordinate(Types::Geometry::Point2D value) override { SetValue(_pageCoordinate, value, "PageCoordinate"); }
    void SetDocumentViewerCoordinate(Types::Geometry::Point2D coordinate) override
    {
        SetValue(_documentViewerCoordinate, coordinate, "DocumentViewerCoordinate");
    }
    void SetPageContextMenuOpen(bool isOpen) override { _isPageContextMenuOpen = isOpen; }

    // Applies either value, open menu or not.
    void ForceIsOverPage(bool value) { SetValue(_isOverPage, value, "IsOverPage"); }

private:
    bool _isPageContextMenuOpen = false;
    bool _isOverPage = false;
    // Stays 0 until the first SetPageNumber.
    int _pageNumber = 0;
    Types::Geometry::Point2D _pageCoordinate;
    Types::Geometry::Point2D _documentViewerCoordinate;
};

} // namespace Kestrova::Shared::Canvas::Model::UI::Pointer
