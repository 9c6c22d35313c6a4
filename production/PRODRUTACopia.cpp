// TfPRODRUTA: copying the lines of a marked route into the current one, and duplicating the
// current route, header and all lines, under a new key.
//
// Pasted operations (and their alternatives) are numbered after the target's highest
// operation, pasted components after its highest sequence. Components pasted together with
// the operations name the operations by their new numbers; pasted alone they keep the source's.
#include "production/PRODRUTA.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/MenuItem.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"

namespace rutas_copia {

// The stored columns of a route table as the form's lines table has them.
QStringList ColumnasGuardadas(const TDataSet *Tabla)
{
    // The names serve as both the insert list and the select list of a copy. Calculated fields
    // exist only in the form's dataset, so naming one would make the statement fail in the
    // database.
    QStringList columnas;
    for (const TField *f : Tabla->Fields())
        if (!f->Calculated()) columnas << f->FieldName();
    return columnas;
}

// Both key values go through Entrecomillar because the text is concatenated into SQL. The leading
// space lets callers append it directly after a table name.
QString CondicionRutaOrigen(const QString &Articulo, const QString &Ruta)
{
    return QStringLiteral(" WHERE CodigoArticulo = ") + Entrecomillar(Articulo) + QStringLiteral(" AND CodigoRuta = ") + Entrecomillar(Ruta);
}

// The highest value of the column in the route's rows; 0 when there are none.
int Maximo(const char *Tabla, const char *Columna, const QString &Articulo, const QString &Ruta)
{
    // MAX over no rows yields one NULL, and NumeroDe turns that into the 0 that makes the first
    // paste into an empty route keep the source's numbers.
    return int(produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT MAX(") + QString::fromLatin1(Columna)
                                                               + QStringLiteral(") FROM ") + QString::fromLatin1(Tabla)
                                                               + CondicionRutaOrigen(Articulo, Ruta),
                                                           QStringLiteral("Open,Silencio"))));
}

// Copies the source route's rows of the table into the target route with the given
// expressions in place of some columns; false when the statement failed.
bool CopiarFilas(const char *Tabla, const QStringList &Columnas, const QList<QPair<QString, QString>> &Sustituciones,
                 const QString &ArticuloOrigen, const QString &RutaOrigen)
{
    QStringList expresiones;
    for (const QString &c : Columnas) {
        // A column without a substitution selects itself. A substitution is SQL text, not a value,
        // so callers must quote literals themselves; this is also what allows expressions such as
        // "NumeroOperacion + 30".
        QString e = c;
        for (const auto &s : Sustituciones)
            if (s.first.compare(c, Qt::CaseInsensitive) == 0) e = s.second;
        expresiones << e;
    }
    bool fallida = false;
    // Source and target are the same table, so one INSERT ... SELECT does the whole copy in the
    // database without passing rows through the form. Columns and expressions pair by position,
    // which holds because both lists are built in the same order from Columnas.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO ") + QString::fromLatin1(Tabla) + QStringLiteral(" (")
                                           + Columnas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
                                           + expresiones.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + QString::fromLatin1(Tabla)
                                           + CondicionRutaOrigen(ArticuloOrigen, RutaOrigen),
                                       QStringLiteral("Database"), QString(), fallida);
    return !fallida;
}

} // namespace rutas_copia

using namespace rutas_copia;

// Only the key of the route is remembered, not its lines. The rows are read when something is
// pasted, so saved changes made to the source in between are pasted too.
void TfPRODRUTA::CopiarOperacionesyComponentes1Click(QObject *)
{
    for (TMenuItem *m : {PegarOperacionesyComponentes1, PegarOperaciones1, PegarComponentes1}) m->SetEnabled(true);
    CodigoArticuloCopia = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    CodigoRutaCopia = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
}

// The operations go first because their paste determines the offset the components need to point
// at the new operation numbers.
void TfPRODRUTA::PegarOperacionesyComponentes1Click(QObject *)
{
    int desplazamiento = 0;
    PegarOperaciones(&desplazamiento);
    PegarComponentes(desplazamiento);
}

void TfPRODRUTA::PegarOperaciones1Click(QObject *)
{
    PegarOperaciones();
}

void TfPRODRUTA::PegarComponentes1Click(QObject *)
{
    PegarComponentes();
}

