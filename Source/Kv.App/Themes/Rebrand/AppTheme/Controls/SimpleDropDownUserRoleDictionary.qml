import QtQuick
import Kestrova.Themes

// How a simple drop-down shows a user role: its title and description, its
// title alone, or its title in a frame. Each reads the role's two texts once,
// when it is given the role; a role of none changes nothing.
QtObject {
    id: dictionary
    function rolesTexts(role) {
        return { title: role.Title ? String(role.Title) : "", description: role.Description ? String(role.Description) : "" }
    }
    function isRole(role) { return role !== null && role !== undefined && typeof role === "object" && ("Title" in role) }

    property Component titleAndDescription: Component {
        Column {
            id: item
            property var dataContext
            property string titleText
            property string descriptionText
            onDataContextChanged: if (dictionary.isRole(dataContext)) {
                const texts = dictionary.rolesTexts(dataContext); titleText = texts.title; descriptionText = texts.description
            }
            spacing: 2
            padding: 6
            Text { objectName: "Title"; text: item.titleText; color: KvTheme.colour("Theme.Colour.Foreground"); font.weight: Font.DemiBold }
            Text { objectName: "Description"; text: item.descriptionText; color: KvTheme.colour("Theme.Colour.SecondaryForeground"); wrapMode: Text.WordWrap }
        }
    }
    property Component titleOnly: Component {
        Text {
            objectName: "Title"
            property var dataContext
            onDataContextChanged: if (dictionary.isRole(dataContext)) text = dictionary.rolesTexts(dataContext).title
            color: KvTheme.colour("Theme.Colour.Foreground")
        }
    }
    property Component titleOnlyFramed: Component {
        Item {
            id: framed
            property var dataContext
            property string titleText
            onDataContextChanged: if (dictionary.isRole(dataContext)) titleText = dictionary.rolesTexts(dataContext).title
            implicitWidth: label.implicitWidth + 16
            implicitHeight: label.implicitHeight + 12
            Text { id: label; objectName: "Title"; anchors.centerIn: parent; text: framed.titleText; color: KvTheme.colour("Theme.Colour.Foreground") }
        }
    }
}
