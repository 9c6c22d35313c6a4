// TfOPROLDOF: the offer document's tables, presets and rows.
#include "supplier_offers/OPROLDOF.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/dialogos/Genelimp.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "offers/Opromodu.h"
#include "supplier_offers/RellenoDocumento.h"
#include "warehouse/Almamodu.h"

#include "ui_OPROLDOF.h"

using namespace relleno_documento;

// Prints supplier offers by filling the print engine's two temporary tables, one for headers and
// one for lines. The constructor opens the way with the table definition and the dialog's edits;
// AplicarPresets passes these globals to the base, EscribirDocumento writes the header row and
// then the lines of the current offer, and FinalizarEjecucion ends the run by dropping the format
// suffix. The globals are shared with the openers, so they must be set before the form takes them.
int ListarDesdeOferta = 0;
int ListarHastaOferta = 0;
int ListarDesdeProveedorOferta = 0;
int ListarHastaProveedorOferta = 0;
TDateTime ListarDesdeFechaOferta = 0;
TDateTime ListarHastaFechaOferta = 0;
QString SufijoImpresoOferta;
TfOPROLDOF *fOPROLDOF = nullptr;

namespace {

// Gives the base, in this order, the print format type, the key field, the six range captions, the
// header columns and the line columns. A column reads as name, type, size and an optional star:
// "Nombre/ftString/40/" is a string of 40. The star stands on NumeroOferta in the header, and on
// NumeroOferta, Linea and LineaMemo in the lines. A column that the Generar methods write needs
// its entry here under the same name.
TListadoDocumento::TDefinicion Definicion()
{
    return {QStringLiteral("Oferta Proveedor"),
            QStringLiteral("NumeroOferta"),
            {"Desde Oferta",    "Hasta Oferta",    "Desde Proveedor",
             "Hasta Proveedor", "Desde Fecha",     "Hasta Fecha"},
            {"NumeroOferta/ftInteger/0/*",        "NumeroCopias/ftSmallInt/0/",        "CodigoImpreso/ftString/20/",
             "Fecha/ftDateTime/0/",               "CodigoProveedor/ftInteger/0/",      "Nombre/ftString/40/",
             "RazonSocial/ftString/100/",         "Direccion/ftString/40/",            "CodigoPostal/ftString/20/",
             "Poblacion/ftString/40/",            "Provincia/ftString/40/",            "Pais/ftString/40/",
             "Membrete/ftMemo/10/",               "PersonaContacto/ftString/40/",      "NuestraReferencia/ftString/40/",
             "CIF/ftString/30/",                  "FAX/ftString/30/",                  "Telefono/ftString/30/",
             "CodigoFPago/ftSmallInt/0/",         "DescripcionFPago/ftString/40/",     "CodigoMoneda/ftSmallInt/0/",
             "DescripcionMoneda/ftString/40/",    "AbreviaturaMoneda/ftString/5/",     "Cambio/ftFloat/0/",
             "CodigoTransporte/ftSmallInt/0/",    "NombreTransporte/ftString/40/",     "TipoPortes/ftString/10/",
             "DtoPPago/ftFloat/0/",               "ImporteDtoPPago/ftFloat/0/",        "RgoFinanciacion/ftFloat/0/",
             "ImporteRgoFinanciacion/ftFloat/0/", "DtoComercial/ftFloat/0/",           "ImporteDtoComercial/ftFloat/0/",
             "DtoEspecial/ftFloat/0/",            "ImporteDtoEspecial/ftFloat/0/",     "Subtotal/ftFloat/0/",
             "BaseImponible/ftFloat/0/",          "Impuestos/ftFloat/0/",              "TotalOferta/ftFloat/0/",
             "RealizadoPor/ftInteger/0/",         "NombreRealizadoPor/ftString/40/",   "FechaRealizacion/ftDateTime/0/",
             "AprobadoPor/ftInteger/0/",          "NombreAprobadoPor/ftString/40/",    "FechaAprobacion/ftDateTime/0/",
             "EstadoGlobal/ftString/10/",         "Observaciones/ftMemo/10/",          "CodigoDirRecepcion/ftString/10/",
             "Revision/ftString/10/"},
            {"NumeroOferta/ftInteger/0/*",      "Linea/ftSmallint/0/*",            "LineaMemo/ftSmallint/0/*",
             "CodigoArticulo/ftString/30/",     "Descripcion/ftMemo/10/",          "DescripcionAmpliada/ftMemo/10/",
             "Cantidad/ftFloat/0/",             "TextoCantidad/ftString/10/",      "Precio/ftFloat/0/",
             "Dto1/ftFloat/0/",                 "Dto2/ftFloat/0/",                 "Dto3/ftFloat/0/",
             "Importe/ftFloat/0/",              "PorcentajeIVA/ftFloat/0/",        "PorcentajeRgo/ftFloat/0/",
             "FechaEntrega/ftDateTime/0/",      "Estado/ftString/10/",             "Version/ftString/6/",
             "NumeroSolicitud/ftInteger/0/",    "LineaSolicitud/ftSmallint/0/",    "LineaRegistro/ftSmallint/0/",
             "CodigoAlternativo/ftString/30/",  "CodigoAlternativo2/ftString/30/", "Cantidad2/ftFloat/0/"}};
}

} // namespace

