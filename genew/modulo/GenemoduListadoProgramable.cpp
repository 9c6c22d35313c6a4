// The programmable listings of the general data module: a keyed table goes to the listing
// dialog as it is; any other open data set is first copied into a work table of the general
// database, which the call drops on every path.
#include "genew/modulo/Genemodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduTablaTrabajo.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <QCursor>
#include <QGuiApplication>

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {

// The limit itself passes without a question: 1000 records are listed at once, 1001 ask first.
constexpr int kMaximoSinPregunta = 1000;

// Each listing of this file ends here. The dialog is reached through a registered handler, and
// with none registered the call raises ENoDisponible rather than returning as if the listing had
// been shown. For a copied data set that happens after the work table has been filled, and the
// unwinding then drops the table.
void ListarEnDialogo(TKRMTable *Tabla, const QString &NombreTablaAlt, const QString &Opciones, const QString &Titulo,
                     const QString &Modo)
{
    const auto &listar = DialogosModulo().listadoProgramable;
    if (!listar) throw ENoDisponible(QStringLiteral("TfGENECPRO.ListadoProgramable"));
    listar(Tabla, NombreTablaAlt, Opciones, Titulo, Modo);
}

// The work table's definition: every field of the data set, in order, none of them a key.
QString ScriptTablaTrabajo(const TDataSet *Datos)
{
    QString script = QStringLiteral("Tabla Temporal") + kCRLF;
    int posicion = 0;
    for (const TField *f : Datos->Fields()) {
        const TColumnaTrabajo columna = ColumnaTrabajo(f);
        // Positions count from 1 in field order, so a second field Nombre gives a line that starts
        // with "/C/2/Nombre/", followed by the type and size that ColumnaTrabajo chose for it.
        script += QStringLiteral("/C/%1/%2/%3/%4/").arg(++posicion).arg(f->FieldName(), columna.Tipo).arg(columna.Tamanio) + kCRLF;
    }
    return script;
}

// The work table of one listing, closed and dropped when it goes, whatever happened.
class TablaTrabajoListado
{
public:
    // Owner becomes the parent of the table object, yet the destructor deletes it earlier; a
    // QObject leaves its parent when deleted, so it is not freed twice.
    explicit TablaTrabajoListado(QObject *Owner) : m_tabla(new TKRMTable(Owner))
    {
        m_tabla->setObjectName(QStringLiteral("TablaListadoProgramable"));
        m_tabla->Mostrar100Percent = true;
    }
    // The order matters: the table is closed, then dropped on the server, then its object is
    // freed. Close and drop have a try block each, so a failed close still lets the drop run, and
    // neither failure leaves the destructor, which would end the program during an unwinding.
    ~TablaTrabajoListado()
    {
        try {
            m_tabla->Close();
        } catch (const std::exception &) {
        }
        try {
            if (m_creada) m_tabla->DeleteTable();
        } catch (const std::exception &) {
        }
        delete m_tabla;
    }
    TablaTrabajoListado(const TablaTrabajoListado &) = delete;
    TablaTrabajoListado &operator=(const TablaTrabajoListado &) = delete;

    // The handler's answer is kept in m_creada, which decides whether the destructor drops a
    // table. If the handler refuses or raises, the flag stays false and nothing is dropped.
    bool Crear(const QString &Script)
    {
        const auto &crear = HooksGenemodu().crearTablaTemporal;
        if (!crear) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
        m_creada = crear(m_tabla, Script, -1);
        return m_creada;
    }
    TKRMTable *operator->() const { return m_tabla; }
    TKRMTable *get() const { return m_tabla; }

private:
    TKRMTable *m_tabla;
    bool m_creada = false;
};

} // namespace

// A keyed table is shown directly and a query goes through the work table copy. Null or a data set
// of another class does nothing, without a message.
void TModuloDatos::ListadoProgramableTabla(TDataSet *DataSet)
{
    if (auto *tabla = qobject_cast<TKRMTable *>(DataSet)) ListarEnDialogo(tabla, QString(), QString(), QString(), QString());
    else if (qobject_cast<TKRMQuery *>(DataSet)) ListadoProgramableDataSet(DataSet, QString(), QString());
}

// The table is listed in place, without a copy; the mode "TablaLogica" is what tells the dialog
// this case from the plain table listing, which passes an empty mode.
void TModuloDatos::ListadoProgramableTablaLogica(TKRMTable *Tabla, const QString &NombreTablaAlt)
{
    if (!Tabla) return;
    ListarEnDialogo(Tabla, NombreTablaAlt, QString(), QString(), QStringLiteral("TablaLogica"));
}

void TModuloDatos::ListadoProgramableDataSet(TDataSet *DataSet, const QString &NombreTablaAlt, const QString &TituloListado)
{
    // 1.
    if (!DataSet || !DataSet->Active()) {
        MensajeInformacionSegunSilencio(QStringLiteral("No hay registros para listar"));
        return;
    }
    // 2.
    if (DataSet->RecordCount() > kMaximoSinPregunta) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("El informe tiene más de 1000 registros. ¿Desea continuar?"),
                                  QStringLiteral("NO"), respuesta);
        // Anything but the exact text "SI" ends the call, an answer left empty included, and at
        // this point no work table exists yet.
        if (respuesta != QLatin1String("SI")) return;
    }
    // 3.
    CursorEspera espera;
    // Being declared after espera, the work table is destroyed before it, so closing and dropping
    // come first on each early exit.
    TablaTrabajoListado trabajo(this);
    if (!trabajo.Crear(ScriptTablaTrabajo(DataSet))) return;
    // 4. A record that cannot be copied or stored is left out.
    DataSet->DisableControls();
    try {
        if (!trabajo->Active()) trabajo->Open();
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
            // The inner try confines a failure to its record: Cancel takes the work table out of
            // the insertion, so that the next Append starts from a clean state and the loop goes
            // on.
            try {
                trabajo->Append();
                CopiaCamposCoincidentes(DataSet, trabajo.get(), QString(), QString());
                trabajo->Post();
            } catch (const std::exception &) {
                try {
                    trabajo->Cancel();
                } catch (const std::exception &) {
                }
            }
        }
    } catch (...) {
        // DisableControls must be paired on the error path too, or the controls bound to the
        // caller's data set would stop updating.
        DataSet->EnableControls();
        throw;
    }
    DataSet->EnableControls();
    // 5.
    RefrescarTabla(trabajo.get(), QStringLiteral("Apertura/Cierre"));
    // The wait ends here and not at the end of the scope, because the dialog below runs while
    // espera still exists.
    espera.Terminar();
    // 6.
    QString titulo = TituloListado;
    // A title given by the caller wins. Otherwise only a query gets one, built from the main table
    // in its SQL; other data sets keep the empty title.
    if (titulo.isEmpty())
        if (auto *consulta = qobject_cast<TADOQuery *>(DataSet))
            titulo = QStringLiteral("Listado programable de la tabla ") + ObtenerTablaPrincipalSQL(consulta->SQLText());
    // 7, 8.
    ListarEnDialogo(trabajo.get(), NombreTablaAlt, QStringLiteral("CamposOrdenadosOFF"), titulo, QStringLiteral("DataSet"));
}
