// TfPRODRUTA: the lines of a route. New operations, components and alternative operations are
// numbered and defaulted, checked and completed while typed (standard operations, process
// centres, suppliers, operators, control plans, tools, components and their routes), their
// times converted from the unit of entry; the grids' look-ups and text editors, the deletion
// of lines and the general update of a component's route or version.
#include "production/PRODRUTA.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "production/PRODLDOFInterno.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <algorithm>

using documentos_of::Numero;
using documentos_of::Texto;

namespace rutas_lineas {

// Gives the parameter as trimmed text. A missing module, a closed or empty table and an unknown
// field all give an empty text, so callers cannot tell them from a parameter left blank.
QString ParametroProduccion(const char *Campo)
{
    TKRMTable *p = MDProduccion ? MDProduccion->Parametros : nullptr;
    if (!p || !p->Active() || p->IsEmpty()) return QString();
    const TField *f = p->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString().trimmed() : QString();
}

// The field name of the grid's selected column, empty when none.
QString ColumnaSeleccionada(TKRMDBGrid *Grid)
{
    const int i = Grid->SelectedIndex();
    return i >= 0 && i < Grid->Columns().Count() ? Grid->Columns()[i]->FieldName() : QString();
}

// The non-empty lines of a memo of codes.
QStringList CodigosDelMemo(const QString &Memo)
{
    QStringList codigos;
    // Carriage returns are removed first, so both kinds of line ending split alike: "A1\r\n\r\n
    // B2" gives A1 and B2.
    for (const QString &linea : QString(Memo).replace(QStringLiteral("\r"), QString()).split(u'\n')) {
        const QString c = linea.trimmed();
        if (!c.isEmpty()) codigos << c;
    }
    return codigos;
}

// Posicion carries the key values joined by semicolons when the key has several parts, as in the
// article and route passed for RUTA. Without the data module it throws rather than answer that the
// record does not exist.
bool Existe(const char *Tabla, const QString &Posicion)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExisteRegistroSinTabla"));
    return ModuloDatos->ExisteRegistroSinTabla(QString::fromLatin1(Tabla), Posicion, QString());
}

// The time typed, in decimal hours by the unit of entry of the parameters.
double TiempoEnHoras(double Tecleado)
{
    const QString unidad = ParametroProduccion("UnidadMedidaTiempo");
    if (unidad == QLatin1String("Sexagesimal")) return ConvertirHorasMinutosEnDecimal(Tecleado);
    // 90 minutes become 1.5 hours, and 50 become 0.833 after rounding to three decimals. Any unit
    // other than these two, an empty parameter included, leaves the number as typed.
    if (unidad == QLatin1String("Minutos")) return RedondearDecimales(3, Tecleado / 60.0);
    return Tecleado;
}

} // namespace rutas_lineas

using namespace rutas_lineas;

// ---- New lines ---------------------------------------------------------------------------------

void TfPRODRUTA::TableNewRecord(TKRMTable *Tabla)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
    // FindField lets a default be skipped when the table lacks the field, where FieldByName would
    // be expected to fail.
    const auto poner = [Tabla](const char *campo, const Variant &valor) {
        if (TField *f = Tabla->FindField(QString::fromLatin1(campo))) f->SetValue(valor);
    };
    // The line belongs to the route on screen.
    if (Tabla == Table2 || Tabla == Table3)
        for (const char *campo : {"CodigoArticulo", "CodigoRuta"})
            poner(campo, Table1->FieldByName(QString::fromLatin1(campo))->Value());
    if (Tabla == Table2) {
        poner("NumeroOperacion", Variant(ModuloDatos->ContadorLinea(Tabla, 1, -1, -1)));
        poner("TipoOperacion", Variant(QStringLiteral("Interna")));
        for (const char *campo : {"UnidadTiempo", "OperacionCronometrada", "OperacionPERT"})
            poner(campo, Variant(ParametroProduccion(campo)));
    } else if (Tabla == Table3) {
        // The step between sequence numbers never falls below 1: a parameter of 10 gives 10, while
        // 0 or a fraction such as 0.5, cut to 0, gives 1.
        const int intervalo =
            MDProduccion && MDProduccion->Parametros && MDProduccion->Parametros->Active() && !MDProduccion->Parametros->IsEmpty()
            ? std::max(1, int(Numero(MDProduccion->Parametros, "IntervaloSecuencia")))
            : 1;
        poner("NumeroSecuencia", Variant(ModuloDatos->ContadorLinea(Tabla, intervalo, -1, -1)));
        poner("Tipo", Variant(QStringLiteral("Pieza")));
        poner("ComponenteVariable", Variant(QStringLiteral("NO")));
        poner("DescuentoManual", Variant(ParametroProduccion("DescuentoManual")));
        poner("Cantidad", Variant(1.0));
        int primera = 0;
        // A new component is assigned to the first operation of the route, which also moves Table2
        // to that row. While Table2 is being edited it is not moved, since that would disturb the
        // pending change; the number then stays at 0, which ValidacionComponente accepts as no
        // operation.
        if (!Table2->IsEmpty() && !EnEdicion(Table2)) {
            Table2->First();
            primera = int(Numero(Table2, "NumeroOperacion"));
        }
        poner("NumeroOperacion", Variant(primera));
    } else if (Tabla == Table4) {
        // The alternative starts as a copy of the fields it shares with its operation. Linea is
        // set afterwards so that the copy cannot replace it.
        ModuloDatos->CopiaCamposCoincidentes(Table2, Table4, QString(), QString());
        poner("Linea", Variant(ModuloDatos->ContadorLinea(Tabla, 1, -1, -1)));
    }
    // The button's caption serves as the mode switch: changing its text here or where it is set,
    // but not in both, turns duplication off. It comes after the defaults, so it works on a line
    // that is already numbered.
    if (Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Tabla, PosicionRegistroDuplicacion);
    // EstadoAnterior still holds the state of the last post. After an inserted line, continuous
    // entry begins the next one at the first column.
    if (EstadoAnterior == TDataSetState::dsInsert)
        for (TKRMDBGrid *g : {DBGrid1, DBGrid2, DBGrid3}) g->SetSelectedIndex(0);
}

