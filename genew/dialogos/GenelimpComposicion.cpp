// The document loop of a run: each row of Temporal is a document printed in its format, as
// many times as its copies on the printer (once on the screen); a document's pages carry the
// header, its lines with their running sums, and at each break the carried-forward foot and
// the page foot; its last page the document's foot. Labels fill the cells of a sheet across
// documents. On the screen each sheet is a page picture.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace {

bool EsPantalla(const QString &dispositivo)
{
    return dispositivo != QLatin1String("Impresora");
}

// A field's value as a number for the sums; false when it is not one.
bool ValorNumerico(const TField *campo, double &valor)
{
    if (campo->IsNull()) return false;
    return TryStrToFloat(campo->AsString(), valor);
}

} // namespace

void TfGENELIMP::RecorrerDocumentos()
{
    bool primeraHoja = true;
    Temporal->First();
    while (!Temporal->Eof()) {
        // 1.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        // 2.
        if (ImprimirDocumentoDePaginaActual && ModuloDatos
            && ModuloDatos->PosicionActual(Temporal) != ClavePaginaActual) {
            Temporal->Next();
            continue;
        }
        // 3.
        const QString formato = CodigoFormatoFila();
        if (formato != CodigoImpresoCargado) {
            CargarFormatoImpreso(formato);
            CargarInstrucciones();
        }
        // 4. Once per document: its copies are one printing.
        if (NumeroCopias == 0 && !ControlImpresionDocumento()) {
            Temporal->Next();
            continue;
        }
        // 5.
        for (double &v : SumaYSigueImpreso.Valor) v = 0;
        NumeroPagina = 0;
        // 6.
        if (NumeroCopias == 0) {
            NumeroCopias = 1;
            try {
                if (const TField *copias = Temporal->FindField(QStringLiteral("NumeroCopias"))) {
                    const int n = copias->AsInteger();
                    if (n >= 1 && n <= 9999) NumeroCopias = n;
                }
            } catch (const std::exception &) {
            }
            NumeroCopia = 1;
        }
        if (EsPantalla(Dispositivo)) NumeroCopias = 1;
        // 7.
        ++ContadorImpresosPorHoja;
        if (EsPantalla(Dispositivo)) {
            NuevaPagina(QStringLiteral("Pantalla"));
        } else {
            AbrirPaginaImpresora();
            if (ContadorImpresosPorHoja > NumeroImpresosPorHoja) {
                ++ContadorPaginas;
                ContadorImpresosPorHoja = primeraHoja ? PosicionContadorImpresosPorHoja : 1;
            }
        }
        primeraHoja = false;
        // 8.
        const bool continua = NumeroLineasMaxContinuo >= 1 && NumeroLineasMaxContinuo <= 9998;
        const int desplazamiento = FinLineasContinuo - FinLineas;
        // 9.
        ImprimirCabecera();
        NumeroLinea = 0;
        // 10.
        if (!InstrucLin.isEmpty() && LTemporal->Active()) {
            BorrarLineasContinuacion();
            NumeroLinea = 1;
            LTemporal->First();
            if (continua) {
                ExpandirLineasMemo();
                DesplazarPieSumaYSigue(desplazamiento);
            }
            const int limite = continua ? NumeroLineasMaxContinuo : NumeroLineasMax;
            while (!LTemporal->Eof()) {
                if (NumeroLinea > limite) {
                    ImprimirPieSumaYSigue();
                    if (continua) ExtenderMarcosCabecera(desplazamiento);
                    ImprimirPiePagina();
                    SiguienteHoja();
                    NumeroLinea = 1;
                    ImprimirCabecera();
                }
                // Looked up for every line: refreshing the table makes its fields anew.
                if (const TField *instrucciones = LTemporal->FindField(QStringLiteral("Instrucciones")))
                    EjecutarInstruccion(instrucciones->AsString());
                ImprimirLinea();
                // The continuation rows the line's memo fields wrote are the next lines.
                if (!continua) TModuloDatos::RefrescarTabla(LTemporal);
                NumeroLinea++;
                LTemporal->Next();
            }
            if (continua && NumeroLinea > NumeroLineasMax + 1 && !EsDisenoTicketBAI()) {
                ImprimirPieSumaYSigue();
                ExtenderMarcosCabecera(desplazamiento);
                SiguienteHoja();
                ImprimirCabecera();
            }
        }
        // 11.
        const QStringList pie = InstrucPie;
        if (EsDisenoTicketBAI()) ComponerPieTicketBAI();
        ImprimirPie();
        ImprimirPiePagina();
        InstrucPie = pie;
        // 12.
        --NumeroCopias;
        ++NumeroCopia;
        if (NumeroCopias <= 0) {
            NumeroCopias = 0;
            Temporal->Next();
        }
        // 13.
        // A reprint of the page's document alone feeds no sheet for the rows it skips.
        if (!EsPantalla(Dispositivo) && !Temporal->Eof() && !ImprimirDocumentoDePaginaActual)
            NuevaPagina(QStringLiteral("Impresora"));
        // 14.
        bool seguir = true;
        PreguntarMaximoPaginas(seguir);
        if (!seguir) break;
    }
}

