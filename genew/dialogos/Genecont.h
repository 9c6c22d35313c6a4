#pragma once
// TfGENECONT: "Personas de Contacto", the contact persons of one record of another table (a
// customer, a supplier, an agent, a carrier or any other), on the master-record template in its
// record layout. The opener names the owner in TablaContactos and ClaveContactos, creates the
// form by class and shows it modally; the form lists and offers in its search only the owner's
// contacts.
//
// Every save takes the workstation lock "Nuevo Contacto" while it numbers the contact (Codigo,
// the highest plus 1) and lets it go when the save ends, whether it was written or refused. A
// contact's photo is the object "Foto" of BLOBTAB under "CONTACTO" and the contact's key values
// joined by "|"; it is chosen with "Examinar..." or dropped on the photo panel, and goes with
// the contact in one unit of work.
//
// Files: Genecont.cpp (controls, creation, photo, mail, web and help), GenecontGrabacion.cpp
// (new contacts, key check, saving, cancelling and deleting).
#include "genew/dialogos/FormularioMaestro.h"

#include <QList>
#include <QString>
#include <QUrl>

class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TImage;
class TMenuItem;
class TOpenDialog;
class TPopupMenu;

// The owner's table (real or logical name) and key, set by the opener before it creates the
// form.
extern QString TablaContactos;
extern QString ClaveContactos;

// Shows modally the contact persons of the record `Clave` of `Tabla`, for a user with the
// right "Personas de Contacto"; false when nothing was shown: no record on screen (its contacts
// would be stored without owner) or no right.
bool MostrarPersonasContacto(QWidget *Propietario, const QString &Tabla, const QString &Clave);

class TfGENECONT : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfGENECONT(QObject *Owner = nullptr);
    ~TfGENECONT() override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGeneral = nullptr, *TabOtrosDatos = nullptr;
    TDBEdit *EditCodigo = nullptr, *EditNombre = nullptr, *EditTelefono = nullptr,
            *EditDirecCorreoElectronico = nullptr, *EditDirecPaginaWeb = nullptr;
    TDBComboBox *EditIdioma = nullptr;
    TDBMemo *EditOtrosDatos = nullptr;
    TPanel *PanelFoto = nullptr;
    TImage *Foto = nullptr;
    TPopupMenu *PopupMenuFoto = nullptr;
    TMenuItem *Examinar1 = nullptr, *BorrarlaImgen1 = nullptr, *Ayuda1 = nullptr;
    TSpeedButton *pbIrA_AbrirCorreoElectronico = nullptr, *pbIrA_AbrirPaginaWeb = nullptr;
    TOpenDialog *OpenDialog1 = nullptr;

    // The owner's table as the contacts name it (its logical name).
    QString TablaPropietario() const { return m_tabla; }
    // The BLOBTAB key of the current contact's photo: its key values joined by "|".
    QString ClaveFoto() const;
    // Stores the picture file as the current contact's photo and shows it; a file that is no
    // picture, or a row refused, is reported and the previous photo stays.
    void GuardarFoto(const QString &Path);
    // The first local file of a drop on the photo panel stored as the photo; a folder or no
    // local file is refused with a warning.
    void SoltarArchivos(const QList<QUrl> &Urls);

    Q_INVOKABLE void Examinar1Click(QObject *Sender);
    Q_INVOKABLE void BorrarlaImgen1Click(QObject *Sender);
    Q_INVOKABLE void pbIrA_AbrirCorreoElectronicoClick(QObject *Sender);
    Q_INVOKABLE void pbIrA_AbrirPaginaWebClick(QObject *Sender);
    Q_INVOKABLE void Ayuda1Click(QObject *Sender);

protected:
    QString PosicionClaveTecleada(const QString &Clave) const override;
    void EliminarRegistroActual() override;
    void GrabacionFallida() override;

private:
    void CrearControles();
    void FormCreate();
    void Table1AfterScroll();
    void Table1BeforeInsert();
    void Table1NewRecord();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeCancel();
    void Table1BeforeDelete();
    // Deletes the photo stored under the key, inside the unit of work open, if any; false when
    // the statement failed.
    bool EliminarFoto(const QString &Clave);
    // Lets the lock "Nuevo Contacto" go when this form holds it.
    void LiberarBloqueo();

    QString m_tabla;
    bool m_bloqueoTomado = false;
    bool m_eliminacionPropia = false;
};