void TfPRODRUTA::TableBeforePost(TKRMTable *Tabla)
{
    // The state has to be noted now, because after the post the table is no longer in insert or
    // edit. EstadoAnterior is shared by the line tables, while m_estadoComponente changes only
    // with Table3.
    EstadoAnterior = Tabla->State();
    if (Tabla == Table3) m_estadoComponente = Tabla->State();
    // Abort raises an exception that stops the post, so a line that fails its checks stays in edit
    // for correction.
    if (!ValidacionDatosOK(Tabla)) Abort();
}

void TfPRODRUTA::TableAfterPost(TKRMTable *Tabla)
{
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Tabla);
    // The general update is offered only when an existing component was edited and its route or
    // version differs from the one kept by Table3BeforeEdit. Inserted components never lead to the
    // question.
    if (Tabla == Table3 && m_estadoComponente == TDataSetState::dsEdit
        && Texto(Table3, "CodigoRutaComponente") != RutaComponenteAnterior)
        ActualizacionGeneralRutaComponente();
    // The alternatives hang from the operation just saved, so they are read again.
    if (Tabla == Table2) TModuloDatos::RefrescarTabla(Table4);
    // After an edit the cursor stays on the line. Only an insert goes on to the Append below,
    // which starts another new record with its own defaults.
    if (EstadoAnterior != TDataSetState::dsInsert) return;
    for (TKRMDBGrid *g : {DBGrid1, DBGrid2, DBGrid3}) g->SetSelectedIndex(0);
    // Continuous entry: the next line waits in the same grid.
    Tabla->Append();
}

// Keeps the values from before the edit. ValidacionOperacion compares them to see whether the
// operation number has changed and to look for alternatives under the old number.
void TfPRODRUTA::Table2BeforeEdit()
{
    if (ModuloDatos) DatosAnteriores = ModuloDatos->GuardaValoresAnterioresRegistro(Table2);
}

// Keeps the route or version from before the edit, for the comparison in TableAfterPost.
void TfPRODRUTA::Table3BeforeEdit()
{
    RutaComponenteAnterior = Texto(Table3, "CodigoRutaComponente");
}

// ---- Calculated fields -------------------------------------------------------------------------

