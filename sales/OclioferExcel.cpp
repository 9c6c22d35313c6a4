// TfOCLIOFER: the offer on screen as a formatted spreadsheet. The form describes the sheet in
// the bracketed notation of the suite's workbook writer (TbcExcel::CrearDocumento_2): the
// company's letterhead and the offer's header (rows 1 to 13), a row per line followed by the
// operations and materials of the line's auxiliary route, a closing row and the totals.
// Every value is written escaped, so that any text reaches its cell unchanged.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/NotacionExcel.h"
#include "platform/comlib/bcExcel.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "genew/datos/KRMHelpers.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QFileInfo>
#include <QString>

#include <cmath>

namespace {

// The styles: fonts, the one fill, borders and the cell formats the cells refer to by position.
const QString kEstilos = QStringLiteral(
    "{Fuentes:["
    "{Nombre: \"Calibri\", Tamanio: 11},"
    "{Nombre: \"Calibri\", Tamanio: 11, Negrita: true},"
    "{Nombre: \"Calibri\", Tamanio: 11, Color: \"FF008000\", Negrita: true},"
    "{Nombre: \"Calibri\", Tamanio: 11, Color: \"FF000080\", Negrita: true}],"
    "Rellenos:[{Patron: \"Ninguno\"}],"
    "Bordes:["
    "{Izquierda: 0, Arriba: 0, Derecha: 0, Abajo: 0},"
    "{Izquierda: 1, Arriba: 1, Derecha: 1, Abajo: 1},"
    "{Izquierda: 1, Arriba: 0, Derecha: 1, Abajo: 0},"
    "{Izquierda: 1, Arriba: 0, Derecha: 1, Abajo: 1}],"
    "FormatosCelda:["
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 0},"
    "{IdFormatoNumerico: 0, IdFuente: 1, IdRelleno: 0, IdBorde: 0, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 0, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 14, IdFuente: 0, IdRelleno: 0, IdBorde: 0, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 1, IdRelleno: 0, IdBorde: 1, Alineado: \"Centro\"},"
    "{IdFormatoNumerico: 0, IdFuente: 1, IdRelleno: 0, IdBorde: 2, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 2},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 2, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 3},"
    "{IdFormatoNumerico: 0, IdFuente: 2, IdRelleno: 0, IdBorde: 2},"
    "{IdFormatoNumerico: 0, IdFuente: 2, IdRelleno: 0, IdBorde: 2, Alineado: \"Derecha\"},"
    "{IdFormatoNumerico: 0, IdFuente: 1, IdRelleno: 0, IdBorde: 2, Alineado: \"Derecha\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 2, Alineado: \"Derecha\"},"
    "{IdFormatoNumerico: 0, IdFuente: 1, IdRelleno: 0, IdBorde: 2, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 1, Alineado: \"Centro\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 1, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 1, Alineado: \"Derecha\"},"
    "{IdFormatoNumerico: 0, IdFuente: 1, IdRelleno: 0, IdBorde: 1, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 1, IdRelleno: 0, IdBorde: 1, Alineado: \"Derecha\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 0, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 0, IdRelleno: 0, IdBorde: 0, Alineado: \"Centro\"},"
    "{IdFormatoNumerico: 0, IdFuente: 3, IdRelleno: 0, IdBorde: 2, Alineado: \"Izquierda\"},"
    "{IdFormatoNumerico: 0, IdFuente: 3, IdRelleno: 0, IdBorde: 2, Alineado: \"Derecha\"}]}");

// The letterhead rows and the customer's block are merged across the sheet; columns fitted.
const QString kOpciones = QStringLiteral(
    "{CeldasAgrupadas:["
    "{Desde: \"A1\", Hasta: \"H1\"}, {Desde: \"A2\", Hasta: \"H2\"}, {Desde: \"A3\", Hasta: \"H3\"}, "
    "{Desde: \"A4\", Hasta: \"H4\"}, {Desde: \"A5\", Hasta: \"H5\"}, {Desde: \"F7\", Hasta: \"H7\"}, "
    "{Desde: \"F8\", Hasta: \"H8\"}, {Desde: \"F9\", Hasta: \"H9\"}, {Desde: \"F10\", Hasta: \"H10\"}, "
    "{Desde: \"F11\", Hasta: \"H11\"}], ColumnasAutoFit: true}");

