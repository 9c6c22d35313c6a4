// The elements that print values: "Camp" (a field of the document, of the current line or of a
// connected table), "Expr" (arithmetic over fields, strictly left to right), "Conc" (texts and
// fields joined), "Suma" (a running sum) and "ISum" (its restart). A value that cannot be read
// — a field that does not exist, a value that does not convert, a connected record not found —
// leaves its element unprinted and the run goes on. In a simulation from the format
// maintenance the elements print their field names or expressions instead.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenelimpTexto.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

using namespace genelimp;

namespace {

// Decides whether ImprimirCampo hands a field over to ImprimirCampoMemo or prints it as a single
// text.
bool EsMemo(const TField *campo)
{
    const TFieldType t = campo->DataType();
    return t == TFieldType::ftMemo || t == TFieldType::ftWideMemo || t == TFieldType::ftFmtMemo;
}

// Fields of these types go through FormatFloat even when the element has no mask of its own,
// unlike the integer ones, which then print as they are.
bool EsReal(const TField *campo)
{
    const TFieldType t = campo->DataType();
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD
           || t == TFieldType::ftFMTBcd;
}

bool EsEntero(const TField *campo)
{
    return IsIntegerFieldType(campo->DataType());
}

// TextoCampo asks for hour fields before it calls this, so a field that reaches this test prints
// as a date and a zero value prints blank.
bool EsFechaHora(const TField *campo)
{
    const TFieldType t = campo->DataType();
    return t == TFieldType::ftDateTime || t == TFieldType::ftDate || t == TFieldType::ftTime;
}

// The mask of a value: the sixth parameter, else the kernel's template for the field's name;
// the seventh and eighth add the sections for negative and zero values.
QString Mascara(const QString &m1, const QString &m2, const QString &m3, const QString &nombreCampo)
{
    QString mascara = m1;
    if (mascara.isEmpty() && fGENEINIC) mascara = fGENEINIC->ReasignaPlantilla(nombreCampo);
    // The third mask counts only when there is a second one, because sections are told apart by
    // position: "0.00" with "-0.00" gives "0.00;-0.00", and a zero section on its own would land
    // in the place of the negative one.
    if (!m2.isEmpty()) {
        mascara += u';' + m2;
        if (!m3.isEmpty()) mascara += u';' + m3;
    }
    return mascara;
}

// A field written as name "," k: the name and k (0 when there is none).
void SepararParte(const QString &campo, QString &nombre, int &parte)
{
    // The whole name and 0 are set first, so a name without a comma, or with something other than
    // a number after it, comes back untouched. "Notas,2" gives "Notas" and 2, while "Notas,b"
    // stays "Notas,b" with 0.
    nombre = campo;
    parte = 0;
    const qsizetype coma = campo.lastIndexOf(u',');
    if (coma < 0) return;
    bool ok = false;
    const int k = campo.mid(coma + 1).trimmed().toInt(&ok);
    if (!ok) return;
    nombre = campo.left(coma);
    parte = k;
}

// Above 0 the row is a continuation of a wrapped memo. A missing table or a table without the
// field counts as 0, an ordinary row.
int LineaMemoDe(const TDataSet *tabla)
{
    const TField *memo = tabla ? tabla->FindField(QStringLiteral("LineaMemo")) : nullptr;
    return memo ? memo->AsInteger() : 0;
}

// The value of one term of an expression: a number, a connected-table reference or a field.
double ValorTermino(TfGENELIMP &e, const QString &termino, TDataSet *tabla)
{
    double v = 0;
    // Numbers are tried before the dot is looked for, otherwise a constant with a decimal point
    // would be taken for a connected-table reference.
    if (TryStrToFloat(termino, v)) return v;
    if (termino.contains(u'.')) return ConvertirTextoEnReal(e.ValorCampoTablaConexion(termino, tabla), QString());
    const TField *campo = tabla ? tabla->FindField(termino) : nullptr;
    // A missing or null field counts as 0 here and does not stop the expression, unlike in
    // EvaluarConcatenacion, where a missing field throws.
    if (!campo || campo->IsNull()) return 0;
    return TryStrToFloat(campo->AsString(), v) ? v : 0;
}

} // namespace