void TfPRODRUTA::CalcularOperacion(TKRMTable *Tabla)
{
    // The same field holds a process centre for an internal operation and a supplier number for an
    // external one, so TipoOperacion decides where the description is looked up. Any other type
    // leaves it empty.
    const QString proceso = Texto(Tabla, "CodigoProceso");
    QString descripcion;
    // A failed look-up only leaves the description blank; an exception let out of a field
    // calculation would interrupt the reading or painting of the rows.
    try {
        if (Texto(Tabla, "TipoOperacion") == QLatin1String("Interna")) {
            if (Proceso->Active() && Proceso->FindKey({Variant(proceso)})) descripcion = Texto(Proceso, "Descripcion");
        } else if (Texto(Tabla, "TipoOperacion") == QLatin1String("Externa")) {
            int proveedor = 0;
            if (produccion::EnteroDe(proceso, proveedor) && Proveedor->Active() && Proveedor->FindKey({Variant(proveedor)}))
                descripcion = Texto(Proveedor, "Nombre");
        }
    } catch (const std::exception &) {
    }
    // Assigned even when nothing was found, so that the field is set afresh at each calculation.
    Tabla->FieldByName(QStringLiteral("DescripcionProceso"))->SetAsString(descripcion);
    QString nombre;
    const int operario = int(Numero(Tabla, "CodigoOperario"));
    if (operario != 0 && Operario->Active() && Operario->FindKey({Variant(operario)})) nombre = Texto(Operario, "Nombre");
    Tabla->FieldByName(QStringLiteral("NombreOperario"))->SetAsString(nombre);
}

void TfPRODRUTA::Table2CalcFields()
{
    CalcularOperacion(Table2);
    QString tiene;
    // A new line without a number cannot have alternatives yet, and the query needs one to compare
    // with.
    if (!Texto(Table2, "NumeroOperacion").isEmpty()) {
        // The count is asked of the database each time the fields are calculated, so every
        // numbered row costs one query. It does not move Table4, which follows the operation on
        // screen.
        const QString cuenta = almacen::PrimerValor(
            QStringLiteral("SELECT COUNT(*) FROM OPERALT WHERE CodigoArticulo = ") + almacen::Literal(Texto(Table2, "CodigoArticulo"))
            + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(Texto(Table2, "CodigoRuta"))
            + QStringLiteral(" AND NumeroOperacion = ") + QString::number(qint64(Numero(Table2, "NumeroOperacion"))));
        // A count of 3 shows SI; both "0" and an empty answer leave the column blank.
        if (cuenta != QLatin1String("0") && !cuenta.isEmpty()) tiene = QStringLiteral("SI");
    }
    Table2->FieldByName(QStringLiteral("TieneOpAlt"))->SetAsString(tiene);
}

void TfPRODRUTA::Table3CalcFields()
{
    QString descripcion;
    const QString componente = Texto(Table3, "CodigoComponente");
    // The test for an open table comes before FindKey, so the fields can be calculated while
    // Articulo is still closed; the description is then empty.
    if (!componente.isEmpty() && Articulo->Active() && Articulo->FindKey({Variant(componente)}))
        descripcion = Texto(Articulo, "Descripcion");
    Table3->FieldByName(QStringLiteral("Descripcion"))->SetAsString(descripcion);
}

void TfPRODRUTA::Table4CalcFields()
{
    CalcularOperacion(Table4);
}

// ---- Line checks -------------------------------------------------------------------------------

bool TfPRODRUTA::ValidacionPickListOK(TKRMDBGrid *Grid, const QString &Campo)
{
    // Only the selected column is tested; any other passes at once. The callers walk through all
    // the columns, but at most one of them reaches the comparison.
    if (ColumnaSeleccionada(Grid) != Campo) return true;
    const TColumn *columna = Grid->Columns()[Grid->SelectedIndex()];
    const TField *f = columna->Field();
    const QString valor = f ? f->AsString() : QString();
    // The value must be one of the entries, so an empty one passes only if the list itself has an
    // empty entry.
    if (columna->PickList().contains(valor)) return true;
    MensajeSegunSilencio(QStringLiteral("¡ El valor ") + u'"' + valor + u'"' + QStringLiteral(" de la columna ") + u'"'
                         + columna->Title().Caption() + u'"' + QStringLiteral(" no es correcto !"));
    return false;
}

// Runs the checks of the three line tables, each of which passes when its table is not in edit.
// The results are gathered without stopping at the first failure, so the user sees the messages of
// all of them.
bool TfPRODRUTA::ValidacionLineas(QObject *Sender)
{
    if (Sender == DBGrid1 && ColumnaSeleccionada(DBGrid1) == QLatin1String("TextoAviso")) return true;
    bool ok = ValidacionOperacion(Sender, Table2, DBGrid1, false);
    if (!ValidacionComponente(Sender)) ok = false;
    if (!ValidacionOperacion(Sender, Table4, DBGrid3, true)) ok = false;
    return ok;
}

