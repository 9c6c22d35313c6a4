#pragma once
// TDBLookupComboBox: a list of the rows of another data set (ListSource) bound to a key field.
// Each item shows the row's ListField; the item whose KeyField equals the bound field's value
// is shown, and choosing an item writes its key into the field at once. Without a data field
// the box is free: the item shown is the one whose key is KeyValue, and choosing an item sets
// KeyValue.
#include <QComboBox>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>
#include <memory>

#include "platform/ui/DBControl.h"

class TDataSource;
class TField;
class TFieldDataLink;

class TDBLookupComboBox : public QComboBox, public TDBControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString KeyField READ KeyField WRITE SetKeyField)
    Q_PROPERTY(QString ListField READ ListField WRITE SetListField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);
    ~TDBLookupComboBox() override;

    TDataSource *ListSource() const;
    void SetListSource(TDataSource *Source);
    QString KeyField() const { return m_keyField; }
    void SetKeyField(const QString &Name);
    QString ListField() const { return m_listField; }
    void SetListField(const QString &Name);
    void SetReadOnly(bool On);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    // The shown item's text and key.
    QString Text() const { return currentText(); }
    // Free box: shows the item whose list text is Text (none for an empty text), as SetKeyValue.
    void SetText(const QString &Text);
    QVariant KeyValue() const { return currentData(); }
    // Free box: shows the item of that key (none when no item has it).
    void SetKeyValue(const QVariant &Key);
    // Chooses the item of that index as the user would (the field is written).
    void Elegir(int Index);

    std::function<void(QObject *Sender)> OnClick;

private:
    void CargarLista();
    void Mostrar();
    // The index findData gives for the key.
    int LugarDe(const QString &Clave);
    void Escribir();

    std::unique_ptr<TFieldDataLink> m_lista;
    QString m_keyField, m_listField;
    QString m_hint;
    int m_tag = 0;
    bool m_mostrando = false;
    bool m_cargando = false;
    QVariant m_keyValue; // the key shown by a free box
    // The key looked for last and its place, while the list's model, column and root are the
    // same and none of its rows or data changed.
    struct
    {
        QPointer<QAbstractItemModel> modelo;
        int columna = -1;
        QPersistentModelIndex raiz;
        QString clave;
        int indice = -1;
        bool valido = false;
    } m_lugar;
};
