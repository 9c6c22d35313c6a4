// TfOPROSOLI: the lines of a request (defaults, saving, the header's state, commands of the
// grid and its drawing), and deleting and duplicating a whole request.
#include "supplier_offers/OPROSOLI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "supplier_offers/DibujoLineas.h"
#include "supplier_offers/Opromodu.h"
#include "warehouse/Almamodu.h"


namespace {

bool EnEdicion(const TDataSet *d)
{
    return d && (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert);
}

QString Texto(TDataSet *d, const char *campo)
{
    return d->FieldByName(QString::fromLatin1(campo))->AsString();
}

} // namespace

// ---- New lines and their posts -------------------------------------------------------------------

void TfOPROSOLI::Table2BeforeInsert()
{
    PosicionRegistroDuplicacion = ModuloDatos && !TModuloDatos::EsTablaVacia(Table2) ? ModuloDatos->PosicionActual(Table2) : QString();
}

void TfOPROSOLI::Table2NewRecord()
{
    DBGrid1->SetSelectedIndex(0);
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table2, PosicionRegistroDuplicacion);
    TField *numero = Table2->FieldByName(QStringLiteral("NumeroSolicitud"));
    numero->SetValue(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->Value());
    if (ModuloDatos) Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(Table2, 1, -1, -1));
    Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
    Table2->FieldByName(QStringLiteral("FechaSolicitud"))->SetValue(Table1->FieldByName(QStringLiteral("Fecha"))->Value());
    Table2->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(Texto(Table1, "NuestraReferencia"));
    Table2->FieldByName(QStringLiteral("CodigoProveedor"))->SetValue(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->Value());
}

void TfOPROSOLI::Table2BeforePost()
{
    if (!ValidacionSolicitudOK(nullptr)) Abort();
}

void TfOPROSOLI::Table2AfterPost()
{
    CamposModificados.clear();
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
    if (MDOfProveedor) MDOfProveedor->AsignaEstadoSolicitud(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
    RefrescarCabecera();
}

void TfOPROSOLI::Table2AfterDelete()
{
    if (m_eliminandoSolicitud) return;
    RefrescarCabecera();
    if (MDOfProveedor) MDOfProveedor->AsignaEstadoSolicitud(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
    RefrescarCabecera();
}

void TfOPROSOLI::Table2AfterCancel()
{
    CamposModificados.clear();
}

// ---- The grid ------------------------------------------------------------------------------------

void TfOPROSOLI::DBGrid1Enter(QObject *)
{
    if (EnEdicion(Table1)) {
        GrabarDatos(Table1);
        if (EnEdicion(Table1)) return;
        DBGrid1->setFocus();
        DBGrid1->SetSelectedIndex(0);
    }
    if (!EnEdicion(Table2) && Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) && TModuloDatos::EsTablaVacia(Table2))
        Table2->Append();
}

void TfOPROSOLI::DBGrid1ColExit(QObject *)
{
    if (!EnEdicion(Table2)) return;
    if (!ValidacionSolicitudOK(DBGrid1)) Abort();
}

void TfOPROSOLI::DBGrid1DblClick(QObject *)
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna) return;
    if (DBGrid1->SelectedIndex() == 0) {
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DocumentacionElectronica"));
        ModuloDatos->DocumentacionElectronica(
            Table2->TableName(), QString::number(Table2->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()) + u'|'
                                     + QString::number(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()));
        return;
    }
    if (!EnEdicion(Table2)) {
        try {
            Table2->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    if (columna->FieldName() == QLatin1String("CodigoArticulo")) {
        const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0)
            Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(elegido[0].toString());
    } else if (columna->FieldName() == QLatin1String("DescripcionAmpliada")) {
        VisualizarAsignarCampoTexto(Table2,
                                    QStringLiteral("Artículo ") + Texto(Table2, "CodigoArticulo")
                                        + QStringLiteral(" - Descripción Ampliada"),
                                    QStringLiteral("DescripcionAmpliada"), QString());
    }
}

void TfOPROSOLI::DBGrid1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Insert && Shift == Qt::NoModifier) {
        InsertarLinea();
        Key = 0;
        return;
    }
    if (Key != Qt::Key_Delete || Shift != Qt::ControlModifier) return;
    Key = 0;
    if (EnEdicion(Table2) || TModuloDatos::EsTablaVacia(Table2)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    try {
        Table2->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
    }
}