// One cell item, with its trailing comma.
QString Celda(QChar Columna, int Fila, const QString &Valor, int Estilo)
{
    // The style is a position in FormatosCelda counted from zero, so 4 is the bold, centred, fully
    // bordered title. Inserting a format in the middle of that list would shift the look of the
    // cells that use later positions. Escaping happens here, and callers must pass plain text.
    return QStringLiteral("{ Id: \"") + Columna + QString::number(Fila) + QStringLiteral("\",  Valor: \"")
           + notacionexcel::Escapar(Valor) + QStringLiteral("\",  Estilo: ") + QString::number(Estilo) + QStringLiteral(" },");
}

// A row of cells A to H from their values and styles.
QString Fila(int Fila, const QStringList &Valores, std::initializer_list<int> Estilos)
{
    // The number of styles decides how many cells are written, not the number of values. A
    // position without a value gives an empty text but keeps its style, which is how short rows
    // and the closing row still draw their borders from A to H.
    QString r;
    int i = 0;
    for (const int estilo : Estilos) {
        r += Celda(QChar(u'A' + i), Fila, Valores.value(i), estilo);
        ++i;
    }
    return r;
}

QString Importe(double Valor)
{
    // Amounts reach the sheet as formatted text with a thousands separator and two decimals: 0.5
    // is written with a leading zero and a second decimal.
    return FormatFloat(QStringLiteral("#,##0.00"), Valor);
}

QString Real(const TDataSet *Tabla, const char *Campo)
{
    return Importe(RealCampoSiExiste(Tabla, QString::fromLatin1(Campo)));
}

QString Mostrado(const TDataSet *Tabla, const char *Campo)
{
    // Uses the text as the field displays it, so its display format carries over to the sheet. A
    // field that the table lacks gives an empty cell.
    const TField *f = Tabla->FindField(QString::fromLatin1(Campo));
    return f ? f->DisplayText() : QString();
}

QString Fecha(const TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla->FindField(QString::fromLatin1(Campo));
    // A null date gives an empty cell and not the zero date of TDateTime.
    return f && !f->IsNull() ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime()) : QString();
}

} // namespace

// Fills the fixed upper part of the sheet: the company in rows 1 to 5, the offer beside its
// customer in rows 7 to 11 and the column titles in row 13. These positions must agree with the
// merged cells of kOpciones and with the first line row, 14, in DatosExcelOferta.
QString TfOCLIOFER::GenerarCeldasCabeceraExcel()
{
    const auto p = [](const char *campo) { return ParametroGeneral(campo); };
    const auto o = [this](const char *campo) { return TextoCampo(Table1, QString::fromLatin1(campo)).trimmed(); };
    QString r;
    r += Celda(u'A', 1, p("RazonSocial"), 20);
    r += Celda(u'A', 2, QStringLiteral("CIF. ") + p("CIF"), 20);
    r += Celda(u'A', 3, p("Direccion"), 20);
    r += Celda(u'A', 4, p("CodigoPostal") + u' ' + p("Poblacion") + QStringLiteral(" (") + p("Provincia") + u')', 20);
    r += Celda(u'A', 5, QStringLiteral("Tfno. ") + p("Telefono") + QStringLiteral(" Fax. ") + p("FAX"), 20);
    // Read beforehand because the country is put in brackets after the province only when there is
    // one; otherwise empty brackets would appear.
    const QString pais = o("Pais");
    const QString datos[5][3] = {
        {QStringLiteral("Oferta"), o("NumeroOferta"), o("Nombre")},
        {QStringLiteral("Fecha"), Fecha(Table1, "FechaOferta"), o("RazonSocial")},
        {QStringLiteral("Fecha Validez"), Fecha(Table1, "FechaValidez"), o("Direccion")},
        {QStringLiteral("A la Att."), o("PersonaContacto"), o("CodigoPostal") + QStringLiteral(" - ") + o("Poblacion")},
        {QStringLiteral("Su Referencia"), o("SuReferencia"), o("Provincia") + (pais.isEmpty() ? QString() : QStringLiteral(" (") + pais + u')')},
    };
    // Each entry gives a label in A, its value in B and a customer detail in F, with index 0 in
    // row 7 and index 4 in row 11. The text goes in F because F to H are merged in these rows.
    for (int i = 0; i < 5; ++i) {
        r += Celda(u'A', 7 + i, datos[i][0], 1);
        r += Celda(u'B', 7 + i, datos[i][1], 2);
        r += Celda(u'F', 7 + i, datos[i][2], 2);
    }
    const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Cantidad"),
                                 QStringLiteral("U.M."), QStringLiteral("Precio"), QStringLiteral("% I.V.A."),
                                 QStringLiteral("Dto."), QStringLiteral("Total")};
    r += Fila(13, titulos, {4, 4, 4, 4, 4, 4, 4, 4});
    return r;
}

