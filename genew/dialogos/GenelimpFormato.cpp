// The format of a run: the IMPRESO row (page size, text mode, print control, paper), the
// format text split into its six sections with the sum slots and the watermark, the system
// keys, and the dispatch of one line to its element. Nothing in a format text stops a run:
// unknown keys are ignored, unreadable numbers read as 0, missing parameters as empty.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenelimpTexto.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/Printers.h"

#include <QFile>
#include <QPrinter>

using namespace genelimp;

namespace {

bool EsCabeceraSeccion(const QString &clave)
{
    // The match is exact and in capitals. Another line in brackets opens no section and stays in
    // the current one.
    static const QStringList cabeceras{QStringLiteral("[SISTEMA]"),      QStringLiteral("[CABECERA]"),
                                       QStringLiteral("[LINEAS]"),       QStringLiteral("[PIESUMAYSIGUE]"),
                                       QStringLiteral("[PIE]"),          QStringLiteral("[PIEPAGINA]")};
    return cabeceras.contains(clave);
}

// Width and height in millimetres of a "Formato" value.
QSize TamanoPagina(const QString &formato)
{
    if (formato == QLatin1String("A4")) return {210, 297};
    if (formato == QLatin1String("A4-Apaisado")) return {297, 210};
    if (formato == QLatin1String("A5")) return {149, 210};
    if (formato == QLatin1String("A5-Apaisado")) return {210, 149};
    // Tested before the measures, so "100x50-Apaisado" gives 297 by 210 and not 100 by 50.
    if (formato.contains(QLatin1String("Apaisado"))) return {297, 210};
    bool okAncho = false, okAlto = false;
    const int ancho = formato.section(u'x', 0, 0).trimmed().toInt(&okAncho);
    const int alto = formato.section(u'x', 1, 1).trimmed().toInt(&okAlto);
    // "100x50" gives 100 by 50. A measure that is missing, unreadable or not above 0 falls back to
    // A4 upright, so both sides are positive for any value; the geometry divides by them.
    if (formato.contains(u'x') && okAncho && okAlto && ancho > 0 && alto > 0) return {ancho, alto};
    return {210, 297};
}

} // namespace

void TfGENELIMP::CargarFormatoImpreso(const QString &Codigo)
{
    // 1.
    if (!PosicionarImpreso(Codigo) && !PosicionarImpreso(CodigoImpresoActual)) return;
    // Taken from the row and not from the argument, since the row may be that of
    // CodigoImpresoActual when Codigo is not found. If neither exists, the method has already
    // returned and the settings of the previous format stay in force.
    CodigoImpresoCargado = Impreso->FieldByName(QStringLiteral("Codigo"))->AsString();
    // 2.
    EsModoTexto = Impreso->FieldByName(QStringLiteral("Modo"))->AsString() == QLatin1String("Texto");
    // 3.
    const QSize pagina = TamanoPagina(Impreso->FieldByName(QStringLiteral("Formato"))->AsString());
    // CargarInstrucciones uses this width to centre the watermark, and it reads its text from the
    // row positioned here, so this method has to run first.
    PaginaWidth = pagina.width();
    PaginaHeight = pagina.height();
    // 4.
    ControlImpresion = fGENEINIC ? fGENEINIC->GetControlImpresionEfectivo(
                                       Impreso->FieldByName(QStringLiteral("TablaControlImpresion"))->AsString())
                                 : QStringLiteral("Ninguno");
}

