// TfGENECSQL: running the statement (access, variables, the read-only rule, the grid's layout),
// sorting by a column, finding a row, the filters and the memo cells.
#include "genew/dialogos/Genecsql.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/ResultadoSQL.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/server/SentenciaSelect.h"
#include "platform/ui/SpeedButton.h"

#include <QHash>
#include <QPlainTextEdit>

namespace {

// Runs the text of the statement box and shapes its result in the grid, then sorts, searches and
// filters that result. A run passes pbEjecutarClick, which applies the access checks, then
// EjecutarConsulta, which loads the query, binds the variables, decides between opening and
// executing, and finally lays out the columns. Sorting works by rewriting the statement text and
// going through pbEjecutarClick again, so the checks and the variable questions are repeated.
// Searching and filtering work on the rows already open. The statement settings are read from
// ListaInstrucciones, including changes not yet saved.
const QString kAvisoSoloConsultas = QStringLiteral(
    "¡Sin la Modificación de Datos activada sólo se puede ejecutar una única consulta SELECT, sin comentarios ni "
    "otras sentencias! La sentencia no se ha ejecutado.");

// Integer types are left out on purpose of the width rule: in PrepararColumnas an integer column
// takes the other branch, together with text and dates.
bool GenecsqlEsNumerico(TFieldType Tipo)
{
    return Tipo == TFieldType::ftFloat || Tipo == TFieldType::ftBCD || Tipo == TFieldType::ftFMTBcd
           || Tipo == TFieldType::ftCurrency;
}

} // namespace

