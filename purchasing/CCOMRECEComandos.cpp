// TfCCOMRECE: what follows a receipt. Its printed document and its labels open their listings
// preset to the receipt; the stored label list (the range selection "Etiqueta Recepcion") is
// emptied or added to from the grid's pop-up; the inspection reports open the quality forms;
// the invoice is made from the receipt and shown with its due dates and its listing; the
// receipts go to and come from the text file ENTRADA.TXT through the form's own data sets, so
// that every imported header and line is posted as a typed one; a delivery note of the
// document platform becomes a receipt.
//
// Typed counts reach the list only after the kernel's integer check; the parts of a typed
// production reference reach SQL only as integers.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/FileDialogs.h"
#include "production/CALIINSP.h"
#include "production/CALILINS.h"
#include "production/Prodmodu.h"
#include "purchasing/CCOMFAC3.h"
#include "purchasing/CCOMLDRE.h"
#include "purchasing/CCOMLETI.h"
#include "purchasing/CCOMLFAC.h"
#include "purchasing/CCOMVENC.h"
#include "purchasing/CCommodu.h"

#include <QPointer>

#include <memory>

namespace {

const QString kListaEtiquetas = QStringLiteral("Etiqueta Recepcion");
const QString kFichero = QStringLiteral("ENTRADA.TXT");
// The upper article limit of a whole receipt's labels, on the form and in the list.
const QString kHastaArticuloEtiquetas = QString(20, u'z');
const QString kHastaArticuloLista = QString(10, u'z');

bool Confirmado(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

bool Autorizado(const QString &Titulo)
{
    return ModuloDatos && ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, Titulo);
}

// Sets a flag for the life of the object, whatever ends the process.
class Bandera
{
public:
    explicit Bandera(bool &b) : m_b(b) { m_b = true; }
    ~Bandera() { m_b = false; }
    Bandera(const Bandera &) = delete;
    Bandera &operator=(const Bandera &) = delete;

private:
    bool &m_b;
};

} // namespace

int TfCCOMRECE::NumeroRegistroActual() const
{
    if (!Table1->Active() || Table1->IsEmpty()) return 0;
    return EnteroCampo(Table1, QStringLiteral("NumeroRegistro"));
}

// ---- The receipt's document -----------------------------------------------------------------------

void TfCCOMRECE::pbImprimir_ConDialogoClick(QObject *)
{
    const int registro = NumeroRegistroActual();
    if (registro == 0 || !Autorizado(QStringLiteral("Listado de Documento de Registro de Entrada"))) return;
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const int proveedor = EnteroCampo(Table1, QStringLiteral("CodigoProveedor"));
    DocumentoDesdeRegistro = registro;
    DocumentoHastaRegistro = registro;
    DocumentoDesdeProveedor = proveedor;
    DocumentoHastaProveedor = proveedor;
    DocumentoDesdeFecha = fecha;
    DocumentoHastaFecha = fecha;
    ImpresionDirectaDocumento = false;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMLDRE"), QStringLiteral("fCCOMLDRE"), QStringLiteral("Create"));
}

// ---- Labels ---------------------------------------------------------------------------------------

void TfCCOMRECE::pbImprimir3_EtiquetasClick(QObject *)
{
    const int registro = NumeroRegistroActual();
    if (registro == 0 || !Autorizado(QStringLiteral("Listado de Etiquetas de Registros de Entrada"))) return;
    QString desdeLinea = QStringLiteral("0"), hastaLinea = QStringLiteral("9999");
    QString desdeArticulo, hastaArticulo = kHastaArticuloEtiquetas;
    // With no list, the labels may be the current line's only.
    if (ListaEtiquetasRecepcion.trimmed().isEmpty() && Table2->Active() && !Table2->IsEmpty()
        && Confirmado(QStringLiteral("¿Desea emitir solo las etiquetas de la línea indicada?"))) {
        desdeLinea = hastaLinea = QString::number(EnteroCampo(Table2, QStringLiteral("Linea")));
        desdeArticulo = hastaArticulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    }
    EtiquetasDesdeRegistro = EtiquetasHastaRegistro = QString::number(registro);
    EtiquetasDesdeLinea = desdeLinea;
    EtiquetasHastaLinea = hastaLinea;
    EtiquetasDesdeArticulo = desdeArticulo;
    EtiquetasHastaArticulo = hastaArticulo;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMLETI"), QStringLiteral("fCCOMLETI"), QStringLiteral("Create"));
}

// ---- The label list -------------------------------------------------------------------------------

void TfCCOMRECE::InicializarlaListadeEtiquetasdeRecpecin1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.GestionSeleccionRangos"));
    ListaEtiquetasRecepcion = ModuloDatos->GestionSeleccionRangos(kListaEtiquetas, QStringLiteral("Inicializar"), QString());
}