TfOPROLDOF::TfOPROLDOF(QObject *Owner) : TListadoDocumento(Owner, Definicion()), ui(new Ui::TfOPROLDOF)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROLDOF"));
    fOPROLDOF = this;
    // Creates the offer tables through the base; Documento and LDocumento are read just below, so
    // the aliases depend on this call coming first.
    CrearTablas("Oferta", "OFERTAP", "LOferta", "LOFERTAP");
    Oferta = Documento;
    LOferta = LDocumento;
    DesdeOferta = ui->DesdeOferta;
    HastaOferta = ui->HastaOferta;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    // The base receives the same four edits that the members above expose, so those members must
    // be assigned before this call.
    Preparar(ui, DesdeOferta, HastaOferta, DesdeFecha, HastaFecha);
    Create();
}

TfOPROLDOF::~TfOPROLDOF()
{
    // The global may already point to a newer form, which has to stay reachable when this one is
    // destroyed.
    if (fOPROLDOF == this) fOPROLDOF = nullptr;
    delete ui;
}

void TfOPROLDOF::OfertaFilterRecord(TDataSet *DataSet, bool &Accept)
{
    // The verdict goes out through Accept; the range test itself is shared with the other document
    // forms in the base.
    Accept = DocumentoEnRangos(DataSet);
}

bool TfOPROLDOF::AplicarPresets()
{
    return TomarPresets(ListarDesdeOferta, ListarHastaOferta, ListarDesdeProveedorOferta, ListarHastaProveedorOferta,
                        ListarDesdeFechaOferta, ListarHastaFechaOferta);
}

void TfOPROLDOF::EscribirDocumento()
{
    // The flag latches: once a document of the run has been written with a suffix it stays true
    // until FinalizarEjecucion, even if the global is emptied in between. The suffix is read again
    // for the header, so this line does not alter it.
    m_conSufijo = m_conSufijo || !SufijoImpresoOferta.isEmpty();
    GenerarCabeceraDocumento();
    GenerarLineasDocumento();
}

void TfOPROLDOF::FinalizarEjecucion()
{
    // The second test covers a run that wrote no document, where the flag is still false. With
    // "Aceptada" set and no offer in range, the suffix is cleared all the same and cannot leak
    // into the next run.
    if (m_conSufijo || !SufijoImpresoOferta.isEmpty()) SufijoImpresoOferta.clear();
    m_conSufijo = false;
}

