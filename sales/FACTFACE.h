#pragma once
// TfFACTFACE: "Generación y Envío de Factura-e", the administrative centres (CENTRO) of a
// public-administration customer named in one Facturae invoice, one per role, and the schema
// version of the file. The invoice sender creates it, sets ClienteOmision and FacturaOmision,
// shows it modally and, on "Yes" or "OK", reads the four codes and the schema choice right
// after the modal call returns: the dialog frees itself when it closes.
//
// On showing, a customer with a single centre gets it in the four roles; otherwise each role
// with exactly one centre of that role gets it, the others stay empty for the user to choose
// (double click: the search over the customer's centres; leaving a code: its name).
#include "platform/ui/Form.h"

#include <QString>

class QLabel;
class QRadioButton;
class TEdit;
class TKRMTable;
class TSpeedButton;
namespace Ui {
class TfFACTFACE;
}

class TfFACTFACE : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTFACE(QObject *Owner = nullptr);
    ~TfFACTFACE() override;

    // The role texts of CENTRO.TipoRol, in the order 01 to 04.
    static const QStringList &RolesCentro();

    // ---- Public fields
    int ClienteOmision = 0;  // the customer whose centres are offered
    int FacturaOmision = 0;  // the invoice being sent
    QString Accion;          // "Salir" when the user left with the exit button

    // ---- Components
    TEdit *EditOficinaContable = nullptr, *EditNombreOficinaContable = nullptr, *EditOrganoGestor = nullptr,
          *EditNombreOrganoGestor = nullptr, *EditUnidadTramitadora = nullptr, *EditNombreUnidadTramitadora = nullptr,
          *EditOrganoProponente = nullptr, *EditNombreOrganoProponente = nullptr;
    QRadioButton *Esquemav32 = nullptr, *Esquemav321 = nullptr, *Esquemav322 = nullptr;
    TSpeedButton *pbEnviar_GeneraYEnviaFacturae = nullptr, *pbSalir = nullptr;
    TKRMTable *CentroAdministrativo = nullptr;

    // ---- Handlers
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void EditOficinaContableDblClick(QObject *Sender);
    Q_INVOKABLE void EditOrganoGestorDblClick(QObject *Sender);
    Q_INVOKABLE void EditUnidadTramitadoraDblClick(QObject *Sender);
    Q_INVOKABLE void EditOrganoProponenteDblClick(QObject *Sender);
    Q_INVOKABLE void EditOficinaContableExit(QObject *Sender);
    Q_INVOKABLE void EditOrganoGestorExit(QObject *Sender);
    Q_INVOKABLE void EditUnidadTramitadoraExit(QObject *Sender);
    Q_INVOKABLE void EditOrganoProponenteExit(QObject *Sender);
    // The button's modal result ("Yes") closes the dialog.
    Q_INVOKABLE void pbEnviar_GeneraYEnviaFacturaeClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // F2: no data search of its own.
    void BuscarDatosDBEdit(QObject *Sender);

private:
    // The code and name edits of a role (0 to 3).
    TEdit *Codigo(int Rol) const;
    TEdit *Nombre(int Rol) const;
    // The centre's code and name from a key position (customer;centre) into the role's edits;
    // false when the centre does not exist (the edits keep their texts).
    bool MostrarCentro(int Rol, const QString &Posicion);
    void ElegirCentro(int Rol);
    void SalirDeCodigo(int Rol);

    Ui::TfFACTFACE *ui;
};
