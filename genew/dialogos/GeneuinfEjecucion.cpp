// TfGENEUINF: checking the placeholders' values, running the stored statement into the client
// data set and listing its rows through the programmable listing.
#include "genew/dialogos/Geneuinf.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genelpro.h"
#include "genew/dialogos/ResultadoSQL.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiExpresiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/report/QuickRep.h"
#include "platform/server/SentenciaSelect.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StatusBar.h"

#include <QRegularExpression>
#include <exception>
#include <memory>
#include <utility>

namespace {

// Serves as a signal as well as a text: pbListarClick compares the result with it and stays
// silent, because ValidarRestricciones has already reported each wrong value. Both must use this
// same constant.
const QString kValidacionIncorrecta = QStringLiteral("Error: Validación Incorrecta");

// The name of a listed column: the text after " AS " without single quotes, else the text
// after the first ".".
QString GeneuinfNombreColumna(const QString &Entrada)
{
    // "SUM(L.Importe) AS 'Total'" gives Total and "L.Importe" gives Importe. With neither " AS "
    // nor a point, indexOf returns -1 and mid(0) keeps the whole entry.
    const qsizetype como = Entrada.indexOf(QLatin1String(" AS "), 0, Qt::CaseInsensitive);
    QString nombre = como >= 0 ? Entrada.mid(como + 4) : Entrada.mid(Entrada.indexOf(u'.') + 1);
    return nombre.remove(u'\'').trimmed();
}

QStringList GeneuinfNombresColumnas(const QString &Lista)
{
    QStringList nombres;
    // Empty and blank entries are dropped, so "L.Zona, ,L.Cliente" gives two names and no empty
    // one gets into the joined result.
    for (const QString &entrada : Lista.split(u',', Qt::SkipEmptyParts))
        if (!entrada.trimmed().isEmpty()) nombres << GeneuinfNombreColumna(entrada);
    return nombres;
}

// The mark and name of an occurrence without its repeat's number.
QString GeneuinfSinRepeticion(const QString &Ocurrencia)
{
    const qsizetype guion = Ocurrencia.indexOf(u'_');
    // "#Importe_2" becomes "#Importe"; a first occurrence comes back unchanged.
    return guion < 0 ? Ocurrencia : Ocurrencia.left(guion);
}

} // namespace

QString TfGENEUINF::ColumnasConTotalesInforme(const QString &ListaSumatorios)
{
    return GeneuinfNombresColumnas(ListaSumatorios).join(u',');
}

QString TfGENEUINF::GroupExpressionInforme(const QString &ListaGrupos)
{
    // The names are joined with "+" to form an expression, where the totals use a comma:
    // "L.Zona,L.Cliente" becomes "Zona+Cliente".
    return GeneuinfNombresColumnas(ListaGrupos).join(u'+');
}

QString TfGENEUINF::SustituirListas(const QString &Sentencia, const QStringList &Ocurrencias, const QStringList &Valores)
{
    QString texto = Sentencia;
    for (qsizetype i = 0; i < Ocurrencias.size(); ++i) {
        const QString &ocurrencia = Ocurrencias[i];
        // Only list placeholders are written into the text; the others stay as marks for the
        // parameters. Repeats are passed over because the replacement below changes every match of
        // the mark in one go.
        if (!ocurrencia.startsWith(u'*') || ocurrencia.contains(u'_')) continue;
        // Each value a literal of its own; an empty list the empty text literal.
        const QRegularExpression marca(QRegularExpression::escape(u':' + ocurrencia) + QStringLiteral("(?![\\w$#@])"));
        // The look-ahead in the pattern makes the mark end where the name ends, so ":*Zona" does
        // not match the start of ":*Zonas". A missing value counts as an empty list.
        texto.replace(marca, EntrecomillarLista(Valores.value(i)));
    }
    return texto;
}