// Writes one header row between Append and Post from four sources: the offer record, the supplier
// record, code lookups and the calculated totals. The approval data is requested with a key made
// of the number and a closing bar, so offer 120 gives "120|".
void TfOPROLDOF::GenerarCabeceraDocumento()
{
    TKRMTable *t = Motor()->Temporal;
    // With one argument the source field has the name of the destination column; the second
    // argument is for names that differ.
    const auto copiar = [this, t](const char *destino, const char *origen = nullptr) {
        Copiar(t, QString::fromLatin1(destino), Oferta->FindField(QString::fromLatin1(origen ? origen : destino)));
    };
    // Takes the code from the current offer as text and uses it as the key of the lookup table.
    // With CodigoFPago 3, mirar("FPAGO", "CodigoFPago", "Descripcion") asks for the Descripcion of
    // key "3".
    const auto mirar = [this](const char *tabla, const char *codigo, const char *campo) {
        return Mirar(QString::fromLatin1(tabla), Oferta->FieldByName(QString::fromLatin1(codigo))->AsString(),
                     QString::fromLatin1(campo));
    };
    // 1 to 5.
    t->Append();
    copiar("Revision");
    // The row must already be appended, as the common part belongs to the same header. The suffix
    // goes along with the key "ImpresoOfertaProveedor" so that the supplier's format for that
    // state can be chosen. The result tells whether the supplier's record can be used below.
    const bool conProveedor = EscribirCabeceraComun({QStringLiteral("Fecha"), QStringLiteral("CodigoProveedor"),
                                                     QStringLiteral("Nombre"), QStringLiteral("RazonSocial"),
                                                     QStringLiteral("Direccion"), QStringLiteral("CodigoPostal"),
                                                     QStringLiteral("Poblacion"), QStringLiteral("Provincia"),
                                                     QStringLiteral("Pais")},
                                                    QStringLiteral("ImpresoOfertaProveedor"), SufijoImpresoOferta);
    // The contact person is read from the supplier, not from the offer, and is left unwritten when
    // there is no supplier record to read.
    if (conProveedor) Copiar(t, QStringLiteral("PersonaContacto"), Proveedor->FindField(QStringLiteral("PersonaContacto")));
    // 6, 7.
    copiar("EstadoGlobal");
    copiar("Observaciones");
    copiar("CodigoFPago");
    CopiarValor(t, QStringLiteral("DescripcionFPago"), mirar("FPAGO", "CodigoFPago", "Descripcion"));
    // 8, 9 and 10; the currency and carrier codes too, so that the engine prints the offer in
    // its own currency.
    copiar("CodigoMoneda");
    // Name and abbreviation are two separate lookups with the same currency code.
    CopiarValor(t, QStringLiteral("DescripcionMoneda"), mirar("MONEDA", "CodigoMoneda", "Descripcion"));
    CopiarValor(t, QStringLiteral("AbreviaturaMoneda"), mirar("MONEDA", "CodigoMoneda", "Abreviatura"));
    copiar("Cambio");
    copiar("CodigoTransporte");
    CopiarValor(t, QStringLiteral("NombreTransporte"), mirar("TRANSPRT", "CodigoTransporte", "Nombre"));
    // 11.
    for (const char *c : {"TipoPortes", "DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial"}) copiar(c);
    // 12.
    const int numero = Oferta->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
    // Without the module the eight amount columns are not written, but the row is still completed
    // and posted.
    if (MDOfProveedor) {
        TTotalesOferta totales;
        MDOfProveedor->CalculaTotalesOferta(numero, totales);
        // Pairs the column name with its calculated amount. The terms copied above, such as
        // DtoPPago, come from the stored offer, while ImporteDtoPPago comes from this calculation.
        const std::pair<const char *, double> importes[] = {
            {"ImporteDtoComercial", totales.ImporteDtoComercial},
            {"ImporteDtoEspecial", totales.ImporteDtoEspecial},
            {"ImporteDtoPPago", totales.ImporteDtoPPago},
            {"ImporteRgoFinanciacion", totales.ImporteRgoFinanciacion},
            {"Subtotal", totales.Subtotal},
            {"BaseImponible", totales.BaseImponible},
            {"Impuestos", totales.Impuestos},
            {"TotalOferta", totales.TotalOferta}};
        // The columns are found by name, so a name in the list above has to match one in
        // Definicion.
        for (const auto &[columna, importe] : importes) t->FieldByName(QString::fromLatin1(columna))->SetAsFloat(importe);
    }
    // 13, 14, 15.
    Responsabilidad(t, QStringLiteral("OFERTAP"), QString::number(numero) + u'|');
    // The document column has a shorter name than the offer field, hence the two arguments.
    copiar("CodigoDirRecepcion", "CodigoDireccionRecepcion");
    // Ends the row begun by Append; a column written after this point would no longer belong to
    // that edit.
    t->Post();
}

void TfOPROLDOF::GenerarLineasDocumento()
{
    // The tests run from left to right: the module first, then whether its parameter table is
    // open, and only then the field is read. If either fails, RecorrerLineas gets an empty
    // configuration.
    const QString configuracion = MDOfProveedor && MDOfProveedor->Parametros->Active()
        ? MDOfProveedor->Parametros->FieldByName(QStringLiteral("CfgDescripcionOferta"))->AsString()
        : QString();
    TKRMTable *l = Motor()->LTemporal;
    // RecorrerLineas moves through the lines and handles what document types share; the callback
    // adds the offer's own columns. It reads the current record of LOferta, so it must not move
    // that table.
    RecorrerLineas(configuracion, [this, l] {
        const auto copiar = [this, l](const char *c) { Copiar(l, QString::fromLatin1(c), LOferta->FindField(QString::fromLatin1(c))); };
        // The quantity text depends on article, quantity and the "Compra" use. Without the
        // warehouse module it stays unwritten, while the prices below are still copied.
        if (MDAlmacen)
            CopiarValor(l, QStringLiteral("TextoCantidad"),
                        MDAlmacen->TextoCantidad(LOferta->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(),
                                                 LOferta->FieldByName(QStringLiteral("Cantidad"))->AsFloat(),
                                                 QStringLiteral("Compra")));
        for (const char *c : {"Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo",
                              "NumeroSolicitud", "LineaSolicitud"})
            copiar(c);
    });
}
