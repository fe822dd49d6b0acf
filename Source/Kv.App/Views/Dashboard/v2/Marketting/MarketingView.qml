import QtQuick
import Kestrova.Themes

// The home screen's promotion card: the one panel its view model chose.
Item {
    id: root
    objectName: "MarketingView"
    Component.onCompleted: KvTheme.registerRoot()
    property QtObject viewModel: null
    implicitWidth: 280
    implicitHeight: macOS.visible ? macOS.implicitHeight : students.visible ? students.implicitHeight
                                                        : projects.visible ? projects.implicitHeight : 0

    MacOSView {
        id: macOS
        width: root.width
        visible: root.viewModel !== null && root.viewModel.IsMacOSVisible
        viewModel: root.viewModel ? root.viewModel.MacOSViewModel : null
    }
    ProjectsView {
        id: projects
        width: root.width
        visible: root.viewModel !== null && root.viewModel.IsProjectsVisible
        viewModel: root.viewModel ? root.viewModel.ProjectsViewModel : null
    }
    StudentsView {
        id: students
        width: root.width
        visible: root.viewModel !== null && root.viewModel.IsStudentsVisible
        viewModel: root.viewModel ? root.viewModel.StudentsViewModel : null
    }
}