// Each check that fails returns before the query is touched, so the previous result stays in the
// grid. The title click, the cancelling of the order and the AI assistant also enter here, which
// keeps them under the same checks.
void TfGENECSQL::pbEjecutarClick(QObject *)
{
    // 1.
    const QString texto = SentenciaSQL->toPlainText();
    if (texto.isEmpty()) return;
    // 2. The user's own code against the statement's list of users.
    QStringList autorizados;
    // The saved list may end in a comma or hold spaces: "3, 12," gives the codes 3 and 12, and the
    // empty last element is dropped.
    for (const QString &c : ValorInstruccion(QStringLiteral("UsuariosAutorizados")).split(u','))
        if (!c.trimmed().isEmpty()) autorizados << c.trimmed();
    // An empty list means no restriction. Codes are compared as whole texts, so user 1 is not
    // taken for user 12.
    if (!autorizados.isEmpty() && !autorizados.contains(QString::number(CodigoUsuarioActual))) {
        MensajeSegunSilencio(QStringLiteral("¡Vd. no tiene acceso a la consulta!"));
        return;
    }
    // 3.
    if (ModificacionDatos() && texto.toUpper().contains(QLatin1String("REGACCES"))) {
        MensajeSegunSilencio(QStringLiteral("¡No es posible manipular el registro de accesos!"));
        return;
    }
    // 4.
    DBGrid1->SetReadOnly(!ModificacionDatos());
    // 5.
    EjecutarConsulta();
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

// Builds one value per variable in order of appearance, because the parameters are bound by
// position. It reads the text already loaded in the query, so SetSQLText must come first.
void TfGENECSQL::AsignarVariables()
{
    const QString sql = QryConsultasSQL->SQLText();
    QStringList valores;
    QHash<QString, QString> dados;
    for (const QString &variable : VariablesSentenciaSQL(sql)) {
        // A variable without a name still takes its place in the list; skipping it would shift the
        // values of those after it.
        if (variable.isEmpty()) {
            valores << QString();
            continue;
        }
        const qsizetype guion = variable.indexOf(u'_');
        const QString base = guion < 0 ? variable : variable.left(guion);
        QString valor;
        // A name with an underscore reuses the value given to the part before it, without asking.
        // After "$Codigo" is answered with 5, "$Codigo_1" has the base "$Codigo" and also gets 5.
        // If the base has not appeared yet, the value is empty.
        if (guion >= 0) {
            valor = dados.value(base);
        } else {
            QString nombre = variable;
            nombre.remove(u'$');
            nombre.remove(u'#');
            nombre.remove(u'&');
            nombre.remove(u'\r');
            nombre.remove(u'\n');
            // The default written in the statement is offered as the initial answer, while the
            // question shows the name without its type mark.
            valor = ValorPorDefectoVariableSQL(sql, variable);
            PreguntaSegunSilencio(QStringLiteral("Introduzca el valor para la variable ") + nombre, valor);
        }
        valores << valor;
        dados.insert(base, valor);
    }
    AsignarParametrosSentenciaSQL(QryConsultasSQL, valores);
}

void TfGENECSQL::EjecutarConsulta()
{
    // 1.
    pbImportar->setEnabled(false);
    // The query is closed before its text changes, and the later steps take the text from the
    // query rather than from the box.
    QryConsultasSQL->Close();
    QryConsultasSQL->SetSQLText(SentenciaSQL->toPlainText());
    // 2.
    try {
        const QString fuente = ValorInstruccion(QStringLiteral("Font"));
        // The setting holds four parts separated by commas, read by index: 0 family, 1 style, 2
        // colour, 3 size. This is the order in which pbFontClick writes them. An error in this
        // block is swallowed, since a bad font must not stop the statement.
        if (!fuente.isEmpty()) {
            QFont f = DBGrid1->font();
            const QString nombre = ObtenerElemento(0, fuente, QStringLiteral(","));
            // These two family names are replaced by the application's own font. The first also
            // takes its size, which the stored size below can still override.
            if (nombre == QLatin1String("MS Sans Serif")) {
                f.setFamily(FuenteAplicacion.family());
                if (FuenteAplicacion.pointSize() > 0) f.setPointSize(FuenteAplicacion.pointSize());
            } else if (nombre == QLatin1String("MS Reference Sans Serif")) {
                f.setFamily(FuenteAplicacion.family());
            } else if (!nombre.isEmpty()) {
                f.setFamily(nombre);
            }
            const int estilo = ObtenerEstiloFuente(ObtenerElemento(1, fuente, QStringLiteral(",")));
            f.setBold(estilo == 0);
            f.setItalic(estilo == 1);
            f.setUnderline(estilo == 2);
            f.setStrikeOut(estilo == 3);
            bool ok = false;
            const int tamano = ObtenerElemento(3, fuente, QStringLiteral(",")).trimmed().toInt(&ok);
            // A size equal to the application's is not applied; a different one goes through
            // ScaleValue when the core form exists.
            if (ok && tamano > 0 && tamano != FuenteAplicacion.pointSize())
                f.setPointSize(fGENEINIC ? fGENEINIC->ScaleValue(tamano) : tamano);
            DBGrid1->setFont(f);
            QPalette paleta = DBGrid1->palette();
            paleta.setColor(QPalette::Text, QColorDeColor(ObtenerColorPorNombre(ObtenerElemento(2, fuente, QStringLiteral(",")))));
            DBGrid1->setPalette(paleta);
        }
    } catch (const std::exception &) {
    }
    // 3, 4.
    AsignarVariables();
    // 5. The ", " the insertion panel leaves at the end goes from the box.
    QStringList lineas = SentenciaSQL->toPlainText().split(u'\n');
    if (!lineas.isEmpty() && lineas.last().size() >= 2 && lineas.last().at(lineas.last().size() - 2) == u',') {
        lineas.last().remove(lineas.last().size() - 2, 1);
        SentenciaSQL->setPlainText(lineas.join(u'\n'));
    }
    // 6. The statement is judged as the server will receive it. Without data modification only
    // one plain query runs; with it, a query is opened to show its rows and anything else is
    // executed, so a statement that writes is never opened (and never reported as failed once
    // it has run).
    const QString enviada = QryConsultasSQL->Parameters().Bind(QryConsultasSQL->SQLText()).Text;
    if (!ModificacionDatos() && !server::EsSentenciaSelectUnica(enviada)) {
        MensajeSegunSilencio(kAvisoSoloConsultas);
        pbExportar->setEnabled(false);
        EstadoBotonesSalida(false);
        return;
    }
    const bool consulta = server::EsConsultaUnica(enviada);
    // 7.
    PanelInserciones->hide();
    QryConsultasSQL->SetReadOnly(!ModificacionDatos());
    bool ok = false;
    {
        // The wait cursor lives only in this block, so it is gone before the failure message below
        // is shown.
        CursorEspera cursor;
        ok = TModuloDatos::EjecutarQuery(QryConsultasSQL, consulta ? QStringLiteral("Open") : QStringLiteral("ExecSQL"));
        if (ok) {
            // 8.
            PrepararColumnas();
            // Only an opened query has rows to move over or export. Import also needs data
            // modification, as it writes into the result.
            if (consulta) {
                QryConsultasSQL->First();
                pbExportar->setEnabled(true);
                pbExcel->setEnabled(true);
                pbImportar->setEnabled(ModificacionDatos());
            } else {
                pbExportar->setEnabled(false);
            }
        }
    }
    // 9.
    if (!ok) {
        MensajeSegunSilencio(QStringLiteral("¡No se ha podido ejecutar la sentencia SQL!"));
        pbExportar->setEnabled(false);
    }
    // 10.
    EstadoBotonesSalida(pbExportar->isEnabled());
}

// pbImportar is not in this group because it depends on the modification mode as well as on there
// being a result.
void TfGENECSQL::EstadoBotonesSalida(bool Habilitado)
{
    for (TSpeedButton *b : {pbExportar, pbExcel, pbImprimir, pbImprimir2_Apaisado, pbGrafico}) b->setEnabled(Habilitado);
}

// The widths are measured with the grid's font, so EjecutarConsulta sets that font before calling
// this.
void TfGENECSQL::PrepararColumnas()
{
    OcultarCamposNoVisiblesUsuario(this);
    const QFontMetrics medidas(DBGrid1->font());
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *columna = DBGrid1->Columns()[i];
        TField *campo = columna->Field();
        if (!campo) continue;
        if (campo->DataType() == TFieldType::ftMemo || campo->DataType() == TFieldType::ftWideMemo) columna->SetWidth(200);
        columna->Title().SetCaption(AbreviarNombre(columna->Title().Caption(), 1));
        if (GenecsqlEsNumerico(campo->DataType())) {
            if (auto *numero = qobject_cast<TFloatField *>(campo); numero && fGENEINIC)
                numero->SetDisplayFormat(fGENEINIC->ReasignaPlantilla(campo->FieldName()));
            // The width is that of as many letters Z as CalcularAnchoCampo returns: for 10, the
            // width of "ZZZZZZZZZZ" in the current font.
            columna->SetWidth(medidas.horizontalAdvance(QString(CalcularAnchoCampo(campo), u'Z')));
        } else {
            PrepararCampoFechaHoraSQL(campo);
        }
    }
}

