// The line rules the request and offer entry forms share.
#include "offers/ReglasLineas.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGridColumns.h"

namespace {

// Checks what a user types in request and offer lines and fills line fields from the database. The
// Comprobar functions take a reference text, split it into keys, look the record up and answer an
// empty text when it is accepted or the message to show when it is not. The pick-list functions
// compare grid values with their columns' lists and show the message themselves. The last
// functions assign read values to fields and report real changes of chosen fields to the form.
const QString kNoEsExterna = QStringLiteral("¡La operación no es Externa!");

// A whole number as typed: digits with an optional sign, nothing else.
bool EsEntero(const QString &texto)
{
    bool correcto = false;
    texto.trimmed().toLongLong(&correcto);
    return correcto && !texto.trimmed().isEmpty();
}

// A failed statement and one without rows both end as an empty text, so the checks below refuse
// what they could not read.
QString PrimeraLinea(const QString &resultado)
{
    if (resultado.startsWith(QLatin1String("Error"))) return QString();
    return resultado.section(QStringLiteral("\r\n"), 0, 0);
}

QString LeerSilencioso(const QString &sentencia)
{
    return PrimeraLinea(TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa")));
}

bool ExisteRegistro(const QString &tabla, const QString &posicion)
{
    // Throws instead of answering false, so that a missing data module is not shown to the user as
    // a record that does not exist.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExisteRegistroSinTabla"));
    return ModuloDatos->ExisteRegistroSinTabla(tabla, posicion, QString());
}

} // namespace

bool TOperacionRuta::Valida() const
{
    // The operation number goes into SQL without quotes, so nothing but a whole number may pass.
    return EsEntero(Operacion);
}

// Does not test the operation itself: call Existe or Valida first, as the functions below do.
// Article and route are quoted; only the number goes in bare.
QString TOperacionRuta::Condicion() const
{
    return QStringLiteral("CodigoArticulo = ") + Entrecomillar(Articulo) + QStringLiteral(" AND ") + QStringLiteral("CodigoRuta = ")
        + Entrecomillar(Ruta) + QStringLiteral(" AND ") + QStringLiteral("NumeroOperacion = ") + Operacion.trimmed();
}

bool TOperacionRuta::Existe() const
{
    return Valida() && ExisteRegistro(QStringLiteral("OPERCION"), Articulo + u';' + Ruta + u';' + Operacion.trimmed());
}

TOperacionRuta LeerOperacionRuta(const QString &Referencia)
{
    // The first three characters are a prefix and are dropped; the rest is parted by "/". After
    // the prefix, "A1/R2/30" gives article A1, route R2 and operation 30.
    const QString partes = Referencia.mid(3);
    TOperacionRuta o;
    o.Articulo = ObtenerElemento(0, partes, QStringLiteral("/"));
    o.Ruta = ObtenerElemento(1, partes, QStringLiteral("/"));
    o.Operacion = ObtenerElemento(2, partes, QStringLiteral("/"));
    return o;
}

QString ComprobarOperacionRuta(const QString &Referencia)
{
    const TOperacionRuta operacion = LeerOperacionRuta(Referencia);
    if (!operacion.Existe()) return QStringLiteral("¡No existe la operación exterior!");
    // A type that cannot be read is empty, differs from "Externa" and is refused with the same
    // message.
    const QString tipo = LeerSilencioso(QStringLiteral("SELECT TipoOperacion FROM OPERCION WHERE ") + operacion.Condicion());
    return tipo.trimmed() == QLatin1String("Externa") ? QString() : kNoEsExterna;
}

QString ComprobarOperacionOrden(const QString &Referencia)
{
    const QString orden = ObtenerParteReferencia(QStringLiteral("OF"), Referencia).trimmed();
    const QString secuencia = ObtenerParteReferencia(QStringLiteral("SEC"), Referencia).trimmed();
    // Both numbers are joined unquoted into the statement, so they are checked first. A reference
    // lacking either one gets the same message as an operation that is not external.
    if (!EsEntero(orden) || !EsEntero(secuencia)) return kNoEsExterna;
    const QString tipo = PrimeraLinea(TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TipoOperacion FROM OORDEN WHERE NumeroOrden = ") + orden + QStringLiteral("AND ")
            + QStringLiteral(" NumeroSecuencia = ") + secuencia,
        QStringLiteral("Database"), QString()));
    return tipo.trimmed() == QLatin1String("Externa") ? QString() : kNoEsExterna;
}

