// Memo fields: a memo's paragraphs are word-wrapped to their element's width in the current
// font. In the lines section the first wrapped line prints on the line itself and the others
// become continuation rows of LTemporal (the line's keys with LineaMemo 1, 2 …, the last one
// marked "<ULTIMALINEA>"), which the page loop prints as the next lines; in the header and the
// foots the element prints at most its line count of wrapped lines, one under the other.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenelimpTexto.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

using namespace genelimp;

namespace {

// Goes at the end of the text itself, on the memo's last wrapped line: the line's own text when
// nothing wraps, otherwise the last continuation row.
const QString kUltimaLinea = QStringLiteral("<ULTIMALINEA>");

bool EsCampoMemoImpreso(const TField *campo)
{
    const TFieldType t = campo->DataType();
    return t == TFieldType::ftMemo || t == TFieldType::ftWideMemo || t == TFieldType::ftFmtMemo;
}

// The names of the key fields of the lines table: its index fields, LineaMemo the last.
QStringList CamposClave(const TKRMTable *lineas)
{
    return lineas->IndexFieldNames().split(u';', Qt::SkipEmptyParts);
}

} // namespace

// The values of every key but the last are read from the record the cursor is on, so the caller
// must stand on the line itself. Text r then goes to the row with those keys and number r + 1: a
// memo of three wrapped lines passes two texts here, for rows 1 and 2, and row 2 gets the mark. An
// empty list writes no rows.
void TfGENELIMP::EscribirLineasContinuacion(TKRMTable *Lineas, const QString &Campo, QStringList Continuacion)
{
    const QStringList claves = CamposClave(Lineas);
    if (claves.isEmpty()) return;
    if (!Continuacion.isEmpty()) Continuacion.last() += kUltimaLinea;
    QList<Variant> valores;
    for (qsizetype i = 0; i + 1 < claves.size(); ++i) valores << Lineas->FieldByName(claves.at(i))->AsVariant();
    const QString campoLinea = claves.last();
    const QString nombres = claves.join(u';');
    for (qsizetype r = 0; r < Continuacion.size(); ++r) {
        QList<Variant> clave = valores;
        clave << Variant(int(r + 1));
        try {
            // An existing row is edited because the memo fields of one line share their rows. With
            // fields of 3 and 2 wrapped lines, row 1 holds text of both and row 2 only of the
            // first.
            if (Lineas->Locate(nombres, Variant::fromArray(clave))) Lineas->Edit();
            else Lineas->Append();
            for (qsizetype i = 0; i < valores.size(); ++i) Lineas->FieldByName(claves.at(i))->SetAsVariant(valores.at(i));
            Lineas->FieldByName(campoLinea)->SetAsInteger(int(r + 1));
            Lineas->FieldByName(Campo)->SetAsString(Continuacion.at(r));
            Lineas->Post();
        } catch (const std::exception &e) {
            MensajeSegunSilencio(QStringLiteral("Imposible grabar el registro. Motivo: ") + QString::fromUtf8(e.what()));
            try {
                // Drops the half-written row, and the loop goes on with the next text.
                Lineas->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    // Back to the line itself.
    valores << Variant(0);
    // ExpandirLineasMemo reads its next memo field, and then calls Next, from this position.
    Lineas->Locate(nombres, Variant::fromArray(valores));
}

// Height of one wrapped line in format units, truncated. The font is measured in device pixels and
// divided by the pixels that 100 units span: 30 pixels with 600 per 100 units give 30 * 100 / 600
// = 5. Text mode counts lines, so it is 1.
int TfGENELIMP::AlturaLineaMemo()
{
    if (EsModoTexto) return 1;
    QPaintDevice *dispositivo = nullptr;
    // Declared outside the branch because dispositivo may point to it until the metrics are built.
    QImage medida;
    if (QPainter *canvas = Canvas()) {
        dispositivo = canvas->device();
    } else {
        medida = QImage(1, 1, QImage::Format_RGB32);
        dispositivo = &medida;
    }
    const QFontMetrics metricas(Fuente, dispositivo);
    const int cien = PuntoDispositivo(0, 100).y() - PuntoDispositivo(0, 0).y();
    if (cien <= 0) return 0;
    return metricas.boundingRect(QStringLiteral("Ay")).height() * 100 / cien;
}

// Returns the wrapped lines of all paragraphs, each starting with the style tags in force, so that
// a line printed alone keeps its style. The list is empty when the memo does not convert to an
// array.
QStringList TfGENELIMP::AjustarMemo(const QString &Memo, int AnchoDispositivo)
{
    QStringList lineas;
    const Variant parrafos = ConvertirMemoEnArray(Memo);
    if (!parrafos.isArray()) return lineas;
    QPaintDevice *dispositivo = nullptr;
    QImage medida;
    if (QPainter *canvas = Canvas()) {
        dispositivo = canvas->device();
    } else {
        medida = QImage(1, 1, QImage::Format_RGB32);
        dispositivo = &medida;
    }
    QString prefijo;
    for (const Variant &v : parrafos.items()) {
        // The metrics are built from Fuente after the tags are read; font and colour are put back
        // after each paragraph so that no style leaks out.
        const QFont fuente = Fuente;
        const QColor color = FuenteColor;
        QString parrafo = v.toString();
        QString etiquetas;
        if (EtiquetasEstiloMemo(parrafo, etiquetas)) {
            // The paragraph's own tags, kept apart from its words.
            prefijo = etiquetas;
            qsizetype quitar = 0;
            QString sinBlancos;
            // Counts how many characters the tags take up in the paragraph, blanks included, since
            // the match is on non-blank characters: 6 characters of tags with 2 blanks among them
            // remove 8.
            while (quitar < parrafo.size() && sinBlancos.size() < etiquetas.size()) {
                if (parrafo.at(quitar) != u' ') sinBlancos += parrafo.at(quitar);
                ++quitar;
            }
            parrafo = parrafo.mid(quitar);
        } else if (!prefijo.isEmpty()) {
            // A paragraph without tags inherits the last ones seen; they are read again because
            // the font was restored after the previous paragraph.
            EtiquetasEstiloMemo(prefijo + u' ', etiquetas);
        }
        const QFontMetrics metricas(Fuente, dispositivo);
        if (parrafo.isEmpty()) {
            // An empty paragraph still takes up a line.
            lineas << prefijo;
        } else {
            QString linea;
            for (const QString &palabra : parrafo.split(u' ', Qt::SkipEmptyParts)) {
                const QString conBlanco = palabra + u' ';
                // The blank after the new word is not measured. With a width of 10 and characters
                // 1 wide, "uno dos " plus "tres" makes 12, so "uno dos" is closed and "tres"
                // starts the next line. A word wider than the element stands alone on its line,
                // uncut.
                if (!linea.isEmpty() && metricas.horizontalAdvance(linea + palabra) > AnchoDispositivo) {
                    lineas << prefijo + QString(linea).remove(u'\t').trimmed();
                    linea.clear();
                }
                linea += conBlanco;
            }
            lineas << prefijo + QString(linea).remove(u'\t').trimmed();
        }
        Fuente = fuente;
        FuenteColor = color;
    }
    return lineas;
}

// The fourth parameter names the field, with an optional table before a dot and an optional
// paragraph number after a comma: "Tabla.Notas,2" prints the second paragraph of Notas. A field
// with a dot writes no continuation rows.
void TfGENELIMP::ImprimirCampoMemo(const QString &Parametros, TDataSet *Origen, TKRMTable *TablaLineas)
{
    try {
        // 1.
        QString nombre = Parametro(Parametros, 4);
        const bool conectado = nombre.contains(u'.');
        if (conectado) nombre = nombre.mid(nombre.lastIndexOf(u'.') + 1);
        int linea = 0;
        if (const qsizetype coma = nombre.lastIndexOf(u','); coma >= 0) {
            bool ok = false;
            const int k = nombre.mid(coma + 1).trimmed().toInt(&ok);
            if (ok) {
                linea = k;
                nombre = nombre.left(coma);
            }
        }
        // 2.
        const int cuantas = Entero(Parametro(Parametros, 5));
        // The line count limits only the header and the foots; the lines section ignores it.
        if (cuantas == 0 && !EstaProcesandoLineas) return;
        const TField *campo = Origen ? Origen->FindField(nombre) : nullptr;
        if (!campo) return;
        // 3.
        QString memo = campo->AsString();
        if (memo.startsWith(QLatin1String("(Memo)"))) memo = memo.mid(6);
        if (linea > 0) {
            const Variant partes = ConvertirMemoEnArray(memo);
            // A number past the last paragraph gives an empty text, and the element prints
            // nothing.
            memo = partes.isArray() ? partes.items().value(linea - 1).toString() : QString();
        }
        if (memo.isEmpty()) return;
        // 4.
        const double x = Numero(Parametro(Parametros, 1));
        const double y = Numero(Parametro(Parametros, 2));
        const double ancho = Numero(Parametro(Parametros, 3));
        const QString alineacion = Parametro(Parametros, 6);
        const int anchoDispositivo = EsModoTexto ? int(ancho) : RectanguloDispositivo(x, y, x + ancho, y).width();
        const int alto = AlturaLineaMemo();
        // 5.
        QStringList lineas = AjustarMemo(memo, anchoDispositivo);
        if (lineas.isEmpty()) return;
        if (EstaProcesandoLineas) {
            // 6.
            if (lineas.size() == 1) lineas[0] += kUltimaLinea;
            DibujarTexto(x, y, ancho, lineas.first(), alineacion);
            if (!conectado && TablaLineas) EscribirLineasContinuacion(TablaLineas, nombre, lineas.mid(1));
            return;
        }
        // 7.
        for (qsizetype r = 0; r < lineas.size() && r < cuantas; ++r) {
            const bool ultima = r == lineas.size() - 1;
            DibujarTexto(x, y + double(r) * alto, ancho, lineas.at(r),
                         ultima && alineacion == QLatin1String("J") ? QStringLiteral("I") : alineacion);
        }
    } catch (const std::exception &) {
        // The element stays unprinted.
    }
}

// Writes the continuation rows of every line before printing, by going through the lines section's
// Font and Camp instructions without drawing.
void TfGENELIMP::ExpandirLineasMemo()
{
    if (FormularioLlamadorImpreso == QLatin1String("fGENEIMPR") || !LTemporal->Active()) return;
    const TField *lineaMemo = LTemporal->FindField(QStringLiteral("LineaMemo"));
    const QFont fuente = Fuente;
    const QColor color = FuenteColor;
    const bool lineasAntes = EstaProcesandoLineas;
    EstaProcesandoLineas = true;
    try {
        LTemporal->First();
        while (!LTemporal->Eof()) {
            // Rows written by this same loop come up later under Next and must not be expanded
            // again.
            if (lineaMemo && lineaMemo->AsInteger() > 0) {
                LTemporal->Next();
                continue;
            }
            for (const QString &l : std::as_const(InstrucLin)) {
                const QString linea = SustituirSeparadores(l, DelimitadorStdAlt);
                const QString clave = Clave(linea);
                const QString p = TextoParametros(linea);
                if (clave == QLatin1String("Font")) {
                    // Instructions run in order so that each memo is measured in the font set
                    // before it.
                    if (!EsModoTexto) AsignarFuente(p);
                    continue;
                }
                if (clave != QLatin1String("Camp") || Parametro(p, 4).contains(u'.')) continue;
                const TField *campo = LTemporal->FindField(Parametro(p, 4).section(u',', 0, 0));
                if (!campo || !EsCampoMemoImpreso(campo)) continue;
                // Measured and written as the line will be, but drawn nowhere: the page loop
                // prints the line and its rows.
                const double x = Numero(Parametro(p, 1));
                const double ancho = Numero(Parametro(p, 3));
                const int anchoDispositivo = EsModoTexto ? int(ancho) : RectanguloDispositivo(x, 0, x + ancho, 0).width();
                QString memo = campo->AsString();
                if (memo.startsWith(QLatin1String("(Memo)"))) memo = memo.mid(6);
                const QStringList lineas = AjustarMemo(memo, anchoDispositivo);
                EscribirLineasContinuacion(LTemporal, campo->FieldName(), lineas.mid(1));
            }
            LTemporal->Next();
        }
    } catch (const std::exception &) {
    }
    // Reached after an exception too, so the printing state is restored either way.
    EstaProcesandoLineas = lineasAntes;
    Fuente = fuente;
    FuenteColor = color;
    TModuloDatos::RefrescarTabla(LTemporal);
    LTemporal->First();
}
