// TfODETLAVI: the controls, the checks, the header row of a note with its carrier and customer,
// and its lines grouped by article.
#include "edi/ODETLAVI.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "sales/FilasImpresionVenta.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_ODETLAVI.h"

#include <map>

// Builds the printed notice to the carrier on top of the inherited listing form, with a header row
// per note and a line per article. The constructor hands over the controls, title, format type and
// preset, and the two script methods define the temporary tables whose columns the filling methods
// write by name. RellenarCabecera combines the pickup and arrival typed on the form with the
// note's customer and the carrier's address from TRANSPRT. RellenarLineas adds up packages,
// quantity and gross weight from the packing rows before it writes any line.
TPresetListadoAlbaran PresetListadoAvisoTransportista;

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
namespace lae = listado_albaran_edi;

TfODETLAVI::TfODETLAVI(QObject *Owner) : TListadoAlbaranEDI(Owner), ui(new Ui::TfODETLAVI)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fODETLAVI"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeAlbaran = ui->DesdeAlbaran;
    HastaAlbaran = ui->HastaAlbaran;
    EditFechaRecogida = ui->EditFechaRecogida;
    EditDesdeHoraRecogida = ui->EditDesdeHoraRecogida;
    EditHastaHoraRecogida = ui->EditHastaHoraRecogida;
    EditFechaLlegada = ui->EditFechaLlegada;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    PanelControl = ui->PanelControl;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    // The pickup and arrival are typed for each notice.
    for (QLineEdit *e : {EditFechaRecogida, EditDesdeHoraRecogida, EditHastaHoraRecogida, EditFechaLlegada}) e->clear();
    // Called last, when the inherited control pointers are set and the four pickup and arrival
    // edits are already empty.
    Crear(QStringLiteral("Listado de Documento de Aviso a Transportista"), QStringLiteral("Aviso Transporte"),
          PresetListadoAvisoTransportista);
}

TfODETLAVI::~TfODETLAVI()
{
    // Only the ui holder needs freeing; the widgets are children of the form and Qt destroys them
    // with it.
    delete ui;
}

QString TfODETLAVI::ScriptTemporal()
{
    // The pickup hours use the same date-time field type as the dates, and each is a column of its
    // own, so a missing limit can stay empty by itself.
    static const char *const columnas[] = {
        "NumeroAlbaran/ftInteger/0/*",         "NumeroCopias/ftSmallint/0",          "CodigoProveedor/ftString/20",
        "NombreTransportista/ftString/40",     "DireccionTransportista/ftString/100", "CodigoPostalTransportista/ftString/20",
        "PoblacionTransportista/ftString/40",  "ProvinciaTransportista/ftString/40", "TelefonoTransportista/ftString/40",
        "FaxTransportista/ftString/40",        "CodigoCliente/ftInteger/0",          "NombreCliente/ftString/40",
        "PoblacionCliente/ftString/40",        "FechaLlegada/ftDateTime/0",          "FechaRecogida/ftDateTime/0",
        "DesdeHoraRecogida/ftDateTime/0",      "HastaHoraRecogida/ftDateTime/0"};
    // Keyed by note number alone: one notice header per note.
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroAlbaran"));
}

QString TfODETLAVI::ScriptLTemporal()
{
    static const char *const columnas[] = {
        "NumeroAlbaran/ftInteger/0/*",   "Linea/ftSmallint/0/*",           "CodigoEnvase/ftString/30",
        "DescripcionEnvase/ftString/40", "TipoEnvase/ftString/20",         "CodigoArticulo/ftString/30",
        "Descripcion/ftString/40",       "CodigoAlternativo/ftString/40",  "CantidadArticulo/ftFloat/0",
        "NumeroEnvases/ftInteger/0",     "PesoBruto/ftFloat/0",            "CodigoDireccionEnvio/ftSmallint/0"};
    // Linea completes the key, so it must be unique within a note; RellenarLineas starts it at 1
    // on each call and raises it per line.
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal 1"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroAlbaran;Linea"));
}

