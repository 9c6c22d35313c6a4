// The programmable listing's data: filter lines and range conditions, the statement of the
// query mode, the filters of the table mode, the grid and the chosen list kept in step, and
// the sorted copy of the table mode.
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/GenecproCondiciones.h"
#include "genew/dialogos/TiposCampo.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduTablaTrabajo.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/Field.h"
#include "platform/db/DbError.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/StringGrid.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <utility>

namespace {

// Both modes open their refusal with this text: PrepararConsulta for whatever exception it
// catches, AplicarFiltrosTabla for a memo that is not one condition.
const QString kImposible = QStringLiteral("Imposible ejecutar la sentencia SQL. Motivo: ");

// Decides both the ORDER BY of the query mode and the key columns of the sorted copy, so the two
// modes leave out the same kinds of field.
bool EsOrdenable(const TField *f)
{
    return !f->Lookup() && !EsCampoMemo(f) && f->DataType() != TFieldType::ftGraphic && f->DataType() != TFieldType::ftBlob;
}

// The grid's column widths by field name.
QHash<QString, int> AnchosColumnas(TDBGrid *Grid)
{
    // Names are kept in upper case, and AsignarAnchos looks them up the same way, so widths
    // survive a change of column order or of letter case.
    QHash<QString, int> anchos;
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        const TColumn *c = Grid->Columns().Items(i);
        anchos.insert(c->FieldName().toUpper(), c->Width());
    }
    return anchos;
}

// A column whose name has no saved width gets 10.
void AsignarAnchos(TDBGrid *Grid, const QHash<QString, int> &Anchos)
{
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn *c = Grid->Columns().Items(i);
        c->SetWidth(Anchos.value(c->FieldName().toUpper(), 10));
    }
}

} // namespace

// An empty operator counts as "=". A value unfit for the field leaves the memo as it was.
void TfGENECPRO::pbAgregarClick(QObject *)
{
    const QString campo = ListaCamposFiltros->Text();
    QString valor = Valor->text();
    if (campo.isEmpty() || valor.isEmpty()) return;
    const QString condicion = genecpro::CondicionFiltro(campo, Operador->Text().isEmpty() ? QStringLiteral("=") : Operador->Text(),
                                                        valor, TipoCampo(campo), FormatoFechaModo());
    // Written back before the condition is tested, so the user sees the number as it was read:
    // "3.5" turns into "3,5".
    Valor->setText(valor);
    if (condicion.isEmpty()) return;
    MemoFiltros->setPlainText(genecpro::AgregarCondicion(MemoFiltros->toPlainText(), condicion));
}

// Reads the grid by position: ListaCampos, ListaClasesCampo and the grid rows must stay in the
// same order. Row 0 holds the titles, so field n is in row n + 1, with its lower bound in column 1
// and its upper bound in column 2.
QList<genecpro::RangoCampo> TfGENECPRO::RangosRejilla()
{
    QList<genecpro::RangoCampo> rangos;
    for (int n = 0; n < ListaCampos.size(); ++n) {
        genecpro::RangoCampo r;
        r.Campo = ListaCampos[n];
        r.Tipo = TipoCampo(r.Campo);
        r.Calculado = ListaClasesCampo.value(n) == QLatin1String("Calculado");
        r.Desde = StringGrid->Cells(1, n + 1);
        r.Hasta = StringGrid->Cells(2, n + 1);
        rangos << r;
    }
    return rangos;
}

QString TfGENECPRO::CondicionRangos()
{
    return genecpro::CondicionRangos(RangosRejilla(), FormatoFechaModo(), false);
}

// Kept apart from CondicionRangos because AplicarFiltrosTabla gives calculated fields their own
// filter.
QString TfGENECPRO::CondicionRangosCalculados()
{
    return genecpro::CondicionRangos(RangosRejilla(), FormatoFechaModo(), true);
}