QString ClaveUnidadOrden(const QString &Referencia, const QString &Parte)
{
    // Builds the two-part key "order;unit": with OT 15 and unit 2 it is "15;2". Parte names the
    // part of the reference that holds the unit.
    return ObtenerParteReferencia(QStringLiteral("OT"), Referencia) + u';' + ObtenerParteReferencia(Parte, Referencia);
}

QString ComprobarUnidadComercial(const QString &Referencia)
{
    return ExisteRegistro(QStringLiteral("UDADCOM"), ClaveUnidadOrden(Referencia, QStringLiteral("UC")))
        ? QString()
        : QStringLiteral("¡No existe la Unidad Comercial!");
}

QString ComprobarUnidadExterna(const QString &Referencia)
{
    return ExisteRegistro(QStringLiteral("UDADEXT"), ClaveUnidadOrden(Referencia, QStringLiteral("UE")))
        ? QString()
        : QStringLiteral("¡No existe la Unidad Externa!");
}

bool CopiarDescripcionesOperacion(const TOperacionRuta &Operacion, TField *Descripcion, TField *DescripcionAmpliada,
                                  bool IncorporarDAmpliada)
{
    // False means only that the operation does not exist; a description that could not be read
    // still ends in true.
    if (!Operacion.Existe()) return false;
    const QString descripcion = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Descripcion FROM OPERCION WHERE ") + Operacion.Condicion(), QStringLiteral("Database"),
        QStringLiteral("Silenciosa"));
    // A failed read leaves the field as it was. Only the first line is taken here, whereas the
    // long description below keeps its line breaks.
    if (!descripcion.startsWith(QLatin1String("Error"))) AsignarValorLeido(Descripcion, Variant(PrimeraLinea(descripcion)));
    if (IncorporarDAmpliada) {
        const QString ampliada = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT DescripcionAmpliada FROM OPERCION WHERE ") + Operacion.Condicion(),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        if (!ampliada.startsWith(QLatin1String("Error"))) AsignarValorLeido(DescripcionAmpliada, Variant(ampliada));
    }
    return true;
}

QStringList VersionesArticulo(const QString &CodigoArticulo)
{
    const QString condicion = QStringLiteral(" FROM ARTICULO WHERE Codigo = ") + Entrecomillar(CodigoArticulo);
    // The main version always takes the first place, even as an empty text when it cannot be read,
    // so the list is never empty.
    QStringList versiones{LeerSilencioso(QStringLiteral("SELECT Version") + condicion)};
    const QString otras = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT OtrasVersiones") + condicion,
                                                             QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (otras.startsWith(QLatin1String("Error"))) return versiones;
    const Variant lista = ConvertirMemoEnArray(otras);
    if (!lista.isArray()) return versiones;
    for (int i = 0; i < lista.count(); ++i) {
        const QString v = lista[i].toString();
        // With main version B and others A, B and C the list is B, A, C: stored order, no repeats.
        if (!versiones.contains(v)) versiones << v;
    }
    return versiones;
}

namespace {

void AvisoValorPickList(const QString &Valor, const QString &Titulo)
{
    MensajeSegunSilencio(QStringLiteral("¡ El valor ") + u'"' + Valor + u'"' + QStringLiteral(" de la columna ") + u'"' + Titulo + u'"'
                         + QStringLiteral(" no es correcto !"));
}

} // namespace