bool TfODETLAVI::ValidacionDatosOK()
{
    // A missing print format does not stop the remaining checks; its result is returned only if
    // all of them pass.
    bool correcto = listado_documento::FormatoImpresoDefinido(EditFormatoImpreso);
    if (!ValidarEntero(DesdeAlbaran->text(), QStringLiteral("Desde Albarán"))) return false;
    if (!ValidarEntero(HastaAlbaran->text(), QStringLiteral("Hasta Albarán"))) return false;
    // Pickup and arrival left empty print empty; what is typed must be a date or a time.
    const auto fecha = [](QLineEdit *e, const char *nombre) { return e->text().trimmed().isEmpty() || ValidarFecha(e->text(), QString::fromUtf8(nombre)); };
    // Both helpers let a blank field through without validating it, and decode the field name from
    // UTF-8 because it arrives as a plain char string.
    const auto hora = [](QLineEdit *e, const char *nombre) { return e->text().trimmed().isEmpty() || ValidarHora(e->text(), QString::fromUtf8(nombre)); };
    if (!fecha(EditFechaRecogida, "Fecha Recogida")) return false;
    // The conditions are tried from left to right and stop at the first bad field, so the ones
    // after it are not checked until that one is corrected.
    if (!hora(EditDesdeHoraRecogida, "Desde Hora Recogida") || !hora(EditHastaHoraRecogida, "Hasta Hora Recogida")
        || !fecha(EditFechaLlegada, "Fecha Llegada"))
        return false;
    return correcto;
}