// Every failure, the two refusals thrown here included, ends in the one catch, which shows the
// reason and returns false.
bool TfGENECPRO::PrepararConsulta()
{
    // 1.
    CursorEspera espera;
    bool resultado = false;
    try {
        // The grid is tied to the data only while the adjusting page is in front; on the other
        // pages it is detached before the query is closed and rebuilt.
        DBGrid1->SetDataSource(PageControl1->currentWidget() == PagAjustar ? DSAjustar : nullptr);
        Query1->Close();
        // The statement must run where the caller's table lives; "Database" serves when the table
        // names no database.
        Query1->SetDatabaseName(TablaOrigen && !TablaOrigen->DatabaseName().isEmpty() ? TablaOrigen->DatabaseName()
                                                                                      : QStringLiteral("Database"));
        Query1->SetSQLText(QString());
        // 2.
        genecpro::SentenciaListado s;
        s.Seleccionados = Seleccionados();
        // Without this the statement would read "SELECT  FROM", which the server cannot run.
        if (s.Seleccionados.isEmpty()) throw EDatabaseError(QStringLiteral("No hay campos seleccionados para el listado"));
        // The limit counts chosen fields, not sortable ones: if the third of twelve is a memo, the
        // ORDER BY has nine fields and the eleventh does not take its place.
        for (int i = 0; i < s.Seleccionados.size() && i < 10; ++i) {
            const QString &c = s.Seleccionados[i];
            const TField *f = LaTabla->FindField(c);
            // GA_ columns exist only in the statement and not in LaTabla, so they are kept without
            // looking at a field type.
            if (!c.startsWith(QLatin1String("GA_")) && f && !EsOrdenable(f)) continue;
            s.Ordenacion << c;
        }
        // 3, 4.
        s.CategoriasGA = ListaCamposGA;
        s.NombreTablaGA = NombreTablaGA;
        s.Tabla = LaTabla->TableName();
        // 5. The memo enters the statement only as one condition.
        s.Filtros = MemoFiltros->toPlainText();
        QString motivo;
        // Checked before the statement is built: a refused memo leaves Query1 with the empty text
        // set above.
        if (!genecpro::EsFiltroValido(s.Filtros, motivo)) throw EDatabaseError(motivo);
        s.Rangos = CondicionRangos();
        s.Clasificado = cbClasificado->Checked();
        Query1->SetSQLText(genecpro::ConstruirSentencia(s));
        // 6.
        resultado = TModuloDatos::EjecutarQuery(Query1, QString());
        if (resultado) {
            DBGrid1->SetDataSource(PageControl1->currentWidget() == PagAjustar ? DSAjustar : nullptr);
            for (TField *f : Query1->Fields()) {
                if (TColumn *c = DBGrid1->Columns().ColumnOfField(f->FieldName()))
                    c->Title().SetCaption(AbreviarNombre(f->FieldName(), 1));
                auto *fecha = qobject_cast<TDateTimeField *>(f);
                // Only date-time fields go on to the formatting. ModuloDatos is required because
                // the handlers below use it each time a value is shown, so it must live as long as
                // they do.
                if (!fecha || f->DataType() != TFieldType::ftDateTime || !ModuloDatos) continue;
                // The field's name decides: a date-time called HoraEntrada shows its time, one
                // called Alta its date.
                if (f->FieldName().toUpper().contains(QLatin1String("HORA"))) {
                    f->SetEditMask(QString());
                    fecha->SetDisplayFormat(QStringLiteral("HH:MM:SS"));
                    f->OnGetText = [](TField *s, QString &t, bool d) { ModuloDatos->GetTextHora(s, t, d); };
                } else {
                    f->OnGetText = [](TField *s, QString &t, bool d) { ModuloDatos->GetTextFecha(s, t, d); };
                }
                f->SetDisplayWidth(10);
            }
        }
    } catch (const std::exception &e) {
        // 7.
        MensajeSegunSilencio(kImposible + ExceptionMessage(e));
        resultado = false;
    }
    // Runs after a failure too, and after the new column titles are set.
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
    return resultado;
}

// Returns false only when there is no data set or the memo is refused. A filter the table rejects
// still gives true.
bool TfGENECPRO::AplicarFiltrosTabla()
{
    TDataSet *datos = DatosAjustar();
    if (!datos) return false;
    // 1.
    QString memo = MemoFiltros->toPlainText();
    // Line ends are made alike and empty lines dropped, and the tidied text goes back to the memo,
    // so what the user sees is what is checked and applied.
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (memo.contains(QStringLiteral("\n\n"))) memo.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    memo = memo.trimmed();
    MemoFiltros->setPlainText(memo);
    // The memo becomes the filter only as one condition.
    QString motivo;
    // Comes before the data set is touched, so a refusal leaves the filter in force as it was.
    if (!genecpro::EsFiltroValido(memo, motivo)) {
        MensajeSegunSilencio(kImposible + motivo);
        return false;
    }
    // 2.
    const QHash<QString, int> anchos = AnchosColumnas(DBGrid1);
    // 3, 4.
    try {
        auto *tabla = qobject_cast<TKRMTable *>(datos);
        // Filtering is off while the two filter texts change, so the table is not filtered by a
        // new one combined with an old one.
        datos->SetFiltered(false);
        if (tabla) tabla->SetFiltroCalculado(CondicionRangosCalculados());
        QStringList partes;
        // The brackets keep an OR in the memo together once the ranges are joined with AND.
        if (!memo.isEmpty()) partes << u'(' + memo + u')';
        if (const QString rangos = CondicionRangos(); !rangos.isEmpty()) partes << rangos;
        QString filtro = partes.join(QStringLiteral(" AND "));
        // The memo puts each condition on its own line; the filter gets them on one: "(A = 1) AND"
        // and "(B = 2)" become ((A = 1) AND (B = 2)).
        filtro.replace(u'\n', u' ');
        datos->SetFilter(filtro);
        datos->SetFiltered(true);
    } catch (const std::exception &) {
        // A filter the table does not take leaves it unfiltered.
    }
    // 5.
    AsignarAnchos(DBGrid1, anchos);
    if (qobject_cast<TKRMTable *>(datos)) SincronizarListaRejilla(QStringLiteral("De Lista a Rejilla"));
    return true;
}

