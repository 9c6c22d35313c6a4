// The report preview window's files: the report exported to text, CSV, HTML or a workbook,
// written as PDF, its data exported to a workbook, handed to the AI assistant; and its help.
#include "genew/dialogos/Geneprev.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRExcelFilter.h"
#include "platform/report/QRExportFilters.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/FileDialogs.h"

#include <QFile>

namespace {

// Gives the save dialog its filter back when the export ends, however it ends.
class FiltroGuardado
{
public:
    explicit FiltroGuardado(TSaveDialog &Dialogo) : m_dialogo(Dialogo), m_filtro(Dialogo.Filter()) {}
    ~FiltroGuardado() { m_dialogo.SetFilter(m_filtro); }
    FiltroGuardado(const FiltroGuardado &) = delete;
    FiltroGuardado &operator=(const FiltroGuardado &) = delete;

private:
    TSaveDialog &m_dialogo;
    QString m_filtro;
};

// The export of each choice of the file dialog (counted from 1): its extension, the filter
// that writes it, and whether the listing's restrictions are shown.
struct TExportacion
{
    QString Extension;
    const TQRExportFilter *Filtro;
    bool ConRestricciones;
};

} // namespace

QString TfGENEPREV::NombreArchivoPropuesto() const
{
    if (!QuickRep()) return QString();
    QString nombre = QuickRep()->ReportTitle();
    if (nombre.isEmpty() && QuickRep()->parent()) nombre = QuickRep()->parent()->objectName();
    return nombre.replace(u'/', u'-').replace(u':', u' ').replace(u'.', u' ');
}

void TfGENEPREV::pbExportarClick(QObject *)
{
    if (!QuickRep() || !ModuloDatos) return;
    TSaveDialog &dialogo = *ModuloDatos->SaveDialog1;
    // 1. and 4.
    const FiltroGuardado filtro(dialogo);
    dialogo.SetFileName(QStringLiteral("INFORME"));
    dialogo.SetFilter(QStringLiteral("Archivos de Texto (*.TXT)|*.TXT|Formato CSV (*.CSV)|*.CSV|Documento HTML (*.HTM)|*.HTM|"
                                     "Documento XLSX (*.XLSX)|*.XLSX"));
    dialogo.SetFilterIndex(1);
    if (!dialogo.Execute()) return;
    // 2.
    const TQRAsciiExportFilter texto;
    const TQRHTMLDocumentFilter html;
    TExportacion exportacion{QStringLiteral(".TXT"), &texto, false};
    switch (dialogo.FilterIndex()) {
    case 2: exportacion = {QStringLiteral(".CSV"), QRCSVFilter1, false}; break;
    case 3: exportacion = {QStringLiteral(".HTM"), &html, true}; break;
    case 4: exportacion = {QStringLiteral(".XLSX"), QRExcelFilter1, false}; break;
    default: break;
    }
    // 3.
    try {
        if (exportacion.ConRestricciones) {
            RestriccionesPendientesListado = true;
            QuickRep()->Prepare();
        }
        exportacion.Filtro->Export(*QuickRep()->QRPrinter(), dialogo.FileName() + exportacion.Extension);
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el informe!"));
    }
}

void TfGENEPREV::pbPDF_ExportarClick(QObject *)
{
    if (!QuickRep() || !ModuloDatos) return;
    TSaveDialog &dialogo = *ModuloDatos->SaveDialog1;
    const FiltroGuardado filtro(dialogo);
    dialogo.SetFileName(NombreArchivoPropuesto());
    dialogo.SetFilter(QStringLiteral("Archivos PDF (*.PDF)|*.PDF"));
    dialogo.SetFilterIndex(1);
    if (!dialogo.Execute()) return;
    ModuloDatos->ExportarQR(QuickRep(), dialogo.FileName() + QStringLiteral(".pdf"));
}

void TfGENEPREV::pbExcel_ExportarClick(QObject *)
{
    if (!QuickRep() || !ModuloDatos) return;
    // 1.
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("No se garantiza que la exportación a hoja Excel desde la previsualización "
                                             "muestre todos los datos que espera. ¿Desea continuar en cualquier caso?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta == QLatin1String("NO")) return;
    // 2.
    const QString nombre = NombreArchivoPropuesto();
    // 3.
    TDataSet *cabecera = QuickRep()->DataSet();
    TDataSet *lineas = nullptr;
    TKRMTable *tabla = ModuloDatos->QR_Export_Table;
    TKRMTable *tablaLineas = ModuloDatos->QR_Export_LTable;
    if (tablaLineas && tablaLineas->Active()) {
        cabecera = tabla;
        lineas = tablaLineas;
    } else if (tabla && tabla->Active()) {
        cabecera = tabla;
    } else if (auto *subDetalle = qobject_cast<TQRSubDetail *>(BuscarSubDetalle())) {
        lineas = subDetalle->DataSet();
    }
    ModuloDatos->ExportarRegistrosAExcel(cabecera, lineas, nombre, QString());
}

void TfGENEPREV::pbAyudaClick(QObject *)
{
    // The help page of the window's title in the program map (0 when it has none).
    QString numero = ObtenerValorLista(Caption(), TStringList(MapaProgramas));
    if (numero.isEmpty()) numero = QStringLiteral("0");
    if (!fGENEINIC || !fGENEINIC->MostrarAyuda) throw ENoDisponible(QStringLiteral("TfGENEINIC.MostrarAyuda"));
    fGENEINIC->MostrarAyuda(numero);
}

void TfGENEPREV::pbIAGClick(QObject *)
{
    if (!QuickRep() || !ModuloDatos) return;
    // 1.
    struct Archivo
    {
        QString Path;
        // 4. Whatever happened.
        ~Archivo() { QFile::remove(Path); }
    } archivo{generuti::UnirRuta(CarpetaTemporal, QStringLiteral("fGENEPREV_IA.pdf"))};
    // 2.
    if (!ModuloDatos->ExportarQR(QuickRep(), archivo.Path)) return;
    // 3.
    QString respuesta;
    AbrirConsultaIA(archivo.Path, QStringLiteral("Origen:TfGENEPREV"), respuesta);
}
