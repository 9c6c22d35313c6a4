// TfOPROLDSO: the request document's tables, presets and rows.
#include "supplier_offers/OPROLDSO.h"

#include "genew/datos/KRMTable.h"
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

#include "ui_OPROLDSO.h"

using namespace relleno_documento;

// Prints requests for quotation by filling the print engine's temporary header and line tables.
// The constructor gives the base the column definition, the tables and the edits; AplicarPresets
// passes it these globals, and EscribirDocumento writes the header row and then the lines of the
// current request. Openers share the globals with the form and must set them before it takes them.
// A request has no amounts and no state suffix, so no totals are calculated and no cleanup after
// the run is overridden here.
int ListarDesdeSolicitud = 0;
int ListarHastaSolicitud = 0;
int ListarDesdeProveedorSolicitud = 0;
int ListarHastaProveedorSolicitud = 0;
TDateTime ListarDesdeFechaSolicitud = 0;
TDateTime ListarHastaFechaSolicitud = 0;
TfOPROLDSO *fOPROLDSO = nullptr;

namespace {

// The order is fixed by the base's definition type: format type, key field, six captions, header
// columns, line columns. In a column text the third part is the size, so
// "PlazoEntrega/ftString/30/" holds 30 characters. The star marks NumeroSolicitud in the header,
// and NumeroSolicitud, Linea and LineaMemo in the lines. Columns written further down must be
// listed here under the same name.
TListadoDocumento::TDefinicion DefinicionSolicitud()
{
    return {QStringLiteral("Solicitud Oferta"),
            QStringLiteral("NumeroSolicitud"),
            {"Desde Solicitud",       "Hasta Solicitud",       "Desde Proveedor",
             "Hasta Proveedor",       "Desde Fecha Solicitud", "Hasta Fecha Solicitud"},
            {"NumeroSolicitud/ftInteger/0/*",         "NumeroCopias/ftSmallInt/0/",            "CodigoImpreso/ftString/20/",
             "Fecha/ftDateTime/0/",                   "FechaLimite/ftDateTime/0/",             "CodigoProveedor/ftInteger/0/",
             "Nombre/ftString/40/",                   "RazonSocial/ftString/100/",             "Direccion/ftString/40/",
             "CodigoPostal/ftString/20/",             "Poblacion/ftString/40/",                "Provincia/ftString/40/",
             "Pais/ftString/40/",                     "Membrete/ftMemo/10/",                   "PersonaContacto/ftString/40/",
             "NuestraReferencia/ftString/40/",        "CIF/ftString/30/",                      "FAX/ftString/30/",
             "Telefono/ftString/30/",                 "RealizadoPor/ftInteger/0/",             "NombreRealizadoPor/ftString/40/",
             "FechaRealizacion/ftDateTime/0/",        "AprobadoPor/ftInteger/0/",              "NombreAprobadoPor/ftString/40/",
             "FechaAprobacion/ftDateTime/0/",         "EstadoGlobal/ftString/10/",             "Observaciones/ftMemo/10/",
             "PlazoEntrega/ftString/30/",             "CodigoFPago/ftSmallInt/0/",             "DescripcionFPago/ftString/40/",
             "CodigoTransporte/ftSmallInt/0/",        "NombreTransporte/ftString/40/",         "TipoPortes/ftString/10/",
             "CodigoDireccionRecepcion/ftString/10/"},
            {"NumeroSolicitud/ftInteger/0/*",   "Linea/ftSmallint/0/*",            "LineaMemo/ftSmallint/0/*",
             "CodigoArticulo/ftString/30/",     "Descripcion/ftMemo/10/",          "DescripcionAmpliada/ftMemo/10/",
             "Cantidad/ftFloat/0/",             "FechaEntrega/ftDateTime/0/",      "Estado/ftString/10/",
             "Version/ftString/6/",             "LineaRegistro/ftSmallint/0/",     "CodigoAlternativo/ftString/30/",
             "CodigoAlternativo2/ftString/30/", "UnidadMedida/ftString/10/",       "Destino/ftString/50/",
             "Cantidad2/ftFloat/0/"}};
}

} // namespace

TfOPROLDSO::TfOPROLDSO(QObject *Owner) : TListadoDocumento(Owner, DefinicionSolicitud()), ui(new Ui::TfOPROLDSO)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOPROLDSO"));
    fOPROLDSO = this;
    // Has to precede the two aliases, which copy Documento and LDocumento as they stand after this
    // call.
    CrearTablas("Solicitud", "SOLICTD", "LSolicitud", "LSOLICTD");
    Solicitud = Documento;
    LSolicitud = LDocumento;
    DesdeSolicitud = ui->DesdeSolicitud;
    HastaSolicitud = ui->HastaSolicitud;
    DesdeFechaSolicitud = ui->DesdeFechaSolicitud;
    HastaFechaSolicitud = ui->HastaFechaSolicitud;
    Preparar(ui, DesdeSolicitud, HastaSolicitud, DesdeFechaSolicitud, HastaFechaSolicitud);
    Create();
}

