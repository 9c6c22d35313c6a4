// TfOPQRLANA: the record filter of the request lines and the rows of the work table: each
// accepted request line with its request header and the first offer line (index Clave2 order)
// that answers it and passes the offer ranges and situations.
#include "supplier_offers/OPQRLANA.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "supplier_offers/RellenoDocumento.h"

using relleno_documento::Copiar;

namespace {

// A date column's value; an empty date reads as 0.
TDateTime FechaDe(const TDataSet *Datos, const char *Campo)
{
    // A missing column counts as empty too. Read as 0, an undated record passes a date range only
    // if the lower bound is 0 or less.
    const TField *f = Datos->FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

// Both ends belong to the range: 5 to 5 accepts exactly 5, and a lower bound above the upper one
// accepts nothing.
template<typename T> bool Entre(const T &Valor, const T &Desde, const T &Hasta)
{
    return Desde <= Valor && Valor <= Hasta;
}

// Texts compared by character code.
bool TextoEntre(const QString &Valor, const QString &Desde, const QString &Hasta)
{
    // Lowercase letters come after uppercase ones, and a longer text after its own beginning: in a
    // range from A to Z, both a10 and Z1 fall outside.
    return QString::compare(Desde, Valor, Qt::CaseSensitive) <= 0 && QString::compare(Valor, Hasta, Qt::CaseSensitive) <= 0;
}

} // namespace

// Tests the line's own columns first, then the deadline in its request header, then the analysis
// groups. The header lookup moves Solicitud, so code that reads Solicitud afterwards has to
// position it itself, as EscribirLineaSolicitud does.
void TfOPQRLANA::LSolicitudFilterRecord(TDataSet *DataSet, bool &Accept)
{
    const TSeleccionAnalisisComparativo &s = SeleccionAnalisisComparativo;
    const auto campo = [DataSet](const char *nombre) { return DataSet->FieldByName(QString::fromLatin1(nombre)); };
    const int numero = campo("NumeroSolicitud")->AsInteger();
    const int proveedor = campo("CodigoProveedor")->AsInteger();
    const QString articulo = campo("CodigoArticulo")->AsString();
    Accept = Entre(numero, s.DesdeSolicitud, s.HastaSolicitud) && Entre(proveedor, s.DesdeProveedor, s.HastaProveedor)
             && TextoEntre(articulo, s.DesdeArticulo, s.HastaArticulo)
             && Entre(FechaDe(DataSet, "FechaSolicitud"), s.DesdeFechaSolicitud, s.HastaFechaSolicitud)
             && TextoEntre(campo("NuestraReferencia")->AsString(), s.DesdeNuestraReferencia, s.HastaNuestraReferencia);
    if (!Accept) return;
    // The deadline counts only when the header can be found; with Solicitud closed or no such
    // request, the line stays accepted.
    if (Solicitud->Active() && Solicitud->FindKey({Variant(numero)})
        && !Entre(FechaDe(Solicitud, "FechaLimite"), s.DesdeFechaLimite, s.HastaFechaLimite)) {
        Accept = false;
        return;
    }
    // Without groups, or without the data module, the acceptance reached so far stands. With
    // groups, the article and the supplier must both fulfil them.
    if (s.GruposAnalisis.trimmed().isEmpty() || !ModuloDatos) return;
    Accept = ModuloDatos->CumpleCondicionesRangoGA(QStringLiteral("ARTICULO"), articulo, s.GruposAnalisis, QString())
             && ModuloDatos->CumpleCondicionesRangoGA(QStringLiteral("PROVEEDR"), QString::number(proveedor),
                                                      s.GruposAnalisis, QString());
}

// Judges the line LOferta stands on without moving LOferta. The state is compared exactly, so a
// line with an empty or different state is rejected whatever the selection. Supplier and article
// are tested again on the offer line's own columns.
bool TfOPQRLANA::OfertaAceptada()
{
    const TSeleccionAnalisisComparativo &s = SeleccionAnalisisComparativo;
    const auto campo = [this](const char *nombre) { return LOferta->FieldByName(QString::fromLatin1(nombre)); };
    const QString estado = campo("Estado")->AsString();
    const bool situacion = (estado == QLatin1String("Ofertada") && s.Ofertadas)
                           || (estado == QLatin1String("Aceptada") && s.Aceptadas)
                           || (estado == QLatin1String("Denegada") && s.Denegadas);
    const int numero = campo("NumeroOferta")->AsInteger();
    if (!situacion || !Entre(numero, s.DesdeOferta, s.HastaOferta)
        || !Entre(campo("CodigoProveedor")->AsInteger(), s.DesdeProveedor, s.HastaProveedor)
        || !TextoEntre(campo("CodigoArticulo")->AsString(), s.DesdeArticulo, s.HastaArticulo)
        || !Entre(FechaDe(LOferta, "FechaOferta"), s.DesdeFechaOferta, s.HastaFechaOferta))
        return false;
    // The validity date tested is the header's. An offer whose header cannot be found passes
    // without this test.
    if (Oferta->Active() && Oferta->FindKey({Variant(numero)}))
        return Entre(FechaDe(Oferta, "FechaValidez"), s.DesdeFechaValidez, s.HastaFechaValidez);
    return true;
}

// Uses Temporal as a row buffer: Append opens an empty row, the two Escribir methods fill it and
// GrabarFilaTemporal stores it. A failure costs only the row at hand. The caller has to open and
// empty Temporal first.
void TfOPQRLANA::CargaTablaTemporal()
{
    // 1.
    LSolicitud->CancelRange();
    // The range values apply to the leading fields of this index, so it is set first. Giving only
    // the request number bounds whole requests: 100 to 105 runs from the first line of 100 to the
    // last line of 105.
    LSolicitud->SetIndexFieldNames(QStringLiteral("NumeroSolicitud;Linea"));
    LSolicitud->SetRange({TVarRec(SeleccionAnalisisComparativo.DesdeSolicitud)},
                         {TVarRec(SeleccionAnalisisComparativo.HastaSolicitud)});
    try {
        // Switched on after the range, so that the handler is asked only about lines inside it.
        LSolicitud->SetFiltered(true);
        LSolicitud->First();
    } catch (const std::exception &) {
    }
    // 2.
    for (; !LSolicitud->Eof(); LSolicitud->Next()) {
        try {
            Temporal->Append();
            EscribirLineaSolicitud();
            EscribirLineaOferta();
            GrabarFilaTemporal();
        } catch (const std::exception &) {
            // A row that cannot be written is left out.
            try {
                // Ends the pending insert, so that the next Append starts from an empty row.
                Temporal->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    // Index and range stay as set above; only the filter is lifted.
    LSolicitud->SetFiltered(false);
    // The rows written are read again.
    Temporal->Close();
    // The rows went in through a separate query, so the cursor that was open before did not fetch
    // them.
    Temporal->Open();
}

// Fields and markers pair by position: p0 is the first data field, p1 the second. As the statement
// is kept in AltaTemporal for later rows, the data fields must come in the same order on each
// call.
void TfOPQRLANA::GrabarFilaTemporal()
{
    QList<TField *> campos;
    // Calculated and lookup fields have no column in the table and stay out of the statement.
    for (TField *f : Temporal->Fields())
        if (f->FieldKind() == TFieldKind::fkData) campos << f;
    if (!AltaTemporal) {
        // The statement of the table's columns, made once; a marker per column.
        QStringList columnas, marcas;
        for (qsizetype i = 0; i < campos.size(); ++i) {
            // Two fields A and B end up as ([A], [B]) VALUES (:p0, :p1). The brackets admit names
            // that would clash with a keyword.
            columnas << u'[' + campos[i]->FieldName() + u']';
            marcas << QStringLiteral(":p%1").arg(i);
        }
        AltaTemporal = new TKRMQuery(this);
        AltaTemporal->setObjectName(QStringLiteral("AltaTemporal"));
        AltaTemporal->SetConnection(Temporal->Connection());
        // The work table lives in the database of temporary tables: named with it, as the
        // table's own updates name it.
        QString tabla = Temporal->TableName();
        const TFieldDefs &definiciones = Temporal->FieldDefs();
        for (int i = 0; i < definiciones.Count(); ++i)
            if (!definiciones[i].BaseTable.isEmpty()) {
                // The first definition that names a base table settles it: database D and table T
                // give D.dbo.T, and without a database T stands alone. If no definition has one,
                // the component's TableName is used.
                tabla = definiciones[i].BaseDatabase.isEmpty()
                            ? definiciones[i].BaseTable
                            : definiciones[i].BaseDatabase + QStringLiteral(".dbo.") + definiciones[i].BaseTable;
                break;
            }
        AltaTemporal->SetSQLText(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (")
                                 + columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                 + marcas.join(QStringLiteral(", ")) + u')');
    }
    TParameters &valores = AltaTemporal->Parameters();
    for (qsizetype i = 0; i < campos.size(); ++i)
        valores.SetValue(QStringLiteral("p%1").arg(i), campos[i]->IsNull() ? Variant::null() : campos[i]->Value());
    AltaTemporal->ExecSQL();
    // The row is already in the table; posting the pending copy would add it a second time.
    Temporal->Cancel();
}

// Fills the request half of the pending row from the line LSolicitud stands on. If the header is
// not found, the supplier's name and address and the reference description stay empty, and the row
// is still written.
void TfOPQRLANA::EscribirLineaSolicitud()
{
    // 2.1.
    const auto linea = [this](const char *c) { return LSolicitud->FindField(QString::fromLatin1(c)); };
    for (const char *c : {"NuestraReferencia", "CodigoArticulo", "Descripcion", "UnidadMedida", "NumeroSolicitud",
                          "CodigoProveedor"})
        Copiar(Temporal, QString::fromLatin1(c), linea(c));
    // These three change name on the way, because the offer line has a Cantidad, FechaEntrega and
    // Linea of its own.
    Copiar(Temporal, QStringLiteral("CantidadSolicitud"), linea("Cantidad"));
    Copiar(Temporal, QStringLiteral("FEntregaSolicitud"), linea("FechaEntrega"));
    Copiar(Temporal, QStringLiteral("LineaSolicitud"), linea("Linea"));
    // 2.2.
    if (Solicitud->Active() && Solicitud->FindKey({Variant(linea("NumeroSolicitud")->AsInteger())}))
        for (const char *c : {"DescripcionReferencia", "Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion",
                              "Provincia", "Pais"})
            Copiar(Temporal, QString::fromLatin1(c), Solicitud->FindField(QString::fromLatin1(c)));
}

// Fills the offer half. When LOferta is closed or no line passes, it returns without touching the
// row, which is then stored with the request half alone.
void TfOPQRLANA::EscribirLineaOferta()
{
    // 2.3. The offer lines answering the request line, in Clave2 order; the first that passes
    // is the one printed.
    if (!LOferta->Active()) return;
    LOferta->CancelRange();
    // The index comes before the range, whose two values are matched against its first two fields.
    LOferta->SetIndexName(TModuloDatos::IndexNameReal(LOferta, QStringLiteral("Clave2")));
    const int numero = LSolicitud->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
    const int lineaSolicitud = LSolicitud->FieldByName(QStringLiteral("Linea"))->AsInteger();
    LOferta->SetRange({TVarRec(numero), TVarRec(lineaSolicitud)}, {TVarRec(numero), TVarRec(lineaSolicitud)});
    bool encontrada = false;
    for (LOferta->First(); !LOferta->Eof(); LOferta->Next())
        if (OfertaAceptada()) {
            // Leaving the loop here keeps LOferta on the accepted line, from which the copies
            // below read.
            encontrada = true;
            break;
        }
    if (!encontrada) return;
    // 2.5.
    const auto linea = [this](const char *c) { return LOferta->FindField(QString::fromLatin1(c)); };
    Copiar(Temporal, QStringLiteral("NumeroOferta"), linea("NumeroOferta"));
    Copiar(Temporal, QStringLiteral("LineaOferta"), linea("Linea"));
    Copiar(Temporal, QStringLiteral("FEntregaOferta"), linea("FechaEntrega"));
    Copiar(Temporal, QStringLiteral("CantidadOferta"), linea("Cantidad"));
    // Positions Oferta for the exchange rate and the validity date, and remembers whether there is
    // a header to read them from.
    const bool cabecera = Oferta->Active()
                          && Oferta->FindKey({Variant(linea("NumeroOferta")->AsInteger())});
    // Chooses the figures: the original currency copies them as they are, the base currency
    // converts price and amount, and another value leaves price, amount, discount and tax rate
    // empty.
    const QString &valoracion = SeleccionAnalisisComparativo.Valoracion;
    if (valoracion == QLatin1String("EnMonedaOriginal")) {
        for (const char *c : {"Precio", "Importe", "Dto1", "PorcentajeIVA"}) Copiar(Temporal, QString::fromLatin1(c), linea(c));
    } else if (valoracion == QLatin1String("EnMonedaBase") && ModuloDatos) {
        // The rate is the one stored with the offer; without a header, 0 is handed to the
        // conversion.
        const double cambio = cabecera ? Oferta->FieldByName(QStringLiteral("Cambio"))->AsFloat() : 0;
        // Price and amount both through the one conversion, the price to the price decimals.
        Temporal->FieldByName(QStringLiteral("Precio"))
            ->SetAsFloat(ModuloDatos->ValorAlCambio(
                linea("Precio")->AsFloat(), cambio,
                QStringLiteral("DecimalesMoneda=") + QString::number(ModuloDatos->DecimalesPrecio())));
        Temporal->FieldByName(QStringLiteral("Importe"))
            ->SetAsFloat(ModuloDatos->ValorAlCambio(linea("Importe")->AsFloat(), cambio, QString()));
        // Percentages do not depend on the currency, so they are copied unconverted.
        for (const char *c : {"Dto1", "PorcentajeIVA"}) Copiar(Temporal, QString::fromLatin1(c), linea(c));
    }
    Copiar(Temporal, QStringLiteral("EstadoOferta"), linea("Estado"));
    if (cabecera) Copiar(Temporal, QStringLiteral("FechaValidez"), Oferta->FindField(QStringLiteral("FechaValidez")));
}
