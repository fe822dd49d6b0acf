import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Themes

// The markup export modal: kind filters, the ticked rows and the two exports.
Rectangle {
    id: root
    objectName: "ExportUserMarkupView"
    property QtObject viewModel: null
    readonly property var selectedFlags: viewModel ? viewModel.SelectedFlags : []
    readonly property var visibleFlags: viewModel ? viewModel.VisibleFlags : []
    implicitWidth: 720
    implicitHeight: 560
    color: KvTheme.colour("Theme.Colour.Surface")
    Component.onCompleted: KvTheme.registerRoot()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        Text {
            color: KvTheme.colour("Theme.Colour.Foreground")
            font.pixelSize: 20
            text: qsTr("Export markups")
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: [
                    { name: "IncludeHighlightTextReviews", label: qsTr("Highlights") },
                    { name: "IncludeSquiggleTextReviews", label: qsTr("Squiggles") },
                    { name: "IncludeUnderlineTextReviews", label: qsTr("Underlines") },
                    { name: "IncludeStrikeoutTextReviews", label: qsTr("Strikethroughs") },
                    { name: "IncludeFreehandHighlightAnnotations", label: qsTr("Freehand highlights") },
                    { name: "IncludeFreeTextAnnotations", label: qsTr("Text boxes") },
                    { name: "IncludeCalloutAnnotations", label: qsTr("Callouts") },
                    { name: "IncludeNoteAnnotations", label: qsTr("Notes") }
                ]
                delegate: CheckBox {
                    required property var modelData
                    objectName: "Filter" + modelData.name
                    text: modelData.label
                    checked: root.viewModel ? root.viewModel[modelData.name] : true
                    onToggled: if (root.viewModel) root.viewModel[modelData.name] = checked
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: root.viewModel ? !root.viewModel.IsLoading && !root.viewModel.IsLoadFailed : false
            CheckBox {
                objectName: "HeaderCheckBox"
                Accessible.name: qsTr("Select all markups")
                checked: root.viewModel ? root.viewModel.AnyItemsSelected : false
                onClicked: {
                    root.viewModel.CommandHeaderCheckBox.execute()
                    checked = Qt.binding(function() { return root.viewModel.AnyItemsSelected })
                }
            }
            Text {
                objectName: "SelectedCount"
                color: KvTheme.colour("Theme.Colour.Foreground")
                readonly property int count: root.viewModel ? root.viewModel.AnnotationsSelectedCount : 0
                text: count === 1 ? qsTr("1 annotation selected") : qsTr("%1 annotations selected").arg(count)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "LoadingIndicator"
                anchors.centerIn: parent
                running: visible
                visible: root.viewModel ? root.viewModel.IsLoading && !root.viewModel.IsLoadFailed : true
            }
            Text {
                objectName: "LoadFailedText"
                anchors.centerIn: parent
                visible: root.viewModel ? root.viewModel.IsLoadFailed : false
                color: KvTheme.colour("Theme.Colour.Foreground")
                text: qsTr("The markups of this document could not be read.")
            }

            ListView {
                id: list
                objectName: "MarkupList"
                anchors.fill: parent
                clip: true
                spacing: 2
                visible: root.viewModel ? !root.viewModel.IsLoading && !root.viewModel.IsLoadFailed : false
                model: root.viewModel ? root.viewModel.AllMarkup : null
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string headerLabel
                    required property string dateLabel
                    required property string author
                    required property bool hasAuthor
                    required property string contents
                    required property int pageNumber
                    // Not "color": that is the row's own fill.
                    required property color markColour
                    required property color foregroundColor
                    readonly property bool shown: root.visibleFlags[index] === true
                    objectName: "MarkupRow"
                    width: list.width
                    height: shown ? Math.max(56, texts.implicitHeight + 12) : 0
                    visible: shown
                    color: mouse.containsMouse ? KvTheme.colour("Theme.Colour.Hover") : "transparent"

                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: root.viewModel.CommandItemClicked.execute(row.index)
                        // The row's check box is what a reader presses.
                        Accessible.ignored: true
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 8
                        spacing: 10
                        CheckBox {
                            objectName: "RowCheckBox"
                            Accessible.name: qsTr("%1, page %2").arg(row.headerLabel).arg(row.pageNumber)
                            checked: root.selectedFlags[row.index] === true
                            onClicked: {
                                root.viewModel.CommandItemClicked.execute(row.index)
                                checked = Qt.binding(function() { return root.selectedFlags[row.index] === true })
                            }
                        }
                        Rectangle {
                            objectName: "MarkupColour"
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                            radius: 4
                            color: row.markColour
                            border.color: "#80808080"
                            Text {
                                anchors.centerIn: parent
                                color: row.foregroundColor
                                font.bold: true
                                text: row.headerLabel.length > 0 ? row.headerLabel.charAt(0) : ""
                            }
                        }
                        ColumnLayout {
                            id: texts
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                color: KvTheme.colour("Theme.Colour.Foreground")
                                font.bold: true
                                text: row.headerLabel + "  ·  " + qsTr("Page %1").arg(row.pageNumber)
                            }
                            Text {
                                Layout.fillWidth: true
                                color: KvTheme.colour("Theme.Colour.Foreground")
                                elide: Text.ElideRight
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                text: row.contents
                                // A screen reader reads the markup's text, not only its kind.
                                Accessible.role: Accessible.StaticText
                                Accessible.name: row.contents
                            }
                            Text {
                                color: KvTheme.colour("Theme.Colour.SecondaryForeground")
                                font.pixelSize: 11
                                text: (row.hasAuthor ? row.author : qsTr("No author")) + "  ·  " + row.dateLabel
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "ExportTextButton"
                text: qsTr("Export as text")
                enabled: root.viewModel ? root.viewModel.IsExportPermitted : false
                onClicked: root.viewModel.CommandExportText.execute()
            }
            Button {
                objectName: "ExportCsvButton"
                text: qsTr("Export as CSV")
                enabled: root.viewModel ? root.viewModel.IsExportPermitted : false
                onClicked: root.viewModel.CommandExportCSV.execute()
            }
        }
    }
}