// Writes one line of the offer in the given row without advancing it; the caller keeps count of
// the rows. It reads the record on which Table2 stands.
QString TfOCLIOFER::GenerarCeldasLineaExcel(int NumeroFila)
{
    // The article's alternative sales unit, else its measuring unit.
    QString medida, compra, venta;
    // Without the warehouse module the three texts stay empty and the unit cell is left blank.
    if (MDAlmacen) MDAlmacen->TextosUnidades(TextoCampo(Table2, QStringLiteral("CodigoArticulo")), medida, compra, venta);
    const QString unidad = venta.trimmed().isEmpty() ? medida.trimmed() : venta.trimmed();
    return Fila(NumeroFila,
                {Mostrado(Table2, "CodigoArticulo"), Mostrado(Table2, "Descripcion"), Real(Table2, "Cantidad"), unidad,
                 Real(Table2, "Precio"), Mostrado(Table2, "PorcentajeIVA"), Mostrado(Table2, "Dto1"), Real(Table2, "Importe")},
                {13, 13, 11, 13, 11, 11, 11, 12});
}

// Places Table11 on the auxiliary route of the current line and tells whether there is one. It
// must run before the operations and materials are written, because both read Table11, Table12 and
// Table13 as this method leaves them.
bool TfOCLIOFER::SituarRutaExcel()
{
    const QString documento = DocumentoLinea();
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    if (!Table11->Active()) Table11->Open();
    // Document and article are fixed, and the third key runs from empty to zzzzzz, so any route
    // code within that span is accepted. If several match, First takes the lowest in index order.
    Table11->SetRange({TVarRec(documento), TVarRec(articulo), TVarRec(QString())},
                      {TVarRec(documento), TVarRec(articulo), TVarRec(QStringLiteral("zzzzzz"))});
    Table11->First();
    // These two get no range of their own here; the code counts on their following the route on
    // which Table11 stands.
    for (TKRMTable *t : {Table12, Table13})
        if (!t->Active()) t->Open();
    return !TModuloDatos::EsTablaVacia(Table11);
}

// Writes a heading, a row per operation and a subtotal. NumeroFila comes in as the last row used
// and goes out the same way, as it is raised just before each row: coming in as 14 with two
// operations, it leaves as 18. With no operations it is not changed and no cells are produced.
QString TfOCLIOFER::GenerarCeldasOperacionesExcel(int &NumeroFila)
{
    if (TModuloDatos::EsTablaVacia(Table12)) return QString();
    QString r = Fila(++NumeroFila, {QString(), QStringLiteral("OPERACIONES")}, {13, 9, 11, 13, 11, 11, 11, 12});
    const double cantidad = RealCampoSiExiste(Table2, QStringLiteral("Cantidad"));
    const double lote = RealCampoSiExiste(Table11, QStringLiteral("CantidadLote"));
    for (Table12->First(); !Table12->Eof(); Table12->Next()) {
        // Execution time plus the operation's share of the set-up time over the batches made.
        const double preparacion = RealCampoSiExiste(Table12, QStringLiteral("TiempoPreparacionPrev"));
        // Only whole batches count: a quantity of 100 in batches of 30 makes 3. A batch size of
        // zero is taken as a single batch, which also avoids the division.
        const double lotes = lote == 0 ? 1 : std::trunc(cantidad / lote);
        // With a set-up time of 2, 3 batches and a quantity of 100, each unit carries 2 * 3 / 100
        // = 0.06, added to its execution time. For a quantity of zero the whole set-up time is
        // used, as it cannot be shared out.
        const double parte = cantidad == 0 ? preparacion : preparacion * lotes / cantidad;
        const double tiempo = RealCampoSiExiste(Table12, QStringLiteral("TiempoEjecucionPrev")) + parte;
        r += Fila(++NumeroFila,
                  {QString(), TextoCampo(Table12, QStringLiteral("Descripcion")), Importe(tiempo), QString(), Real(Table12, "Precio"),
                   QString(), QString(), Real(Table12, "Importe")},
                  {7, 7, 12, 7, 12, 12, 12, 7});
    }
    // The subtotal is the one stored in the route, not a sum of the rows above, so it shows
    // whatever Table11 holds.
    r += Fila(++NumeroFila, {QString(), QStringLiteral("Operaciones:"), {}, {}, {}, {}, {}, Real(Table11, "PrecioOperaciones")},
              {13, 10, 11, 13, 11, 11, 11, 9});
    return r;
}

