#pragma once
// What the general data module needs of the kernel form that it cannot reach on its own: the
// kernel sets these members when its form is created and clears them when it goes. While a
// member is unset the module does without it: a missing table is not created (the statement's
// error is reported), and no unit of work counts as open.
//
// The rule between the two units: the module reaches the kernel only through these hooks (and
// the kernel's plain values, exceptions and form-free routines of GeneinicValores.h,
// GeneinicExcepciones.h and GeneinicRutinas.h); the kernel reaches the module either by direct
// call or through TServiciosModuloDatos (GenemoduServicios.h), never both for one service.
#include "platform/rtl/Variant.h"

#include <QString>

#include <functional>

class QObject;
class TADOConnection;
class TDataSet;
class TKRMTable;

struct GenemoduHooks
{
    // TfGENEINIC.CreacionTablaOK of a table object named `tabla` on the database `database`
    // ("?" followed by the real database name), for the active company: creates the table from
    // the database definition; true when it was created.
    std::function<bool(const QString &tabla, const QString &database)> crearTabla;
    // TransaccionEnCurso: a unit of work is open on the company database.
    std::function<bool()> transaccionEnCurso;
    // Sets ErrorEnTransaccion: the open unit of work must end without its changes.
    std::function<void()> marcarErrorEnTransaccion;
    // TfGENEINIC.SeleccionDesdeHasta (parameters, data): the range dialog's answer.
    std::function<QString(const QString &parametros, const QString &datos)> seleccionDesdeHasta;
    // TfGENEINIC.MantenimientoRegistro (parameters, data): the record dialog's answer, one
    // line name "=" value per field, or empty when cancelled. Unset, the answer is empty.
    std::function<QString(const QString &parametros, const QString &datos)> mantenimientoRegistro;
    // The company selection for consolidation (SeleccionarEmpresasAConsolidar of the copy
    // dialog): an array of the chosen company codes as texts, or Null when cancelled. Unset,
    // no company is chosen.
    std::function<Variant()> seleccionarEmpresasAConsolidar;
    // TfGENEINIC.EsErrorTablaInexistente; unset, the module's own test is used.
    std::function<bool(const QString &mensaje)> esErrorTablaInexistente;
    // TfGENEINIC.AperturaTablaOK: opens a table as the kernel opens a form's tables (creating
    // it when it is missing); false when it could not be opened. Unset, the module opens the
    // table itself (AbrirEIniciarTablaOK) or changes no form's database (CambiarBaseDatosForm
    // answers false).
    std::function<bool(TKRMTable *tabla)> aperturaTablaOK;
    // TfGENEINIC.AsignarDatabaseNameAlternativo: points a table or query at the database of
    // the company. Unset, CambiarBaseDatosForm changes nothing and answers false.
    std::function<void(TDataSet *tabla, int codEmpresa)> asignarDatabaseNameAlternativo;
    // TfGENEINIC.AbrirTablasForm: opens (creating missing ones) the tables with a table name
    // of a form or data module. Unset, the module opens the tables it needs itself.
    std::function<void(QObject *form)> abrirTablasForm;
    // TfGENEINIC.ReasignaVisible: hides the form's controls that the user may not see. Unset,
    // nothing is hidden again after a grid's configuration is restored.
    std::function<void(QObject *form)> reasignaVisible;
    // TfGENEINIC.SetInternacionalizacion (component, language; empty: the interface language):
    // translates the form's texts. Unset, the texts stay as they are after a grid's
    // configuration is restored.
    std::function<void(QObject *componente, const QString &idioma)> setInternacionalizacion;
    // TfGENEINIC.ScaleValue: a size in pixels scaled like the screen. Unset, the size as it is.
    std::function<int(int valor)> scaleValue;
    // TfGENEINIC.GetMACAddress (options): the hardware address of the workstation. Unset, none
    // (the register of temporary tables uses "000000000000").
    std::function<QString(const QString &opciones)> getMACAddress;
    // TfGENEINIC.ADOConnection: the kernel's plain connection to the active company's
    // database, apart from the one that carries the areas' units of work; the workstation locks
    // are held on it. Unset, LockTableON raises ENoDisponible.
    std::function<TADOConnection *()> conexionADO;
    // TfGENEINIC.ObtenerRespuestaWebKRM (request): the answer of the maker's technical service.
    // Unset, a notified incident raises ENoDisponible.
    std::function<QString(const QString &peticion)> obtenerRespuestaWebKRM;
    // The general record search restricted by a condition and starting at a value (table,
    // index, condition, value, options): the chosen key values, Null when cancelled. Unset,
    // a search raises ENoDisponible.
    std::function<Variant(const QString &tabla, int indice, const QString &filtro, const QString &dato,
                          const QString &opciones)> buscarRegistroConFiltroYDato;
    // TfGENEINIC.MantenimientoLista and TfGENEINIC.SeleccionOpciones (parameters, data): the list
    // editor's and the option picker's answers. Unset, a call raises ENoDisponible.
    std::function<QString(const QString &parametros, const QString &datos)> mantenimientoLista;
    std::function<QString(const QString &parametros, const QString &datos)> seleccionOpciones;
    // TfGENEINIC.TratamientoDocumentacionElectronica (table name, key text): the record's
    // electronic documentation. Unset, DocumentacionElectronica raises ENoDisponible.
    std::function<void(const QString &tabla, const QString &clave)> tratamientoDocumentacionElectronica;
    // TfGENEINIC.CreacionTablaOK of a table object from a "Tabla Temporal" script for a company
    // (-1: the active one): the kernel names and creates the work table; true when it was
    // created. Unset, a work table cannot be made and its service raises ENoDisponible.
    std::function<bool(TKRMTable *tabla, const QString &script, int codEmpresa)> crearTablaTemporal;
    // TfGENEINIC.AbrirDocumentoWord (path, values text): the document program fills and opens
    // the document and returns when the user's work ends; true when the program ran. Unset,
    // opening a document raises ENoDisponible.
    std::function<bool(const QString &path, const QString &valores)> abrirDocumentoWord;
};

// The one set of hooks of the general data module.
GenemoduHooks &HooksGenemodu();