// Inserts the marked route's operations, then their alternatives, straight into the tables, and
// refreshes each dataset afterwards so that the grids show the new rows. A failure with the
// operations ends the method before the alternatives are tried.
void TfPRODRUTA::PegarOperaciones(int *Desplazamiento)
{
    const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const QString ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    // An unsaved line is discarded, not posted, before the rows are written behind the dataset's
    // back.
    if (EnEdicion(Table2)) Table2->Cancel();
    // The maximum has to be read before the insert, since afterwards it would include the pasted
    // rows. With a highest operation of 30 in the target, source operations 10 and 20 become 40
    // and 50. Pasting a route onto itself works the same way: 10, 20, 30 gain 40, 50, 60.
    const int desplazamiento = Maximo("OPERCION", "NumeroOperacion", articulo, ruta);
    if (Desplazamiento) *Desplazamiento = desplazamiento;
    // The same list serves OPERCION and OPERALT, so each alternative moves by the same amount as
    // its operation and stays attached to it.
    const QList<QPair<QString, QString>> sustituciones{
        {QStringLiteral("CodigoArticulo"), Entrecomillar(articulo)},
        {QStringLiteral("CodigoRuta"), Entrecomillar(ruta)},
        {QStringLiteral("NumeroOperacion"), QStringLiteral("NumeroOperacion + ") + QString::number(desplazamiento)}};
    if (!CopiarFilas("OPERCION", ColumnasGuardadas(Table2), sustituciones, CodigoArticuloCopia, CodigoRutaCopia)) {
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error al grabar las operaciones"));
        return;
    }
    TModuloDatos::RefrescarTabla(Table2);
    if (EnEdicion(Table4)) Table4->Cancel();
    if (!CopiarFilas("OPERALT", ColumnasGuardadas(Table4), sustituciones, CodigoArticuloCopia, CodigoRutaCopia)) {
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error al grabar las operaciones"));
        return;
    }
    TModuloDatos::RefrescarTabla(Table4);
}

// DesplazamientoOperaciones is what PegarOperaciones reported, or 0 when components are pasted
// alone. With 30, a component of operation 20 is stored under 50. With 0 the column is copied
// unchanged, which is also right after pasting into a route that had no operations.
void TfPRODRUTA::PegarComponentes(int DesplazamientoOperaciones)
{
    const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const QString ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    if (EnEdicion(Table3)) Table3->Cancel();
    // This offset is separate from the one for operations: with a highest sequence of 5 in the
    // target, source sequences 1 and 2 become 6 and 7, whatever the operations moved by.
    const int desplazamiento = Maximo("COMPONEN", "NumeroSecuencia", articulo, ruta);
    QList<QPair<QString, QString>> sustituciones{
        {QStringLiteral("CodigoArticulo"), Entrecomillar(articulo)},
        {QStringLiteral("CodigoRuta"), Entrecomillar(ruta)},
        {QStringLiteral("NumeroSecuencia"), QStringLiteral("NumeroSecuencia + ") + QString::number(desplazamiento)}};
    // A component that names no operation (0) keeps naming none.
    if (DesplazamientoOperaciones != 0)
        sustituciones.append({QStringLiteral("NumeroOperacion"),
                              QStringLiteral("CASE WHEN NumeroOperacion = 0 THEN 0 ELSE NumeroOperacion + ")
                                  + QString::number(DesplazamientoOperaciones) + QStringLiteral(" END")});
    if (!CopiarFilas("COMPONEN", ColumnasGuardadas(Table3), sustituciones, CodigoArticuloCopia, CodigoRutaCopia)) {
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error al grabar los componentes"));
        return;
    }
    TModuloDatos::RefrescarTabla(Table3);
}

// ---- Duplicating -------------------------------------------------------------------------------

void TfPRODRUTA::pbDuplicarClick(QObject *)
{
    // "0" stands for a route code still to be asked for; DuplicarRuta replaces it unless only
    // standard routes are in use.
    DuplicarRuta(QStringLiteral("0"));
}

