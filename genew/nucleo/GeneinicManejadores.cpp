// The kernel's standard handlers around posting and deleting the records of keyed tables and
// around closing forms, the main window and the forms of a company.
#include "genew/nucleo/GeneinicManejadores.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

bool EsTexto(TFieldType t)
{
    return t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftWideString
        || t == TFieldType::ftMemo || t == TFieldType::ftFmtMemo || t == TFieldType::ftWideMemo;
}

bool EsEntero(TFieldType t)
{
    return t == TFieldType::ftInteger || t == TFieldType::ftSmallint || t == TFieldType::ftWord
        || t == TFieldType::ftAutoInc;
}

bool EsReal(TFieldType t)
{
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency;
}

bool EsFechaHora(TFieldType t)
{
    return t == TFieldType::ftDateTime || t == TFieldType::ftDate || t == TFieldType::ftTime;
}

bool EnEdicionOClave(const TDataSet *d)
{
    const TDataSetState s = d->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert || s == TDataSetState::dsSetKey;
}

TModuloDatos &Modulo(const char *servicio)
{
    if (!ModuloDatos) geneinic::ServicioNoDisponible(servicio);
    return *ModuloDatos;
}

QString Confirmar(const QString &texto)
{
    QString respuesta;
    ConfirmacionSegunSilencio(texto, QStringLiteral("NO"), respuesta);
    return respuesta;
}

// A table's post: a keyed table's own one (no nulls reach the server, a row another user
// changed meanwhile is read again), the platform's for any other data set.
void Grabar(TDataSet *d)
{
    if (auto *t = qobject_cast<TKRMTable *>(d))
        t->Post();
    else
        d->Post();
}

void Cancelar(TDataSet *d)
{
    d->Cancel();
}

// A field of the company's general parameters as text; empty while they are not open.
QString ParametroGeneral(const QString &campo)
{
    return ModuloDatos ? ModuloDatos->ValorParamGenerales(campo) : QString();
}

QString ConFinQuitado(QString texto)
{
    texto.chop(1);
    return texto;
}

} // namespace

namespace geneinic {

QList<QObject *> ComponentesAplicacion()
{
    QList<QObject *> lista;
    auto anadir = [&lista](QObject *o) {
        if (o && !lista.contains(o)) lista << o;
    };
    if (QCoreApplication *app = QCoreApplication::instance())
        for (QObject *o : app->children()) anadir(o);
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        for (QWidget *w : QApplication::topLevelWidgets())
            if (generuti::EsFormulario(w)) anadir(w);
    if (QMdiArea *area = TForm::MDIArea())
        for (QMdiSubWindow *s : area->subWindowList())
            anadir(s->widget());
    return lista;
}

bool EsModuloDeDatos(const QObject *componente)
{
    return componente && !componente->isWidgetType()
        && componente->parent() == QCoreApplication::instance()
        && QString::fromLatin1(componente->metaObject()->className()).startsWith(u'T');
}

void ControlImpresionEliminacion(const QString &Modo, const QString &NombreTabla,
                                 const QString &Clave)
{
    if (Modo == QLatin1String("Ninguno")) return;
    const QString impreso = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TOP 1 * FROM CTRLIMPR   WHERE NombreTabla = ") + Entrecomillar(NombreTabla)
            + QStringLiteral("    AND ClaveRegistro = ") + Entrecomillar(Clave)
            + QStringLiteral("  ORDER BY Fecha DESC, Hora DESC, Id DESC"),
        QStringLiteral("Database"), QString());
    if (impreso.isEmpty()) return;
    if (Modo.contains(QLatin1String("Bloqueo"))) {
        MensajeSegunSilencio(QStringLiteral("¡El documento actual no puede ser eliminado porque ha sido impreso previamente!"));
        Abort();
    }
    if (Modo.contains(QLatin1String("Advertencia"))
        && Confirmar(QStringLiteral("¡El documento actual ha sido impreso previamente! ¿Está seguro de que desea eliminarlo?"))
               != QLatin1String("SI"))
        Abort();
}

} // namespace geneinic

void TfGENEINIC::DataSetBeforePostStandard(TDataSet *DataSet)
{
    if (!DataSet) return;
    for (TField *f : DataSet->Fields()) {
        try {
            if (f->FieldKind() != TFieldKind::fkData || !f->IsNull()) continue;
            const TFieldType t = f->DataType();
            if (EsTexto(t))
                f->SetValue(Variant(QString()));
            else if (EsEntero(t))
                f->SetValue(Variant(0));
            else if (EsReal(t))
                f->SetValue(Variant(0.0));
            else if (EsFechaHora(t))
                f->SetValue(Variant::fromDateTime(0.0));
        } catch (...) {
            // a field that refuses its default keeps its null
        }
    }
}