TfOPROLDSO::~TfOPROLDSO()
{
    // Only the form that the global points to clears it, so a newer form keeps its pointer.
    if (fOPROLDSO == this) fOPROLDSO = nullptr;
    delete ui;
}

void TfOPROLDSO::SolicitudFilterRecord(TDataSet *DataSet, bool &Accept)
{
    // Supplier and date limits are tested in the base; the dataset passed in is the one being
    // filtered, at the record in question.
    Accept = DocumentoEnRangos(DataSet);
}

bool TfOPROLDSO::AplicarPresets()
{
    return TomarPresets(ListarDesdeSolicitud, ListarHastaSolicitud, ListarDesdeProveedorSolicitud, ListarHastaProveedorSolicitud,
                        ListarDesdeFechaSolicitud, ListarHastaFechaSolicitud);
}

void TfOPROLDSO::EscribirDocumento()
{
    // The header comes first and is posted before the lines are written.
    GenerarCabeceraDocumento();
    GenerarLineasDocumento();
}

// Builds one header row, from Append to Post. Descriptions that the request stores only as codes
// are looked up on the way, so the printed text is the one in the lookup table at the time of
// printing.
void TfOPROLDSO::GenerarCabeceraDocumento()
{
    TKRMTable *t = Motor()->Temporal;
    const auto copiar = [this, t](const char *c) { Copiar(t, QString::fromLatin1(c), Solicitud->FindField(QString::fromLatin1(c))); };
    // The current request supplies the key as text: with CodigoTransporte 7, the carrier's Nombre
    // is asked for under key "7".
    const auto mirar = [this](const char *tabla, const char *codigo, const char *campo) {
        return Mirar(QString::fromLatin1(tabla), Solicitud->FieldByName(QString::fromLatin1(codigo))->AsString(),
                     QString::fromLatin1(campo));
    };
    t->Append();
    // The contact person is the one stored in the request itself, so it does not depend on finding
    // the supplier's record.
    copiar("PersonaContacto");
    // The field list includes FechaLimite, which an offer does not have. The last argument is the
    // format suffix, empty because requests use one format key without state variants, and the
    // returned value is not needed here.
    EscribirCabeceraComun({QStringLiteral("Fecha"), QStringLiteral("FechaLimite"), QStringLiteral("CodigoProveedor"),
                           QStringLiteral("Nombre"), QStringLiteral("RazonSocial"), QStringLiteral("Direccion"),
                           QStringLiteral("CodigoPostal"), QStringLiteral("Poblacion"), QStringLiteral("Provincia"),
                           QStringLiteral("Pais")},
                          QStringLiteral("ImpresoSolicitudProveedor"), QString());
    for (const char *c : {"PlazoEntrega", "EstadoGlobal", "Observaciones"}) copiar(c);
    // The key is the request number with a closing bar: request 35 gives "35|".
    Responsabilidad(t, QStringLiteral("SOLICTD"),
                    QString::number(Solicitud->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()) + u'|');
    copiar("CodigoFPago");
    CopiarValor(t, QStringLiteral("DescripcionFPago"), mirar("FPAGO", "CodigoFPago", "Descripcion"));
    copiar("CodigoTransporte");
    CopiarValor(t, QStringLiteral("NombreTransporte"), mirar("TRANSPRT", "CodigoTransporte", "Nombre"));
    copiar("TipoPortes");
    // Column and source field have the same full name here, so the one-argument copy is enough.
    copiar("CodigoDireccionRecepcion");
    // All column writes have to come before this, as it closes the row that Append began.
    t->Post();
}

void TfOPROLDSO::GenerarLineasDocumento()
{
    // An absent module or a closed parameter table gives an empty configuration; the module is
    // tested first because the second test dereferences it.
    const QString configuracion = MDOfProveedor && MDOfProveedor->Parametros->Active()
        ? MDOfProveedor->Parametros->FieldByName(QStringLiteral("CfgDescripcionSolicitud"))->AsString()
        : QString();
    TKRMTable *l = Motor()->LTemporal;
    // The callback adds the two columns peculiar to a request line, read from the current record
    // of LSolicitud; the common columns are left to RecorrerLineas.
    RecorrerLineas(configuracion, [this, l] {
        for (const char *c : {"UnidadMedida", "Destino"})
            Copiar(l, QString::fromLatin1(c), LSolicitud->FindField(QString::fromLatin1(c)));
    });
}