// Writes into the current row of Cabecera; it neither appends nor posts it. The carrier's data
// come last because an unknown carrier ends the method early, so anything added after that point
// would be skipped for such notes.
void TfODETLAVI::RellenarCabecera(TKRMTable *Cabecera, TDataSet &Albaran)
{
    lae::EscribirFecha(Cabecera, QStringLiteral("FechaRecogida"), EditFechaRecogida->text());
    lae::EscribirHora(Cabecera, QStringLiteral("DesdeHoraRecogida"), EditDesdeHoraRecogida->text());
    lae::EscribirHora(Cabecera, QStringLiteral("HastaHoraRecogida"), EditHastaHoraRecogida->text());
    lae::EscribirFecha(Cabecera, QStringLiteral("FechaLlegada"), EditFechaLlegada->text());
    const int cliente = Albaran.FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    EscribirColumna(Cabecera, QStringLiteral("CodigoCliente"), Variant(cliente));
    // Name and town are those held in the note itself; only the supplier code is read from the
    // customer's record.
    EscribirTexto(Cabecera, QStringLiteral("NombreCliente"), Albaran.FieldByName(QStringLiteral("Nombre"))->AsString());
    EscribirTexto(Cabecera, QStringLiteral("PoblacionCliente"), Albaran.FieldByName(QStringLiteral("Poblacion"))->AsString());
    EscribirTexto(Cabecera, QStringLiteral("CodigoProveedor"),
                  almacen::PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM CLIENTE WHERE Codigo = ") + QString::number(cliente)));
    const int transporte = Albaran.FieldByName(QStringLiteral("CodigoTransporte"))->AsInteger();
    auto t = almacen::Abrir(nullptr, QStringLiteral("SELECT Nombre, Direccion, CodigoPostal, Poblacion, Provincia, Telefono, Fax "
                                                    "FROM TRANSPRT WHERE Codigo = ")
                                         + QString::number(transporte));
    // Without a carrier record the notice keeps its other header data and the carrier columns stay
    // unwritten.
    if (!t || t->Eof()) return;
    // Pairs of TRANSPRT column and header column. A new carrier field needs an entry here, its
    // column in the SELECT above and its target in ScriptTemporal.
    const char *const columnas[][2] = {{"Nombre", "NombreTransportista"},       {"Direccion", "DireccionTransportista"},
                                       {"CodigoPostal", "CodigoPostalTransportista"}, {"Poblacion", "PoblacionTransportista"},
                                       {"Provincia", "ProvinciaTransportista"}, {"Telefono", "TelefonoTransportista"},
                                       {"Fax", "FaxTransportista"}};
    // A column that is absent or null is passed over, so its header column is left untouched
    // instead of receiving an empty text.
    for (const auto &c : columnas)
        if (const TField *f = t->FindField(QLatin1String(c[0])); f && !f->IsNull())
            EscribirTexto(Cabecera, QLatin1String(c[1]), f->AsString());
}

void TfODETLAVI::RellenarLineas(TfGENELIMP &Motor, TDataSet &Albaran)
{
    // Totals of one article. Description and packaging code are overwritten by each row and so
    // come from the last one, while the package count, quantity and weight accumulate.
    struct Grupo
    {
        QString CodigoArticulo, Descripcion, CodigoEnvase, CodigoAlternativo;
        int NumeroEnvases = 0;
        double CantidadArticulo = 0, PesoBruto = 0;
    };
    const int numero = Albaran.FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    const int cliente = Albaran.FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    // The map gathers rows of one article wherever they stand in the packing list, and its
    // comparator sets the order of the printed line numbers.
    std::map<QString, Grupo, lae::MenorArticulo> clasificacion;
    for (const lae::TFilaPacking &fila : lae::FilasPacking(numero)) {
        Grupo &g = clasificacion[fila.CodigoArticulo];
        // True only for a group the map has just created, since the count is raised below for each
        // row; the customer's specification is therefore fetched once per article.
        if (g.NumeroEnvases == 0) {
            g.CodigoArticulo = fila.CodigoArticulo;
            g.CodigoAlternativo = lae::EspecificacionCliente(cliente, fila.CodigoArticulo).CodigoAlternativo;
        }
        g.Descripcion = fila.Descripcion;
        ++g.NumeroEnvases;
        g.CantidadArticulo += fila.Cantidad;
        // The weight includes the packaging. Two packages of 50 and 30 units weighing 12.5 and 8
        // give NumeroEnvases 2, CantidadArticulo 80 and PesoBruto 20.5.
        g.PesoBruto += fila.PesoBrutoConEnvase;
        g.CodigoEnvase = fila.CodigoEnvase;
    }
    // The note holds the address code as text but the line column is a small integer, so it is
    // converted once before the loop. Trimming makes a code of blanks count as no address and not
    // as a bad number.
    const QString direccion = Albaran.FieldByName(QStringLiteral("CodigoDireccionEnvio"))->AsString().trimmed();
    bool direccionNumerica = false;
    // The flag is needed because toInt also returns 0 on failure: "0" gives 0 with the flag true,
    // "A1" gives 0 with it false.
    const int codigoDireccion = direccion.toInt(&direccionNumerica);
    TKRMTable *lin = Motor.LTemporal;
    int linea = 1;
    // The groups are complete here, so each one becomes exactly one row, numbered in map order.
    for (const auto &[articulo, g] : clasificacion) {
        lin->Append();
        EscribirColumna(lin, QStringLiteral("NumeroAlbaran"), Variant(numero));
        EscribirColumna(lin, QStringLiteral("Linea"), Variant(linea++));
        EscribirTexto(lin, QStringLiteral("CodigoEnvase"), g.CodigoEnvase);
        // Looked up by the packaging code of the article's last row, which then describes all
        // packages of the line.
        const lae::TDatosEnvase envase = lae::DatosEnvase(g.CodigoEnvase);
        EscribirTexto(lin, QStringLiteral("DescripcionEnvase"), envase.Descripcion);
        EscribirTexto(lin, QStringLiteral("TipoEnvase"), envase.TipoEnvase);
        EscribirTexto(lin, QStringLiteral("CodigoArticulo"), g.CodigoArticulo);
        EscribirTexto(lin, QStringLiteral("Descripcion"), g.Descripcion);
        EscribirTexto(lin, QStringLiteral("CodigoAlternativo"), g.CodigoAlternativo);
        EscribirColumna(lin, QStringLiteral("CantidadArticulo"), Variant(g.CantidadArticulo));
        EscribirColumna(lin, QStringLiteral("NumeroEnvases"), Variant(g.NumeroEnvases));
        EscribirColumna(lin, QStringLiteral("PesoBruto"), Variant(g.PesoBruto));
        // A note without delivery address leaves the column empty; a code that is no number warns.
        if (direccionNumerica) EscribirColumna(lin, QStringLiteral("CodigoDireccionEnvio"), Variant(codigoDireccion));
        else if (!direccion.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡ El código de dirección de envio debe ser numerico !"));
        // The row is stored even when the address code was rejected. As that check sits inside the
        // loop, its message call is repeated for each article line of the note.
        lin->Post();
    }
}