// Sender sets the extent of the checks. The grid means that a column is being left, and mostly the
// checks of that column run; the table itself or a null runs the checks for the whole line.
// Alternativa marks the lines of Table4, which are spared the check on changing the operation
// number.
bool TfPRODRUTA::ValidacionOperacion(QObject *Sender, TKRMTable *Tabla, TKRMDBGrid *Grid, bool Alternativa)
{
    const bool editando = EnEdicion(Tabla);
    if (!editando) return true;
    const QString seleccionada = ColumnaSeleccionada(Grid);
    const auto aplica = [&](const char *campo) {
        return (Sender == Grid && seleccionada == QLatin1String(campo)) || Sender == Tabla || !Sender;
    };
    bool ok = true;
    // Set once a standard operation has filled the line. The process, supplier and control plan
    // checks then run on the values just copied, although the cursor is in another column.
    bool relleno = false;
    // A function and not a stored value, because the standard operation can change TipoOperacion
    // halfway through the checks.
    const auto tipo = [Tabla] { return Texto(Tabla, "TipoOperacion"); };

    // 1. The standard operation.
    if (aplica("CodigoOperacion")) {
        const QString codigo = Texto(Tabla, "CodigoOperacion");
        if (!codigo.isEmpty()) {
            if (!Existe("CODIGOOP", codigo)) {
                MensajeSegunSilencio(QStringLiteral("¡No existe el código de operación!"));
                // The copy below happens only on leaving the column, so values changed by hand
                // afterwards are not overwritten when the line is saved. An alternative starts
                // with its operation's code, and only a different code fills it again.
                ok = false;
            } else if (Sender == Grid && (!Alternativa || codigo != Texto(Table2, "CodigoOperacion"))) {
                const Variant v = ModuloDatos->MirarRegistroSinTabla(
                    QStringLiteral("CODIGOOP"), codigo,
                    QStringLiteral("Tipo;Descripcion;DescripcionAmpliada;CodigoProceso;TiempoPreparacionPrev;TiempoEjecucionPrev;"
                                   "UnidadTiempo;Precio;CodigoGama;TextoAviso"));
                // The names match by position the list of fields read above, so both lists and the
                // limit of 10 in the loop must change together. Only the first pair differs in
                // name: Tipo goes to TipoOperacion.
                const char *destinos[] = {"TipoOperacion", "Descripcion", "DescripcionAmpliada", "CodigoProceso", "TiempoPreparacionPrev",
                                          "TiempoEjecucionPrev", "UnidadTiempo", "Precio", "CodigoGama", "TextoAviso"};
                for (int i = 0; v.isArray() && i < 10 && i < v.count(); ++i) {
                    // A field that rejects its value is passed over and the remaining ones are
                    // still filled.
                    try {
                        Tabla->FieldByName(QString::fromLatin1(destinos[i]))->SetValue(v[i]);
                    } catch (const std::exception &) {
                    }
                }
                relleno = true;
            }
        }
    }
    // 2. The process centre of an internal operation.
    if ((aplica("CodigoProceso") || relleno) && tipo() == QLatin1String("Interna")) {
        if (Proceso->FindKey({Variant(Texto(Tabla, "CodigoProceso"))})) {
            // The description is written at once so that the grid shows it while the line is still
            // in edit.
            Tabla->FieldByName(QStringLiteral("DescripcionProceso"))->SetAsString(Texto(Proceso, "Descripcion"));
        } else {
            MensajeSegunSilencio(QStringLiteral("¡ No existe el Centro de Proceso !"));
            ok = false;
        }
    }
    // 3. The price of the supplier's specification, when the factor is left.
    if (Sender == Grid && seleccionada == QLatin1String("FactorConversionCompra") && tipo() == QLatin1String("Externa") && MDAlmacen) {
        double factor = Numero(Tabla, "FactorConversionCompra");
        // A factor left at 0 counts as 1, which leaves the price unchanged in the multiplication
        // below.
        if (factor == 0) factor = 1;
        int proveedor = 0;
        produccion::EnteroDe(Texto(Tabla, "CodigoProceso"), proveedor);
        const Variant r = MDAlmacen->MirarEspecificacionRangoOperacion(proveedor, Texto(Tabla, "CodigoArticulo"), Texto(Tabla, "CodigoRuta"),
                                                                       int(Numero(Tabla, "NumeroOperacion")), 0, 0, Date(), 1, 1, 0);
        if (r.isArray() && r.count() > 0) {
            const double precio = produccion::NumeroDe(r[0]);
            // A price of 0 is taken as no price found, and the one already on the line stays.
            if (precio != 0) {
                const bool rango = r.count() > 1 && ConvertirVariantEnCadena(r[1]) == QLatin1String("SI");
                // When the second value is SI the price is multiplied by the purchase factor: 2.5
                // with a factor of 12 gives 30. Otherwise it is stored as it comes.
                Tabla->FieldByName(QStringLiteral("Precio"))->SetAsFloat(rango ? precio * factor : precio);
            }
        }
    }
    // 4. Control plans.
    if (aplica("CodigoGama") || relleno)
        for (const QString &gama : CodigosDelMemo(Texto(Tabla, "CodigoGama")))
            if (!Existe("GCNTROL", gama)) {
                // The memo may list several plans; each missing one gives its own message and the
                // loop goes on to the next.
                MensajeSegunSilencio(QStringLiteral("¡No existe la Gama de Control ") + gama + QStringLiteral("!"));
                ok = false;
            }
    // 5. Tools.
    if (aplica("CodigoUtillaje"))
        for (const QString &utillaje : CodigosDelMemo(Texto(Tabla, "CodigoUtillaje")))
            if (!Existe("UTILLAJE", utillaje)) {
                MensajeSegunSilencio((Alternativa ? QStringLiteral("¡No existe el Utilleje ") : QStringLiteral("¡No existe el Utillaje "))
                                     + utillaje + QStringLiteral("!"));
                ok = false;
            }
    // 6. The supplier of an external operation.
    if ((aplica("CodigoProceso") || relleno) && tipo() == QLatin1String("Externa")) {
        int proveedor = 0;
        // A code that does not convert to an integer is reported in the same way as a supplier
        // that does not exist.
        if (produccion::EnteroDe(Texto(Tabla, "CodigoProceso"), proveedor) && Proveedor->FindKey({Variant(proveedor)})) {
            Tabla->FieldByName(QStringLiteral("DescripcionProceso"))->SetAsString(Texto(Proveedor, "Nombre"));
        } else {
            MensajeSegunSilencio(QStringLiteral("¡ No existe el Proveedor !"));
            ok = false;
        }
    }
    // 7. The operator.
    if (aplica("CodigoOperario")) {
        const int operario = int(Numero(Tabla, "CodigoOperario"));
        // Operator 0 means that none is assigned, which is allowed.
        if (operario != 0) {
            if (Operario->FindKey({Variant(operario)})) {
                Tabla->FieldByName(QStringLiteral("NombreOperario"))->SetAsString(Texto(Operario, "Nombre"));
            } else {
                MensajeSegunSilencio(QStringLiteral("¡ No existe el Operario !"));
                ok = false;
            }
        }
    }
    // 8. Only external operations carry a price.
    if (aplica("Precio") && tipo() != QLatin1String("Externa") && Numero(Tabla, "Precio") != 0) {
        // The price copied from a standard operation falls under this rule too: an internal
        // operation that received one cannot be saved until it is set to 0.
        MensajeSegunSilencio(QStringLiteral("¡ Solo llevan precio las operacion externas !"));
        ok = false;
    }
    // 9. An operation with alternatives keeps its number.
    if (!Alternativa && Tabla->State() == TDataSetState::dsEdit && aplica("NumeroOperacion") && ModuloDatos
        && ModuloDatos->HaCambiadoValorCampo(Tabla, QStringLiteral("NumeroOperacion"), DatosAnteriores)) {
        // The alternatives are stored under the old number. Changing operation 10 to 15 while
        // OPERALT has rows for 10 would leave them without their operation, so the search uses the
        // 10.
        const QString anterior = ModuloDatos->ValorAnteriorCampo(QStringLiteral("NumeroOperacion"), DatosAnteriores);
        if (ModuloDatos->LocalizarRegistroSinTabla(QStringLiteral("OPERALT"),
                                                   Texto(Tabla, "CodigoArticulo") + u';' + Texto(Tabla, "CodigoRuta") + u';' + anterior,
                                                   QStringLiteral("CodigoArticulo;CodigoRuta;NumeroOperacion"))) {
            MensajeSegunSilencio(QStringLiteral("Hay Operaciones Alternativas asociadas. Debe eliminarlas antes de cambiar el Número de "
                                                "Operación."));
            ok = false;
        }
    }
    // 10. A time typed in the unit of entry.
    if (Sender == Grid) ConvertirTiempoTecleado(Grid);
    // 11. Pick lists.
    if (Sender == Grid || Sender == Tabla || !Sender)
        for (int i = 0; i < Grid->Columns().Count(); ++i)
            if (!Grid->Columns()[i]->PickList().isEmpty() && !ValidacionPickListOK(Grid, Grid->Columns()[i]->FieldName())) ok = false;
    return ok;
}

