// TfOCLIOFER: the rows of the auxiliary route: the defaults of new operations, components,
// alternatives and margin lines, what follows their posts, their deletion and Ctrl+Delete. The
// first row added to a line without route creates the route. Operation times and components
// posted or deleted are carried to the line's production route and order
// (OclioferRutasProduccion.cpp).
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/MenuItem.h"
#include "sales/OclioferRutasComun.h"
#include "warehouse/AlmamoduSQL.h"

#include <QStringList>
#include <QScopedValueRollback>

namespace {

// The production parameters that new route rows take.
struct ParametrosProduccion
{
    int intervalo = 5;
    QString unidadTiempo, cronometrada, pert, descuentoManual;
};

ParametrosProduccion LeerParametrosProduccion()
{
    // A new company has no production parameters until their table is made.
    CrearTablasQueFaltan({"PARAPROD"});
    const QStringList fila = almacen::Ejecutar(QStringLiteral("SELECT IntervaloSecuencia, UnidadTiempo, OperacionCronometrada, "
                                                              "OperacionPERT, DescuentoManual FROM PARAPROD"),
                                               QStringLiteral("Silenciosa"))
                                 .PrimeraFila()
                                 .split(u'|');
    ParametrosProduccion p;
    // Without a step the numbers go by 5, as the production routes' component lines do.
    const int intervalo = fila.value(0).trimmed().toInt();
    if (intervalo > 0) p.intervalo = intervalo;
    p.unidadTiempo = fila.value(1).trimmed();
    p.cronometrada = fila.value(2).trimmed();
    p.pert = fila.value(3).trimmed();
    p.descuentoManual = fila.value(4).trimmed();
    return p;
}

void Asignar(TDataSet *Tabla, const char *Campo, const QString &Valor)
{
    Tabla->FieldByName(QString::fromLatin1(Campo))->SetAsString(Valor);
}

// A row added to a line without route creates the route first (empty route code), then the
// row starts on it. False when the form has no line to hang it on.
bool CrearRutaSiFalta(TfOCLIOFER &f)
{
    if (!f.Table11->Active() || !TModuloDatos::EsTablaVacia(f.Table11)) return true;
    if (!f.Table2->Active() || TModuloDatos::EsTablaVacia(f.Table2) || f.Table2->State() == TDataSetState::dsInsert) return false;
    const QString documento = f.DocumentoLinea();
    const QString articulo = TextoCampo(f.Table2, QStringLiteral("CodigoArticulo"));
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta) VALUES (")
                                                   + almacen::Literal(documento) + QStringLiteral(", ") + almacen::Literal(articulo)
                                                   + QStringLiteral(", '')"));
    if (almacen::EsFallo(r)) return false;
    if (!EnEdicion(f.Table2)) TModuloDatos::RefrescarTabla(f.Table2);
    f.Table11->SetRange({TVarRec(documento), TVarRec(articulo), TVarRec(QString())},
                        {TVarRec(documento), TVarRec(articulo), TVarRec(QStringLiteral("zzzzzz"))});
    return !TModuloDatos::EsTablaVacia(f.Table11);
}

} // namespace

// ---- New rows --------------------------------------------------------------------------------------

void TfOCLIOFER::TableBeforeInsert(TDataSet *DataSet)
{
    if (ModuloDatos) PosicionRegistroDuplicacion = ModuloDatos->PosicionActual(DataSet);
    if (DataSet == Table11) return;
    if (!CrearRutaSiFalta(*this)) Abort();
    // An alternative belongs to an operation.
    if (DataSet == Table14 && TModuloDatos::EsTablaVacia(Table12)) Abort();
}

void TfOCLIOFER::Table15BeforeInsert()
{
    if (ModuloDatos) PosicionRegistroDuplicacion = ModuloDatos->PosicionActual(Table15);
    if (!CrearRutaSiFalta(*this)) Abort();
}

