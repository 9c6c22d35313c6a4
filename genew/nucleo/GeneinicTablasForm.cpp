// Opening and refreshing the tables of forms and data modules: every keyed table on the
// general or the company connection, a missing table created from its definition, refreshes
// that keep the current record, the electronic-documents viewer following the record, and the
// posting of pending edits.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDefiniciones.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/datos/CacheMetadatos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>


namespace {

// The error names a table that does not exist; on the single-table path also a missing file.
bool EsTablaInexistente(const QString &mensaje, bool aperturaTabla)
{
    return EsErrorTablaInexistente(mensaje) || mensaje.contains(QLatin1String("Table does not exist"))
        || (aperturaTabla && mensaje.contains(QLatin1String("File or directory does not exist")));
}

// The description of an incident about a table.
QString DescripcionIncidencia(const QString &mensaje, const TKRMTable *tabla)
{
    return mensaje + QStringLiteral("\r\n") + QStringLiteral("Tabla: ") + tabla->TableName() + u'('
        + tabla->objectName() + u')' + QStringLiteral(" DataBase: ") + tabla->DatabaseName();
}

// The name of the application's main window (the one holding the MDI area), empty when there
// is none.
QString NombreVentanaPrincipal()
{
    QMdiArea *area = TForm::MDIArea();
    return area && area->window() ? area->window()->objectName() : QString();
}

// The table opens again at its record: the key position through the general data module
// (GetPosicion, GotoPosicion); before the module exists, the values of the index fields found
// with Locate.
void ReabrirEnPosicion(TKRMTable *tabla)
{
    if (ModuloDatos) {
        const Variant posicion = ModuloDatos->GetPosicion(tabla);
        tabla->Close();
        tabla->Open();
        if (!posicion.isNull()) ModuloDatos->GotoPosicion(tabla, posicion);
        return;
    }
    const QStringList campos = tabla->NombresCamposIndiceLista();
    QList<Variant> valores;
    const bool conPosicion = !tabla->IsEmpty() && !campos.isEmpty();
    if (conPosicion)
        for (const QString &campo : campos) valores << tabla->FieldByName(campo)->Value();
    tabla->Close();
    tabla->Open();
    if (!conPosicion) return;
    tabla->Locate(campos.join(u';'), valores.size() == 1 ? valores.first() : Variant::fromArray(valores));
}

// The keyed tables of a component in the order they open: each after the table of the same
// component its master source shows, the others in the order they were made. A detail opened
// before its master waits for it without opening (nor making its missing table), and the
// master's opening only hands it ranges, so it would stay closed; a form may well make a detail
// first (a table built as the argument of a helper that then makes the master). Masters that
// depend on each other keep the order they were made in.
QList<TKRMTable *> TablasEnOrdenDeApertura(QObject *Sender)
{
    QList<TKRMTable *> pendientes;
    for (QObject *componente : Sender->children())
        if (auto *tabla = qobject_cast<TKRMTable *>(componente); tabla && !tabla->TableName().isEmpty())
            pendientes << tabla;
    const auto maestra = [](const TKRMTable *tabla) -> TKRMTable * {
        const TDataSource *fuente = tabla->MasterSource();
        return fuente ? qobject_cast<TKRMTable *>(fuente->DataSet()) : nullptr;
    };
    QList<TKRMTable *> orden;
    while (!pendientes.isEmpty()) {
        bool avance = false;
        for (int i = 0; i < pendientes.size();) {
            TKRMTable *tabla = pendientes[i];
            const TKRMTable *m = maestra(tabla);
            if (m && m != tabla && pendientes.contains(m)) {
                ++i;
                continue;
            }
            orden << pendientes.takeAt(i);
            avance = true;
        }
        if (!avance) {
            orden << pendientes;
            break;
        }
    }
    return orden;
}

} // namespace