// Follows the same row counting as the operations, so it can be called straight after them with
// the same variable, whether or not they wrote anything. Its heading and subtotal use the formats
// with the fourth font, which sets them apart by colour.
QString TfOCLIOFER::GenerarCeldasMaterialesExcel(int &NumeroFila)
{
    if (TModuloDatos::EsTablaVacia(Table13)) return QString();
    QString r = Fila(++NumeroFila, {QString(), QStringLiteral("MATERIALES")}, {13, 21, 11, 13, 11, 11, 11, 12});
    for (Table13->First(); !Table13->Eof(); Table13->Next()) {
        const QString componente = TextoCampo(Table13, QStringLiteral("CodigoComponente"));
        // The material's unit is looked up in the article's own record, with one query for each
        // material row.
        const QString unidad = almacen::PrimerValor(QStringLiteral("SELECT UnidadMedida FROM ARTICULO WHERE Codigo = ")
                                                    + almacen::Literal(componente))
                                   .trimmed();
        r += Fila(++NumeroFila,
                  {componente, TextoCampo(Table13, QStringLiteral("Descripcion")), Real(Table13, "Cantidad"), unidad,
                   Real(Table13, "Precio"), QString(), QString(), Real(Table13, "Importe")},
                  {7, 7, 12, 7, 12, 12, 12, 7});
    }
    // As with the operations, this figure is read from the route record and not added up here.
    r += Fila(++NumeroFila, {QString(), QStringLiteral("Materiales:"), {}, {}, {}, {}, {}, Real(Table11, "PrecioComponentes")},
              {13, 22, 11, 13, 11, 11, 11, 21});
    return r;
}

// Writes three rows beginning at NumeroFila itself, unlike the route blocks, which raise it first.
// Titles and values of the five conditions take A to E, and the results take G and H.
QString TfOCLIOFER::GenerarCeldasTotalesExcel(int &NumeroFila)
{
    // The totals as the header shows them.
    Table1CalcFields();
    const auto cabecera = [this](const char *campo) { return Real(Table1, campo); };
    QString r;
    const int primera = NumeroFila;
    const QStringList titulos = {QStringLiteral("Dto. Comercial"), QStringLiteral("Dto. Especial"), QStringLiteral("Dto. P.Pago"),
                                 QStringLiteral("Portes"), QStringLiteral("Rgo. Financiación")};
    const QStringList valores = {cabecera("DtoComercial"), cabecera("DtoEspecial"), cabecera("DtoPPago"), cabecera("ImportePortes"),
                                 cabecera("RgoFinanciacion")};
    for (int i = 0; i < 5; ++i) r += Celda(QChar(u'A' + i), primera, titulos[i], 4);
    r += Celda(u'G', primera, QStringLiteral("Base Imponible"), 15);
    // Base, taxes and total are taken from the form's edit boxes, so the sheet carries exactly the
    // text seen on screen. That is why the calculation above has to run first.
    r += Celda(u'H', primera, EditBaseImponible->text(), 16);
    for (int i = 0; i < 5; ++i) r += Celda(QChar(u'A' + i), primera + 1, valores[i], 14);
    r += Celda(u'G', primera + 1, QStringLiteral("Impuestos"), 15);
    r += Celda(u'H', primera + 1, EditImpuestos->text(), 16);
    r += Celda(u'G', primera + 2, QStringLiteral("TOTAL"), 17);
    r += Celda(u'H', primera + 2, EditTotalOferta->text(), 18);
    // Leaves the counter on the row of the total: starting at 24, it ends at 26.
    NumeroFila = primera + 2;
    return r;
}

