// TfCCOMRECE: the lines of a receipt as they are entered: a new line's defaults and number, the
// fields whose change drives the completion, the guard on editing an invoiced line, the cancel,
// and the grid's search aids.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include <QTabWidget>

namespace {

// The next line number of the receipt: the highest entered line plus one; the automatic lines
// from 9000 on do not count.
int SiguienteLinea(int NumeroRegistro)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
    return ModuloDatos->ContadorLineaDocumento(QStringLiteral("LENTRADA"), QString::number(NumeroRegistro), 1, 1,
                                               recepcion::kUltimaLineaOrdinaria);
}

} // namespace

bool TfCCOMRECE::AgregaConDuplicacion() const
{
    return Agregar && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación");
}

void TfCCOMRECE::Table2BeforeInsert()
{
    // The stock texts are not worked out while nobody can see them.
    const bool zoom = pbGrid_Zoom && pbGrid_Zoom->isChecked();
    const bool paginaStocks = PageControl1 && PagStocks && PageControl1->currentWidget() == PagStocks;
    if (zoom || !paginaStocks || TextoCampo(Table2, QStringLiteral("CodigoArticulo")).isEmpty()) PermitirTable2CalcFields = false;
    LineaPrevista = 0;
    // The line the cursor is on is only looked for when the new line copies it.
    if (AgregaConDuplicacion()) TFormularioDocumento::Table2BeforeInsert();
    else PosicionRegistroDuplicacion.clear();
    // A receipt whose line 8999 exists takes no more lines: 9000 and above are the automatic ones.
    const int registro = EnteroCampo(Table1, QStringLiteral("NumeroRegistro"));
    const bool conocida = UltimaLineaAgregada > 0 && RegistroUltimaLineaAgregada == registro && !EsImportacionPedidos
        && !EsImportacionDatos && !HayQueModificarLinea;
    const int linea = conocida ? UltimaLineaAgregada + 1 : SiguienteLinea(registro);
    UltimaLineaAgregada = 0;
    if (linea > recepcion::kUltimaLineaOrdinaria) {
        MensajeSegunSilencio(recepcion::kMaximoLineas);
        PermitirTable2CalcFields = true;
        Abort();
    }
    // The new record starts right after this check, with nothing written in between: the
    // number just read is the one it takes.
    RegistroLineaPrevista = registro;
    LineaPrevista = linea;
}

void TfCCOMRECE::Table2NewRecord()
{
    if (recepcion::ParametroAlmacen("ControlAlmacenes") == QLatin1String("SI")) {
        Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(recepcion::ParametroAlmacen("AlmacenEntrada"));
        DBGrid1->SetSelectedIndex(0);
    } else {
        DBGrid1->SetSelectedIndex(1);
    }
    const int registro = EnteroCampo(Table1, QStringLiteral("NumeroRegistro"));
    Table2->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(registro);
    if (ModuloDatos && AgregaConDuplicacion() && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table2, PosicionRegistroDuplicacion);
    // A copied line is a new line: its own number, no movement, invoice or expiry of its own.
    const int linea = LineaPrevista > 0 && RegistroLineaPrevista == registro ? LineaPrevista : SiguienteLinea(registro);
    LineaPrevista = 0;
    LineaAgregada = linea;
    Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
    for (const char *c : {"NumeroMovimiento", "NumeroFactura", "FechaCaducidad"}) Table2->FieldByName(QString::fromLatin1(c))->Clear();
    DatosAnteriores2 = Variant::null();
    MostrarStocksArticulo();
}

namespace {

void Anotar(QStringList &Campos, const char *Campo)
{
    const QString nombre = QString::fromLatin1(Campo);
    if (!Campos.contains(nombre)) {
        Campos << nombre;
        Campos.sort();
    }
}

} // namespace

void TfCCOMRECE::Table2CodigoArticuloChange(TField *)
{
    Anotar(CamposModificados, "CodigoArticulo");
}

void TfCCOMRECE::Table2CantidadChange(TField *)
{
    Anotar(CamposModificados, "Cantidad");
}

void TfCCOMRECE::Table2PrecioChange(TField *)
{
    Anotar(CamposModificados, "Precio");
}

void TfCCOMRECE::Table2Dto1Change(TField *)
{
    Anotar(CamposModificados, "Dto1");
}