// Works in two passes, since the repeats must hold their final text before EjecutarInforme reads
// the boxes. Both loops also stop at the end of edParametros, so a panel that was never built
// causes no access out of range.
bool TfGENEUINF::ValidarRestricciones()
{
    const QStringList ocurrencias = VariablesSentenciaSQL(SentenciaSQL);
    // Every repeat takes the text of the first box of its name.
    for (int i = 0; i < ocurrencias.size() && i < edParametros.size(); ++i) {
        if (!ocurrencias[i].contains(u'_')) continue;
        // Without number and marks, what remains is the name used for the first box: "$Cliente_2"
        // leads to "edCliente", whose text is copied.
        QString base = GeneuinfSinRepeticion(ocurrencias[i]);
        for (QChar c : {u'$', u'#', u'&', u'*'}) base.remove(c);
        for (TEdit *caja : std::as_const(edParametros))
            if (caja->objectName() == QStringLiteral("ed") + base) edParametros[i]->SetText(caja->Text());
    }
    bool correctos = true;
    for (int i = 0; i < ocurrencias.size() && i < edParametros.size(); ++i) {
        const QString &ocurrencia = ocurrencias[i];
        // A repeat now holds the first box's text, and checking it too would report the same
        // mistake twice.
        if (ocurrencia.isEmpty() || ocurrencia.contains(u'_')) continue;
        QString nombre = ocurrencia;
        for (QChar c : {u'$', u'#', u'&', u'\r', u'\n'}) nombre.remove(c);
        nombre = SepararPalabras(nombre);
        const QString valor = edParametros[i]->Text();
        bool valido = true;
        if (ocurrencia.startsWith(u'#')) {
            // Chooses the check that will report: 12 converts to a whole number and goes to
            // ValidarEntero, while a number with decimals, or a text that is no number, goes to
            // ValidarReal. The conversion is only tried once the text has passed as a number.
            const bool entero = ValidarReal(valor, QString())
                && ConvertirTextoEnReal(valor, QString()) == double(qint64(ConvertirTextoEnReal(valor, QString())));
            valido = entero ? ValidarEntero(valor, nombre) : ValidarReal(valor, nombre);
        } else if (ocurrencia.startsWith(u'&')) {
            valido = ValidarFecha(valor, nombre);
        }
        // valido is worked out before this line and the loop goes on after a failure, so the user
        // hears of all the wrong values in one attempt.
        correctos = correctos && valido;
    }
    return correctos;
}

QString TfGENEUINF::EjecutarInforme()
{
    ClientDataSet1->Close();
    QryConsultasSQL->Close();
    QryConsultasSQL->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    QryConsultasSQL->SetSQLText(SentenciaSQL);
    QryConsultasSQL->Parameters().Clear();
    // Must come before the boxes are read below, as it is this call that copies the first box's
    // text into the repeats.
    if (!ValidarRestricciones()) return kValidacionIncorrecta;

    // The lists enter the text as literals; the other placeholders become typed parameters.
    const QString sinDefectos = SentenciaSinValoresPorDefecto(SentenciaSQL);
    // The occurrences come from the text without defaults, but the boxes were built from
    // SentenciaSQL. Pairing by index needs both texts to give the same occurrences in the same
    // order.
    const QStringList ocurrencias = VariablesSentenciaSQL(sinDefectos);
    QStringList valores, valoresParametros;
    for (TEdit *caja : std::as_const(edParametros)) valores << caja->Text();
    // The lists are left out here because they are literals by the time the parameters are
    // assigned. With $Desde, *Zonas and $Hasta holding a, b and c, the parameters receive a and c.
    for (qsizetype i = 0; i < ocurrencias.size(); ++i)
        if (!ocurrencias[i].startsWith(u'*')) valoresParametros << valores.value(i);
    QryConsultasSQL->SetSQLText(SustituirListas(sinDefectos, ocurrencias, valores));
    // The parameters are filled before the check that follows, because it examines the statement
    // with its values bound and not the text with marks.
    AsignarParametrosSentenciaSQL(QryConsultasSQL, valoresParametros);

    // Only one plain query runs, as the server would receive it.
    if (!server::EsSentenciaSelectUnica(QryConsultasSQL->Parameters().Bind(QryConsultasSQL->SQLText()).Text))
        return QStringLiteral("¡La sentencia SQL del informe no es válida!");

    QString resultado;
    CursorEspera cursor;
    if (fGENEINIC) fGENEINIC->MensajeStatusBar(StatusBar1, QStringLiteral("Ejecutando la consulta..."), {}, QString());
    try {
        if (TModuloDatos::EjecutarQuery(QryConsultasSQL, QStringLiteral("Open"))) {
            // Opening the client data set brings the rows over through the provider, which is why
            // the query can be closed below while the listing still reads them.
            ClientDataSet1->Open();
            ClientDataSet1->First();
        } else {
            resultado = QStringLiteral("Error: No ha sido posible realizar la consulta SQL");
        }
    } catch (const std::exception &e) {
        // The failure becomes the returned text, so closing the query and clearing the status bar
        // below happen after an error too.
        resultado = QStringLiteral("Error: No ha sido posible realizar la consulta SQL. Motivo: ") + ExceptionMessage(e);
    }
    QryConsultasSQL->Close();
    if (fGENEINIC) fGENEINIC->MensajeStatusBar(StatusBar1, QString(), {}, QString());
    else StatusBar1->SetSimpleText(QString());
    return resultado;
}

