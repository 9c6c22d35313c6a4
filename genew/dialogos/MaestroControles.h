#pragma once
// The data-aware controls of the record-layout masters, each with its label on one line of a
// grid layout: an edit, a combo box with its list and a memo bound to a field of the master's
// data source.
#include <QString>
#include <QStringList>

class QGridLayout;
class QWidget;
class TDataSource;
class TDBComboBox;
class TDBEdit;
class TDBMemo;

class TMaestroControles
{
public:
    TMaestroControles(QWidget *Padre, QGridLayout *Rejilla, TDataSource *Origen)
        : m_padre(Padre), m_rejilla(Rejilla), m_origen(Origen)
    {
    }

    // "Edit" followed by the field names the control.
    TDBEdit *Edit(const QString &Campo, const QString &Etiqueta);
    // A second edit on the line of the previous control (postal code and town side by side);
    // the controls of the other lines take the width of both.
    TDBEdit *EditAlLado(const QString &Campo);
    // `SoloLista`: only the list's values are accepted; otherwise other text may be typed.
    TDBComboBox *Combo(const QString &Campo, const QString &Etiqueta, const QStringList &Lista, bool SoloLista);
    TDBMemo *Memo(const QString &Campo, const QString &Etiqueta, int Alto = 60);
    int Linea() const { return m_linea; }

private:
    void Etiquetar(QWidget *Control, const QString &Etiqueta);

    QWidget *m_padre;
    QGridLayout *m_rejilla;
    TDataSource *m_origen;
    QWidget *m_ultimo = nullptr;
    int m_linea = 0;
};
