// TfCCOMPEDI: the order header: adding, the number or the series typed in the number edit,
// the supplier's defaults, the checks, posting with the question for a taken number and the
// rewrite of the lines, a line's post with its unit of work (run again when the server undid it
// as a deadlock victim), the currency, the reception address and the totals shown.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TurnoNumeracion.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiInterbloqueo.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "sales/Factmodu.h"

#include <memory>
#include <optional>

namespace {

// The values typed in a row being inserted, to insert it again after the server undid the unit
// of work that posted it.
QList<Variant> ValoresTecleados(const TDataSet *Tabla)
{
    QList<Variant> valores;
    for (const TField *f : Tabla->Fields()) valores << f->Value();
    return valores;
}

// Appends the row again with the values typed.
void InsertarDeNuevo(TDataSet *Tabla, const QList<Variant> &Valores)
{
    Tabla->Append();
    for (qsizetype i = 0; i < Valores.size() && i < Tabla->Fields().size(); ++i)
        if (!Tabla->Fields()[i]->Calculated() && !Tabla->Fields()[i]->ReadOnly()) Tabla->Fields()[i]->SetValue(Valores[i]);
}

const QString kImposibleModificar =
    QStringLiteral("¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.");

bool EsErrorClaveDuplicadaCabecera(const QString &mensaje)
{
    return mensaje.toUpper().contains(QLatin1String("PRIMARY KEY")) || mensaje.contains(QLatin1String("Key violation"));
}

// A post refused because another workstation changed or deleted the row.
bool EsFalloAccesoCabecera(const QString &mensaje)
{
    return mensaje.contains(QLatin1String("cannot be located"), Qt::CaseInsensitive);
}

// The first row of a statement's answer; empty for no row or a failed statement.
QString PrimeraFilaCabecera(const QString &sql)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return QString();
    return r.section(QStringLiteral("\r\n"), 0, 0);
}

} // namespace

// ---- Adding --------------------------------------------------------------------------------------

void TfCCOMPEDI::OlvidarValoresSerie()
{
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
}

void TfCCOMPEDI::Table1NewRecord()
{
    const QString direccion = PrimeraFilaCabecera(QStringLiteral("SELECT TOP 1 Codigo FROM DIRRECEP ORDER BY Codigo"));
    if (!direccion.isEmpty()) Table1->FieldByName(QStringLiteral("CodigoDireccionRecepcion"))->SetAsString(direccion);
    Table1->FieldByName(QStringLiteral("TipoPedido"))->SetAsString(ParametroCompras("TipoPedido"));
    Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
    DatosAnteriores = Variant();
}

// ---- The number ----------------------------------------------------------------------------------

int TfCCOMPEDI::NuevoNumeroSerie(int Serie)
{
    return MDCompras ? MDCompras->NuevoNumeroPedido(Serie) : -1;
}

void TfCCOMPEDI::ValoresSerie(const QString &FilaSerie)
{
    FormaPagoSerie = ObtenerElemento(1, FilaSerie, QStringLiteral("|")).toInt();
    ModalidadIVASerie = ObtenerElemento(2, FilaSerie, QStringLiteral("|"));
}

bool TfCCOMPEDI::ValidarClave(TField *Numero)
{
    return ValidarDatos(CampoClave, Numero);
}

// ---- Supplier ------------------------------------------------------------------------------------

