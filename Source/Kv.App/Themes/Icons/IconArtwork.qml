import QtQuick
import Kestrova.Controls

// The artwork of the icon vocabulary, one component per icon under the
// icon's name after "icon". Glyphs come from the
// Material Icons font compiled into the resources; the drawings are our own
// SVGs beside this file. Each template draws in its presenter's foreground.
QtObject {
    component Glyph: Text {
        property Item control
        property string glyph
        text: glyph
        color: control ? control.foreground : "black"
        font.family: "Material Icons"
        font.pixelSize: Math.max(1, Math.min(width, height))
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    component Drawing: StyledIcon {
        property Item control
        property string file
        color: control ? control.foreground : "black"
        source: "qrc:/Kestrova/App/Themes/Icons/" + file + ".svg"
    }

    property Component iconAccount: Component { Glyph { glyph: "\ue853" } } // account_circle
    property Component iconAnnotation: Component { Glyph { glyph: "\ue560" } } // rate_review
    property Component iconArrowBack: Component { Glyph { glyph: "\ue5c4" } } // arrow_back
    property Component iconArrowLeft: Component { Glyph { glyph: "\ue5cb" } } // chevron_left
    property Component iconArrowRight: Component { Drawing { file: "ArrowRight" } }
    property Component iconBinoculars: Component { Drawing { file: "Binoculars" } }
    property Component iconBookmark: Component { Drawing { file: "Bookmark" } }
    property Component iconCalendar: Component { Glyph { glyph: "\ue935" } } // calendar_today
    property Component iconCamera: Component { Glyph { glyph: "\ue412" } } // photo_camera
    property Component iconCheckmark: Component { Glyph { glyph: "\ue5ca" } } // check
    property Component iconClearAnnotations: Component { Glyph { glyph: "\ue53c" } } // layers_clear
    property Component iconClockwise: Component { Glyph { glyph: "\ue41a" } } // rotate_right
    property Component iconClose: Component { Glyph { glyph: "\ue5cd" } } // close
    property Component iconCloud: Component { Glyph { glyph: "\ue2bd" } } // cloud
    property Component iconCollapse: Component { Glyph { glyph: "\ue5ce" } } // expand_less
    property Component iconConfirm: Component { Glyph { glyph: "\ue86c" } } // check_circle
    property Component iconCopy: Component { Glyph { glyph: "\ue14d" } } // content_copy
    property Component iconCounterClockwise: Component { Glyph { glyph: "\ue419" } } // rotate_left
    property Component iconCreateNew: Component { Glyph { glyph: "\ue89c" } } // note_add
    property Component iconCrop: Component { Glyph { glyph: "\ue3be" } } // crop
    property Component iconDocument: Component { Glyph { glyph: "\ue873" } } // description
    property Component iconDocumentBuilder: Component { Glyph { glyph: "\ue02f" } } // library_books
    property Component iconDocumentBuilderStroked: Component { Drawing { file: "DocumentBuilderStroked" } }
    property Component iconDocumentLandscape: Component { Glyph { glyph: "\ue3c3" } } // crop_landscape
    property Component iconDotsHorizontal: Component { Glyph { glyph: "\ue5d3" } } // more_horiz
    property Component iconDotsVertical: Component { Glyph { glyph: "\ue5d4" } } // more_vert
    property Component iconKestrova: Component { Drawing { file: "Kestrova" } }
    property Component iconDroplet: Component { Glyph { glyph: "\ue798" } } // water_drop
    property Component iconEdit: Component { Glyph { glyph: "\ue3c9" } } // edit
    property Component iconEraser: Component { Drawing { file: "Eraser" } }
    property Component iconExpand: Component { Glyph { glyph: "\ue5cf" } } // expand_more
    property Component iconExport: Component { Glyph { glyph: "\ue2c6" } } // file_upload
    property Component iconFavoritesAdd: Component { Glyph { glyph: "\ue83a" } } // star_border
    property Component iconFile: Component { Glyph { glyph: "\ue24d" } } // insert_drive_file
    property Component iconFilter: Component { Glyph { glyph: "\ue152" } } // filter_list
    property Component iconFlatten: Component { Glyph { glyph: "\ue53b" } } // layers
    property Component iconFolder: Component { Glyph { glyph: "\ue2c7" } } // folder
    property Component iconFolderDocument: Component { Glyph { glyph: "\uf1c7" } } // snippet_folder
    property Component iconFolderUpload: Component { Glyph { glyph: "\ue9a3" } } // drive_folder_upload
    property Component iconFontSize: Component { Glyph { glyph: "\ue245" } } // format_size
    property Component iconFullscreen: Component { Glyph { glyph: "\ue5d0" } } // fullscreen
    property Component iconGrid: Component { Glyph { glyph: "\ue3ec" } } // grid_on
    property Component iconGridView: Component { Glyph { glyph: "\ue9b0" } } // grid_view
    property Component iconGroup: Component { Glyph { glyph: "\ue0b3" } } // call_merge
    property Component iconHamburger: Component { Glyph { glyph: "\ue5d2" } } // menu
    property Component iconHelp: Component { Glyph { glyph: "\ue8fd" } } // help_outline
    property Component iconHex: Component { Drawing { file: "Hex" } }
    property Component iconHistory: Component { Glyph { glyph: "\ue889" } } // history
    property Component iconHistoryBack: Component { Glyph { glyph: "\ue408" } } // navigate_before
    property Component iconHistoryForward: Component { Glyph { glyph: "\ue409" } } // navigate_next
    property Component iconImport: Component { Glyph { glyph: "\ue2c4" } } // file_download
    property Component iconInfo: Component { Glyph { glyph: "\ue88e" } } // info
    property Component iconInsert: Component { Glyph { glyph: "\ue146" } } // add_box
    property Component iconLink: Component { Glyph { glyph: "\ue157" } } // link
    property Component iconLock: Component { Glyph { glyph: "\ue897" } } // lock
    property Component iconMarkup: Component { Glyph { glyph: "\ue746" } } // draw
    property Component iconMarkupLibrary: Component { Drawing { file: "Stamp" } }
    property Component iconMinus: Component { Glyph { glyph: "\ue15b" } } // remove
    property Component iconMore: Component { Glyph { glyph: "\uef6d" } } // read_more
    property Component iconNote: Component { Glyph { glyph: "\uf1fc" } } // sticky_note_2
    property Component iconOpacity: Component { Glyph { glyph: "\ue91c" } } // opacity
    property Component iconPage: Component { Glyph { glyph: "\ue3c5" } } // crop_portrait
    property Component iconPageManager: Component { Glyph { glyph: "\ue8f0" } } // view_module
    property Component iconPageSize: Component { Glyph { glyph: "\ue85b" } } // aspect_ratio
    property Component iconPages: Component { Glyph { glyph: "\ue173" } } // file_copy
    property Component iconPatternEngineer: Component { Drawing { file: "PatternEngineer" } }
    property Component iconPatternGridLarge: Component { Drawing { file: "PatternGridLarge" } }
    property Component iconPatternGridMedium: Component { Drawing { file: "PatternGridMedium" } }
    property Component iconPatternGridSmall: Component { Drawing { file: "PatternGridSmall" } }
    property Component iconPatternGridExtraLarge: Component { Drawing { file: "PatternGridExtraLarge" } }
    property Component iconPatternIsometricLarge: Component { Drawing { file: "PatternIsometricLarge" } }
    property Component iconPatternIsometricMedium: Component { Drawing { file: "PatternIsometricMedium" } }
    property Component iconPatternIsometricSmall: Component { Drawing { file: "PatternIsometricSmall" } }
    property Component iconPatternNotebookGregg: Component { Drawing { file: "PatternNotebookGregg" } }
    property Component iconPatternNotebookLarge: Component { Drawing { file: "PatternNotebookLarge" } }
    property Component iconPatternNotebookMedium: Component { Drawing { file: "PatternNotebookMedium" } }
    property Component iconPatternNotebookPitman: Component { Drawing { file: "PatternNotebookPitman" } }
    property Component iconPatternNotebookSmall: Component { Drawing { file: "PatternNotebookSmall" } }
    property Component iconPen: Component { Drawing { file: "Pen" } }
    property Component iconPin: Component { Drawing { file: "Pin" } }
    property Component iconPinFilled: Component { Glyph { glyph: "\uf10d" } } // push_pin
    property Component iconPlus: Component { Glyph { glyph: "\ue145" } } // add
    property Component iconPrint: Component { Glyph { glyph: "\ue8ad" } } // print
    property Component iconProtractor: Component { Drawing { file: "Protractor" } }
    property Component iconRealTime: Component { Glyph { glyph: "\ue627" } } // sync
    property Component iconRedo: Component { Glyph { glyph: "\ue15a" } } // redo
    property Component iconRemoveCircle: Component { Glyph { glyph: "\ue15d" } } // remove_circle_outline
    property Component iconRendering: Component { Glyph { glyph: "\ue88b" } } // hourglass_empty
    property Component iconRotateClockwise: Component { Glyph { glyph: "\ueaab" } } // rotate_90_degrees_cw
    property Component iconRotateCounterClockwise: Component { Glyph { glyph: "\ue418" } } // rotate_90_degrees_ccw
    property Component iconSave: Component { Glyph { glyph: "\ue161" } } // save
    property Component iconSaveAs: Component { Glyph { glyph: "\ueb60" } } // save_as
    property Component iconSearch: Component { Glyph { glyph: "\ue8b6" } } // search
    property Component iconSearchSelected: Component { Glyph { glyph: "\uf02f" } } // manage_search
    property Component iconSettings: Component { Glyph { glyph: "\ue8b8" } } // settings
    property Component iconShapes: Component { Glyph { glyph: "\ue574" } } // category
    property Component iconShare: Component { Glyph { glyph: "\ue80d" } } // share
    property Component iconStar: Component { Glyph { glyph: "\ue838" } } // star
    property Component iconStroke: Component { Glyph { glyph: "\ue91a" } } // line_weight
    property Component iconSwapSides: Component { Glyph { glyph: "\ue8d4" } } // swap_horiz
    property Component iconTabs: Component { Glyph { glyph: "\ue8d8" } } // tab
    property Component iconTeam: Component { Glyph { glyph: "\uf233" } } // groups
    property Component iconTextReview: Component { Glyph { glyph: "\ue249" } } // format_underlined
    property Component iconTools: Component { Glyph { glyph: "\uea3c" } } // construction
    property Component iconTouchAnnotation: Component { Glyph { glyph: "\ue913" } } // touch_app
    property Component iconTrash: Component { Glyph { glyph: "\ue872" } } // delete
    property Component iconTreeAfter: Component { Glyph { glyph: "\ue5db" } } // arrow_downward
    property Component iconTreeBottom: Component { Glyph { glyph: "\ue258" } } // vertical_align_bottom
    property Component iconTreeChild: Component { Glyph { glyph: "\ue5da" } } // subdirectory_arrow_right
    property Component iconTreeTop: Component { Glyph { glyph: "\ue25a" } } // vertical_align_top
    property Component iconUndo: Component { Glyph { glyph: "\ue166" } } // undo
    property Component iconUnpin: Component { Drawing { file: "Unpin" } }
    property Component iconUngroup: Component { Glyph { glyph: "\ue0b6" } } // call_split
    property Component iconUser: Component { Glyph { glyph: "\ue7fd" } } // person
    property Component iconViewAndLayout: Component { Glyph { glyph: "\ue8f1" } } // view_quilt
    property Component iconToolAreaPolygon: Component { Drawing { file: "PolygonArea" } }
    property Component iconToolAreaRectangle: Component { Drawing { file: "RectangularArea" } }
    property Component iconToolArrow: Component { Drawing { file: "Arrow" } }
    property Component iconToolArrowSelect: Component { Drawing { file: "ArrowSelect" } }
    property Component iconToolCalibrate: Component { Drawing { file: "Calibrate" } }
    property Component iconToolDistance: Component { Drawing { file: "LineMeasure" } }
    property Component iconToolEllipse: Component { Drawing { file: "Ellipse" } }
    property Component iconToolEraser: Component { Drawing { file: "Eraser" } }
    property Component iconToolImage: Component { Drawing { file: "ImageFromFile" } }
    property Component iconToolLaserPen: Component { Glyph { glyph: "\ue3e4" } } // flare
    property Component iconToolLassoSelect: Component { Drawing { file: "LassoSelect" } }
    property Component iconToolLine: Component { Drawing { file: "Line" } }
    property Component iconToolLineSelect: Component { Drawing { file: "PathSelect" } }
    property Component iconToolNote: Component { Drawing { file: "Note" } }
    property Component iconToolPan: Component { Drawing { file: "PanSelect" } }
    property Component iconToolPen: Component { Drawing { file: "Pen" } }
    property Component iconToolPerimeterPolygon: Component { Drawing { file: "PerimeterPolygon" } }
    property Component iconToolPerimeterRectangle: Component { Drawing { file: "PerimeterRectangle" } }
    property Component iconToolPolygon: Component { Drawing { file: "Polygon" } }
    property Component iconToolPolyLine: Component { Drawing { file: "PolyLine" } }
    property Component iconToolRectangle: Component { Drawing { file: "Rectangle" } }
    property Component iconToolRectangleCloud: Component { Drawing { file: "Cloud" } }
    property Component iconToolRuler: Component { Glyph { glyph: "\ue41c" } } // straighten
    property Component iconToolSignature: Component { Drawing { file: "Signature" } }
    property Component iconToolTextInsert: Component { Drawing { file: "TextBox" } }
    property Component iconToolTextSelect: Component { Drawing { file: "TextSelect" } }
    property Component iconToolTextHighlight: Component { Drawing { file: "HighlightText" } }
    property Component iconToolTextSquiggly: Component { Drawing { file: "SquiglyText" } }
    property Component iconToolTextReviewRemove: Component { Drawing { file: "ClearText" } }
    property Component iconToolTextStrikeout: Component { Drawing { file: "StrikeoutText" } }
    property Component iconToolTextUnderline: Component { Drawing { file: "UnderlineText" } }
    property Component iconSort: Component { Glyph { glyph: "\ue164" } } // sort
    property Component iconStart: Component { Glyph { glyph: "\ue037" } } // play_arrow
    property Component iconHexRounded: Component { Drawing { file: "HexRounded" } }
    property Component iconVertex: Component { Glyph { glyph: "\ue39e" } } // adjust
    property Component iconVertexStart: Component { Glyph { glyph: "\ue57b" } } // trip_origin
    property Component iconWindows: Component { Glyph { glyph: "\ue3e0" } } // filter_none
    property Component iconSoftwareUpdate: Component { Glyph { glyph: "\ue62a" } } // system_update
    property Component iconHighlightPen: Component { Drawing { file: "HighlightPen" } }
    property Component iconCallout: Component { Drawing { file: "Callout" } }
    property Component iconReportIssue: Component { Glyph { glyph: "\ue868" } } // bug_report
    property Component iconHelpCenter: Component { Glyph { glyph: "\uf1c0" } } // help_center
    property Component iconToolSnapshot: Component { Glyph { glyph: "\uf056" } } // screenshot
    property Component iconSaveAsTemplate: Component { Glyph { glyph: "\ue02e" } } // library_add
    property Component iconToolRedaction: Component { Drawing { file: "Redaction" } }
    property Component iconToolTextRedaction: Component { Drawing { file: "TextRedaction" } }
    property Component iconPaste: Component { Glyph { glyph: "\ue14f" } } // content_paste
}
