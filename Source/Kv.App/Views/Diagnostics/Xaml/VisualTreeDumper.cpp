/*
 * Turns a Qt Quick item tree into JSON text that is put together by hand. Dump turns down a
 * missing or scroll-bar root and starts Write, which calls itself for each child it keeps. For one
 * item, Members collects pairs of a name and a value, and Write lays them out with commas and
 * indents. The value in a pair is already JSON, so texts must pass through Quote or AddText before
 * they are stored. Properties are looked up by name at run time, which lets one routine serve
 * items of different types.
 */
#include "Kv.App/Views/Diagnostics/Xaml/VisualTreeDumper.h"

#include <QColor>
#include <QMetaProperty>
#include <QQuickItem>
#include <QRegularExpression>
#include <QVariant>

#include <cmath>
#include <utility>
#include <vector>

namespace Kestrova::Views::Diagnostics::Xaml {

namespace {

// Compared with an item's objectName, exactly and with case.
const QStringList& ExcludedNames()
{
    static const QStringList names{QStringLiteral("VerticalScrollBar"), QStringLiteral("HorizontalScrollBar"),
                                   QStringLiteral("ScrollBarSeparator")};
    return names;
}

// The QML type's own name, without the engine's generated suffix.
QString TypeName(const QObject& object)
{
    // Anchored at the end, so only a trailing suffix goes: Card_QMLTYPE_12 and Card_QML_3 both
    // become Card.
    static const QRegularExpression suffix(QStringLiteral("_QML(TYPE)?_\\d+$"));
    QString name = QString::fromLatin1(object.metaObject()->className());
    name.remove(suffix);
    return name;
}

// The name is tried first, then the whole class chain. A scroll bar defined in QML has a generated
// class name of its own, and is known only by the Qt class it derives from.
bool IsScrollBarPart(const QQuickItem& item)
{
    if (ExcludedNames().contains(item.objectName()))
        return true;
    for (const QMetaObject* meta = item.metaObject(); meta; meta = meta->superClass()) {
        const auto name = QLatin1String(meta->className());
        if (name == QLatin1String("QQuickScrollBar") || name == QLatin1String("QQuickScrollIndicator"))
            return true;
    }
    return false;
}

// Returns a complete JSON string with its quotes. The reserve covers text without escapes; each
// escape makes the string longer.
QString Quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\b': out += QStringLiteral("\\b"); break;
        case u'\f': out += QStringLiteral("\\f"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// Twelve significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
QString Number(double value)
{
    return QString::number(value, 'g', 12);
}

using Member = std::pair<QString, QString>;

// Callers rely on the empty case to leave a member out: an alignment without a name arrives as an
// empty text and adds nothing.
void AddText(std::vector<Member>& members, const char* name, const QString& text)
{
    // Empty and not-a-number texts say nothing.
    if (text.isEmpty() || text == QLatin1String("NaN"))
        return;
    members.emplace_back(QString::fromLatin1(name), Quote(text));
}

// True for inherited properties too, but not for dynamic ones, which the meta-object doesn't list.
bool Has(const QObject& object, const char* property)
{
    return object.metaObject()->indexOfProperty(property) >= 0;
}

// An attached object is looked for among the item's direct children, by exact class name. This
// only looks, so dumping an item doesn't create an attached object it lacked.
QObject* AttachedOf(const QQuickItem& item, QLatin1String className)
{
    for (QObject* child : item.children()) {
        if (QLatin1String(child->metaObject()->className()) == className)
            return child;
    }
    return nullptr;
}

// A text's alignments under the names the dump uses; other items have none.
QString HorizontalAlignmentName(int alignment)
{
    // The mask drops the vertical bits, which may share the value: right and vertically centred is
    // 0x82, and 0x82 & 0x1f leaves 0x02, Right.
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignLeft: return QStringLiteral("Left");
    case Qt::AlignRight: return QStringLiteral("Right");
    case Qt::AlignHCenter: return QStringLiteral("Center");
    case Qt::AlignJustify: return QStringLiteral("Stretch");
    default: return {};
    }
}

QString VerticalAlignmentName(int alignment)
{
    switch (alignment & Qt::AlignVertical_Mask) {
    case Qt::AlignTop: return QStringLiteral("Top");
    case Qt::AlignBottom: return QStringLiteral("Bottom");
    case Qt::AlignVCenter: return QStringLiteral("Center");
    default: return {};
    }
}

// Mirrored by its own setting, else by the nearest ancestor's that its
// children inherit.
bool IsMirrored(const QQuickItem& item)
{
    // The first setting that counts ends the walk, even if it is disabled. An ancestor that
    // doesn't pass its setting to children is skipped: with such a parent and an enabled,
    // inheriting grandparent, the answer is the grandparent's true.
    for (const QQuickItem* at = &item; at; at = at->parentItem()) {
        const QObject* mirroring = AttachedOf(*at, QLatin1String("QQuickLayoutMirroringAttached"));
        if (mirroring && (at == &item || mirroring->property("childrenInherit").toBool()))
            return mirroring->property("enabled").toBool();
    }
    return false;
}

void AddBorder(std::vector<Member>& members, const QQuickItem& item)
{
    if (Has(item, "radius")) {
        const double radius = item.property("radius").toDouble();
        // Infinity and not-a-number have no JSON form, so such a radius is left out.
        if (std::isfinite(radius))
            members.emplace_back(QStringLiteral("CornerRadius"), Number(radius));
    }
    // The border is an object of its own, read through the same property lookup. Items without one
    // stop here, after any radius was added.
    const QObject* border = Has(item, "border") ? item.property("border").value<QObject*>() : nullptr;
    if (!border)
        return;
    members.emplace_back(QStringLiteral("BorderThickness"), Number(border->property("width").toDouble()));
    const QColor colour = border->property("color").value<QColor>();
    if (colour.isValid())
        AddText(members, "BorderBrush", colour.name(QColor::HexArgb));
}

// The order of the calls is the order in the output, and the type must stay first. There is thus
// at least one member for every item.
std::vector<Member> Members(const QQuickItem& item)
{
    std::vector<Member> members;
    members.emplace_back(QStringLiteral("XamlType"), Quote(TypeName(item)));
    if (Has(item, "color")) {
        const QColor colour = item.property("color").value<QColor>();
        // The same property means two things: on an item with text it colours the text, elsewhere
        // the surface. Alpha comes first, so opaque red is #ffff0000.
        if (colour.isValid())
            AddText(members, Has(item, "text") ? "Foreground" : "Background", colour.name(QColor::HexArgb));
    }
    if (Has(item, "padding")) {
        const double padding = item.property("padding").toDouble();
        if (std::isfinite(padding))
            members.emplace_back(QStringLiteral("Padding"), Number(padding));
    }
    if (const QObject* anchors = item.property("anchors").value<QObject*>()) {
        const auto margin = [anchors](const char* name) { return Number(anchors->property(name).toDouble()); };
        // Left, top, right, bottom in one quoted text, such as "8,0,8,4".
        AddText(members, "Margin",
                QStringList{margin("leftMargin"), margin("topMargin"), margin("rightMargin"), margin("bottomMargin")}
                    .join(u','));
    }
    // Stored without quotes because it is a JSON array, such as [120, 32].
    members.emplace_back(QStringLiteral("RenderSize"),
                         QStringLiteral("[%1, %2]").arg(Number(item.width()), Number(item.height())));
    // isVisible is the effective state: an item under a hidden parent is Collapsed too, whatever
    // its own setting.
    members.emplace_back(QStringLiteral("Visibility"), Quote(item.isVisible() ? QStringLiteral("Visible")
                                                                              : QStringLiteral("Collapsed")));
    AddBorder(members, item);
    members.emplace_back(QStringLiteral("Width"), Number(item.width()));
    members.emplace_back(QStringLiteral("Height"), Number(item.height()));
    if (Has(item, "horizontalAlignment"))
        AddText(members, "HorizontalAlignment", HorizontalAlignmentName(item.property("horizontalAlignment").toInt()));
    if (Has(item, "verticalAlignment"))
        AddText(members, "VerticalAlignment", VerticalAlignmentName(item.property("verticalAlignment").toInt()));
    members.emplace_back(QStringLiteral("Clip"), item.clip() ? QStringLiteral("true") : QStringLiteral("false"));
    members.emplace_back(QStringLiteral("FlowDirection"),
                         Quote(IsMirrored(item) ? QStringLiteral("RightToLeft") : QStringLiteral("LeftToRight")));
    AddText(members, "Name", item.objectName());
    if (Has(item, "text")) {
        const QVariant text = item.property("text");
        // A QML type may declare a text property of some other type; only a real string is
        // written.
        if (text.metaType().id() == QMetaType::QString) {
            // A password field's text never leaves it.
            const bool masked = Has(item, "echoMode") && item.property("echoMode").toInt() >= 2;
            const QString value = text.toString();
            AddText(members, "Text", masked && !value.isEmpty() ? QString::fromUtf16(VisualTreeDumper::MaskedText) : value);
        }
    }
    if (const QObject* accessible = AttachedOf(item, QLatin1String("QQuickAccessibleAttached")))
        AddText(members, "AutomationId", accessible->property("name").toString());
    return members;
}

// The depth counts indent steps of two spaces, not tree levels, since the children array takes a
// step of its own. From depth 0, members start at column 2 and a child's brace at column 4, which
// is depth 2. The caller writes the indent before the opening brace and the line end after the
// closing one.
void Write(const QQuickItem& item, int depth, QString& out)
{
    const QString indent(depth * 2, u' ');
    const QString inner((depth + 1) * 2, u' ');
    out += QStringLiteral("{\n");
    const auto members = Members(item);
    std::vector<const QQuickItem*> children;
    // Children are filtered before any member is written: whether the last member needs a comma
    // depends on whether a child is left.
    for (const QQuickItem* child : item.childItems()) {
        if (!IsScrollBarPart(*child))
            children.push_back(child);
    }
    for (size_t i = 0; i < members.size(); ++i) {
        out += inner + Quote(members[i].first) + QStringLiteral(": ") + members[i].second;
        out += (i + 1 < members.size() || !children.empty()) ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    if (!children.empty()) {
        out += inner + QStringLiteral("\"children\": [\n");
        const QString childIndent((depth + 2) * 2, u' ');
        for (size_t i = 0; i < children.size(); ++i) {
            out += childIndent;
            Write(*children[i], depth + 2, out);
            out += i + 1 < children.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += inner + QStringLiteral("]\n");
    }
    out += indent + u'}';
}

} // namespace

// A root that is itself a scroll-bar part also gives an empty text.
QString VisualTreeDumper::Dump(const QQuickItem* root)
{
    if (!root || IsScrollBarPart(*root))
        return {};
    QString out;
    Write(*root, 0, out);
    return out;
}

} // namespace Kestrova::Views::Diagnostics::Xaml