bool ValidacionColumnaPickList(TKRMDBGrid *Grid, const QString &Campo)
{
    const TColumn *columna = Grid ? Grid->SelectedColumn() : nullptr;
    // Only the selected column is judged, and only if it is Campo and has a list; anything else
    // passes.
    if (!columna || columna->FieldName().compare(Campo, Qt::CaseInsensitive) != 0 || columna->PickList().isEmpty()) return true;
    const TField *campo = columna->Field();
    const QString valor = campo ? campo->DisplayText() : QString();
    // The comparison is exact, case included, and uses the text as displayed; the row check below
    // uses the field's AsString.
    if (columna->PickList().contains(valor)) return true;
    AvisoValorPickList(valor, columna->Title().Caption());
    return false;
}


bool ValidacionPickListsFila(TKRMDBGrid *Grid, const QString &Campo, bool VacioValido)
{
    const TDataSet *tabla = Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    if (!tabla) return true;
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        const TColumn *c = Grid->Columns()[i];
        if (c->PickList().isEmpty() || c->FieldName().isEmpty()) continue;
        // An empty Campo checks every column that has a list; otherwise only the columns of that
        // field are checked.
        if (!Campo.isEmpty() && c->FieldName().compare(Campo, Qt::CaseInsensitive) != 0) continue;
        const TField *f = tabla->FindField(c->FieldName());
        const QString valor = f ? f->AsString() : QString();
        if (c->PickList().contains(valor) || (VacioValido && valor.isEmpty())) continue;
        // Stops at the first wrong value, so the user gets one message at a time.
        AvisoValorPickList(valor, c->Title().Caption());
        return false;
    }
    return true;
}

bool AsignarValorLeido(TField *Campo, const Variant &Valor)
{
    // Empty values are refused rather than assigned, so this cannot be used to clear a field.
    if (!Campo || Valor.isNullOrEmpty()) return false;
    try {
        if (Valor.isArray()) return false;
        Campo->SetValue(Valor);
        return true;
    } catch (const std::exception &) {
        // A value the field rejects with a standard exception becomes false, so one bad value does
        // not break off the filling of a line.
        return false;
    }
}

// Calls AlCambiar with the field's name when a watched field changes. It replaces any OnChange
// those fields had, and the handlers keep the Lineas pointer, so the data set must outlive them.
void VigilarCamposLinea(TDataSet *Lineas, const QStringList &Campos, const std::function<void(const QString &)> &AlCambiar)
{
    const auto enlazar = [Lineas, Campos, AlCambiar] {
        for (const QString &nombre : Campos)
            if (TField *f = Lineas->FindField(nombre))
                f->OnChange = [AlCambiar, nombre](TField *campo) {
                    // A missing value filled with its empty default on saving is no change.
                    const Variant valor = campo->Value();
                    // Empty text and 0 count as empty. A field going from null to 0 is not
                    // reported, but one going from 5 to 0 is, because its old value was not empty.
                    const bool vacio = valor.isNullOrEmpty() || (valor.isText() ? valor.toString().isEmpty() : valor.toDouble() == 0);
                    if (vacio && campo->OldValue().isNullOrEmpty()) return;
                    AlCambiar(nombre);
                };
    };
    // The handler already set is kept and runs first, so the form's own opening work is not lost.
    // Linking is repeated on each opening.
    const auto anterior = Lineas->AfterOpen;
    Lineas->AfterOpen = [anterior, enlazar](TDataSet *d) {
        if (anterior) anterior(d);
        enlazar();
    };
    // A data set that is already open will not fire AfterOpen now, so its fields are linked at
    // once.
    if (Lineas->Active()) enlazar();
}

bool EsSI(const QString &Valor)
{
    // Exact match: "si" or "SI " counts as no.
    return Valor == QLatin1String("SI");
}

double FechaLeida(const Variant &Valor)
{
    // 0 stands for "no date", which Fecha writes as NULL. Date values give their day number, and
    // other values are read as the text of such a number.
    if (Valor.isNullOrEmpty() || Valor.isArray()) return 0;
    if (Valor.isDateTime()) return Valor.toDouble();
    return ConvertirTextoEnRealSimple(Valor.toString().trimmed());
}