void TfGENEINIC::AbrirTablasForm(QObject *Sender)
{
    if (!Sender) return;
    ConfigurarForm(Sender, QString());
    {
        CursorEspera reloj;
        // The catalogue answers of every table opened here ask each connection for its
        // schema's version once, not once per table (a table made here shows at once).
        const RetencionEsquema esquemaGeneral(DatabaseGeneral);
        const RetencionEsquema esquemaEmpresa(Database);
        for (TKRMTable *tabla : TablasEnOrdenDeApertura(Sender)) {
            if (tabla->TableName().contains(QLatin1String("PARAGENE"))
                && (CodigoEmpresaActual == 0 || NombreVentanaPrincipal() == QLatin1String("fGENEMENU")))
                continue;
            try {
                tabla->SetActive(false);
                tabla->SetDatabaseName(EsTablaGeneral(tabla->TableName()) ? DatabaseGeneral->DatabaseName()
                                                                         : Database->DatabaseName());
                tabla->Open();
            } catch (const std::exception &e) {
                const QString mensaje = TextoExcepcion(e);
                if (EsTablaInexistente(mensaje, false)) {
                    bool abierta = false;
                    try {
                        if (CreacionTablaOK(tabla)) {
                            tabla->Open();
                            abierta = true;
                        }
                    } catch (const std::exception &) {
                        abierta = false;
                    }
                    if (abierta) continue;
                    GeneracionIncidenciaAplicacion(DescripcionIncidencia(mensaje, tabla),
                                                   QStringLiteral("Al crear la tabla entrando en ") + objectName()
                                                       + QStringLiteral(" (AbrirTablasForm)"),
                                                   Sender);
                    if (auto *form = qobject_cast<TForm *>(Sender)) {
                        form->Close();
                    } else {
                        // A data module cannot close: it goes on without the table, and says so.
                        MensajeSegunSilencio(QStringLiteral("¡No es posible crear la tabla ") + tabla->TableName()
                                             + QStringLiteral("!"));
                    }
                } else {
                    ShowMessage(QStringLiteral("TRADUCIR: ") + mensaje + QStringLiteral(" Tabla: ") + tabla->TableName()
                                + u'(' + tabla->objectName() + u')' + QStringLiteral(" DataBase: ")
                                + tabla->DatabaseName());
                    GeneracionIncidenciaAplicacion(DescripcionIncidencia(mensaje, tabla),
                                                   QStringLiteral("Al entrar en ") + objectName()
                                                       + QStringLiteral(" (AbrirTablasForm)"),
                                                   Sender);
                    RegistrarTablaPendienteDeReconstruir(tabla, &e, Sender);
                }
            }
        }
    }
    SetInternacionalizacion(Sender, QString());
    // The last column of every grid of the form widened to fill the grid; the grids of a form
    // sit inside its panels, so they are searched at every depth. Only a widget holds grids: a
    // data module's children (its tables and their fields) are not searched.
    if (auto *ventana = qobject_cast<QWidget *>(Sender))
        for (TKRMDBGrid *rejilla : ventana->findChildren<TKRMDBGrid *>()) AjustarAnchoColumnasDBGrid(rejilla, QString());
}

bool TfGENEINIC::AperturaTablaOK(TKRMTable *Tabla)
{
    if (!Tabla) return false;
    if (Tabla->Active()) return true;
    bool enAlternativa = false;
    try {
        const QString nombre = Tabla->TableName();
        if (EsTablaTemporal(nombre)) {
            // keeps the database its form gave it
        } else if (EsTablaGeneral(nombre)) {
            Tabla->SetDatabaseName(DatabaseGeneral->DatabaseName());
        } else if (!Tabla->DatabaseName().startsWith(u'?')) {
            Tabla->SetDatabaseName(Database->DatabaseName());
        } else {
            ActivarBaseDatosAltEmpresa(-1, Tabla->DatabaseName().mid(1));
            Tabla->SetDatabaseName(DatabaseAlt->DatabaseName());
            enAlternativa = true;
        }
        Tabla->Open();
        return true;
    } catch (const std::exception &e) {
        const QString mensaje = TextoExcepcion(e);
        if (EsTablaInexistente(mensaje, true)) {
            const QString baseDatos = enAlternativa ? u'?' + Tabla->DatabaseName() : Tabla->DatabaseName();
            try {
                Tabla->Close();
            } catch (const std::exception &) {
            }
            Tabla->SetDatabaseName(baseDatos);
            try {
                if (CreacionTablaOK(Tabla)) {
                    Tabla->Open();
                    return true;
                }
            } catch (const std::exception &) {
            }
            // A table that could not be created is left where it was asked for.
            Tabla->SetDatabaseName(baseDatos);
            GeneracionIncidenciaAplicacion(DescripcionIncidencia(mensaje, Tabla),
                                           QStringLiteral("Al crear la tabla entrando en ") + objectName()
                                               + QStringLiteral(" (AperturaTablaOK)"),
                                           nullptr);
            return false;
        }
        GeneracionIncidenciaAplicacion(DescripcionIncidencia(mensaje, Tabla),
                                       QStringLiteral("Al entrar en ") + objectName() + QStringLiteral(" (AperturaTablaOK)"),
                                       nullptr);
        RegistrarTablaPendienteDeReconstruir(Tabla, &e, nullptr);
        MensajeErrorSegunSilencio(QStringLiteral("TRADUCIR: ") + mensaje + QStringLiteral(" Tabla: ") + Tabla->TableName());
        return false;
    }
}

