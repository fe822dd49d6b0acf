/*
 * Applies a map of property names and values to an object through Qt's meta-object system. Plain
 * names are written directly, while dotted names go through a copy of the grouped value that is
 * changed and set again. Names that don't fit the target are skipped and not counted, so one style
 * can serve different item types.
 */
#include "Kv.App/Themes/KvStyle.h"

#include <QFont>
#include <QMetaProperty>

namespace Kestrova {

namespace {

// QFont is no gadget: its members that styles set are named here.
bool ApplyToFont(QVariant& value, const QByteArray& member, const QVariant& setting)
{
    QFont font = value.value<QFont>();
    if (member == "pixelSize")
        font.setPixelSize(setting.toInt());
    else if (member == "pointSize")
        font.setPointSizeF(setting.toDouble());
    else if (member == "bold")
        font.setBold(setting.toBool());
    else if (member == "italic")
        font.setItalic(setting.toBool());
    else if (member == "family")
        font.setFamily(setting.toString());
    else
        return false;
    // The font was a copy, so it has to go back into the variant for the caller to write.
    value = QVariant::fromValue(font);
    return true;
}

} // namespace

int KvStyle::ApplyTo(QObject* target) const
{
    if (!target)
        return 0;
    int applied = 0;
    // The map iterates in key order, so with both sizes set "font.pointSize" comes after
    // "font.pixelSize" and wins.
    for (auto it = _setters.cbegin(); it != _setters.cend(); ++it) {
        const QString& name = it.key();
        const qsizetype dot = name.indexOf(u'.');
        if (dot < 0) {
            const int index = target->metaObject()->indexOfProperty(name.toUtf8().constData());
            if (index >= 0 && target->metaObject()->property(index).write(target, it.value()))
                ++applied;
            continue;
        }
        // A grouped value (a font) is read, changed and written back.
        const QByteArray group = name.left(dot).toUtf8();
        const QByteArray member = name.mid(dot + 1).toUtf8();
        QVariant value = target->property(group.constData());
        if (value.metaType() == QMetaType::fromType<QFont>()) {
            if (ApplyToFont(value, member, it.value()) && target->setProperty(group.constData(), value))
                ++applied;
            continue;
        }
        if (!value.isValid() || !value.metaType().metaObject())
            continue;
        const QMetaObject* meta = value.metaType().metaObject();
        const int index = meta->indexOfProperty(member.constData());
        if (index < 0)
            continue;
        // writeOnGadget changes just the local copy; the target sees the value through
        // setProperty, and both must succeed to count.
        if (meta->property(index).writeOnGadget(value.data(), it.value()) && target->setProperty(group.constData(), value))
            ++applied;
    }
    return applied;
}

} // namespace Kestrova