void TfGENEINIC::DataSetAfterPostStandard(TDataSet *DataSet)
{
    // An instant, asked only for the time since: kept in universal time, which costs no
    // conversion to the local clock on every post.
    MomentoUltimaActividad = QDateTime::currentDateTimeUtc();
    if (!DataSet) return;
    auto *tabla = qobject_cast<TKRMTable *>(DataSet);
    QString nombreTabla;
    if (tabla)
        nombreTabla = tabla->TableName();
    else if (auto *q = qobject_cast<TKRMQuery *>(DataSet))
        nombreTabla = ObtenerTablaPrincipalSQL(q->SQLText());
    const QObject *propietario = DataSet->parent();
    const bool califica = !(propietario && propietario->objectName() == QLatin1String("fFACTFAC3"))
        && (nombreTabla.isEmpty() || !EsTablaGeneral(nombreTabla));
    if (!califica) return;

    if (ParametroGeneral(QStringLiteral("SolicitarCamposUsuario")) == QLatin1String("SI"))
        VisualizarCamposUsuarioRegistro(DataSet);

    if (ResponsabilidadDocumentalActivada != QLatin1String("SI") || !tabla) return;
    const QString clave = Modulo("PosicionActual").PosicionActual(tabla).replace(u';', u'|');
    const QString claveCorta = ConFinQuitado(clave);
    const QString existente = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT NombreTabla FROM RESPDOC   WHERE NombreTabla= ")
            + Entrecomillar(TModuloDatos::NombreTablaOriginal(tabla->TableName()))
            + QStringLiteral("    AND ((ClaveTabla = ") + Entrecomillar(clave) + QStringLiteral(") ")
            + QStringLiteral("      OR (ClaveTabla = ") + Entrecomillar(claveCorta) + QStringLiteral(")) "),
        QStringLiteral("Database"), QString());
    if (existente.isEmpty()) VisualizarResponsabilidadDocumental(tabla);
}

void TfGENEINIC::DataSetBeforeDeleteStandard(TDataSet *DataSet)
{
    MomentoUltimaActividad = QDateTime::currentDateTimeUtc();
    auto *tabla = qobject_cast<TKRMTable *>(DataSet);
    if (!tabla || (DatabaseGeneral && tabla->DatabaseName() == DatabaseGeneral->DatabaseName()))
        return;
    const auto eliminarAsociados = geneinic::Servicio(ServiciosModuloDatos().eliminarRegistrosAsociados,
                                                      "EliminarRegistrosAsociados");
    QString nombre = tabla->TableName();
    const int dbo = nombre.indexOf(QLatin1String("dbo."));
    if (dbo >= 0) nombre.remove(dbo, 4);
    // A printed document refused here keeps everything that belongs to it.
    const QString control = GetControlImpresionEfectivo(nombre);
    if (control != QLatin1String("Ninguno")) {
        QString clave = Modulo("PosicionActual").PosicionActual(tabla);
        if (clave.endsWith(u';')) clave.chop(1);
        clave.replace(u';', u'|');
        geneinic::ControlImpresionEliminacion(control, nombre, clave);
    }
    // The satellites and the record go together: in the caller's unit of work, or in one of
    // their own that ends with the delete.
    const bool propia = !Database->InTransaction() && IniciarTransaccion();
    bool eliminados = false;
    try {
        eliminados = eliminarAsociados(tabla);
    } catch (...) {
        if (propia) FinalizarTransaccionSinCambiosSinConfirmar();
        throw;
    }
    if (!eliminados) {
        if (propia) FinalizarTransaccionSinCambiosSinConfirmar();
        Abort();
    }
    if (propia)
        tabla->OnDeleteEnded = [this](bool eliminado) {
            if (eliminado) FinalizarTransaccion();
            else FinalizarTransaccionSinCambiosSinConfirmar();
        };
}