// Turns a field into its printed text by type, and the order of the tests matters: a time field
// also passes EsFechaHora, so the hour test has to come first. The part applies only to the types
// left at the end, such as text.
QString TfGENELIMP::TextoCampo(const TField *Campo, const QString &Mascara1, const QString &Mascara2,
                               const QString &Mascara3, int Parte)
{
    // A continuation row holds only the keys and the memo's wrapped line.
    if (Campo->IsNull() && LineaMemoDe(Campo->DataSet()) > 0) return QString();
    if (TModuloDatos::EsCampoHora(Campo)) return FormatDateTime(QStringLiteral("hh:nn:ss"), Campo->AsDateTime());
    if (EsFechaHora(Campo)) return Campo->AsFloat() == 0 ? QString() : Campo->AsString();
    if (EsReal(Campo))
        return FormatFloat(Mascara(Mascara1, Mascara2, Mascara3, Campo->FieldName()), Campo->AsFloat());
    if (EsEntero(Campo)) {
        // Without a first mask an integer prints plain: the template for the field's name is not
        // consulted and the other two masks are ignored.
        if (Mascara1.isEmpty()) return Campo->AsString();
        return FormatFloat(Mascara(Mascara1, Mascara2, Mascara3, Campo->FieldName()), double(Campo->AsLargeInt()));
    }
    const QString texto = Campo->AsString();
    // Parts count from 1 while sections count from 0: with "A;B;C", part 2 takes section 1, "B". A
    // part past the last one gives an empty text.
    return Parte > 0 ? texto.section(u';', Parte - 1, Parte - 1) : texto;
}

void TfGENELIMP::ImprimirCampo(const QString &Parametros, TDataSet *Tabla)
{
    const QString escrito = Parametro(Parametros, 4);
    // A simulation returns before the table is touched, so it needs neither an open table nor an
    // existing field.
    if (EsSimulacion()) {
        DibujarTexto(Numero(Parametro(Parametros, 1)), Numero(Parametro(Parametros, 2)),
                     Numero(Parametro(Parametros, 3)), AbreviarNombre(escrito, 1), Parametro(Parametros, 5));
        return;
    }
    try {
        // 1.
        if (escrito.contains(u'.')) {
            ImprimirCampoConexion(Parametros, Tabla);
            return;
        }
        if (!Tabla || !Tabla->Active()) return;
        // 2.
        QString nombre;
        int parte = 0;
        SepararParte(escrito, nombre, parte);
        // The lookups below use the name without "ñ" or hyphens, so "Año-Fiscal" is searched as
        // "AnoFiscal". Dotted names have already left with their spelling intact.
        nombre.replace(u'ñ', u'n');
        nombre.remove(u'-');
        // 3.
        const int lineaMemo = LineaMemoDe(Tabla);
        QString alineacion = Parametro(Parametros, lineaMemo > 0 ? 6 : 5);
        const double x = Numero(Parametro(Parametros, 1));
        const double y = Numero(Parametro(Parametros, 2));
        const double ancho = Numero(Parametro(Parametros, 3));
        // 4.
        QString texto;
        // An analysis group is recognised by its name before any field lookup, so the table needs
        // no field called that. Masks and part number do not apply to its value.
        if (NumeroGrupoAnalisis(nombre) != 0) {
            texto = ValorGrupoAnalisis(nombre, Tabla);
        } else {
            const TField *campo = Tabla->FindField(nombre);
            if (!campo) return;
            // 5.
            if (EsMemo(campo) && lineaMemo == 0) {
                // Only a row with LineaMemo at 0 comes here. On a continuation row the memo field
                // already holds one wrapped line, which prints below as ordinary text and is not
                // wrapped again.
                ImprimirCampoMemo(Parametros, Tabla, Tabla == LTemporal ? LTemporal : nullptr);
                return;
            }
            // 6.
            if (ModuloDatos && ModuloDatos->EsCampoNoVisibleUsuarioActual(nombre)) texto.clear();
            else texto = TextoCampo(campo, Parametro(Parametros, 6), Parametro(Parametros, 7), Parametro(Parametros, 8),
                                    parte);
        }
        // 7.
        const QString idioma = Parametro(Parametros, 9);
        // Translation comes last, so it receives the text already formatted and cut to its part.
        if (!idioma.isEmpty()) texto = TModuloDatos::GetMsgIdioma(texto, QString(), idioma);
        // 8.
        DibujarTexto(x, y, ancho, texto, alineacion);
    } catch (const std::exception &) {
        // The element stays unprinted.
    }
}