void TfGENELIMP::CargarInstrucciones()
{
    // 1.
    const QString texto = Impreso->FieldByName(QStringLiteral("Instrucciones"))->AsString();
    const QStringList lineas = Lineas(texto);
    const QString libre = ObtenerCaracterLibre(texto);
    // Set before the split, because the "Suma" lines below are already read with it, as every line
    // run by EjecutarInstruccion is later. QChar(0) stands for no free character.
    DelimitadorStdAlt = libre.isEmpty() ? QChar(0) : libre.at(0);
    // 2.
    for (QStringList *seccion : {&InstrucSis, &InstrucCab, &InstrucLin, &InstrucPieSumaYSigue, &InstrucPie, &InstrucPiePag})
        seccion->clear();
    // Slots count from 1. They are emptied here so that a format with fewer sums does not inherit
    // fields from the one loaded before.
    for (int i = 1; i <= 100; ++i) SumaYSigueImpreso.Campo[i].clear();
    QStringList *actual = nullptr;
    int slot = 0;
    for (const QString &linea : lineas) {
        const QString clave = Clave(linea);
        if (EsCabeceraSeccion(clave)) {
            if (clave == QLatin1String("[SISTEMA]")) actual = &InstrucSis;
            else if (clave == QLatin1String("[CABECERA]")) actual = &InstrucCab;
            else if (clave == QLatin1String("[LINEAS]")) actual = &InstrucLin;
            else if (clave == QLatin1String("[PIESUMAYSIGUE]")) actual = &InstrucPieSumaYSigue;
            else if (clave == QLatin1String("[PIE]")) actual = &InstrucPie;
            else actual = &InstrucPiePag;
        }
        // Lines above the first section header belong nowhere and are dropped. A header line
        // itself is stored in its section, where it does no harm because EjecutarInstruccion knows
        // no such key.
        if (!actual) continue;
        actual->append(linea);
        // One counter runs through the three foot sections in the order of the text. With two
        // "Suma" lines in [PIE] and then one in [PIEPAGINA], they take slots 1, 2 and 3, each slot
        // holding the line's fourth parameter.
        const bool esPie = actual == &InstrucPieSumaYSigue || actual == &InstrucPie || actual == &InstrucPiePag;
        // Slots end at 100; later "Suma" lines take none.
        if (esPie && linea.startsWith(QLatin1String("Suma")) && slot < 100)
            SumaYSigueImpreso.Campo[++slot] = Parametro(TextoParametros(SustituirSeparadores(linea, DelimitadorStdAlt)), 4);
    }
    // The copy holds the section as the format text gives it, before any instruction has run.
    InstrucPieSumaYSigueCargada = InstrucPieSumaYSigue;
    // Looked up in the text now, since the watermark needs it before the system keys are run.
    Directiva = ValorNombre(InstrucSis, QStringLiteral("Directiva"));
    // 3.
    if (!MarcaAguaImpreso.isEmpty() && MarcaAguaImpreso != QLatin1String("Ninguna")) {
        // The limits are read from the text too: the members InicioLineas and FinLineas are not
        // set until the system keys run further down, and would still hold older values here. With
        // lines from 80 to 240 the mark sits at 160, or at 140 when the directive names TicketBAI.
        const int inicio = Entero(ValorNombre(InstrucSis, QStringLiteral("InicioLineas")));
        const int fin = Entero(ValorNombre(InstrucSis, QStringLiteral("FinLineas")));
        const int y = Directiva.contains(QLatin1String("TicketBAI")) ? inicio + (fin - inicio - 40) / 2
                                                                      : inicio + (fin - inicio) / 2;
        // The last "Font=" of the header is repeated after the mark; otherwise the texts that
        // follow would come out in its big grey type. If the header has no font, the repeated line
        // is empty and does nothing when run.
        QString fuenteCabecera;
        for (const QString &l : InstrucCab)
            if (l.startsWith(QLatin1String("Font="))) fuenteCabecera = l;
        const QStringList marca{QStringLiteral("Font=Arial;40;Plateado;Negrita"),
                                QStringLiteral("Text=0;") + QString::number(y) + u';' + QString::number(PaginaWidth)
                                    + u';' + MarcaAguaImpreso + QStringLiteral(";C"),
                                fuenteCabecera};
        const qsizetype cuerpo = InstrucCab.indexOf(QStringLiteral("//Formato del Cuerpo"));
        if (cuerpo >= 0) {
            // Adding i to the position keeps the order font, text, restored font, all ahead of the
            // marker line.
            for (qsizetype i = 0; i < marca.size(); ++i) InstrucCab.insert(cuerpo + i, marca.at(i));
        } else {
            // Without the marker line the mark closes the header. Either way InstrucCab is no
            // longer empty, so TieneInstrucciones below comes out true.
            InstrucCab.append(marca);
        }
    }
    // 4.
    TieneInstrucciones = !InstrucCab.isEmpty() || !InstrucLin.isEmpty() || !InstrucPieSumaYSigue.isEmpty()
                         || !InstrucPie.isEmpty() || !InstrucPiePag.isEmpty();
    // 5.
    MargenX = MargenY = 0;
    // Keys that the format leaves out must not keep the values of an earlier format, so these go
    // back to neutral ones before the system section runs: no margin, no scaling, a single cell
    // per sheet.
    CompresionX = CompresionY = 1;
    NumColumnasX = NumColumnasY = 1;
    MedidasX = MedidasY = 0;
    AlturaLinea = 0;
    DriverAlternativo.clear();
    ListaConexion.clear();
    ListaGruposAnalisis.clear();
    // 6.
    for (const QString &l : std::as_const(InstrucSis)) EjecutarInstruccion(l);
    // 7.
    if (!DriverAlternativo.isEmpty()) {
        // The value reads "source>destination", split at the first ">".
        const QString origen = DriverAlternativo.section(u'>', 0, 0);
        const QString destino = DriverAlternativo.section(u'>', 1);
        // QFile::copy refuses to overwrite, so an existing destination is removed first. A failed
        // copy only shows a message, and loading goes on.
        if (QFile::exists(destino)) QFile::remove(destino);
        if (!QFile::copy(origen, destino)) MensajeSegunSilencio(QStringLiteral("¡Imposible copiar el Driver Alternativo!"));
    }
    // 8.
    auto lineasPorPagina = [this](int fin) {
        // 9999 passes through unchanged as the line limit. Otherwise only whole lines count: from
        // 80 to 240 with a height of 5 there are 32. A height of 0 gives 0 lines instead of a
        // division by zero. The system keys must have run by now, since they supply these values.
        if (fin == 9999) return 9999;
        return AlturaLinea == 0 ? 0 : (fin - InicioLineas) / AlturaLinea;
    };
    NumeroLineasMax = lineasPorPagina(FinLineas);
    NumeroLineasMaxContinuo = lineasPorPagina(FinLineasContinuo);
    // 9.
    NumeroImpresosPorHoja = NumColumnasX * NumColumnasY;
    // The counter starts one past the last cell, 9 for a sheet of 2 by 4, so no cell of the sheet
    // is the current one yet.
    ContadorImpresosPorHoja = NumeroImpresosPorHoja + 1;
}