// Expects the clause on a line of its own, since the whole line holding ORDER BY is replaced. With
// "ORDER BY Nombre" as the second line, a click on the title of Codigo turns it into "ORDER BY
// Codigo"; without such a line, one is added at the end.
void TfGENECSQL::DBGrid1TitleClick(TColumn *Column)
{
    if (!QryConsultasSQL->Active() || !Column) return;
    const QString orden = QStringLiteral("ORDER BY ") + Column->FieldName();
    QStringList lineas = SentenciaSQL->toPlainText().split(u'\n');
    bool habia = false;
    for (QString &l : lineas)
        if (l.contains(QLatin1String("ORDER BY"))) {
            l = orden;
            habia = true;
        }
    if (!habia) lineas << orden;
    SentenciaSQL->setPlainText(lineas.join(u'\n'));
    pbEjecutarClick(pbEjecutar);
}

void TfGENECSQL::CancelarOrdenadoPor1Click(QObject *)
{
    QStringList lineas = SentenciaSQL->toPlainText().split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (lineas[i].contains(QLatin1String("ORDER BY"))) {
            lineas.removeAt(i);
            // Only the first matching line is removed. The statement runs again even when none was
            // found.
            break;
        }
    SentenciaSQL->setPlainText(lineas.join(u'\n'));
    pbEjecutarClick(pbEjecutar);
}

void TfGENECSQL::BuscarRegistroconValorIguala1Click(QObject *)
{
    TField *campo = DBGrid1->SelectedField();
    if (!campo || !QryConsultasSQL->Active()) return;
    QString valor = campo->AsString();
    PreguntaSegunSilencio(QStringLiteral("Introduzca el valor a buscar en el campo ") + AbreviarNombre(campo->FieldName(), 1), valor);
    try {
        // Locate may throw for a field that cannot be searched; that case gets its own message,
        // apart from a value that is simply not found.
        if (!QryConsultasSQL->Locate(campo->FieldName(), Variant(valor)))
            MensajeInformacionSegunSilencio(QStringLiteral("No se ha encontrado ninguna coincidencia"));
    } catch (const std::exception &) {
        MensajeInformacionSegunSilencio(QStringLiteral("No se puede realizar una búsqueda por este campo"));
    }
}

void TfGENECSQL::FiltrarRegistrosporValorClick(QObject *Sender)
{
    if (fGENEINIC) fGENEINIC->FiltrarRegistrosporValorClick(Sender, DBGrid1, QString());
}

void TfGENECSQL::FiltrarRegistrosporValoresDesdeHasta1Click(QObject *)
{
    // The handler is called once per limit, with the matching menu item as sender so that the two
    // limits can be told apart.
    FiltrarRegistrosporValorClick(FiltrarRegistrosporValorDesde);
    FiltrarRegistrosporValorClick(FiltrarRegistrosporValorHasta);
}

void TfGENECSQL::CancelarFiltros1Click(QObject *)
{
    try {
        QryConsultasSQL->SetFilter(QString());
        QryConsultasSQL->SetFiltered(false);
    } catch (const std::exception &) {
    }
}

void TfGENECSQL::DBGrid1EditButtonClick(QObject *)
{
    EditarCeldaMemoSQL(DBGrid1, QryConsultasSQL);
}