// Settles the new article and route codes, refuses a key that already exists, lets the data module
// duplicate the header with Table2 and Table3, and then copies the alternative operations itself.
// Any code other than "0" is taken as given, except when PARAPROD allows only the standard route,
// where the code is emptied.
void TfPRODRUTA::DuplicarRuta(QString NuevoCodigoRuta)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DuplicarCabecerasLineasX"));
    if (!Table1->Active() || Table1->IsEmpty()) return;
    struct Marca
    {
        // The reference to the member lets the destructor clear EstaDuplicando on every way out,
        // including the early returns and exceptions.
        bool &b;
        ~Marca() { b = false; }
    } marca{EstaDuplicando};
    EstaDuplicando = true;
    // The source key is kept in locals because DuplicarOperAlt needs it after the duplication,
    // whatever record Table1 stands on by then.
    const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const QString ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    const QString soloEstandar = ConvertirVariantEnCadena(
        produccion::PrimerDato(QStringLiteral("SELECT TOP 1 UtilizarSoloRutaStd FROM PARAPROD ORDER BY IdRegistro DESC"),
                               QStringLiteral("Open,Silencio")))
                                     .trimmed();
    // The current article remains the target if the user declines a new one or cancels the search.
    QString nuevoArticulo = articulo;
    if (soloEstandar != QLatin1String("SI")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿ Desea crear la Ruta con un nuevo Artículo ?"), QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("SI")) {
            const Variant elegido = Buscar(QStringLiteral("ARTICULO"));
            if (elegido.isArray() && elegido.count() > 0) nuevoArticulo = ConvertirVariantEnCadena(elegido[0]);
        }
        if (NuevoCodigoRuta == QLatin1String("0")) {
            // The highest existing code of the target article is only the starting text of the
            // question. Accepting it unchanged ends at the existence check below.
            NuevoCodigoRuta = ConvertirVariantEnCadena(produccion::PrimerDato(
                QStringLiteral("SELECT MAX(CodigoRuta) FROM RUTA WHERE CodigoArticulo = ") + Entrecomillar(nuevoArticulo),
                QStringLiteral("Open,Silencio")));
            PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo Código de Ruta"), NuevoCodigoRuta);
        }
    } else {
        // With standard routes only, the route code is always empty, so the article is the part of
        // the key that has to differ.
        PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo Código de Artículo"), nuevoArticulo);
        NuevoCodigoRuta.clear();
    }
    if (ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("RUTA"), nuevoArticulo + u';' + NuevoCodigoRuta, QString())) {
        MensajeSegunSilencio(QStringLiteral("Ya existe la ruta"));
        return;
    }
    // An empty route code is passed as a marker instead of an empty part after the semicolon.
    // Table4 is not in the list, which is why the alternatives are copied separately.
    const QString resultado = ModuloDatos->DuplicarCabecerasLineasX(
        Table1, {Table2, Table3},
        nuevoArticulo + u';' + (NuevoCodigoRuta.isEmpty() ? QStringLiteral("$ValorEnBlanco$") : NuevoCodigoRuta));
    // An empty result means success. "Cancelada" ends quietly, and any other text is shown as the
    // error message.
    if (resultado.isEmpty())
        DuplicarOperAlt(articulo, ruta, NuevoCodigoRuta, nuevoArticulo);
    else if (resultado != QLatin1String("Cancelada"))
        MensajeSegunSilencio(resultado);
}

// Copies the alternatives row by row under the new key. NumeroOperacion and Linea keep their
// values, unlike in a paste, because the target route is new and has nothing to collide with.
void TfPRODRUTA::DuplicarOperAlt(const QString &CodigoArticulo, const QString &CodigoRuta, const QString &NuevoCodigoRuta,
                                 const QString &NuevoCodigoArticulo)
{
    auto alternativas = produccion::Consulta(QStringLiteral("SELECT * FROM OPERALT") + CondicionRutaOrigen(CodigoArticulo, CodigoRuta));
    // Only the columns named here, plus the two key columns, reach the new rows; a column added to
    // OPERALT must be added here to be duplicated. A name the query does not return is skipped.
    static const char *const campos[] = {"NumeroOperacion", "Linea", "CodigoOperacion", "CodigoProceso", "Descripcion",
                                         "DescripcionAmpliada", "TiempoPreparacionPrev", "TiempoEjecucionPrev", "CodigoOperario",
                                         "TipoOperacion", "UnidadTiempo", "PorcentajeDefectuosas", "OperacionCronometrada",
                                         "CodigoGama", "Precio", "FactorConversionCompra", "OperacionPERT", "CodigoUtillaje",
                                         "NivelSolapamiento", "CantidadLote", "TextoAviso"};
    // The values travel bound, so that apostrophes, double quotes and the memos' line breaks
    // arrive as they are, and the standard route's empty code stays empty rather than null.
    for (; alternativas && !alternativas->Eof(); alternativas->Next()) {
        produccion::ValoresFila valores{{QStringLiteral("CodigoArticulo"), Variant(NuevoCodigoArticulo)},
                                        {QStringLiteral("CodigoRuta"), Variant(NuevoCodigoRuta)}};
        for (const char *c : campos)
            if (const TField *f = alternativas->FindField(QString::fromLatin1(c))) valores.emplace_back(f->FieldName(), f->Value());
        // The flag is fresh for each row, so a failed insert is reported and the remaining
        // alternatives are still tried.
        bool fallida = false;
        const QString r = produccion::InsertarFila(QStringLiteral("OPERALT"), valores, false, fallida);
        if (fallida) MensajeSegunSilencio(r);
    }
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QString());
}