void TfOCLIOFER::TableNewRecord(TDataSet *DataSet)
{
    auto *tabla = qobject_cast<TKRMTable *>(DataSet);
    if (!tabla || !ModuloDatos) return;
    const QString documento = TextoCampo(Table11, QStringLiteral("NumeroDocumento"));
    Asignar(tabla, "NumeroDocumento", documento);
    if (tabla == Table15) {
        tabla->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(tabla, 1, -1, -1));
    } else {
        Asignar(tabla, "CodigoArticulo", TextoCampo(Table11, QStringLiteral("CodigoArticulo")));
        Asignar(tabla, "CodigoRuta", TextoCampo(Table11, QStringLiteral("CodigoRuta")));
        const ParametrosProduccion p = LeerParametrosProduccion();
        if (tabla == Table12) {
            tabla->FieldByName(QStringLiteral("NumeroOperacion"))->SetAsInteger(ModuloDatos->ContadorLinea(tabla, p.intervalo, -1, -1));
            Asignar(tabla, "TipoOperacion", QStringLiteral("Interna"));
            Asignar(tabla, "UnidadTiempo", p.unidadTiempo);
            Asignar(tabla, "OperacionCronometrada", p.cronometrada);
            Asignar(tabla, "OperacionPERT", p.pert);
        } else if (tabla == Table13) {
            tabla->FieldByName(QStringLiteral("NumeroSecuencia"))->SetAsInteger(ModuloDatos->ContadorLinea(tabla, p.intervalo, -1, -1));
            Asignar(tabla, "Tipo", QStringLiteral("Pieza"));
            Asignar(tabla, "ComponenteVariable", QStringLiteral("NO"));
            Asignar(tabla, "DescuentoManual", p.descuentoManual);
            tabla->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(1);
            // The route's first operation consumes it; the operations grid shows that one.
            int operacion = 0;
            if (Table12->Active() && !TModuloDatos::EsTablaVacia(Table12)) {
                Table12->First();
                operacion = EnteroCampo(Table12, QStringLiteral("NumeroOperacion"));
            }
            tabla->FieldByName(QStringLiteral("NumeroOperacion"))->SetAsInteger(operacion);
        } else if (tabla == Table14) {
            // The alternative starts as a copy of its operation.
            ModuloDatos->CopiaCamposCoincidentes(Table12, tabla, QString(), QString());
            tabla->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(tabla, 1, -1, -1));
        }
    }
    if (Agregar && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty()) {
        // The copied times are already hours: the time-entry mode does not convert them again.
        const QScopedValueRollback<bool> copiando(convirtiendoTiempos, true);
        ModuloDatos->AgregarConDuplicacion(tabla, PosicionRegistroDuplicacion);
    }
    if (tabla != Table15 && EstadoAnterior == TDataSetState::dsInsert)
        for (TKRMDBGrid *g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5}) g->SetSelectedIndex(0);
}

void TfOCLIOFER::Table12BeforeEdit()
{
    if (!ModuloDatos) return;
    DatosAnteriores12 = ModuloDatos->GuardaValoresAnterioresRegistro(Table12);
    ClaveAnterior12 = ModuloDatos->GetPosicion(Table12);
}

void TfOCLIOFER::Table13BeforeEdit()
{
    if (!ModuloDatos) return;
    DatosAnteriores13 = ModuloDatos->GuardaValoresAnterioresRegistro(Table13);
    ClaveAnterior13 = ModuloDatos->GetPosicion(Table13);
}

void TfOCLIOFER::Table14BeforeEdit()
{
    if (!ModuloDatos) return;
    DatosAnteriores14 = ModuloDatos->GuardaValoresAnterioresRegistro(Table14);
    ClaveAnterior14 = ModuloDatos->GetPosicion(Table14);
}

// ---- After a post ----------------------------------------------------------------------------------

void TfOCLIOFER::TableAfterPost(TDataSet *DataSet)
{
    auto *tabla = qobject_cast<TKRMTable *>(DataSet);
    if (!tabla) return;
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(tabla);
    if (tabla == Table12) TrasladarTiemposOperacion(EstadoAnterior == TDataSetState::dsInsert);
    // An order side that failed leaves out the rest of the after-post.
    if (tabla == Table13 && !TrasladarComponente(EstadoAnterior == TDataSetState::dsInsert)) return;
    // While a route is being imported the line's cost follows once, at the end.
    if (!ImportandoRutaAux) ActualizarPrecioCostoLineaDesdeRuta();
    if (tabla == Table15) return;
    if (EstadoAnterior == TDataSetState::dsInsert) {
        // Continuous entry: a further new row at once on the same table.
        for (TKRMDBGrid *g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5}) g->SetSelectedIndex(0);
        tabla->Append();
        return;
    }
    if (tabla == Table12) rutasaux::IrACercana(tabla, QStringLiteral("NumeroOperacion"), ClaveAnterior12);
    else if (tabla == Table13) rutasaux::IrACercana(tabla, QStringLiteral("NumeroSecuencia"), ClaveAnterior13);
    else rutasaux::IrACercana(tabla, QStringLiteral("Linea"), ClaveAnterior14);
}