// Replaces the time typed in either of the two time columns with its value in decimal hours. It is
// called when a column is left and not when the line is posted, so a time already converted is not
// converted again on saving.
void TfPRODRUTA::ConvertirTiempoTecleado(TKRMDBGrid *Grid)
{
    const QString campo = ColumnaSeleccionada(Grid);
    if (campo != QLatin1String("TiempoPreparacionPrev") && campo != QLatin1String("TiempoEjecucionPrev")) return;
    TDataSet *tabla = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    if (!tabla || !EnEdicion(tabla)) return;
    TField *f = tabla->FieldByName(campo);
    // Only a value the user changed in the column: leaving it again keeps the hours.
    if (f->AsString() == m_valorAlEntrarColumna) return;
    f->SetAsFloat(TiempoEnHoras(produccion::NumeroDe(f->Value())));
    // Remembers the converted value as the one to compare with. Otherwise 90 minutes, turned into
    // 1.5 hours, would be divided again on the next exit and end as 0.025.
    m_valorAlEntrarColumna = f->AsString();
}

// Checks the component in edit, following the same rule for Sender as ValidacionOperacion. It also
// fills in the description and, when blank, the route or version.
bool TfPRODRUTA::ValidacionComponente(QObject *Sender)
{
    if (!EnEdicion(Table3)) return true;
    const QString seleccionada = ColumnaSeleccionada(DBGrid2);
    const auto aplica = [&](const char *campo) {
        return (Sender == DBGrid2 && seleccionada == QLatin1String(campo)) || Sender == Table3 || !Sender;
    };
    bool ok = true;
    const QString componente = Texto(Table3, "CodigoComponente");
    const QString tipo = Texto(Table3, "Tipo");
    // The parent is the article of the route on screen, in Table1; an article cannot be a
    // component of itself.
    if (aplica("CodigoComponente") && componente == Texto(Table1, "CodigoArticulo")) {
        MensajeSegunSilencio(QStringLiteral("¡No puede introducir como componente el mismo artículo padre!"));
        ok = false;
    }
    if (aplica("CodigoComponente")) {
        // An empty code takes the other branch and is reported as a component that does not exist.
        if (!componente.isEmpty() && Articulo->FindKey({Variant(componente)})) {
            Table3->FieldByName(QStringLiteral("Descripcion"))->SetAsString(Texto(Articulo, "Descripcion"));
            // Only a blank field is filled, so a route or version typed by the user is kept. The
            // field has two meanings: for a Conjunto it holds a route, obtained here from the
            // current version, and for other types the version itself.
            if (Texto(Table3, "CodigoRutaComponente").isEmpty() && MDAlmacen) {
                const QString version = MDAlmacen->VersionActual(componente);
                Table3->FieldByName(QStringLiteral("CodigoRutaComponente"))
                    ->SetAsString(tipo == QLatin1String("Conjunto") ? MDAlmacen->VersionARuta(componente, version, QString()) : version);
            }
        } else {
            MensajeSegunSilencio(QStringLiteral("¡ No existe el Componente !"));
            ok = false;
        }
    }
    // Read after the step above, so that a value just filled in is checked as well when the line
    // is posted.
    const QString ruta = Texto(Table3, "CodigoRutaComponente");
    if ((Sender == Table3 || !Sender) && !ruta.isEmpty()) {
        if (tipo != QLatin1String("Conjunto")) {
            // Versions are checked only while the ControlVersion parameter is on. Without the
            // warehouse module the version cannot be confirmed and counts as missing.
            if (ParametroSI("ControlVersion", true) && !(MDAlmacen && MDAlmacen->ExisteVersion(componente, ruta))) {
                MensajeSegunSilencio(QStringLiteral("¡ No existe la Versión del Componente !"));
                ok = false;
            }
        } else if (!Existe("RUTA", componente + u';' + ruta)) {
            // The route must exist before its discontinuities are looked for, and the chain of
            // conditions gives one message at most.
            MensajeSegunSilencio(QStringLiteral("¡ No existe la Ruta del Componente !"));
            ok = false;
        } else if (MDProduccion && MDProduccion->ExistenDiscontinuidadesEnRuta(componente, ruta)) {
            MensajeSegunSilencio(QStringLiteral("¡La Ruta del Componente (o la de alguno de sus componentes) está en situación ") + u'"'
                                 + QStringLiteral("Discontinuada") + u'"' + QStringLiteral("!"));
            ok = false;
        }
    }
    if (aplica("NumeroOperacion")) {
        const qint64 operacion = qint64(Numero(Table3, "NumeroOperacion"));
        // Operation 0 leaves the component unassigned. Any other number must belong to an
        // operation of the same article and route; the search goes by table name, so Table2 keeps
        // its row.
        if (operacion != 0
            && !(ModuloDatos
                 && ModuloDatos->LocalizarRegistroSinTabla(QStringLiteral("OPERCION"),
                                                           Texto(Table3, "CodigoArticulo") + u';' + Texto(Table3, "CodigoRuta") + u';'
                                                               + QString::number(operacion),
                                                           QStringLiteral("CodigoArticulo;CodigoRuta;NumeroOperacion")))) {
            MensajeSegunSilencio(QStringLiteral("¡ No existe la Operacion !"));
            ok = false;
        }
    }
    if (Sender == DBGrid2 || Sender == Table3 || !Sender)
        for (int i = 0; i < DBGrid2->Columns().Count(); ++i)
            if (!DBGrid2->Columns()[i]->PickList().isEmpty() && !ValidacionPickListOK(DBGrid2, DBGrid2->Columns()[i]->FieldName()))
                ok = false;
    return ok;
}

