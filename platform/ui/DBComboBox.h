#pragma once
// TDBComboBox: a combo box bound to a field. It shows the field's text (in the list styles,
// the item with that text, or none); typing in the drop-down style puts the data set in edit
// mode and the text is written on leaving the box, on Enter or when the data set posts;
// choosing an item writes it at once.
#include "platform/ui/ComboBox.h"

#include <memory>

#include "platform/ui/DBControl.h"

class TDataSource;
class TField;

class TDBComboBox : public TComboBox, public TDBControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    ~TDBComboBox() override;

    void SetReadOnly(bool On);
    // The list replaced; the box shows its field's value again.
    void SetItems(const QStringList &Items);

    std::function<void(QObject *Sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Mostrar();
    void Escribir();
    void AlEditar();
    void AlElegir(int Index);

    bool m_mostrando = false;
};