void TfCCOMRECE::Table2Dto2Change(TField *)
{
    Anotar(CamposModificados, "Dto2");
}

void TfCCOMRECE::Table2Dto3Change(TField *)
{
    Anotar(CamposModificados, "Dto3");
}

void TfCCOMRECE::Table2BeforeEdit()
{
    UltimaLineaAgregada = 0;
    DatosAnteriores2 = ModuloDatos ? ModuloDatos->GuardaValoresAnterioresRegistro(Table2) : Variant::null();
    ClaveAnterior2 = ModuloDatos ? ModuloDatos->GetPosicion(Table2) : Variant::null();
    const QString factura = TextoCampo(Table2, QStringLiteral("NumeroFactura"));
    if (!factura.trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Esta línea está asociada a la Factura Número ") + factura + QStringLiteral("!. ")
                             + QStringLiteral("Debe eliminar la factura para poder modificar la línea."));
        Abort();
    }
}

void TfCCOMRECE::Table2AfterCancel()
{
    CamposModificados.clear();
    PermitirTable2CalcFields = true;
}

void TfCCOMRECE::DBGrid1DblClick(QObject *)
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna || columna->FieldName().isEmpty()) return;
    if (columna->FieldName() == QLatin1String("DescripcionAmpliada")) {
        DBGrid1EditButtonClick(DBGrid1);
        return;
    }
    try {
        if (!EnEdicion(Table2)) Table2->Edit();
    } catch (const std::exception &) {
        return;
    }
    const QString campo = columna->FieldName();
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString destino = TextoCampo(Table2, QStringLiteral("Destino"));
    // The references a production column may hold: where each is searched and its prefix.
    const struct
    {
        bool (*es)(const QString &);
        const char *tabla, *prefijo;
    } referencias[] = {{EsReferenciaOF, "OORDEN", "OF:"}, {EsReferenciaUC, "UDADCOM", "UC:"}, {EsReferenciaUE, "UDADEXT", "UE:"}};
    Variant elegido;
    QString prefijo;
    const auto buscarReferencia = [&](const QString &texto, bool soloExternas) {
        for (const auto &r : referencias) {
            if (!r.es(texto)) continue;
            prefijo = QString::fromLatin1(r.prefijo);
            const QString tabla = QString::fromLatin1(r.tabla);
            elegido = soloExternas && prefijo == QLatin1String("OF:")
                ? BuscarRegistroConFiltro(tabla, 0, QStringLiteral("TipoOperacion = ") + Entrecomillar(QStringLiteral("Externa")), QString())
                : BuscarRegistro(tabla, 0, QString());
            return true;
        }
        return false;
    };
    if (campo == QLatin1String("CodigoArticulo")) {
        if (!buscarReferencia(articulo, true)) elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    } else if (campo == QLatin1String("NumeroLote")) {
        const QString lote = recepcion::Almacen().AsignaNumeroLoteAutomatico(QStringLiteral("EC"), EnteroCampo(Table2, QStringLiteral("NumeroRegistro")),
                                                                   EnteroCampo(Table2, QStringLiteral("Linea")));
        Table2->FieldByName(campo)->SetAsString(lote);
        return;
    } else if (campo == QLatin1String("Destino")) {
        if (!buscarReferencia(destino, false)) return;
    } else if (campo == QLatin1String("DestinoContable") || campo == QLatin1String("DestinoContable2")) {
        const QString tabla = recepcion::ParametroContabilidad(campo == QLatin1String("DestinoContable") ? "NombreTablaDestino" : "NombreTablaDestino2");
        if (tabla.isEmpty()) return;
        elegido = BuscarRegistro(tabla, 0, QString());
    } else if (campo == QLatin1String("CodigoAlmacenEntrada")) {
        elegido = BuscarRegistro(QStringLiteral("NALMACEN"), 0, QString());
    } else if (campo == QLatin1String("Ubicacion")) {
        elegido = BuscarRegistro(QStringLiteral("UBICCION"), 0, QString());
    } else {
        return;
    }
    if (!elegido.isArray() || elegido.count() == 0) return;
    const QString valor = prefijo.isEmpty()
        ? elegido[0].toString()
        : prefijo + elegido[0].toString() + u'/' + (elegido.count() > 1 ? elegido[1].toString() : QString());
    Table2->FieldByName(campo)->SetAsString(valor);
}