void TfOPROSOLI::InsertarLinea()
{
    // The new line takes the current line's number; that line and the later ones move one up,
    // and the offer lines that answer them move with them in the same unit of work, so that each
    // still answers the line it was offered for.
    if (EnEdicion(Table2) || !ModuloDatos || TModuloDatos::EsTablaVacia(Table2)) return;
    const int numero = Table2->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
    const int linea = Table2->FieldByName(QStringLiteral("Linea"))->AsInteger();
    {
        genemodu::UnidadTrabajo unidad;
        if (!ModuloDatos->InsertaLineaTablaOK(Table2, Table2->GetBookmark())) return;
        const QString r = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("UPDATE LOFERTAP SET LineaSolicitud = LineaSolicitud + 1 WHERE NumeroSolicitud = ")
                + QString::number(numero) + QStringLiteral(" AND LineaSolicitud >= ") + QString::number(linea),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        if (!r.isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error insertando la línea !"));
            return;
        }
        unidad.Confirmar();
    }
    TModuloDatos::RefrescarTabla(Table2);
    DBGrid1->setFocus();
    Table2->Append();
    Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
}

void TfOPROSOLI::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    const QString clave = QString::number(Table2->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()) + u'|'
        + QString::number(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger());
    DibujarCeldaLinea(DBGrid1, Table2, Sender, Rect, DataCol, Column, State,
                      Texto(Table2, "Estado") == QLatin1String("Terminada"), QStringLiteral("LSOLICTD"), clave);
}

// ---- Deleting a request --------------------------------------------------------------------------

void TfOPROSOLI::Eliminar1Click(QObject *)
{
    if (EnEdicionAlguna() || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    if (!EliminarSolicitud()) MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
}

bool TfOPROSOLI::EliminarSolicitud()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // The lines and the header go in one unit of work: this form's own, or the one already
    // open, which then answers for them all. A line that cannot go, or a header that the
    // kernel's check keeps, leaves the request whole: this form's unit of work is undone, the
    // one already open is marked as failed. A unit of work that has already failed deletes
    // nothing more.
    if (ErrorEnTransaccion) return false;
    const bool propia = !TransaccionEnCurso && fGENEINIC->IniciarTransaccion();
    if (!propia && !TransaccionEnCurso) return false;
    m_eliminandoSolicitud = true;
    DBGrid1->setUpdatesEnabled(false);
    bool eliminada = false;
    try {
        Table2->First();
        while (!TModuloDatos::EsTablaVacia(Table2)) Table2->Delete();
        Table1->Delete();
        eliminada = !ErrorEnTransaccion;
    } catch (const EAbort &) {
    } catch (const std::exception &) {
    }
    m_eliminandoSolicitud = false;
    DBGrid1->setUpdatesEnabled(true);
    if (propia) {
        if (eliminada) eliminada = fGENEINIC->FinalizarTransaccion();
        else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!eliminada) {
        ErrorEnTransaccion = true;
    }
    if (!eliminada) {
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
    }
    return eliminada;
}

// ---- Duplicating a request -----------------------------------------------------------------------

void TfOPROSOLI::pbDuplicarClick(QObject *)
{
    if (EnEdicionAlguna() || !ModuloDatos) return;
    QString respuesta = DateTimeToStr(Now());
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Fecha de la nueva solicitud: "), respuesta);
    respuesta = respuesta.trimmed();
    if (respuesta.isEmpty()) return;
    const QString fecha = respuesta.section(u' ', 0, 0);
    if (!ValidarFecha(fecha, QStringLiteral("Fecha"))) return;
    const QString resultado = ModuloDatos->DuplicarCabecerasLineas(Table1, Table2);
    if (!resultado.isEmpty()) return;
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger());
    Table2->Close();
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LSOLICTD SET Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                           + QStringLiteral("  WHERE NumeroSolicitud = ") + numero,
                                       QStringLiteral("Database"), QString());
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE SOLICTD SET EstadoGlobal = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                           + u',' + QStringLiteral("  Fecha = ")
                                           + ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(fecha)), QString())
                                           + QStringLiteral("  WHERE NumeroSolicitud = ") + numero,
                                       QStringLiteral("Database"), QString());
    Table2->Open();
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}
