#pragma once

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QPointer>
#include <QQmlPropertyMap>

namespace Kestrova::Controls {

// One row of a list model as properties a view binds to (`values.<role>`),
// for a tile that shows whichever entry sits at `row`: a tile of a grid
// shown as rows of a list view, which keeps its tiles as rows scroll.
// A role is read again only when the model reports it changed at the row,
// or when another entry came to the row; with `keyRole` naming a role
// that tells entries apart, a change elsewhere that leaves the entry in
// place reads nothing, so a tile keeps its picture while others move.
// A row outside the model keeps the last values and is not `valid`.
class ModelRow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ Model WRITE SetModel NOTIFY modelChanged)
    Q_PROPERTY(int row READ Row WRITE SetRow NOTIFY rowChanged)
    Q_PROPERTY(QByteArray keyRole READ KeyRole WRITE SetKeyRole NOTIFY keyRoleChanged)
    Q_PROPERTY(bool valid READ Valid NOTIFY validChanged)
    Q_PROPERTY(QQmlPropertyMap* values READ Values CONSTANT)

public:
    explicit ModelRow(QObject* parent = nullptr);

    QAbstractItemModel* Model() const { return _model; }
    void SetModel(QAbstractItemModel* value);
    int Row() const { return _row; }
    void SetRow(int value);
    const QByteArray& KeyRole() const { return _keyRoleName; }
    void SetKeyRole(const QByteArray& value);
    bool Valid() const { return _valid; }
    QQmlPropertyMap* Values() const { return _values; }

Q_SIGNALS:
    void modelChanged();
    void rowChanged();
    void keyRoleChanged();
    void validChanged();
    // Another entry came to the row; emitted before its values are read.
    void entryChanged();

private:
    // After what may have brought another entry to the row (or surely did:
    // `another`): whether the entry was read again.
    bool Moved(bool another = false);
    // Every role again, the entry being another.
    void ReadEntry();
    void Read(const QList<int>& roles);
    void ReadRoles();
    void SetValid(bool value);

    QPointer<QAbstractItemModel> _model;
    int _row = -1;
    QByteArray _keyRoleName;
    int _keyRole = -1;
    QVariant _key;
    bool _valid = false;
    // The model's roles by the names the values go under.
    QHash<int, QString> _roles;
    QQmlPropertyMap* _values;
    QList<QMetaObject::Connection> _connections;
};

} // namespace Kestrova::Controls