void TfCCOMRECE::AgregarlasEtiquetasdelaLneaalaLista1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.GestionSeleccionRangos"));
    const int registro = NumeroRegistroActual();
    if (registro == 0 || !Table2->Active() || Table2->IsEmpty()) return;
    const QString linea = QString::number(EnteroCampo(Table2, QStringLiteral("Linea")));
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    QString etiquetas = Table2->FieldByName(QStringLiteral("Cantidad"))->AsString();
    PreguntaSegunSilencio(QStringLiteral("Indique el Número de Etiquetas de la línea ") + linea + u':', etiquetas);
    etiquetas = etiquetas.trimmed();
    if (!ValidarEntero(etiquetas, QStringLiteral("NumeroEtiquetas"))) return;
    const QString r = QString::number(registro);
    ListaEtiquetasRecepcion = ModuloDatos->GestionSeleccionRangos(
        kListaEtiquetas, QStringLiteral("Agregar"),
        QStringList{r, r, linea, linea, articulo, articulo, QString::number(etiquetas.toInt())}.join(u'|'));
}

void TfCCOMRECE::AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.GestionSeleccionRangos"));
    const int registro = NumeroRegistroActual();
    if (registro == 0) return;
    QString etiquetas = QStringLiteral("1");
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Número de Etiquetas: "), etiquetas);
    etiquetas = etiquetas.trimmed();
    if (!ValidarEntero(etiquetas, QStringLiteral("NumeroEtiquetas"))) return;
    const QString r = QString::number(registro);
    ListaEtiquetasRecepcion = ModuloDatos->GestionSeleccionRangos(
        kListaEtiquetas, QStringLiteral("Agregar"),
        QStringList{r, r, QStringLiteral("0"), QStringLiteral("9999"), QString(), kHastaArticuloLista,
                    QString::number(etiquetas.toInt())}
            .join(u'|'));
}

// ---- Inspections -----------------------------------------------------------------------------------

void TfCCOMRECE::pbImprimir2_InspeccionesClick(QObject *)
{
    if (NumeroRegistroActual() == 0) return;
    // The reports of every line of the receipt.
    TfCALILINS::ListarInformesDocumento(QString::number(NumeroRegistroActual()), QStringLiteral("Recepcion"));
}

bool TfCCOMRECE::InformesPorLinea()
{
    if (!Table2->Active() || Table2->IsEmpty()) return false;
    QStringList articulos;
    const TBookmark actual = Table2->GetBookmark();
    Table2->DisableControls();
    for (Table2->First(); !Table2->Eof(); Table2->Next()) articulos << TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    try {
        Table2->GotoBookmark(actual);
    } catch (const std::exception &) {
    }
    Table2->EnableControls();
    if (articulos.size() == 1) return true;
    for (const QString &a : articulos)
        if (a != articulos.first()) return true;
    return false;
}

void TfCCOMRECE::pbAccederA_InformeInspeccionClick(QObject *)
{
    const int registro = NumeroRegistroActual();
    if (registro == 0) return;
    const QString articulo = Table2->Active() && !Table2->IsEmpty() ? TextoCampo(Table2, QStringLiteral("CodigoArticulo")).trimmed()
                                                                     : QString();
    // 1. An external operation is inspected by its control plan.
    if (EsReferenciaOF(articulo)) {
        const int orden = recepcion::ParteEntera(QStringLiteral("OF"), articulo);
        const int secuencia = recepcion::ParteEntera(QStringLiteral("SEC"), articulo);
        const QList<QStringList> gama =
            recepcion::Filas(QStringLiteral("SELECT CodigoGama FROM OORDEN WHERE NumeroOrden = ") + QString::number(orden)
                             + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia));
        if (gama.isEmpty() || gama.first().join(u'|').trimmed().isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡No existe una Gama de Control asociada a la operación exterior!"));
            return;
        }
    }
    // 2.
    const bool porLinea = InformesPorLinea();
    // 3.
    if (!Autorizado(QStringLiteral("Introducción de Inspecciones"))) return;
    QPointer<QWidget> inspeccion =
        ModuloDatos->LlamarPrograma(QStringLiteral("TfCALIINSP"), QStringLiteral("fCALIINSP"), QString());
    if (!inspeccion) return;
    // 3.-5. The report of the receipt, or of its current line, or a new one.
    const QString documentoLinea = recepcion::DocumentoLinea(Table2);
    int informe = 0;
    for (const QString &documento : {QString::number(registro), documentoLinea}) {
        informe = int(recepcion::Numero(recepcion::Valor(QStringLiteral("SELECT MIN(NumeroInforme) FROM INSPECC WHERE NumeroDocumento = ")
                                                         + Entrecomillar(documento))));
        if (informe != 0) break;
    }
    if (informe == 0) {
        if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion.GenerarInformeInspeccion"));
        informe = MDProduccion->GenerarInformeInspeccion(porLinea ? documentoLinea : QString::number(registro),
                                                         QStringLiteral("Generar"));
    }
    if (informe == 0
        || recepcion::Valor(QStringLiteral("SELECT NumeroInforme FROM INSPECC WHERE NumeroInforme = ") + QString::number(informe))
               .isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No se ha generado un informe de inspección!. Revise la Gama de Control asociada."));
        if (inspeccion) inspeccion->close();
        return;
    }
    // The entry stands on the report, read again since it may have just been generated.
    if (auto *entrada = qobject_cast<TfCALIINSP *>(inspeccion.data())) entrada->IrAInforme(informe);
}