void TfPRODRUTA::DBGridColExit(QObject *Sender)
{
    // The exception from Abort interrupts the exit when the value is rejected, before the user can
    // go on to another column.
    if (!ValidacionDatosOK(Sender)) Abort();
}

// ---- General update of a component's route ---------------------------------------------------

void TfPRODRUTA::ActualizacionGeneralRutaComponente()
{
    // Called after a changed component has been posted, so Table3 still stands on that line and
    // supplies both the component and the new route or version. Only an answer of SI goes ahead.
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("Ha cambiado la ruta/versión, desea realizar una actualización general?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
    const QString componente = Entrecomillar(Texto(Table3, "CodigoComponente"));
    // The condition names only the component, so its lines in the routes of every parent article
    // receive the new value, whatever they held before.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE COMPONEN SET CodigoRutaComponente = ")
                                           + Entrecomillar(Texto(Table3, "CodigoRutaComponente"))
                                           + QStringLiteral(" WHERE CodigoComponente = ") + componente,
                                       QStringLiteral("Database"), QString());
    // The figure shown comes from a separate count of the component's lines. It therefore includes
    // those that already had the new value.
    const QString cuenta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT COUNT(*) FROM COMPONEN WHERE CodigoComponente = ") + componente, QStringLiteral("Database"), QString());
    MensajeSegunSilencio(cuenta.trimmed() + QStringLiteral(" Registros Actualizados "));
}