void TfGENELIMP::EjecutarInstruccion(const QString &Linea)
{
    // The key is kept in the member Instruccion, as DibujarTexto later asks whether the text came
    // from "Camp". A key that matches no branch does nothing.
    const QString linea = SustituirSeparadores(Linea, DelimitadorStdAlt);
    Instruccion = Clave(linea);
    const QString p = TextoParametros(linea);
    const QString &k = Instruccion;
    if (k == QLatin1String("Margenes")) {
        MargenX = Numero(Parametro(p, 1));
        MargenY = Numero(Parametro(p, 2));
    } else if (k == QLatin1String("FormatoEtiqueta")) {
        FormatoEtiqueta(p);
    } else if (k == QLatin1String("Compresion")) {
        CompresionX = Numero(Parametro(p, 1));
        CompresionY = Numero(Parametro(p, 2));
    } else if (k == QLatin1String("AlturaLinea")) {
        AlturaLinea = Entero(Parametro(p, 1));
    } else if (k == QLatin1String("InicioLineas")) {
        InicioLineas = Entero(Parametro(p, 1));
    } else if (k == QLatin1String("FinLineas")) {
        FinLineas = Entero(Parametro(p, 1));
    } else if (k == QLatin1String("FinLineasContinuo")) {
        FinLineasContinuo = Entero(Parametro(p, 1));
    } else if (k == QLatin1String("DriverAlternativo")) {
        DriverAlternativo = Parametro(p, 1);
    } else if (k == QLatin1String("Conexion")) {
        const QString tabla = p.section(u'>', 0, 0);
        // The table name is turned into its real one, and the "|" separators of the rest go back
        // to ";": "T>a|b" is stored as the real name of T followed by ">a;b".
        ListaConexion << TModuloDatos::NombreTablaReal(tabla) + u'>' + QString(p.section(u'>', 1)).replace(u'|', u';');
    } else if (k.startsWith(QLatin1String("GrupoAnalisis")) && k.size() == 15 && NumeroGrupoAnalisis(k) != 0) {
        // The key must have exactly two digits that are not both 0: "GrupoAnalisis05" is stored,
        // "GrupoAnalisis5" and "GrupoAnalisis00" are not. ValorGrupoAnalisis finds the entry by
        // the key in front of the first ";".
        ListaGruposAnalisis << k + u';' + QString(p).replace(u'|', u';');
    } else if (k == QLatin1String("Text")) {
        ImprimirElementoTexto(p);
    } else if (k == QLatin1String("Vari")) {
        ImprimirVariable(p);
    } else if (k == QLatin1String("Rect")) {
        ImprimirRectangulo(p);
    } else if (k == QLatin1String("Line")) {
        ImprimirLineaRecta(p);
    } else if (k == QLatin1String("Font")) {
        // Text mode works with the printer's own characters, so it skips the key and Fuente stays
        // as it was.
        if (!EsModoTexto) AsignarFuente(p);
    } else if (k == QLatin1String("Asci")) {
        ImprimirCaracteresASCII(p);
    } else if (k == QLatin1String("Camp")) {
        // The dataset depends on the section being printed: LTemporal while the lines are
        // processed, Temporal for the header and the feet. "Expr" and "Conc" choose the same way.
        ImprimirCampo(p, EstaProcesandoLineas ? LTemporal : Temporal);
    } else if (k == QLatin1String("Expr")) {
        ImprimirExpresion(p, EstaProcesandoLineas ? LTemporal : Temporal);
    } else if (k == QLatin1String("Conc")) {
        ImprimirConcatenacion(p, EstaProcesandoLineas ? LTemporal : Temporal);
    } else if (k == QLatin1String("Suma")) {
        // Sums print in the header and the foots only.
        if (!EstaProcesandoLineas) ImprimirSuma(p);
    } else if (k == QLatin1String("ISum")) {
        if (!EstaProcesandoLineas) InicializarSuma(p);
    } else if (k == QLatin1String("Graf")) {
        ImprimirGrafico(p);
    } else if (k == QLatin1String("CBar")) {
        ImprimirCodigoBarras(p);
    } else if (k == QLatin1String("DMtx")) {
        ImprimirDataMatrix(p);
    } else if (k == QLatin1String("QRCd")) {
        ImprimirCodigoQR(p);
    }
}

