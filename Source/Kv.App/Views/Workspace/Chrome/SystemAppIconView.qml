import QtQuick
import Kestrova.Themes

// The app icon: pressed while the dashboard shows; a press switches between
// the dashboard and the window's documents. A press takes no keyboard
// focus; Tab reaches it.
Item {
    id: root
    objectName: "SystemAppIconView"
    Component.onCompleted: KvTheme.registerRoot()

    // Set by the code-behind.
    property QtObject viewModel: null
    readonly property bool isDashboardActive: viewModel ? viewModel.IsDashboardActive : false
    readonly property bool isAllowedToggleOff: viewModel ? viewModel.IsAllowedToggleOff : false

    implicitWidth: 48
    implicitHeight: 40
    width: implicitWidth
    height: implicitHeight

    ButtonEx {
        id: tbnDashboard
        objectName: "tbnDashboard"
        anchors.fill: parent
        anchors.margins: 4
        readonly property bool checkable: true
        readonly property bool checked: root.isDashboardActive
        background: checked ? KvTheme.colour("Theme.Colour.Accent") : KvTheme.colour("Theme.Colour.Chrome")
        content: "\u2302"
        Accessible.role: Accessible.CheckBox
        Accessible.name: qsTr("Home")
        Accessible.checkable: true
        Accessible.checked: checked
        onClicked: {
            if (root.viewModel)
                root.viewModel.ToggleDashboardCommand.execute()
        }
    }
    // While the dashboard cannot be switched off the button takes no pointer.
    MouseArea {
        objectName: "HitTestShield"
        anchors.fill: parent
        Accessible.ignored: true
        enabled: !root.isAllowedToggleOff
        visible: enabled
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }
}
