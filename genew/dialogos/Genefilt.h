#pragma once
// TfGENEFILT: the record filter dialog ("Filtrar Registros", F12 of every form). The user builds
// a list of conditions "(field operator 'value')" joined by AND, or types it, keeps it under a
// description in FILTRO for the table and recalls it later. FiltrarRegistros applies it to the
// form's dataset: a TKRMTable's user filter, another dataset's filter expression. A text that
// is not one condition (a second statement, a comment, unbalanced brackets or quotes) is
// refused and nothing runs.
#include "platform/ui/Form.h"

#include <QStringList>

class QAction;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class TComboBox;
class TDBLookupComboBox;
class TDataSet;
class TEdit;
class TKRMDataSource;
class TKRMTable;
namespace Ui {
class TfGENEFILT;
}

class TfGENEFILT : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEFILT(QObject *Owner = nullptr);
    ~TfGENEFILT() override;

    TKRMTable *Filtro = nullptr;
    TKRMDataSource *DSFiltro = nullptr;
    // The named filters of the table: FILTRO's rows in range, key and list field Descripcion.
    TDBLookupComboBox *EditDescripcionFiltro = nullptr;
    TComboBox *ListaCampos = nullptr;
    TComboBox *Operador = nullptr;
    TEdit *Valor = nullptr;
    QPushButton *pb_Agregar = nullptr;
    QPlainTextEdit *MemoFiltros = nullptr;
    QPushButton *pbAplicar = nullptr;
    QPushButton *pbCancelar = nullptr;
    QPushButton *pbRestablecer = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QAction *Guardar = nullptr;
    QAction *GuardarComo = nullptr;
    QAction *Eliminar = nullptr;
    QAction *Salir = nullptr;

    // Shows the dialog for the dataset and, after "Aplicar" or "Restablecer", applies the
    // filter text and moves the dataset to its first record.
    void FiltrarRegistros(TDataSet *Tabla);

    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormClose(QObject *Sender, TCloseAction &Action);
    Q_INVOKABLE void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void pb_AgregarClick(QObject *Sender);
    Q_INVOKABLE void pbRestablecerClick(QObject *Sender);
    Q_INVOKABLE void EditDescripcionFiltroClick(QObject *Sender);
    Q_INVOKABLE void GuardarClick(QObject *Sender);
    Q_INVOKABLE void GuardarComoClick(QObject *Sender);
    Q_INVOKABLE void EliminarClick(QObject *Sender);
    Q_INVOKABLE void SalirClick(QObject *Sender);

    // The name the named filters are stored under.
    QString NombreTabla() const { return m_nombreTabla; }

private:
    void CargarDescripciones(const QString &Elegida);
    void CargarFiltroActual();

    Ui::TfGENEFILT *ui;
    QStringList m_listaTiposCampo;
    QString m_nombreTabla;
};

extern TfGENEFILT *fGENEFILT;

// Whether the text is one condition: outside its quoted literals no ";", no comment, no
// statement word, brackets balanced and closed in order; quotes closed.
bool EsCondicionFiltroUnica(const QString &Condicion);