// ---- Look-ups, text editors and deletion -------------------------------------------------------

void TfPRODRUTA::DBGridDblClick(QObject *Sender)
{
    auto *grid = qobject_cast<TKRMDBGrid *>(Sender);
    if (!grid || !grid->DataSource()) return;
    TDataSet *tabla = grid->DataSource()->DataSet();
    try {
        // Edit mode is requested before any search opens, so the user does not choose a value for
        // a record that is locked.
        if (!EnEdicion(tabla)) tabla->Edit();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡El registro está bloqueado por otro usuario!"));
        return;
    }
    const QString campo = ColumnaSeleccionada(grid);
    Variant elegido;
    if (grid == DBGrid2) {
        // Among the components only the code has a look-up; the other columns of that grid end
        // here.
        if (campo != QLatin1String("CodigoComponente")) return;
        elegido = Buscar(QStringLiteral("ARTICULO"));
    } else if (campo == QLatin1String("CodigoOperacion")) {
        elegido = Buscar(QStringLiteral("CODIGOOP"));
    } else if (campo == QLatin1String("CodigoProceso")) {
        // The type of the operation decides between suppliers and process centres. For DBGrid1 the
        // process search starts from the code already on the line, while the alternatives use the
        // plain search.
        if (Texto(tabla, "TipoOperacion") == QLatin1String("Externa"))
            elegido = Buscar(QStringLiteral("PROVEEDR"));
        else if (grid == DBGrid1)
            elegido = BuscarRegistroConOpciones(QStringLiteral("PROCESO"), QStringLiteral("DatoABuscarPorDefecto=") + Texto(tabla, "CodigoProceso")
                                                                               + QStringLiteral("\r\nCamposVisibles=Codigo,Descripcion"));
        else
            elegido = Buscar(QStringLiteral("PROCESO"));
    } else if (campo == QLatin1String("CodigoOperario")) {
        elegido = Buscar(QStringLiteral("OPERARIO"));
    } else if (campo == QLatin1String("CodigoGama")) {
        elegido = Buscar(QStringLiteral("GCNTROL"));
    } else if (campo == QLatin1String("CodigoUtillaje")) {
        elegido = Buscar(QStringLiteral("UTILLAJE"));
    } else {
        return;
    }
    // Closing the search without a choice gives no array, and the field keeps its value.
    if (!elegido.isArray() || elegido.count() < 1) return;
    // The first value is the code, and it takes the place of the whole text of the field. It is
    // checked afterwards, when the column is left or the line posted.
    tabla->FieldByName(campo)->SetAsString(ConvertirVariantEnCadena(elegido[0]));
}