void TfGENELIMP::BorrarLineasContinuacion()
{
    try {
        const TField *memo = LTemporal->FindField(QStringLiteral("LineaMemo"));
        if (!memo) return;
        // From the last row backwards; each step either deletes a row or moves up one.
        int pasos = 2 * LTemporal->RecordCount() + 2;
        LTemporal->Last();
        while (!LTemporal->Eof() && !(LTemporal->Bof() && memo->AsInteger() < 1) && pasos-- > 0) {
            if (memo->AsInteger() >= 1) LTemporal->Delete();
            else LTemporal->Prior();
        }
    } catch (const std::exception &) {
        // Rows that cannot go are printed again; the run goes on.
    }
}

bool TfGENELIMP::EsDisenoTicketBAI() const
{
    return ModuloDatos && ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")) == QLatin1String("SI")
           && Directiva.contains(QLatin1String("TicketBAI"));
}

void TfGENELIMP::SiguienteHoja()
{
    ++ContadorImpresosPorHoja;
    if (EsPantalla(Dispositivo)) {
        NuevaPagina(QStringLiteral("Pantalla"));
        return;
    }
    NuevaPagina(QStringLiteral("Impresora"));
    if (ContadorImpresosPorHoja > NumeroImpresosPorHoja) {
        ++ContadorPaginas;
        ContadorImpresosPorHoja = 1;
    }
}

void TfGENELIMP::NuevaPagina(const QString &Destino)
{
    if (!TieneInstrucciones) return;
    if (Destino == QLatin1String("Impresora")) {
        PosYModoTexto = 0;
        if (ContadorImpresosPorHoja >= NumeroImpresosPorHoja) {
            if (EsModoTexto) DatosCrudos.append('\f');
            else if (m_trabajo && m_pintor && m_pintor->isActive()) m_trabajo->newPage();
        }
        return;
    }
    if (ContadorImpresosPorHoja <= NumeroImpresosPorHoja) return;
    ++ContadorPaginas;
    ContadorImpresosPorHoja = 1;
    m_pintor.reset();
    // A PDF run without preview needs a page's picture only while the page is drawn.
    if (EsSalidaPDF() && !PrevisualizarImpreso && !BitMap.isEmpty()) BitMap.last() = QImage();
    PDFNuevaPagina();
    QImage pagina(std::max(1, PantallaVisualWidth), std::max(1, PantallaVisualHeight), QImage::Format_RGB32);
    const double puntosPorPulgada =
        EsSalidaPDF() && DPI > 0 ? DPI
                                 : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                                                                     : 96.0);
    const int puntosPorMetro = int(puntosPorPulgada / 0.0254 + 0.5);
    pagina.setDotsPerMeterX(puntosPorMetro);
    pagina.setDotsPerMeterY(puntosPorMetro);
    pagina.fill(Qt::white);
    BitMap.append(pagina);
    ListaClavesTemporal << (ModuloDatos ? ModuloDatos->PosicionActual(Temporal) : QString());
}

void TfGENELIMP::EjecutarSeccion(const QStringList &Seccion)
{
    for (const QString &linea : Seccion) EjecutarInstruccion(linea);
}

void TfGENELIMP::ImprimirCabecera()
{
    ++NumeroPagina;
    EstaProcesandoLineas = EstaProcesandoPie = false;
    if (EsModoTexto) {
        Fuente = QFont(QStringLiteral("Courier New"));
        Fuente.setPointSize(12);
    }
    const QStringList cabecera = InstrucCab;
    EjecutarSeccion(cabecera);
}

void TfGENELIMP::ImprimirLinea()
{
    if (!SumaYSigueImpreso.Campo[1].isEmpty()) {
        const TField *instrucciones = LTemporal->FindField(QStringLiteral("Instrucciones"));
        if (!instrucciones || instrucciones->AsString() != QLatin1String("Inst=NoSumaYSigue")) {
            for (const TField *campo : LTemporal->Fields()) {
                for (int i = 1; i <= 100; ++i) {
                    if (SumaYSigueImpreso.Campo[i] != campo->FieldName()) continue;
                    double valor = 0;
                    if (ValorNumerico(campo, valor)) SumaYSigueImpreso.Valor[i] += valor;
                    break;
                }
            }
        }
    }
    EstaProcesandoLineas = true;
    EstaProcesandoPie = false;
    const QStringList lineas = InstrucLin;
    EjecutarSeccion(lineas);
}

void TfGENELIMP::EmpezarPie()
{
    if (EsModoTexto && FinLineas == 9999) PosYModoTexto = 0;
    EstaProcesandoLineas = false;
    EstaProcesandoPie = true;
}

void TfGENELIMP::ImprimirPieSumaYSigue()
{
    EmpezarPie();
    const QStringList pie = InstrucPieSumaYSigue;
    EjecutarSeccion(pie);
}

void TfGENELIMP::ImprimirPie()
{
    EmpezarPie();
    const QStringList pie = InstrucPie;
    EjecutarSeccion(pie);
}

void TfGENELIMP::ImprimirPiePagina()
{
    EmpezarPie();
    const QStringList pie = InstrucPiePag;
    EjecutarSeccion(pie);
}