void TfGENELIMP::FormatoEtiqueta(const QString &p)
{
    // Each direction has at least one column or row, so the number of cells is never 0 and the
    // column and row sums of the geometry can divide by it.
    NumColumnasX = std::max(1, Entero(Parametro(p, 1)));
    NumColumnasY = std::max(1, Entero(Parametro(p, 2)));
    MedidasX = Numero(Parametro(p, 3));
    MedidasY = Numero(Parametro(p, 4));
    // The first cell matters only on the printer: the screen always starts at cell 1.
    if (Dispositivo != QLatin1String("Impresora")) return;
    const int celdas = NumColumnasX * NumColumnasY;
    QString posicion = Parametro(p, 5);
    if (posicion.isEmpty()) posicion = QStringLiteral("1");
    // The prompt repeats until the position fits the sheet. With 8 cells, 12 shows the message,
    // puts the offer back to 1 and asks again; with SinDialogosImpresion set it settles on cell 1
    // at once, since no new answer could end the loop. A value below 1 also means the first cell.
    for (;;) {
        if (!SinDialogosImpresion)
            PreguntaSegunSilencio(QStringLiteral("Introduzca la posición de la primera etiqueta: "), posicion);
        const int valor = Entero(posicion);
        if (valor <= celdas) {
            PosicionContadorImpresosPorHoja = std::max(1, valor);
            return;
        }
        MensajeSegunSilencio(QStringLiteral("La posición no puede ser mayor que ") + QString::number(celdas));
        posicion = QStringLiteral("1");
        // Without the prompt the position offered is the one used.
        if (SinDialogosImpresion) {
            PosicionContadorImpresosPorHoja = 1;
            return;
        }
    }
}

void TfGENELIMP::ConfigurarPapelImpresora()
{
    // Without a printer job there is no paper to set.
    if (!m_trabajo) return;
    const QString formato = Impreso->FieldByName(QStringLiteral("Formato"))->AsString();
    if (formato.contains(QLatin1String("A4"))) {
        AsignarPapelImpresora(*m_trabajo, kPapelA4);
    } else if (formato.contains(QLatin1String("A5"))) {
        AsignarPapelImpresora(*m_trabajo, kPapelA5);
    } else if (formato.contains(u'x')) {
        // The printer takes a custom size in tenths of a millimetre: "100x50" becomes 1000 by 500.
        // A format that fits none of the three cases leaves the paper as it is.
        AsignarPapelImpresora(*m_trabajo, kPapelUsuario, Entero(formato.section(u'x', 0, 0)) * 10,
                              Entero(formato.section(u'x', 1, 1)) * 10);
    }
    const QString descripcion = Impreso->FieldByName(QStringLiteral("Descripcion"))->AsString();
    m_trabajo->setDocName(descripcion.isEmpty() ? QStringLiteral("Listado de Impreso ") + CodigoImpresoActual
                                                : descripcion);
    // Landscape needs exactly "Apaisado" after the first hyphen. Portrait is set in the other
    // cases too, so a job that was landscape before does not stay so.
    const qsizetype guion = formato.indexOf(u'-');
    const bool apaisado = guion >= 0 && formato.mid(guion + 1) == QLatin1String("Apaisado");
    m_trabajo->setPageOrientation(apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
}