void TfPRODRUTA::DBGridEditButtonClick(QObject *Sender)
{
    auto *grid = qobject_cast<TKRMDBGrid *>(Sender);
    if (!grid || !grid->DataSource()) return;
    TDataSet *tabla = grid->DataSource()->DataSet();
    try {
        if (!EnEdicion(tabla)) tabla->Edit();
    } catch (const std::exception &) {
        return;
    }
    const QString campo = ColumnaSeleccionada(grid);
    const QString operacion = QStringLiteral("Operación ") + Texto(tabla, "NumeroOperacion");
    QString titulo, opciones;
    // The memo editor is created at first use and then kept for later calls. The application
    // object owns it, so it outlives this form.
    if (!fGENEVMEM) fGENEVMEM = new TfGENEVMEM(QCoreApplication::instance());
    if (campo == QLatin1String("CodigoGama")) {
        // Tells the editor which table its codes come from, so it has to be set before the editor
        // opens below.
        fGENEVMEM->DatosBusquedas = QStringLiteral("GCNTROL;0");
        titulo = operacion + QStringLiteral(" - Gamas de Control");
    } else if (campo == QLatin1String("CodigoUtillaje")) {
        fGENEVMEM->DatosBusquedas = QStringLiteral("UTILLAJE;0");
        titulo = operacion + QStringLiteral(" - Utillajes");
    } else if (campo == QLatin1String("DescripcionAmpliada")) {
        titulo = operacion + QStringLiteral(" - Descripción Ampliada");
    } else if (campo == QLatin1String("TextoAviso")) {
        // An empty notice starts with a heading, written to the field beforehand so that the
        // editor opens with it. The option set below places the cursor at the end, under the
        // heading.
        if (Texto(tabla, "TextoAviso").isEmpty())
            tabla->FieldByName(campo)->SetAsString(QStringLiteral("Aviso por Defecto:\r\n\r\n"));
        titulo = operacion + QStringLiteral(" - Texto de Aviso");
        opciones = QStringLiteral("CursorAlFinal");
    } else {
        return;
    }
    // The text returned by the editor goes back into the same field. The table stays in edit, and
    // the line is saved only by a later post.
    tabla->FieldByName(campo)->SetAsString(VisualizarAsignarCampoTexto(tabla, titulo, campo, opciones));
}

void TfPRODRUTA::DBGridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key != Qt::Key_Delete || !(Shift & Qt::ControlModifier)) return;
    // Clearing the key marks it as handled, so that the grid does not act on Ctrl+Delete as well.
    Key = 0;
    auto *grid = qobject_cast<TKRMDBGrid *>(Sender);
    if (!grid || !grid->DataSource()) return;
    TDataSet *tabla = grid->DataSource()->DataSet();
    // A line being typed or changed is not deleted from here; the edit has to be posted or
    // cancelled first.
    if (EnEdicion(tabla) || TModuloDatos::EsTablaVacia(tabla)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    try {
        // For Table2 this first runs Table2BeforeDelete, which may abort after giving its own
        // message. EAbort is therefore caught apart and without a second message.
        tabla->Delete();
    } catch (const EAbort &) {
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
    }
    // Done after a failed deletion too, since some of the alternatives may already be gone by
    // then.
    if (tabla == Table2) TModuloDatos::RefrescarTabla(Table4);
}

void TfPRODRUTA::Table2BeforeDelete()
{
    // The alternatives go first; when one cannot go, the operation stays with those left.
    try {
        // Each deletion shortens the table, so going back to the first row until none is left
        // reaches them all without skipping any.
        while (!Table4->IsEmpty()) {
            Table4->First();
            Table4->Delete();
        }
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando el registro: ") + Texto(Table2, "CodigoArticulo") + u'/'
                             + Texto(Table2, "CodigoRuta") + QStringLiteral("!"));
        // Stops the deletion of the operation itself; the exception travels up to DBGridKeyDown,
        // which swallows it.
        Abort();
    }
    // The standard handling runs only once no alternatives remain, and not at all when one of them
    // could not be deleted.
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table2);
}
