// TfODETDELI: new messages and lines, the record check, the saves with their warnings, the
// deletion of a message with its lines, the look-ups and the calculated fields.
#include "edi/ODETDELI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

namespace {

// The single value of a statement on the company database; empty when none or failed.
QString ValorUnicoMensaje(const QString &Sql)
{
    const QString r = TModuloDatos::EjecutarSentenciaADOSQL(Sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return QString();
    return r.section(QStringLiteral("\r\n"), 0, 0);
}

bool EsAgregarConDuplicacion(const TMenuItem *Agregar)
{
    return Agregar->Caption() == QStringLiteral("&Agregar con Duplicación");
}

} // namespace

// ---- New records -----------------------------------------------------------------------------------

void TfODETDELI::Table1NewRecord()
{
    Table1->FieldByName(QStringLiteral("FechaMensaje"))->SetValue(Variant::fromDateTime(Date()));
    Table1->FieldByName(QStringLiteral("Tipo"))->SetAsString(QStringLiteral("Pedido Abierto"));
    if (ModuloDatos && EsAgregarConDuplicacion(Agregar) && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
}

void TfODETDELI::Table2NewRecord()
{
    DBGrid1->SetSelectedIndex(0);
    NumerarLineaNueva();
}

// ---- The record check ----------------------------------------------------------------------------

bool TfODETDELI::ValidacionDatosOK(QObject *Sender)
{
    if ((!EnEdicion(Table1) && !EnEdicion(Table2)) || pbCancelar->hasFocus()) return true;
    if (EnEdicion(Table1)) {
        const int cliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
        if (cliente == 0 || (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("CLIENTE"), QString::number(cliente), QString())))
            return true;
        MensajeSegunSilencio(QStringLiteral("¡ El cliente no existe !"));
        return false;
    }
    // A line: the grid checks only the column being left; no control checks everything.
    const bool todas = Sender == nullptr;
    const TField *actual = Sender == DBGrid1 ? DBGrid1->SelectedField() : nullptr;
    const auto columna = [&](const char *nombre) { return todas || (actual && actual->FieldName() == QLatin1String(nombre)); };
    TField *articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"));
    if (columna("CodigoAlternativo")) {
        const QString alternativo = Table2->FieldByName(QStringLiteral("CodigoAlternativo"))->AsString();
        QString encontrado;
        if (!alternativo.isEmpty() && MDAlmacen
            && MDAlmacen->ExisteCodigoClienteArticulo(Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(), alternativo,
                                                      encontrado)
            && !encontrado.isEmpty())
            articulo->SetAsString(encontrado);
    }
    if (columna("CodigoArticulo")) {
        const QString codigo = articulo->AsString();
        if (!codigo.isEmpty()) {
            QString encontrado;
            if (!MDAlmacen || !MDAlmacen->ExisteCodigoArticulo(codigo, encontrado)) {
                MensajeSegunSilencio(QStringLiteral("¡No existe el Artículo!"));
                return false;
            }
            if (encontrado != codigo) articulo->SetAsString(encontrado);
        }
    }
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *c = DBGrid1->Columns()[i];
        if (c->PickList().isEmpty() || !c->Field()) continue;
        if (todas) {
            const QString valor = c->Field()->DisplayText();
            if (c->PickList().contains(valor)) continue;
            MensajeSegunSilencio(QStringLiteral("¡ El valor \"%1\" de la columna \"%2\" no es correcto !").arg(valor, c->Title().Caption()));
            return false;
        }
        if (!TModuloDatos::ValidacionPickList(DBGrid1, c->Field())) return false;
    }
    return true;
}

bool TfODETDELI::ValidarClave(TField *)
{
    if (ValidacionDatosOK(CampoClave)) return true;
    CampoClave->setFocus();
    return false;
}

// ---- Saving ----------------------------------------------------------------------------------------

void TfODETDELI::GrabarDatos(TDataSet *DataSet)
{
    if (!EnEdicion(DataSet)) return;
    const bool alta = DataSet->State() == TDataSetState::dsInsert;
    QString aviso;
    if (DataSet == Table1)
        aviso = alta ? QStringLiteral("¡ El registro no ha sido grabado !")
                     : QStringLiteral("¡ Imposible modificar el registro. Es posible que esté siendo modificado por otro usuario. !");
    else
        aviso = alta ? QStringLiteral("¡ La línea no ha sido grabada !")
                     : QStringLiteral("¡ No se puede grabar la línea porque está bloqueada por otro usuario o porque el dato "
                                      "introducido no es válido !");
    try {
        DataSet->Post();
    } catch (const EAbort &) {
        // A refused check keeps the record for correction.
        return;
    } catch (const std::exception &) {
        DataSet->Cancel();
        MensajeSegunSilencio(aviso);
    }
    if (DataSet == Table2 && alta) {
        if (Table2->State() != TDataSetState::dsInsert) Table2->Append();
        DBGrid1->setFocus();
    }
}