// Splits the expression into terms and operators, reads each term as a number and then folds them
// from left to right without precedence: "2 + 3 * 4" gives 5 and then 20, not 14.
void TfGENELIMP::ImprimirExpresion(const QString &Parametros, TDataSet *Tabla)
{
    const QString expresion = Parametro(Parametros, 4);
    const double x = Numero(Parametro(Parametros, 1));
    const double y = Numero(Parametro(Parametros, 2));
    const double ancho = Numero(Parametro(Parametros, 3));
    const QString alineacion = Parametro(Parametros, 5);
    if (EsSimulacion()) {
        DibujarTexto(x, y, ancho, AbreviarNombre(expresion, 1), alineacion);
        return;
    }
    try {
        // 1. Terms, each with the operator after it (none after the last).
        static const QStringList operadores{QStringLiteral(" + "), QStringLiteral(" - "), QStringLiteral(" * "),
                                            QStringLiteral(" x "), QStringLiteral(" / ")};
        QStringList terminos;
        QList<QChar> siguiente;
        qsizetype desde = 0;
        for (;;) {
            qsizetype mejor = -1;
            QChar operador;
            // The nearest operator from the current position wins, whatever its place in the list.
            // Each needs a space on both sides, so a hyphen inside a name does not split it. "A +
            // B x C" gives the terms A, B, C and the operators +, *.
            for (const QString &o : operadores) {
                const qsizetype i = expresion.indexOf(o, desde);
                if (i >= 0 && (mejor < 0 || i < mejor)) {
                    mejor = i;
                    operador = o.at(1) == u'x' ? QChar(u'*') : o.at(1);
                }
            }
            if (mejor < 0) {
                terminos << expresion.mid(desde);
                // The empty operator keeps both lists the same length; the calculation never reads
                // it.
                siguiente << QChar();
                break;
            }
            terminos << expresion.mid(desde, mejor - desde);
            siguiente << operador;
            // Each operator is three characters long with its spaces; one of another length would
            // need this step changed.
            desde = mejor + 3;
        }
        // 2.
        QList<double> valores;
        QString ultimo;
        for (QString t : std::as_const(terminos)) {
            t.remove(u'+');
            t.remove(u'-');
            t.remove(u'*');
            t.remove(u'/');
            t = t.trimmed();
            // After the loop this holds the last term, whose name chooses the template when the
            // element has no mask: "Precio * Cantidad" uses the one for Cantidad.
            ultimo = t;
            valores << ValorTermino(*this, t, Tabla);
        }
        // 3.
        double resultado = valores.value(0);
        for (qsizetype i = 1; i < valores.size(); ++i) {
            const double v = valores.at(i);
            // The operator at i - 1 stands between values i - 1 and i.
            switch (siguiente.at(i - 1).unicode()) {
            case u'+':
                resultado += v;
                break;
            case u'-':
                resultado -= v;
                break;
            case u'*':
                resultado *= v;
                break;
            default:
                // Only division gets here. Dividing by zero makes the running result 0, and the
                // remaining terms still apply to it.
                resultado = v == 0 ? 0 : resultado / v;
                break;
            }
        }
        // 4.
        DibujarTexto(x, y, ancho,
                     FormatFloat(Mascara(Parametro(Parametros, 6), Parametro(Parametros, 7), Parametro(Parametros, 8), ultimo),
                                 resultado),
                     alineacion);
    } catch (const std::exception &) {
        // The element stays unprinted.
    }
}