void TfCCOMPEDI::EditCodigoProveedorExit(QObject *)
{
    if (!EnEdicion(Table1)) return;
    const qint64 codigo = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    auto proveedor = std::make_unique<TKRMQuery>(nullptr);
    proveedor->SetSQLText(QStringLiteral("SELECT * FROM PROVEEDR WHERE Codigo = ") + QString::number(codigo));
    const bool abierta = TModuloDatos::EjecutarQuery(proveedor.get(), QStringLiteral("Open,Silencio"));
    if (!abierta || proveedor->Eof()) {
        if (!pbCancelar->hasFocus()) {
            MensajeSegunSilencio(QStringLiteral("¡ No existe el proveedor !"));
            EditCodigoProveedor->setFocus();
        }
        return;
    }
    if (ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido:"), TextoCampoSiExiste(proveedor.get(), "TextoAviso"));
    if (ParametroCompras("AlertaAvisosHomologacion") == QLatin1String("SI") && TextoCampoSiExiste(proveedor.get(), "Homologado") != QLatin1String("SI"))
        MensajeSegunSilencio(QStringLiteral("¡Proveedor No Homologado!"));

    const auto copiar = [&](const char *campo) {
        Table1->FieldByName(QString::fromLatin1(campo))->SetValue(proveedor->FieldByName(QString::fromLatin1(campo))->Value());
    };
    for (const char *c : {"DtoComercial", "DtoPPago", "RgoFinanciacion", "CodigoTransporte", "Nombre", "RazonSocial",
                          "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "Incoterms", "CodigoMoneda"})
        copiar(c);
    if (FormaPagoSerie != 0) Table1->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(FormaPagoSerie);
    else copiar("CodigoFPago");
    TipoPortes = TextoCampoSiExiste(proveedor.get(), "TipoPortes");
    if (TipoPortes.isEmpty()) TipoPortes = ParametroCompras("TipoPortes");
    Table1->FieldByName(QStringLiteral("TipoPortes"))->SetAsString(TipoPortes);
    const QString direccion = TextoCampoSiExiste(proveedor.get(), "CodigoDireccionRecepcion");
    if (!direccion.isEmpty()) Table1->FieldByName(QStringLiteral("CodigoDireccionRecepcion"))->SetAsString(direccion);

    // The rate of the supplier's currency, 1 when the currency is not found.
    const int moneda = proveedor->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    const QString cambio = PrimeraFilaCabecera(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") + QString::number(moneda));
    Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(cambio.isEmpty() ? 1.0 : ConvertirTextoEnReal(cambio, QString()));
    Table1->FieldByName(QStringLiteral("Estado"))->SetAsString(ParametroCompras("SituacionPedido"));
    MostrarDireccionRecepcion();
    if (Table1->State() == TDataSetState::dsInsert) DBGrid1->setFocus();
    else pbConforme->setFocus();
}

// ---- Checks --------------------------------------------------------------------------------------

bool TfCCOMPEDI::ValidarDatos(QObject *Sender, TField *Campo)
{
    if (pbCancelar->hasFocus()) return true;
    if (!EnEdicion(Table1)) return ValidarDatosLinea(Sender, Campo);
    const bool completa = !Sender && !Campo;

    if (TextoCampoSiExiste(Table1, "TipoPedido") == QLatin1String("Retenido") && ModuloDatos
        && !ModuloDatos->EsProcesoAutorizado(CodigoUsuarioActual, QStringLiteral("Introducir Pedidos de Compra Retenidos"))) {
        MensajeInformacionSegunSilencio(QStringLiteral("No tiene autorización para Introducir Pedidos de Compra Retenidos"));
        return false;
    }
    if (completa && Table1->State() == TDataSetState::dsInsert
        && Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger() == 0) {
        MensajeSegunSilencio(QStringLiteral("¡Debe asignar el Código del Proveedor!"));
        EditCodigoProveedor->setFocus();
        return false;
    }
    const struct
    {
        TDBEdit *edit;
        const char *solicitar, *tabla, *campo;
    } destinos[] = {{EditDestino, "SolicitarDestinoApunte", "NombreTablaDestino", "DestinoContable"},
                    {EditDestino2, "SolicitarDestino2Apunte", "NombreTablaDestino2", "DestinoContable2"}};
    for (const auto &d : destinos) {
        if (!completa && Sender != d.edit) continue;
        if (!DestinoContableValido(TextoCampoSiExiste(Table1, d.campo), d.solicitar, d.tabla)) return false;
    }
    if (completa || (Campo && Campo->FieldName() == QLatin1String("Estado"))) {
        const bool cambiado = !ModuloDatos || ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("Estado"), DatosAnteriores);
        if (cambiado && TextoCampoSiExiste(Table1, "Estado") == QLatin1String("Terminado")) {
            const QString pendiente =
                PrimeraFilaCabecera(QStringLiteral("SELECT MAX(Linea) FROM LPEDIDOC   WHERE NumeroPedido = ")
                            + QString::number(Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger())
                            + QStringLiteral("    AND Estado <> ") + Entrecomillar(QStringLiteral("Terminado")));
            if (!pendiente.isEmpty()) {
                MensajeSegunSilencio(QStringLiteral("¡Debe cancelar las líneas pendientes previamente!"));
                return false;
            }
        }
    }
    return true;
}

// ---- Editing and posting -------------------------------------------------------------------------

void TfCCOMPEDI::Table1BeforeEdit()
{
    if (TextoCampoSiExiste(Table1, "Estado") == QLatin1String("Terminado")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("El pedido ha sido recepcionado. ¿Desea continuar en cualquier caso?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) Abort();
    }
    if (ModuloDatos) DatosAnteriores = ModuloDatos->GuardaValoresAnterioresRegistro(Table1);
}

void TfCCOMPEDI::Table1BeforePost()
{
    EstadoAnterior = Table1->State();
    if (!ValidarDatos(nullptr, nullptr)) Abort();
}

void TfCCOMPEDI::Table1AfterPost()
{
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    MotivoGrabacion = QStringLiteral("ModificacionCabecera");
    const TField *proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"));
    const TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("UPDATE LPEDIDOC SET CodigoProveedor = ")
            + (proveedor->IsNull() ? QStringLiteral("NULL") : QString::number(proveedor->AsInteger()))
            + QStringLiteral(", Fecha = ") + (fecha->IsNull() ? QStringLiteral("NULL") : ConvertirVariantEnTexto(fecha->Value(), QString()))
            + QStringLiteral("  WHERE NumeroPedido = ") + QString::number(Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger()),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    MotivoGrabacion.clear();
    if (resultado.startsWith(QLatin1String("Error"))) {
        // The header goes back with its lines: nothing half-written stays.
        MensajeSegunSilencio(QStringLiteral("¡Los datos de cabecera no han sido reasignados!"));
        DatabaseError(resultado);
    }
    TModuloDatos::RefrescarTabla(Table2);
    // An order in a currency that does not exist is kept, and the user told how it counts.
    AvisoMonedas.Avisar(Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger());
}

void TfCCOMPEDI::Table1BeforeCancel()
{
    if (Table1->State() == TDataSetState::dsInsert && !EditNumeroPedido->hasFocus()) EliminarAsociadosCabecera();
}

void TfCCOMPEDI::GrabarDatos(TDataSet *DataSet)
{
    if (DataSet == Table1) {
        if (Table1->State() == TDataSetState::dsInsert) {
            GrabarCabeceraNueva();
            return;
        }
        if (Table1->State() != TDataSetState::dsEdit) return;
        // The header and the rewrite of its lines in one unit of work.
        const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
        try {
            Table1->Post();
        } catch (const EAbort &) {
            if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            return;
        } catch (const std::exception &e) {
            if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            else ErrorEnTransaccion = TransaccionEnCurso;
            if (Table1->State() == TDataSetState::dsEdit) Table1->Cancel();
            if (EsFalloAccesoCabecera(ExceptionMessage(e))) MensajeSegunSilencio(kImposibleModificar);
            else if (!ExceptionMessage(e).startsWith(QLatin1String("Error"))) MensajeSegunSilencio(ExceptionMessage(e));
            TModuloDatos::RefrescarTabla(Table1);
            return;
        }
        if (propia && !fGENEINIC->FinalizarTransaccion()) {
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            TModuloDatos::RefrescarTabla(Table1);
        }
        RefrescarCabecera();
        return;
    }
    if (DataSet != Table2 || !EnEdicion(Table2)) return;
    // A line goes only under its own order's stored header. A new header is stored first (its
    // number may be renumbered on the way) and the line takes the number it got; while the
    // header is not stored the line waits as typed, since by then its number may be another
    // workstation's order.
    if (Table1->State() == TDataSetState::dsInsert) {
        const bool nueva = Table2->State() == TDataSetState::dsInsert;
        const QList<Variant> lineaTecleada = ValoresTecleados(Table2);
        if (!GrabarCabeceraNueva()) return;
        // The stored header is read again with its lines: the line typed is put back.
        if (!EnEdicion(Table2)) {
            if (!nueva) return;
            InsertarDeNuevo(Table2, lineaTecleada);
        }
        for (const char *campo : {"NumeroPedido", "CodigoProveedor", "Fecha"})
            Table2->FieldByName(QLatin1String(campo))->SetValue(Table1->FieldByName(QLatin1String(campo))->Value());
        if (nueva && ModuloDatos) Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(Table2, 1, -1, -1));
    }
    const bool insercion = Table2->State() == TDataSetState::dsInsert;
    // The values typed, for a new line posted again after the server undid its unit of work.
    const QList<Variant> tecleados = ValoresTecleados(Table2);
    // The line, the work part of its operation, the header's state and the line's inspection
    // reports in one unit of work: a step that fails leaves none of them. A unit the server
    // undid as a deadlock victim is run again whole, a bounded number of times, before its
    // reason is shown.
    for (int victimas = 0;;) {
        const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
        try {
            Table2->Post();
        } catch (const EAbort &) {
            if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            return;
        } catch (const std::exception &e) {
            const QString motivo = ExceptionMessage(e);
            if (propia) {
                fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
                // A line stored before a later step failed was taken back with the unit of work.
                if (!EnEdicion(Table2)) TModuloDatos::RefrescarTabla(Table2);
            }
            if (propia && (EnEdicion(Table2) || insercion) && generuti::EsVictimaInterbloqueo(motivo)
                && ++victimas < generuti::kIntentosVictimaInterbloqueo) {
                if (!EnEdicion(Table2)) InsertarDeNuevo(Table2, tecleados);
                continue;
            }
            if (!EsFalloAccesoCabecera(motivo)) throw;
            Table2->Cancel();
            MensajeSegunSilencio(insercion ? QStringLiteral("¡ El registro ya existe !") : kImposibleModificar);
            return;
        }
        if (propia && !fGENEINIC->FinalizarTransaccion()) {
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            TModuloDatos::RefrescarTabla(Table2);
            RefrescarCabecera();
        }
        return;
    }
}

bool TfCCOMPEDI::GrabarCabeceraNueva()
{
    // Each "SI" tries the next number; the question is asked again for as long as the number is
    // taken and the user accepts. A post the server undid as a deadlock victim is run again
    // whole, with its own unit of work, a bounded number of times before its reason is shown.
    int victimas = 0;
    const QList<Variant> tecleados = ValoresTecleados(Table1);
    for (;;) {
        QString motivo;
        // A unit of work of its own takes the orders' numbering turn for this attempt only.
        std::optional<TTurnoNumeracion> turno;
        if (!TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC) turno.emplace(Table1->Connection(), Table1->TableName());
        const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
        try {
            Table1->Post();
            if (propia && !fGENEINIC->FinalizarTransaccion()) {
                fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
                turno.reset();
                TModuloDatos::RefrescarTabla(Table1);
                return false;
            }
            turno.reset();
            RefrescarCabecera();
            return true;
        } catch (const EAbort &) {
            if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            return false;
        } catch (const std::exception &e) {
            motivo = ExceptionMessage(e);
            if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            else ErrorEnTransaccion = TransaccionEnCurso;
        }
        turno.reset();
        if (Table1->State() != TDataSetState::dsInsert) {
            // The row was written but its lines could not follow: the unit of work took it back.
            // Undone as a deadlock victim, the order is inserted again as it was typed.
            TModuloDatos::RefrescarTabla(Table1);
            if (!propia || !generuti::EsVictimaInterbloqueo(motivo) || ++victimas >= generuti::kIntentosVictimaInterbloqueo)
                return false;
            InsertarDeNuevo(Table1, tecleados);
            continue;
        }
        if (propia && generuti::EsVictimaInterbloqueo(motivo) && ++victimas < generuti::kIntentosVictimaInterbloqueo)
            continue;
        if (!EsErrorClaveDuplicadaCabecera(motivo)) {
            // The header stays in insertion with the server's reason.
            MensajeSegunSilencio(motivo);
            return false;
        }
        TField *numero = Table1->FieldByName(QStringLiteral("NumeroPedido"));
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¡El pedido ") + numero->AsString() + QStringLiteral(" ya existe!. ")
                                      + QStringLiteral("¿Desea que se reasigne uno nuevo?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) {
            Table1->Cancel();
            return false;
        }
        numero->SetAsInteger(numero->AsInteger() + 1);
    }
}

void TfCCOMPEDI::pbConformeClick(QObject *)
{
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

void TfCCOMPEDI::RefrescarCabecera()
{
    if (EnEdicionAlguna()) return;
    TModuloDatos::RefrescarTabla(Table1);
}

// ---- Scrolling, currency, reception address and totals -------------------------------------------

void TfCCOMPEDI::Table1AfterScroll()
{
    if (!Table1->Active()) return;
    if (fGENEINIC) {
        fGENEINIC->TablaAfterScroll(Table1);
        const bool tiene = TModuloDatos::TieneDocumentacionElectronica(
            Table1->TableName(), QString::number(Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger()));
        pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
    }
    MostrarBotonDeCA();
    MostrarDireccionRecepcion();
    MostrarTotales();
    TitulosMoneda();
}

void TfCCOMPEDI::MostrarBotonDeCA()
{
    const int deca = MDFacturacion ? MDFacturacion->GetDeCA(QStringLiteral("Compras"),
                                                            Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger())
                                   : -1;
    QPalette paleta = pb_DeCA->palette();
    paleta.setColor(QPalette::ButtonText, deca != -1 ? QColor(Qt::red) : QColor(Qt::black));
    pb_DeCA->setPalette(paleta);
    // A look with a style sheet draws captions from it, not from the palette.
    pb_DeCA->setStyleSheet(deca != -1 ? QStringLiteral("color: red") : QString());
}

void TfCCOMPEDI::EditCodigoMonedaChange()
{
    const int codigo = Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    if (EnEdicion(Table1) && Moneda->Active() && Moneda->FindKey({Variant(codigo)})) {
        Table1->FieldByName(QStringLiteral("Cambio"))->SetValue(Moneda->FieldByName(QStringLiteral("Cambio"))->Value());
        if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
    }
    TitulosMoneda();
}

void TfCCOMPEDI::TitulosMoneda()
{
    const int codigo = Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    const bool hallada = Moneda->Active() && Moneda->FindKey({Variant(codigo)});
    const QString abreviatura = hallada ? TextoCampoSiExiste(Moneda, "Abreviatura") : QString();
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *c = DBGrid1->Columns()[i];
        for (const char *campo : {"Precio", "Importe"}) {
            if (c->FieldName() != QLatin1String(campo)) continue;
            c->Title().SetCaption(abreviatura.isEmpty()
                                      ? QString::fromLatin1(campo)
                                      : TModuloDatos::GetMsgIdioma(QString::fromLatin1(campo) + QStringLiteral(" ($Moneda)"),
                                                                   QStringLiteral("Moneda=") + abreviatura));
        }
    }
}

void TfCCOMPEDI::MostrarDireccionRecepcion()
{
    const QString codigo = TextoCampoSiExiste(Table1, "CodigoDireccionRecepcion");
    if (DirRecepcion->Active() && !codigo.isEmpty()) DirRecepcion->FindKey({Variant(codigo)});
}

void TfCCOMPEDI::MostrarTotales()
{
    TTotalesPedidoC totales;
    const bool calcular = !pbGrid_Zoom->isChecked() && !ImportandoOfertas && MDCompras && Table1->Active() && !Table1->IsEmpty();
    if (calcular)
        MDCompras->CalculaTotalesPedido(Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(),
                                        QStringLiteral("ExcluirAnulados"), totales);
    const struct
    {
        TEdit *edit;
        double valor;
    } campos[] = {{EditImporteDtoComercial, totales.ImporteDtoComercial}, {EditImporteDtoEspecial, totales.ImporteDtoEspecial},
                  {EditImporteDtoPPago, totales.ImporteDtoPPago},         {EditImporteRgoFinanciacion, totales.ImporteRgoFinanciacion},
                  {EditSubtotal, totales.Subtotal},                       {EditBaseImponible, totales.BaseImponible},
                  {EditImpuestos, totales.Impuestos},                     {EditTotalPedido, totales.TotalPedido}};
    for (const auto &c : campos) c.edit->setText(FormatFloat(QStringLiteral("#,##0.00"), c.valor));
}