// Joins the cells of the whole sheet and is the owner of the row counter, which starts at 14, just
// below the titles. An offer with one line, two operations and one material puts the line in row
// 14, operations in 15 to 18, materials in 19 to 21, the closing row in 22 and the totals in 24 to
// 26.
QString TfOCLIOFER::DatosExcelOferta()
{
    QString celdas = GenerarCeldasCabeceraExcel();
    int fila = 14;
    if (!TModuloDatos::EsTablaVacia(Table2)) {
        // The walk uses the form's own Table2, and SituarRutaExcel moves the range of Table11
        // along with it, which is why the route panel has to be set again after the loop.
        Table2->First();
        while (!Table2->Eof()) {
            celdas += GenerarCeldasLineaExcel(fila);
            if (SituarRutaExcel()) {
                celdas += GenerarCeldasOperacionesExcel(fila);
                celdas += GenerarCeldasMaterialesExcel(fila);
            }
            Table2->Next();
            // At this point fila is the last row written for the line, so it moves on only if
            // another line follows. After the last one, the step below the loop does it, and no
            // blank row appears before the closing row.
            if (!Table2->Eof()) ++fila;
        }
        // The route panel back on the current line's route, as the form shows it.
        SituarRutaLinea();
    }
    ++fila;
    // An empty row whose format has side and lower borders, which closes the table of lines. The
    // step of two that follows leaves one blank row before the totals.
    celdas += Fila(fila, {}, {8, 8, 8, 8, 8, 8, 8, 8});
    fila += 2;
    celdas += GenerarCeldasTotalesExcel(fila);
    // The text is never empty here, because the header and the totals are written even for an
    // offer without lines.
    celdas.chop(1); // the last item has no comma after it
    return QStringLiteral("{Celdas:[") + celdas + QStringLiteral("]}");
}

QString TfOCLIOFER::EstilosExcelOferta()
{
    return kEstilos;
}

QString TfOCLIOFER::OpcionesExcelOferta()
{
    return kOpciones;
}

// Settles the file name and the permission to overwrite before building anything, so giving up at
// those steps costs no work and leaves the tables where they were.
void TfOCLIOFER::pbExcel_ExportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SaveDialog1"));
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    // 1. and 2.
    TSaveDialog &dialogo = *ModuloDatos->SaveDialog1;
    dialogo.SetTitle(QStringLiteral("Introduzca el nombre del fichero Excel nuevo"));
    dialogo.SetFileName(QStringLiteral("Oferta") + Mostrado(Table1, "NumeroOferta") + QStringLiteral(".xlsx"));
    dialogo.SetFilter(QStringLiteral("Archivos Excel (*.xlsx)|*.XLSX|Todos los Archivos (*.*)"));
    if (!dialogo.Execute()) return;
    QString archivo = dialogo.FileName();
    // Takes the part of the name before the first dot and gives up when it is blank, as with a
    // file called just .xlsx.
    if (ObtenerElemento(0, QFileInfo(archivo).fileName(), QStringLiteral(".")).trimmed().isEmpty()) return;
    // 3. and 4.
    if (!archivo.contains(QLatin1String(".xlsx"))) archivo += QStringLiteral(".xlsx");
    QString respuesta;
    if (QFileInfo::exists(archivo)) {
        ConfirmacionSegunSilencio(QStringLiteral("El archivo ya existe. ¿Desea remplazarlo?"), QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
    }
    // 5. to 7.
    const QString datos = DatosExcelOferta();
    QString msgError;
    {
        // The inner block destroys the writer before the user is offered to open the document, so
        // that nothing it holds is still in use by then.
        TbcExcel excel;
        excel.CrearDocumento_2(archivo, EstilosExcelOferta(), datos, OpcionesExcelOferta(), msgError);
    }
    if (!msgError.isEmpty())
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error al crear el documento excel. Motivo: ") + msgError);
    // 8.
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea editar el documento en Excel en este momento?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    // Opening is left to the program the user has for this kind of file; if that fails, a message
    // is shown and the command ends.
    if (!AbrirConProgramaDelUsuario(archivo)) MensajeSegunSilencio(QStringLiteral("¡Imposible ejecutar la aplicación!"));
}