// ---- Deleting rows ---------------------------------------------------------------------------------

void TfOCLIOFER::Table12BeforeDelete()
{
    if (ModuloDatos) ClaveAnterior12 = ModuloDatos->GetPosicion(Table12);
    // The operation's alternatives go with it, in one unit of work.
    const QString sentencia = QStringLiteral("DELETE FROM OPALTAUX WHERE NumeroDocumento = ")
        + almacen::Literal(TextoCampo(Table12, QStringLiteral("NumeroDocumento"))) + QStringLiteral(" AND ")
        + QStringLiteral("CodigoArticulo = ") + almacen::Literal(TextoCampo(Table12, QStringLiteral("CodigoArticulo")))
        + QStringLiteral(" AND ") + QStringLiteral("CodigoRuta = ") + almacen::Literal(TextoCampo(Table12, QStringLiteral("CodigoRuta")))
        + QStringLiteral(" AND ") + QStringLiteral("NumeroOperacion = ")
        + QString::number(EnteroCampo(Table12, QStringLiteral("NumeroOperacion")));
    rutasaux::EliminarConCascada(Table12, TextoCampo(Table1, QStringLiteral("NumeroOferta")), {sentencia});
}

void TfOCLIOFER::Table12AfterDelete()
{
    if (ModuloDatos && ModuloDatos->EsEliminacionMultiple) return;
    TModuloDatos::RefrescarTabla(Table11);
    ActualizarPrecioCostoLineaDesdeRuta();
    rutasaux::IrACercana(Table12, QStringLiteral("NumeroOperacion"), ClaveAnterior12);
}

void TfOCLIOFER::Table13BeforeDelete()
{
    if (!ModuloDatos || ModuloDatos->EsEliminacionMultiple) return;
    ClaveAnterior13 = ModuloDatos->GetPosicion(Table13);
    TrasladarEliminacionComponente();
}

void TfOCLIOFER::Table13AfterDelete()
{
    if (ModuloDatos && ModuloDatos->EsEliminacionMultiple) return;
    TModuloDatos::RefrescarTabla(Table11);
    ActualizarPrecioCostoLineaDesdeRuta();
    rutasaux::IrACercana(Table13, QStringLiteral("NumeroSecuencia"), ClaveAnterior13);
}

void TfOCLIOFER::Table14BeforeDelete()
{
    if (ModuloDatos && !ModuloDatos->EsEliminacionMultiple) ClaveAnterior14 = ModuloDatos->GetPosicion(Table14);
}

void TfOCLIOFER::Table14AfterDelete()
{
    if (ModuloDatos && ModuloDatos->EsEliminacionMultiple) return;
    rutasaux::IrACercana(Table14, QStringLiteral("Linea"), ClaveAnterior14);
}

// ---- Ctrl+Delete -----------------------------------------------------------------------------------

namespace {

// Deletes the current row of a grid's table after the user's agreement; nothing while the
// table is being edited or inserted.
void EliminarFilaRejilla(QObject *Rejilla)
{
    auto *grid = qobject_cast<TKRMDBGrid *>(Rejilla);
    TDataSet *tabla = grid ? grid->DataSet() : nullptr;
    if (!tabla || !tabla->Active() || EnEdicion(tabla) || TModuloDatos::EsTablaVacia(tabla)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    try {
        if (auto *t = qobject_cast<TKRMTable *>(tabla)) t->Delete();
        else tabla->Delete();
    } catch (const ENoDisponible &) {
        throw;
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
    }
}

} // namespace

void TfOCLIOFER::DBGridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key != Qt::Key_Delete || Shift != Qt::ControlModifier) return;
    Key = 0;
    EliminarFilaRejilla(Sender);
}

void TfOCLIOFER::DBGrid5KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key != Qt::Key_Delete || Shift != Qt::ControlModifier) return;
    Key = 0;
    EliminarFilaRejilla(Sender);
}