void TfGENELIMP::ImprimirConcatenacion(const QString &Parametros, TDataSet *Tabla)
{
    const QString expresion = Parametro(Parametros, 4);
    const double x = Numero(Parametro(Parametros, 1));
    const double y = Numero(Parametro(Parametros, 2));
    const double ancho = Numero(Parametro(Parametros, 3));
    const QString alineacion = Parametro(Parametros, 5);
    if (EsSimulacion()) {
        DibujarTexto(x, y, ancho, AbreviarNombre(expresion, 1), alineacion);
        return;
    }
    try {
        // The text is complete before anything is drawn, so one missing field leaves out the whole
        // element, its fixed texts included.
        DibujarTexto(x, y, ancho, EvaluarConcatenacion(expresion, Tabla), alineacion);
    } catch (const std::exception &) {
        // The element stays unprinted.
    }
}

// Joins the parts from left to right. With Serie "A" and Numero "7", the expression Serie + "\+" +
// Numero gives "A+7". The barcode elements call it too, and like ImprimirConcatenacion they catch
// what it throws.
QString TfGENELIMP::EvaluarConcatenacion(const QString &Expresion, TDataSet *Tabla)
{
    // "\+" is a literal "+": kept apart from the "+" that join the parts.
    const QChar mas(0xE000);
    QString expresion = Expresion;
    expresion.replace(QLatin1String("\\+"), QString(mas));
    QString resultado;
    for (QString parte : expresion.split(u'+')) {
        // Trimming comes before the quotes are removed, so spaces around the "+" disappear and
        // those inside the quotes stay.
        parte = parte.trimmed();
        parte.replace(mas, u'+');
        // Quotes are tested before the dot, so a fixed text such as "No. " is not taken for a
        // connected-table reference. The line-break code below works only within a quoted part.
        if (parte.contains(u'"')) {
            parte.remove(u'"');
            parte.replace(QLatin1String("CHR(13)CHR(10)"), QLatin1String("\r\n"));
            resultado += parte;
        } else if (parte.contains(u'.')) {
            resultado += ValorCampoTablaConexion(parte, Tabla);
        } else {
            const TField *campo = Tabla ? Tabla->FindField(parte) : nullptr;
            if (!campo) throw std::runtime_error("El campo " + parte.toStdString() + " no existe");
            resultado += campo->AsString();
        }
    }
    return resultado;
}

// Prints the sum accumulated so far without changing it. The field is found by its exact name
// among slots 1 to 100, and when no slot carries it nothing is drawn.
void TfGENELIMP::ImprimirSuma(const QString &Parametros)
{
    const QString campo = Parametro(Parametros, 4);
    const double x = Numero(Parametro(Parametros, 1));
    const double y = Numero(Parametro(Parametros, 2));
    const double ancho = Numero(Parametro(Parametros, 3));
    const QString alineacion = Parametro(Parametros, 5);
    if (EsSimulacion()) {
        DibujarTexto(x, y, ancho, AbreviarNombre(campo, 1), alineacion);
        return;
    }
    for (int i = 1; i <= 100; ++i) {
        if (SumaYSigueImpreso.Campo[i] != campo) continue;
        DibujarTexto(x, y, ancho,
                     FormatFloat(Mascara(Parametro(Parametros, 6), Parametro(Parametros, 7), Parametro(Parametros, 8), campo),
                                 SumaYSigueImpreso.Valor[i]),
                     alineacion);
        return;
    }
}

// The field is the first parameter here, not the fourth as in ImprimirSuma, since this element
// draws nothing and has no position.
void TfGENELIMP::InicializarSuma(const QString &Parametros)
{
    if (EsSimulacion()) return;
    const QString campo = Parametro(Parametros, 1);
    for (int i = 1; i <= 100; ++i)
        if (SumaYSigueImpreso.Campo[i] == campo) {
            // Only the value is cleared; the slot keeps its field name, so ImprimirSuma still
            // finds it and prints from zero.
            SumaYSigueImpreso.Valor[i] = 0;
            return;
        }
}