// Keeps LBSeleccionado and the grid equal. Towards the grid it sets field order and column
// visibility; towards the list it takes the column order and passes the user's widths on to the
// fields.
void TfGENECPRO::SincronizarListaRejilla(const QString &Direccion)
{
    TDataSet *datos = DatosAjustar();
    if (Direccion == QLatin1String("De Lista a Rejilla")) {
        if (ModoTabla() && datos) {
            const QHash<QString, int> anchos = AnchosColumnas(DBGrid1);
            const QStringList elegidos = Seleccionados();
            // Going upwards leaves the places already filled alone: with fields A, B, C and C, A
            // chosen, C moves to 0 and gives C, A, B, and A is then already at 1. The minimum
            // keeps the index inside the field list.
            for (int p = 0; p < elegidos.size(); ++p)
                if (TField *f = datos->FindField(elegidos[p])) f->SetIndex(std::min(p, datos->FieldCount() - 1));
            AsignarAnchos(DBGrid1, anchos);
        }
        const QStringList elegidos = Seleccionados();
        // Done in both modes. Fields not chosen stay in the data set and only their columns are
        // hidden.
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
            TColumn *c = DBGrid1->Columns().Items(i);
            c->SetVisible(elegidos.contains(c->FieldName(), Qt::CaseInsensitive));
        }
        return;
    }
    // "De Rejilla a Lista": the grid's order, and the widths the user gave as the fields' shares.
    // The columns are read whole first: a field given its width makes the grid's default columns
    // anew.
    QStringList nombres;
    QList<std::pair<QString, int>> anchos;
    const int columnas = DBGrid1->Columns().Count();
    for (int i = 0; i < columnas; ++i) {
        const TColumn *c = DBGrid1->Columns().Items(i);
        // In table mode the hidden columns are the fields not chosen; reading them would put them
        // all back in the list.
        if (ModoTabla() && !c->Visible()) continue;
        nombres << c->FieldName();
        // Only widths set on the column itself count. They are turned from pixels into characters,
        // at least 1: 84 pixels at 7 per character give 12.
        if (c->Field() && c->WidthAssigned())
            anchos << std::pair{c->FieldName(), std::max(1, c->Width() / DBGrid1->Columns().CharWidth())};
    }
    // A grid without columns says nothing about the choice, so the list is kept. Columns that are
    // all hidden do empty it.
    if (!nombres.isEmpty() || columnas > 0) LBSeleccionado->SetItems(nombres);
    if (!datos) return;
    for (const auto &[nombre, ancho] : anchos)
        if (TField *f = datos->FindField(nombre)) f->SetDisplayWidth(ancho);
}

// Copies the records into a work table whose primary key is the sort order, so reading Temporal by
// that key gives them sorted. Does nothing without a data set or fGENEINIC, and returns quietly
// when the table cannot be created.
void TfGENECPRO::CrearTablaClasificada()
{
    TDataSet *origen = DatosAjustar();
    if (!origen || !fGENEINIC) return;
    // 1.
    EliminarTemporal();
    // 2.
    QList<genecpro::CampoTemporal> campos;
    for (const TField *f : origen->Fields()) {
        genecpro::CampoTemporal c;
        c.Nombre = f->FieldName();
        // The work table may need another type or size than the source field, so both come from
        // ColumnaTrabajo.
        const TColumnaTrabajo columna = ColumnaTrabajo(f);
        c.Tipo = columna.Tipo;
        c.Tamanio = columna.Tamanio;
        c.Ordenable = EsOrdenable(f);
        c.Posicion = f->Index();
        campos << c;
    }
    // 3.
    Temporal->Close();
    // The old name is dropped with the table closed, so that creation starts without one.
    Temporal->SetTableName(QString());
    if (!fGENEINIC->CreacionTablaOK(Temporal, genecpro::ScriptTablaClasificada(campos), -1)) return;
    // 4.
    MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Clasificación de Registros"), QStringLiteral("Clasificando..."),
                    QString());
    try {
        if (!Temporal->Active()) Temporal->Open();
        int contador = 0;
        // Walks the data set as it is filtered now, so the filters must be applied before this
        // call. The walk leaves the source at its end.
        for (origen->First(); !origen->Eof(); origen->Next()) {
            // A record that cannot be copied is cancelled and left out, and the rest go on.
            try {
                Temporal->Append();
                if (ModuloDatos) ModuloDatos->CopiaCamposCoincidentes(origen, Temporal, QString(), QString());
                // As the last part of the key, it lets records with equal sort values coexist and
                // keeps them in their source order. It grows only after a successful Post: if the
                // third record fails, the fourth gets 3.
                Temporal->FieldByName(QStringLiteral("ContadorAutoLP"))->SetAsInteger(contador + 1);
                Temporal->Post();
                ++contador;
            } catch (const std::exception &) {
                try {
                    Temporal->Cancel();
                } catch (const std::exception &) {
                }
            }
        }
        // 5.
        for (const TField *f : origen->Fields())
            if (TField *destino = Temporal->FindField(f->FieldName())) destino->SetDisplayWidth(f->DisplayWidth());
    } catch (...) {
        // The progress window must be closed before the error goes on to the caller, or it would
        // stay on screen.
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        throw;
    }
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
}