// ---- The invoice -----------------------------------------------------------------------------------

void TfCCOMRECE::pbImprimir4_FacturarClick(QObject *)
{
    if (EnEdicionAlguna()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe grabar o cancelar la edición antes de realizar este proceso!"));
        return;
    }
    const int registro = NumeroRegistroActual();
    if (registro == 0) return;
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.EsEntradaFacturada"));
    const int proveedor = EnteroCampo(Table1, QStringLiteral("CodigoProveedor"));
    QString factura;
    if (MDCompras->EsEntradaFacturada(registro)) {
        if (!Confirmado(QStringLiteral("Esta entrada ya ha sido facturada. ¿Desea imprimir la factura asociada a la primera línea?")))
            return;
        factura = recepcion::Valor(QStringLiteral("SELECT TOP 1 NumeroFactura FROM LENTRADA WHERE NumeroRegistro = ")
                                   + QString::number(registro) + QStringLiteral(" ORDER BY Linea"));
    } else {
        if (!Confirmado(QStringLiteral("¿Está seguro de actualizar la Entrada como una Factura ahora?"))) return;
        {
            CursorEspera espera;
            auto motor = std::make_unique<TfCCOMFAC3>();
            motor->ModuloDatosCreate(motor.get());
            factura = motor->FacturacionAutomatica(registro);
        }
        if (factura.isEmpty()) return;
        TModuloDatos::RefrescarTabla(Table2);
        if (Autorizado(QStringLiteral("Vencimientos Calculados"))) {
            auto *vencimientos = qobject_cast<TfCCOMVENC *>(
                ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMVENC"), QStringLiteral("fCCOMVENC"), QStringLiteral("Create")));
            if (vencimientos) {
                vencimientos->NumeroFactura = factura;
                vencimientos->CodigoProveedor = QString::number(proveedor);
                vencimientos->EmpresaContable = CodigoEmpresaActual;
                vencimientos->FiltrarPagos();
            }
        }
    }
    if (factura.isEmpty() || !Autorizado(QStringLiteral("Listado de Facturas de Compras"))) return;
    FacturaDesdeListado = factura;
    FacturaHastaListado = factura;
    ProveedorDesdeListado = proveedor;
    ProveedorHastaListado = proveedor;
    FechaDesdeListado = EncodeDate(1990, 1, 1);
    FechaHastaListado = EncodeDate(9940, 12, 31);
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMLFAC"), QStringLiteral("fCCOMLFAC"), QStringLiteral("Create"));
}

// ---- Exchange --------------------------------------------------------------------------------------

void TfCCOMRECE::pbImportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ImportarRegistros"));
    {
        Bandera importando(EsImportacionDatos);
        ModuloDatos->ImportarRegistros(Table1, Table2, kFichero, QString());
    }
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}

void TfCCOMRECE::pbExportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExportarRegistros"));
    ModuloDatos->ExportarRegistros(Table1, Table2, kFichero, QString());
}

void TfCCOMRECE::pbImportar3_TESKANETClick(QObject *)
{
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.ImportarAlbaranTeskaNet"));
    TOpenDialog dialogo(this);
    dialogo.SetFilter(QStringLiteral("Archivos XML|*.xml|Todos los archivos|*.*"));
    dialogo.SetFilterIndex(1);
    TModuloDatos::RefrescarTabla(MDOdette->Parametros);
    if (MDOdette->Parametros && MDOdette->Parametros->Active() && !MDOdette->Parametros->IsEmpty())
        dialogo.SetInitialDir(TextoCampo(MDOdette->Parametros, QStringLiteral("CarpetaDocumentosTESKANET")));
    if (!dialogo.Execute() || dialogo.FileName().isEmpty()) return;
    QString aviso;
    const int registro = MDOdette->ImportarAlbaranTeskaNet(dialogo.FileName(), 0, aviso);
    if (!aviso.isEmpty()) MensajeSegunSilencio(aviso);
    if (registro == 0) return;
    TModuloDatos::RefrescarTabla(Table1);
    Table1->Locate(QStringLiteral("NumeroRegistro"), Variant(registro), {});
}
