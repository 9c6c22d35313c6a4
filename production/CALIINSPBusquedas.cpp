// TfCALIINSP: the searches of the inspection entry. The document's search (double-click or F2
// on "Documento") goes to the records its reference names, by the reference's prefix, and
// writes the chosen record back as a reference of the same kind; the demerit's search sets
// the report's demerit; the special search finds the report of a goods-receipt line; the
// grid's double-click on "Línea" chooses the line's characteristic. A cancelled search
// changes nothing.
#include "production/CALIINSP.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"

namespace {

bool EnEdicion(const TDataSet *t)
{
    const TDataSetState s = t->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

// The kernel's record search: the chosen row's key values, null when cancelled.
Variant BuscarEnNucleo(const QString &Tabla)
{
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    return fGENEINIC->BuscarRegistro(Tabla, 0, QString());
}

// Key value `Item` of a chosen row, empty when the row has fewer.
QString ValorElegido(const Variant &Elegido, int Item)
{
    if (!Elegido.isArray() || Elegido.count() <= Item) return QString();
    return ConvertirVariantEnCadena(Elegido[Item]).trimmed();
}

// The reference of the record chosen in the search that fits the reference typed: prefix,
// first key and, for the kinds that name a line or a unit, "/" and the second key. Empty when
// the search is cancelled.
QString ReferenciaElegida(const QString &Escrita)
{
    struct Tipo
    {
        const char *prefijo, *tabla;
        bool segunda;
    };
    static const Tipo tipos[] = {{"OF:", "OORDEN", true},   {"OT:", "ORDENF", false},  {"UI:", "UDADINT", true},
                                 {"UE:", "UDADEXT", true},  {"UC:", "UDADCOM", true},  {"PP:", "LPEDIDOC", true}};
    QString prefijo, tabla;
    bool segunda = false;
    for (const Tipo &t : tipos)
        if (Escrita.startsWith(QLatin1String(t.prefijo))) {
            prefijo = QString::fromLatin1(t.prefijo);
            tabla = QString::fromLatin1(t.tabla);
            segunda = t.segunda;
            break;
        }
    if (tabla.isEmpty()) {
        segunda = Escrita.contains(u'/');
        tabla = segunda ? QStringLiteral("LENTRADA") : QStringLiteral("ENTRADA");
    }
    const Variant elegido = BuscarEnNucleo(tabla);
    const QString primera = ValorElegido(elegido, 0);
    if (primera.isEmpty() || (segunda && ValorElegido(elegido, 1).isEmpty())) return QString();
    return prefijo + primera + (segunda ? u'/' + ValorElegido(elegido, 1) : QString());
}

} // namespace

void TfCALIINSP::BuscarDatosDBEdit(QObject *Sender)
{
    if (Sender != EditNumeroDocumento && Sender != EditCodigoDemerito) return;
    if (TModuloDatos::EsTablaVacia(Table1) && !EnEdicion(Table1)) return;
    try {
        if (!EnEdicion(Table1)) Table1->Edit();
    } catch (const std::exception &) {
        return;
    }
    if (Sender == EditNumeroDocumento) {
        const QString referencia = ReferenciaElegida(Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString().trimmed());
        if (!referencia.isEmpty()) Table1->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(referencia);
        return;
    }
    const Variant elegido = BuscarRegistroTabla(Demerito, 0, QString());
    const QString codigo = ValorElegido(elegido, 0);
    if (!codigo.isEmpty()) Table1->FieldByName(QStringLiteral("CodigoDemerito"))->SetAsString(codigo);
}

void TfCALIINSP::pbVer_BusquedaEspecialClick(QObject *)
{
    if (EnEdicion(Table1) || EnEdicion(Table2)) return;
    const Variant elegido = BuscarEnNucleo(QStringLiteral("LENTRADA"));
    const QString registro = ValorElegido(elegido, 0);
    if (registro.isEmpty()) return;
    const QString linea = registro + u'/' + ValorElegido(elegido, 1);
    if (Table1->Locate(QStringLiteral("NumeroDocumento"), Variant(linea))) return;
    if (Table1->Locate(QStringLiteral("NumeroDocumento"), Variant(registro))) return;
    MensajeInformacionSegunSilencio(QStringLiteral("¡No se ha encontrado el informe!"));
}

void TfCALIINSP::DBGrid1DblClick(QObject *)
{
    auto *grid = findChild<TKRMDBGrid *>(QStringLiteral("DBGrid1"));
    if (!grid || TModuloDatos::EsTablaVacia(Table1)) return;
    if (TModuloDatos::EsTablaVacia(Table2) && !EnEdicion(Table2)) return;
    try {
        if (!EnEdicion(Table2)) Table2->Edit();
    } catch (const std::exception &) {
        return;
    }
    const TField *campo = grid->SelectedField();
    if (!campo || campo->FieldName() != QLatin1String("Linea")) return;
    // The characteristic chosen (plan, line) becomes the line's "Línea GC"; its description
    // comes from the report's own plan, as when the number is typed.
    const Variant elegido = BuscarEnNucleo(QStringLiteral("LGCNTROL"));
    const QString caracteristica = ValorElegido(elegido, 1);
    bool ok = false;
    const int numero = caracteristica.toInt(&ok);
    if (!ok) return;
    Table2->FieldByName(QStringLiteral("LineaGamaControl"))->SetAsInteger(numero);
    LeerCaracteristica();
}