void TfGENEINIC::RefrescarTablasForm(QObject *Sender, const QString &Modo)
{
    if (!Sender) return;
    CursorEspera reloj;
    for (QObject *componente : Sender->children()) {
        auto *datos = qobject_cast<TDataSet *>(componente);
        if (!datos || datos->State() != TDataSetState::dsBrowse) continue;
        if (auto *tabla = qobject_cast<TKRMTable *>(datos)) {
            ReabrirEnPosicion(tabla);
        } else if (Modo == QLatin1String("Apertura/Cierre")) {
            try {
                if (auto *ado = qobject_cast<TCustomADODataSet *>(datos)) {
                    TBookmark marca = ado->GetBookmark();
                    ado->Requery();
                    ado->GotoBookmark(marca);
                    ado->FreeBookmark(marca);
                } else {
                    datos->Close();
                    datos->Open();
                }
            } catch (const std::exception &) {
            }
        } else {
            TBookmark marca = datos->GetBookmark();
            try {
                datos->Next();
            } catch (const std::exception &) {
            }
            try {
                datos->Prior();
            } catch (const std::exception &) {
            }
            datos->GotoBookmark(marca);
            datos->FreeBookmark(marca);
        }
    }
}

void TfGENEINIC::RefrescarTablasAplicacion()
{
    const auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app) return;
    const QList<QWidget *> ventanas = QApplication::topLevelWidgets();
    QList<TForm *> formularios;
    for (QWidget *w : ventanas)
        if (auto *f = qobject_cast<TForm *>(w)) formularios << f;
    if (QMdiArea *area = TForm::MDIArea())
        for (QMdiSubWindow *sub : area->subWindowList())
            if (auto *f = qobject_cast<TForm *>(sub->widget()); f && !formularios.contains(f)) formularios << f;
    for (qsizetype i = formularios.size() - 1; i >= 0; --i) RefrescarTablasForm(formularios[i], QString());
}

void TfGENEINIC::TablaAfterScroll(TDataSet *DataSet)
{
    if (!DataSet) return;
    QMdiArea *area = TForm::MDIArea();
    if (!area) return;
    bool visorAbierto = false;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == QLatin1String("fGENEDOCE")) visorAbierto = true;
    if (!visorAbierto) return;
    QObject *dueno = DataSet->parent();
    if (!dueno) return;
    QObject *item = dueno->findChild<QObject *>(QStringLiteral("DocumentacionElectronica1"), Qt::FindDirectChildrenOnly);
    QMetaObject::invokeMethod(dueno, "DocumentacionElectronica1Click", Q_ARG(QObject *, item));
}

void TfGENEINIC::GrabarTablasPendientesForm(QWidget *Formulario)
{
    if (!Formulario) return;
    for (QObject *componente : Formulario->children()) {
        auto *tabla = qobject_cast<TKRMTable *>(componente);
        if (!tabla) continue;
        const TDataSetState estado = tabla->State();
        if (estado == TDataSetState::dsEdit || estado == TDataSetState::dsInsert || estado == TDataSetState::dsSetKey)
            tabla->Post();
    }
}
