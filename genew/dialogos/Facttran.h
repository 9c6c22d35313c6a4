#pragma once
// TfFACTTRAN: "Maestro de Transportistas", the carriers of TRANSPRT on the master-record
// template in its record layout with pages "General", "Instrucciones", "Servicio Web" and
// "DeCA". A new carrier takes the highest code plus 1. The carrier's contact persons are listed
// below and edited in TfGENECONT; deleting a carrier, or cancelling a new one, removes its
// associated rows (the contacts among them).
//
// The web-service configuration and the instructions are edited in the INI record editor
// (double click on their memo); the configuration's "ClaveAcceso" is kept encrypted and shown as
// a mask (FacttranServicioWeb.h). The local label printer of a carrier lives in the user's INI
// section as "ImpresoraEtiquetasTransportista_" followed by the carrier's code.
//
// Files: Facttran.cpp (controls, creation, contacts, deletion and cancelling), FacttranEditores.cpp
// (the two editors, the local printer and the notification channel).
#include "genew/dialogos/FormularioMaestro.h"

class QPlainTextEdit;
class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TKRMDBGrid;
class TMenuItem;

class TfFACTTRAN : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfFACTTRAN(QObject *Owner = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *pagGeneral = nullptr, *TabSheet1 = nullptr, *pagServicioWeb = nullptr, *pagDeCA = nullptr;
    TDBEdit *EditCodigo = nullptr, *EditNombre = nullptr, *EditCIF = nullptr, *EditContacto = nullptr;
    TDBMemo *EditInstrucciones = nullptr;
    // The configuration as the user sees it: "ClaveAcceso" masked.
    QPlainTextEdit *EditCfgServicioWeb = nullptr;
    TDBComboBox *EditCanalNotificacion = nullptr;
    TKRMTable *Contacto = nullptr;
    TKRMDataSource *DSContacto = nullptr;
    TKRMDBGrid *DBGridContacto = nullptr;
    TSpeedButton *pbUsuarios_OtrasPersonasContacto = nullptr;
    TMenuItem *AsignarImpresoraLocal1 = nullptr;

    // The INI key of this carrier's local label printer.
    QString ClaveImpresoraLocal() const;
    // The text the notification channel's list shows for a stored value.
    static QString TextoCanalNotificacion(const QString &Valor);

    Q_INVOKABLE void pbUsuarios_OtrasPersonasContactoClick(QObject *Sender);
    Q_INVOKABLE void EditCfgServicioWebDblClick(QObject *Sender);
    Q_INVOKABLE void EditInstruccionesDblClick(QObject *Sender);
    Q_INVOKABLE void AsignarImpresoraLocal1Click(QObject *Sender);

protected:
    // Double clicks on the two memos open their editors.
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    void CrearControles();
    void LimitarContactos();
    void MostrarServicioWeb();
    void EditCfgServicioWebChange();
    void Table1BeforeCancel();
    void Table1BeforeDelete();
    bool PonerEnEdicion();

    bool m_mostrandoServicioWeb = false;
    // While the user types into the memo it keeps what is typed; its credentials are masked
    // again when it loses the focus or another record is shown.
    bool m_escribiendoServicioWeb = false;
};