void TfGENEINIC::FormCloseQueryStandard(QObject *Sender, bool &CanClose)
{
    if (!Sender) return;
    for (const char *nombre : {"pbContextMenuPanelControl", "PanelPopupMainMenu1", "PopupMainMenu1"})
        delete BuscarComponente(Sender, QString::fromLatin1(nombre), false);

    QList<QPointer<TDataSet>> pendientes;
    for (QObject *o : Sender->children())
        if (auto *d = qobject_cast<TDataSet *>(o); d && EnEdicionOClave(d)) pendientes << d;
    if (pendientes.isEmpty()) return;

    QString nombres;
    for (const auto &d : pendientes) nombres += d->objectName() + QStringLiteral(", ");
    const QString titulo = Sender->isWidgetType() ? static_cast<QWidget *>(Sender)->windowTitle() : QString();
    const QString respuesta = Confirmar(QStringLiteral("Hay registros de ") + titulo + QStringLiteral(" (")
                                        + nombres + QStringLiteral(") ")
                                        + QStringLiteral(" cuya grabación no ha sido confirmada. ¿Desea cancelar la grabación?"));
    if (respuesta == QLatin1String("SI")) {
        for (const auto &d : pendientes)
            if (d) Cancelar(d);
        return;
    }

    // The user keeps the edits. A record without its first field cannot be posted; it is
    // dropped without a question only when nothing was typed into it.
    QList<QPointer<TDataSet>> descartar, grabar;
    for (const auto &d : pendientes) {
        if (!d) continue;
        const TField *primero = d->FieldCount() > 0 ? d->Fields().first() : nullptr;
        if (primero && primero->AsString().isEmpty()) {
            if (d->Modified()
                && Confirmar(QStringLiteral("El registro de ") + d->objectName()
                             + QStringLiteral(" no puede grabarse porque el campo ") + primero->FieldName()
                             + QStringLiteral(" está vacío. ¿Desea descartarlo?"))
                       != QLatin1String("SI")) {
                CanClose = false;
                return;
            }
            descartar << d;
        } else {
            grabar << d;
        }
    }
    for (const auto &d : descartar)
        if (d) Cancelar(d);
    for (const auto &d : grabar)
        if (d) Grabar(d);
}

void TfGENEINIC::FormCloseMenu(QWidget *, QObject *)
{
    CheckHayTransaccionActivaNOK();

    const auto &registrar = ServiciosModuloDatos().registrarAccesoAPrograma;
    const QList<QObject *> componentes = geneinic::ComponentesAplicacion();
    for (auto it = componentes.crbegin(); it != componentes.crend(); ++it) {
        if (!generuti::EsFormulario(*it)) continue;
        const QString nombre = (*it)->objectName();
        if (registrar && (!nombre.startsWith(QLatin1String("fGE")) || nombre == QLatin1String("fGENEGANA")))
            registrar(static_cast<QWidget *>(*it), QStringLiteral("Close"));
    }

    if (ModoAdministradorActivado != QLatin1String("SI") || ControlesNoVisibles.isEmpty()) return;
    if (Confirmar(QStringLiteral("¿Desea ver la Lista de Controles No Visibles?")) == QLatin1String("SI"))
        ShowMessage(QStringLiteral("Controles No Visibles") + QStringLiteral("\r\n\r\n")
                    + ControlesNoVisibles.join(QStringLiteral("\r\n")));
    QString codigos;
    PreguntaSegunSilencio(QStringLiteral("Introduzca los Códigos de Usuario (separados por coma) a los que desea asignar la lista de Controles No Visibles: "),
                          codigos);
    QString lista;
    for (const QString &control : ControlesNoVisibles) lista += control + u',';
    for (const QString &codigo : codigos.split(u',')) {
        if (codigo.isEmpty()) break;
        const QString actual = geneinic::Servicio(ServiciosModuloDatos().leerConfiguracionUsuario,
                                                  "LeerConfiguracionUsuario")(codigo, QStringLiteral("ControlesNoVisibles"), QString());
        geneinic::Servicio(ServiciosModuloDatos().grabarConfiguracionUsuario, "GrabarConfiguracionUsuario")(
            codigo, QStringLiteral("ControlesNoVisibles"), actual + lista);
    }
}

void TfGENEINIC::CierraFormsAplicacion()
{
    static const char *const kGeneralesCerrables[] = {"fGENEPARA", "fGENECSQL", "fGENEGANA", "fGENECUSR",
                                                      "fGENEUSQL", "fGENECINF", "fGENEMTEX", "fGENEUINF"};
    QWidget *principal = generuti::FormularioPrincipal();
    const QList<QObject *> componentes = geneinic::ComponentesAplicacion();
    QList<QPointer<QObject>> vivos;
    for (QObject *o : componentes) vivos << o;
    for (auto it = vivos.crbegin(); it != vivos.crend(); ++it) {
        QObject *o = it->data();
        if (!o || o == this) continue;
        if (geneinic::EsModuloDeDatos(o)) {
            try {
                delete o;
            } catch (...) {
            }
            continue;
        }
        if (!generuti::EsFormulario(o) || o == principal) continue;
        const QString nombre = o->objectName();
        bool liberar = !nombre.startsWith(QLatin1String("fGE"));
        for (const char *general : kGeneralesCerrables)
            if (nombre.contains(QLatin1String(general))) liberar = true;
        if (liberar) delete o;
    }
}