void TfGENEUINF::pbListarClick(QObject *)
{
    const QString resultado = EjecutarInforme();
    if (resultado == kValidacionIncorrecta) return;
    if (!resultado.isEmpty()) {
        MensajeSegunSilencio(resultado);
        return;
    }
    Listar();
}

void TfGENEUINF::Listar()
{
    // The listing belongs to this pointer until the last line, so an exception on the way frees
    // it.
    auto listado = std::make_unique<TfGENELPRO>(nullptr);
    const QString opciones = ObtenerValorParametro(QStringLiteral("Opciones"), Instrucciones);
    listado->SepararPorPaginas = opciones.contains(QLatin1String("SepararPorPaginas"));
    listado->EsFormatoFicha = opciones.contains(QLatin1String("FormatoFicha"));
    listado->ListarSoloTotales = ListarSoloTotales->Checked();
    if (listado->EsFormatoFicha) {
        // With "2,5" between the parentheses, the cards get 2 columns and 5 memo lines. Each
        // number is read separately and falls back to 1 or 3 if it is missing or not an integer.
        const QString ficha = ExtraerParentesis(opciones).section(QStringLiteral("\r\n"), 0, 0);
        bool columnasOk = false, lineasOk = false;
        const int columnas = ficha.section(u',', 0, 0).trimmed().toInt(&columnasOk);
        const int lineas = ficha.section(u',', 1, 1).trimmed().toInt(&lineasOk);
        listado->NumeroColumnasFicha = columnasOk ? columnas : 1;
        listado->NumeroLineasMemoFicha = lineasOk ? lineas : 3;
        // Cards use no column widths, totals or groups, so those parts of the definition are not
        // read in this branch.
        listado->FormatoColumnas.clear();
        listado->ColumnasConTotales = QStringLiteral("Ninguna");
        listado->GroupExpression.clear();
    } else {
        listado->FormatoColumnas = ObtenerValorParametro(QStringLiteral("FormatoColumnas"), Instrucciones);
        listado->ColumnasConTotales = ColumnasConTotalesInforme(ObtenerValorParametro(QStringLiteral("ListaSumatorios"), Instrucciones));
        listado->GroupExpression = GroupExpressionInforme(ObtenerValorParametro(QStringLiteral("ListaGrupos"), Instrucciones));
        // A column of width -1 is not printed.
        const QStringList anchos = listado->FormatoColumnas.split(u'|');
        const QList<TField *> campos = ClientDataSet1->Fields();
        // Widths go with fields by position: "10|-1|20" marks the second field. A definition with
        // fewer widths than fields gives an empty text for the rest, and those stay unmarked.
        for (qsizetype i = 0; i < campos.size(); ++i)
            if (anchos.value(i).trimmed() == QLatin1String("-1")) campos[i]->SetTag(999);
    }
    listado->QuickRep->SetDataSet(ClientDataSet1);
    listado->QuickRep->SetReportTitle(Caption());
    listado->TieneWordWrap = false;
    listado->QuickRep->SetOrientation(opciones.contains(QLatin1String("OrientacionApaisada")) ? TPrinterOrientation::poLandscape
                                                                                             : TPrinterOrientation::poPortrait);
    listado->LBFont = FuenteListado(PanelControl->font());
    if (AlPrepararListado) AlPrepararListado(*listado);
    // Ownership passes on here; listado is empty afterwards and must not be used.
    PrevisualizarOImprimirListado(std::move(listado), VisualizacionPrevia->Checked());
}