void TfODETDELI::pbConformeClick(QObject *)
{
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

void TfODETDELI::Table2AfterPost()
{
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
    // Lines are typed one after another.
    if (EstadoAnterior == TDataSetState::dsInsert) {
        EstadoAnterior = TDataSetState::dsBrowse;
        Table2->Append();
    }
}

// ---- The grid --------------------------------------------------------------------------------------

void TfODETDELI::DBGrid1Enter()
{
    if (!EnEdicion(Table1)) return;
    GrabarDatos(Table1);
    if (EnEdicion(Table1)) return;
    DBGrid1->setFocus();
    DBGrid1->SetSelectedIndex(0);
}

void TfODETDELI::DBGrid1ColExit()
{
    if (!EnEdicion(Table2)) return;
    if (!ValidacionDatosOK(DBGrid1)) Abort();
}

void TfODETDELI::DBGrid1DblClick()
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna) return;
    const QString campo = columna->FieldName();
    if (campo != QLatin1String("CodigoArticulo") && campo != QLatin1String("CodigoDireccionEnvio")) return;
    try {
        if (!EnEdicion(Table2)) Table2->Edit();
        if (campo == QLatin1String("CodigoArticulo")) {
            const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
            if (elegido.isArray() && elegido.count() > 0) Table2->FieldByName(campo)->SetAsString(elegido[0].toString());
        } else {
            const Variant elegido = BuscarRegistroConFiltro(
                QStringLiteral("DIRCCION"), 0,
                QStringLiteral("CodigoCliente=") + QString::number(Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger()),
                QString());
            if (elegido.isArray() && elegido.count() > 2) Table2->FieldByName(campo)->SetAsString(elegido[2].toString());
        }
    } catch (const std::exception &) {
        // A value that cannot be written is left out.
    }
}

// ---- The customer --------------------------------------------------------------------------------

void TfODETDELI::EditCodigoClienteDblClick()
{
    if (!EditCodigoCliente->hasFocus()) return;
    try {
        if (!EnEdicion(Table1)) Table1->Edit();
        const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0)
            Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(StrToIntDef(elegido[0].toString(), 0));
    } catch (const std::exception &) {
    }
}

void TfODETDELI::EditCodigoClienteExit()
{
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return;
    const int codigo = StrToIntDef(EditCodigoCliente->text().trimmed(), 0);
    if (ValorUnicoMensaje(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE Codigo = ") + QString::number(codigo)).toInt() == 0) {
        MensajeSegunSilencio(QStringLiteral("¡ No existe el cliente !"));
        EditCodigoCliente->setFocus();
    }
}

// ---- Calculated fields -----------------------------------------------------------------------------

void TfODETDELI::Table1CalcFields()
{
    TField *nombre = Table1->FindField(QStringLiteral("NombreCliente"));
    if (!nombre) return;
    nombre->SetAsString(ValorUnicoMensaje(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = ")
                                   + Entrecomillar(QString::number(Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger()))));
}

void TfODETDELI::Table2CalcFields()
{
    TField *descripcion = Table2->FindField(QStringLiteral("DescripcionArticulo"));
    if (!descripcion) return;
    descripcion->SetAsString(ValorUnicoMensaje(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                        + Entrecomillar(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())));
}

// ---- Deleting a message ----------------------------------------------------------------------------

void TfODETDELI::EliminarDocumento()
{
    if (!EliminarMensaje()) MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
}

bool TfODETDELI::EliminarMensaje()
{
    // The lines and the message go in one unit of work: a line that cannot go leaves the
    // message with all its lines.
    bool propia = false;
    if (!IniciarUnidadEliminacion(propia)) return false;
    bool eliminado = false;
    try {
        EliminarFilas(Table2);
        Table1->Delete();
        eliminado = !ErrorEnTransaccion;
    } catch (const EAbort &) {
    } catch (const std::exception &) {
    }
    if (eliminado && propia) eliminado = fGENEINIC->FinalizarTransaccion();
    else if (!eliminado) DeshacerUnidadEliminacion(propia);
    if (!eliminado) TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
    return eliminado;
}
