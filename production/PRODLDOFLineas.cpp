// TfPRODLDOF: the engine's LTemporal, the lines of one document numbered from 1: a heading per
// component, each operation followed by its alternative operations and a blank line, and, when
// asked, each component's materials between blank lines.
#include "production/PRODLDOF.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "production/PRODLDOFInterno.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>
#include <QLineEdit>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
using documentos_of::Numero;
using documentos_of::Texto;

namespace {

// Reads one activity figure from the production parameters. A missing module, a missing, closed or
// empty data set, or an absent column all give 0, which GenerarLineaOperacion takes as "no
// figure". The tests run left to right, so the data set is asked for its state only once it is
// known to exist.
double Actividad(const char *Campo)
{
    if (!MDProduccion || !MDProduccion->Parametros || !MDProduccion->Parametros->Active() || MDProduccion->Parametros->IsEmpty())
        return 0;
    const TField *f = MDProduccion->Parametros->FindField(QString::fromLatin1(Campo));
    return f ? produccion::NumeroDe(f->Value()) : 0;
}

// Decimal hours as "hh:nn"; 24 hours or more cannot be a time of day and show "00:00".
QString Sexagesimal(double Horas)
{
    // In this format "nn" stands for minutes, as "mm" is also the month. 1.5 hours comes out as
    // "01:30", five characters, which is the size of the columns that receive it.
    return FormatDateTime(QStringLiteral("hh:nn"), ConvertirDecimalEnHora(Horas));
}

// The non-empty lines of a memo of codes.
QStringList Codigos(const QString &Memo)
{
    QStringList codigos;
    for (const QString &linea : Memo.split(u'\n')) {
        // Splitting on the line feed leaves the carriage return of a CRLF at the end of each
        // piece, and trimming removes it along with stray spaces. "G1", a blank line and "G2" give
        // two codes. Order and duplicates are kept.
        const QString c = linea.trimmed();
        if (!c.isEmpty()) codigos << c;
    }
    return codigos;
}

} // namespace

// Describes the line table. Its key is the header's key plus Linea and LineaMemo, so line numbers
// only have to be unique within one document. Headings, operations, materials and blank lines all
// share these columns, and each kind of row fills just the ones it needs.
QString TfPRODLDOF::ScriptLTemporal()
{
    static const char *const columnas[] = {
        "/C/1/NumeroOrden/ftInteger/0/*", "/C/2/CodigoComponente/ftString/30/*", "/C/3/Linea/ftSmallint/0/*",
        "/C/4/LineaMemo/ftSmallint/0/*", "/C/5/NumeroSecuencia/ftInteger/0/", "/C/6/NumeroSecuenciaBar/ftString/8/",
        "/C/7/NumeroOperacion/ftString/6/", "/C/8/NumeroOperacionDescuento/ftString/6/", "/C/9/CodigoProceso/ftString/8/",
        "/C/10/Descripcion/ftMemo/10/", "/C/11/Cantidad/ftFloat/0/", "/C/12/TiempoPreparacionPrev/ftFloat/0/",
        "/C/13/TiempoEjecucionPrev/ftFloat/0/", "/C/14/TiempoEjecucionUnitario/ftFloat/0/", "/C/15/ProduccionHora/ftFloat/0/",
        "/C/16/ProduccionMinima/ftFloat/0/", "/C/17/ProduccionMaxima/ftFloat/0/", "/C/18/TipoOperacion/ftString/10/",
        "/C/19/UnidadTiempo/ftString/10/", "/C/20/PorcentajeDefectuosas/ftFloat/0/", "/C/21/CodigoGama/ftMemo/10/",
        "/C/22/ModalidadGama/ftMemo/10/", "/C/23/CodigoUtillaje/ftMemo/10/", "/C/24/OperacionCronometrada/ftString/2/",
        "/C/25/CodigoOperario/ftSmallint/0/", "/C/26/Observaciones/ftMemo/10/", "/C/27/Valoracion/ftFloat/0/",
        "/C/28/DescripcionProceso/ftString/40/", "/C/29/DescuentoManual/ftString/2/", "/C/30/CodigoMaterial/ftString/30/",
        "/C/31/Ubicacion/ftString/5/", "/C/32/StockMaterial/ftFloat/0/", "/C/33/NumeroSecuenciaOperacion/ftInteger/0/",
        "/C/34/NumeroPedidoProveedor/ftInteger/0/", "/C/35/NumeroLineaProveedor/ftInteger/0/",
        "/C/37/NumeroOrdenSecuenciaBar/ftString/15/", "/C/38/UbicacionUtillaje/ftMemo/10/",
        "/C/39/DescripcionUtillaje/ftMemo/10/", "/C/40/TextoAviso/ftMemo/10/", "/C/41/TiempoPreparacionPrevSexa/ftString/5/",
        "/C/42/TiempoEjecucionPrevSexa/ftString/5/", "/C/43/TiempoEjecucionUnitarioSexa/ftString/5/",
        "/C/44/PedidosCompra/ftString/100/"};
    QString script = QStringLiteral("Tabla Temporal 1") + kCRLF;
    for (const char *c : columnas) script += QString::fromLatin1(c) + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/NumeroOrden;CodigoComponente;Linea;LineaMemo") + kCRLF;
}

// Writes a row that holds nothing but its key, which prints as a gap. Linea is taken by reference
// and advanced, so the caller's next row follows on without a clash in the primary key.
void TfPRODLDOF::LineaEnBlanco(TfGENELIMP &Motor, int NumeroOrden, int &Linea)
{
    TKRMTable *l = Motor.LTemporal;
    l->Append();
    EscribirColumna(l, QStringLiteral("NumeroOrden"), Variant(NumeroOrden));
    EscribirColumna(l, QStringLiteral("CodigoComponente"), Variant(CodigoComponente));
    EscribirColumna(l, QStringLiteral("Linea"), Variant(Linea++));
    EscribirColumna(l, QStringLiteral("LineaMemo"), Variant(0));
    l->Post();
}

// Writes the lines of one document, numbering from 1 on each call. That works because it is called
// once per header, and the order and the component member form the rest of the key. Operations
// come in sequence order, and one counter is passed by reference through all the helper methods so
// that rows print in the order they were written.
void TfPRODLDOF::GenerarLineasOrden(TfGENELIMP &Motor, int NumeroOrden)
{
    QString sql = QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden = ") + QString::number(NumeroOrden)
        + QStringLiteral(" AND NumeroSecuencia >= ") + QString::number(DesdeSecuencia->text().trimmed().toLongLong())
        + QStringLiteral(" AND NumeroSecuencia <= ") + QString::number(HastaSecuencia->text().trimmed().toLongLong());
    // When separating, only the operations of the component set by GenerarTemporalPorComponentes
    // are wanted. Otherwise all components of the order go into the same document, each under its
    // own heading.
    if (SepararPorComponentes->isChecked())
        sql += QStringLiteral(" AND CodigoComponente = ") + almacen::Literal(CodigoComponente);
    if (!ImprimirOperacionesExternas->isChecked())
        sql += QStringLiteral(" AND TipoOperacion <> ") + almacen::Literal(QStringLiteral("Externa"));
    auto operaciones = produccion::Consulta(sql + QStringLiteral(" ORDER BY NumeroSecuencia"), QStringLiteral("Open,Silencio"));
    if (!operaciones) return;
    int linea = 1;
    // An empty component code is a possible value, so an empty string in "anterior" cannot mark
    // the first row. This flag does, and it also tells after the loop whether there was any
    // operation at all.
    bool hayAnterior = false;
    QString anterior;
    TKRMTable *l = Motor.LTemporal;
    for (; !operaciones->Eof(); operaciones->Next()) {
        const QString componente = Texto(operaciones.get(), "CodigoComponente");
        // A heading starts whenever the component differs from that of the previous row, so
        // grouping relies on a component's operations being adjacent in sequence order. The
        // materials of the component just finished go out first, between two blank lines, because
        // the change is noticed only on the first operation of the next one.
        if (!hayAnterior || componente != anterior) {
            if (hayAnterior && ListarMateriales->isChecked()) {
                LineaEnBlanco(Motor, NumeroOrden, linea);
                GenerarLineasMateriales(Motor, NumeroOrden, anterior, linea);
                LineaEnBlanco(Motor, NumeroOrden, linea);
            }
            const QString descripcion =
                almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(componente));
            // Existence is asked for separately because an article can exist with an empty
            // description, and the description alone would not show the difference.
            const bool existe = !almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ")
                                                      + almacen::Literal(componente))
                                     .isEmpty();
            l->Append();
            EscribirColumna(l, QStringLiteral("NumeroOrden"), Variant(NumeroOrden));
            // The key takes the member and not the component of the operation, since it has to
            // match the header row. In an undivided document it is empty, and the component
            // appears only in the heading text.
            EscribirColumna(l, QStringLiteral("CodigoComponente"), Variant(CodigoComponente));
            EscribirColumna(l, QStringLiteral("Linea"), Variant(linea++));
            EscribirColumna(l, QStringLiteral("LineaMemo"), Variant(0));
            // For a component P10 described as "Eje" the text is "Artículo: P10  Eje"; for a code
            // with no article it is just "Artículo: P10".
            EscribirColumna(l, QStringLiteral("Descripcion"),
                            Variant(QStringLiteral("Artículo: ") + componente + (existe ? QStringLiteral("  ") + descripcion : QString())));
            l->Post();
        }
        GenerarLineaOperacion(Motor, operaciones.get(), nullptr, linea);
        auto alternativas = produccion::Consulta(
            QStringLiteral("SELECT * FROM OORDALT WHERE NumeroOrden = ") + QString::number(NumeroOrden)
                + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(qint64(Numero(operaciones.get(), "NumeroSecuencia")))
                + QStringLiteral(" ORDER BY Linea"),
            QStringLiteral("Open,Silencio"));
        // A failed query counts as having no alternatives. External ones are filtered here one by
        // one, matching the option already applied to the main operations in the query above.
        for (; alternativas && !alternativas->Eof(); alternativas->Next()) {
            if (!ImprimirOperacionesExternas->isChecked() && Texto(alternativas.get(), "TipoOperacion") == QLatin1String("Externa"))
                continue;
            // The main operation goes along as Principal because the alternative line takes its
            // order, sequence and quantity from it.
            GenerarLineaOperacion(Motor, alternativas.get(), operaciones.get(), linea);
        }
        LineaEnBlanco(Motor, NumeroOrden, linea);
        // Updated at the end of the pass, since the code at the top still needs the previous
        // component to list its materials.
        anterior = componente;
        hayAnterior = true;
    }
    // The last component has no following change to trigger its materials, so they are written
    // here. For operations A, B the rows run: heading A, operation, blank, blank, materials A,
    // blank, heading B, operation, blank, blank, materials B.
    if (hayAnterior && ListarMateriales->isChecked()) {
        LineaEnBlanco(Motor, NumeroOrden, linea);
        GenerarLineasMateriales(Motor, NumeroOrden, anterior, linea);
    }
}

// Writes one row for an operation or for one of its alternatives. Process, type, times, tools and
// rate come from Operacion itself; order, sequence and quantity come from the main operation in
// both cases. An alternative row leaves out the process name, quantity, minimum and maximum
// production, tool descriptions and purchase orders. The row stays open from Append to the final
// Post, so nothing in between may add another row to the line table.
void TfPRODLDOF::GenerarLineaOperacion(TfGENELIMP &Motor, TDataSet *Operacion, TDataSet *Principal, int &Linea)
{
    // Principal: the order operation of an alternative one (null for the operation itself).
    TDataSet *o = Principal ? Principal : Operacion;
    TKRMTable *l = Motor.LTemporal;
    const int orden = int(Numero(o, "NumeroOrden"));
    const qint64 secuencia = qint64(Numero(o, "NumeroSecuencia"));
    const QString proceso = Texto(Operacion, "CodigoProceso");
    const QString tipo = Texto(Operacion, "TipoOperacion");
    const bool interna = tipo == QLatin1String("Interna");
    const double q = Numero(o, "Cantidad");
    // The meaning of this figure depends on the unit: pieces per hour when it is "P/Hora", hours
    // per piece otherwise. The calculations below divide or multiply by it accordingly.
    const double t = Numero(Operacion, "TiempoEjecucionPrev");
    const double preparacion = Numero(Operacion, "TiempoPreparacionPrev");
    const bool porHora = Texto(Operacion, "UnidadTiempo") == QLatin1String("P/Hora");

    l->Append();
    EscribirColumna(l, QStringLiteral("NumeroOrden"), Variant(orden));
    EscribirColumna(l, QStringLiteral("CodigoComponente"), Variant(CodigoComponente));
    EscribirColumna(l, QStringLiteral("Linea"), Variant(Linea++));
    EscribirColumna(l, QStringLiteral("LineaMemo"), Variant(0));
    EscribirColumna(l, QStringLiteral("NumeroSecuencia"), Variant(secuencia));
    // The number is wrapped in asterisks, so sequence 1520 becomes "*1520*". The column has 8
    // characters, which leaves room for 6 digits.
    EscribirColumna(l, QStringLiteral("NumeroSecuenciaBar"), Variant(u'*' + QString::number(secuencia) + u'*'));
    // Order 31 and sequence 1520 give "*31/1520*". Asterisks and slash take 3 of the 15
    // characters, leaving 12 digits for both numbers together.
    EscribirColumna(l, QStringLiteral("NumeroOrdenSecuenciaBar"),
                    Variant(u'*' + QString::number(orden) + u'/' + QString::number(secuencia) + u'*'));
    // An alternative shows "Alt" in place of an operation number, which is why this column is
    // text.
    EscribirColumna(l, QStringLiteral("NumeroOperacion"),
                    Variant(Principal ? QStringLiteral("Alt") : QString::number(qint64(Numero(Operacion, "NumeroOperacion")))));
    EscribirTexto(l, QStringLiteral("CodigoProceso"), proceso);

    QString nombre;
    // For anything other than an internal operation the process code holds a supplier number, so
    // the name comes from the suppliers table. Internal operations look it up as a process.
    if (!interna) {
        int proveedor = 0;
        produccion::EnteroDe(proceso, proveedor);
        nombre = almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor));
    } else {
        nombre = almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso));
    }
    if (!Principal) EscribirTexto(l, QStringLiteral("DescripcionProceso"), nombre);
    const QString texto = Texto(Operacion, "Descripcion") + kCRLF + Texto(Operacion, "DescripcionAmpliada");
    // The name goes on a line of its own ahead of the description when the option is set. For an
    // alternative this is the only place where it can appear, as the process name column is left
    // null.
    EscribirColumna(l, QStringLiteral("Descripcion"), Variant(ListarDescripcionProceso->isChecked() ? nombre + kCRLF + texto : texto));
    if (!Principal) EscribirColumna(l, QStringLiteral("Cantidad"), Variant(q));
    EscribirColumna(l, QStringLiteral("TiempoPreparacionPrev"), Variant(preparacion));

    const double minima = Actividad("ActividadMinima");
    const double maxima = Actividad("ActividadMaxima");
    const double estandar = Actividad("ActividadStandard");
    // Both times are in hours whatever the unit of the operation, and both stay at 0 when a rate
    // per hour of 0 makes them impossible to work out.
    double ejecucion = 0;
    double unitario = 0;
    if (porHora) {
        // For 200 pieces at 50 per hour the execution takes 200 / 50 = 4 hours and each piece 1 /
        // 50 = 0.02 hours.
        if (t != 0) {
            ejecucion = q / t;
            unitario = 1 / t;
        }
        EscribirColumna(l, QStringLiteral("ProduccionHora"), Variant(t));
        // The minimum and maximum scale the hourly rate by activity: with 50 per hour, a standard
        // of 100, a minimum of 60 and a maximum of 120, they are 30 and 60. Without a standard
        // activity both columns stay null.
        if (estandar != 0 && !Principal) {
            EscribirColumna(l, QStringLiteral("ProduccionMinima"), Variant(minima / estandar * t));
            EscribirColumna(l, QStringLiteral("ProduccionMaxima"), Variant(maxima / estandar * t));
        }
    } else {
        // For 200 pieces at 0.02 hours each the execution takes 4 hours, the same result as 50
        // pieces per hour in the other branch.
        ejecucion = q * t;
        unitario = t;
        // Turned into pieces per hour so that the column means the same for both units: 0.02 hours
        // per piece shows as 50. A time of 0 leaves it null.
        if (t != 0) EscribirColumna(l, QStringLiteral("ProduccionHora"), Variant(1 / t));
        // An activity of 0 gives no figure rather than a division by it.
        if (estandar != 0 && !Principal) {
            // Here the figure is a time, so it is divided by the activity ratio: 0.02 hours with a
            // minimum of 60 over a standard of 100 gives about 0.033.
            if (minima != 0) EscribirColumna(l, QStringLiteral("ProduccionMinima"), Variant(t / (minima / estandar)));
            if (maxima != 0) EscribirColumna(l, QStringLiteral("ProduccionMaxima"), Variant(t / (maxima / estandar)));
        }
    }
    // This column has the same name as the source field but another meaning: the source holds the
    // time or rate per piece, while this one holds the total hours for the quantity.
    EscribirColumna(l, QStringLiteral("TiempoEjecucionPrev"), Variant(ejecucion));
    EscribirColumna(l, QStringLiteral("TiempoEjecucionUnitario"), Variant(unitario));
    EscribirColumna(l, QStringLiteral("TiempoPreparacionPrevSexa"), Variant(Sexagesimal(preparacion)));
    // The decimal column next to it keeps the full figure, so an execution of 24 hours or more has
    // to be read there.
    EscribirColumna(l, QStringLiteral("TiempoEjecucionPrevSexa"), Variant(Sexagesimal(ejecucion)));
    EscribirColumna(l, QStringLiteral("TiempoEjecucionUnitarioSexa"), Variant(Sexagesimal(unitario)));
    EscribirTexto(l, QStringLiteral("TipoOperacion"), tipo);
    EscribirTexto(l, QStringLiteral("UnidadTiempo"), Texto(Operacion, "UnidadTiempo"));
    EscribirColumna(l, QStringLiteral("PorcentajeDefectuosas"), Variant(Numero(Operacion, "PorcentajeDefectuosas")));
    const QString gamas = Texto(Operacion, "CodigoGama");
    EscribirTexto(l, QStringLiteral("CodigoGama"), gamas);
    QString modalidades;
    for (const QString &gama : Codigos(gamas)) {
        const QString modalidad =
            almacen::PrimerValor(QStringLiteral("SELECT Modalidad FROM GCNTROL WHERE Codigo = ") + almacen::Literal(gama));
        // Each code adds one line, even if its mode is empty or "Documento", which is shown as
        // blank. Skipping the line instead would shift the modes that follow against the list of
        // codes.
        modalidades += (modalidad == QLatin1String("Documento") ? QString() : modalidad) + kCRLF;
    }
    EscribirTexto(l, QStringLiteral("ModalidadGama"), modalidades);
    const QString utillajes = Texto(Operacion, "CodigoUtillaje");
    EscribirTexto(l, QStringLiteral("CodigoUtillaje"), utillajes);
    QString ubicaciones;
    QString descripciones;
    for (const QString &utillaje : Codigos(utillajes)) {
        auto u = produccion::Consulta(QStringLiteral("SELECT Ubicacion, Descripcion FROM UTILLAJE WHERE Codigo = ")
                                          + almacen::Literal(utillaje),
                                      QStringLiteral("Open,Silencio"));
        // A tool code that is not found adds nothing to either text. Empty locations and
        // descriptions are left out as well, so unlike the modes these lines do not match the tool
        // codes by position.
        if (!u || u->Eof()) continue;
        if (const QString ub = Texto(u.get(), "Ubicacion"); !ub.isEmpty()) ubicaciones += ub + kCRLF;
        if (const QString de = Texto(u.get(), "Descripcion"); !de.isEmpty()) descripciones += de + kCRLF;
    }
    EscribirTexto(l, QStringLiteral("UbicacionUtillaje"), ubicaciones);
    if (!Principal) EscribirTexto(l, QStringLiteral("DescripcionUtillaje"), descripciones);
    EscribirTexto(l, QStringLiteral("OperacionCronometrada"), Texto(Operacion, "OperacionCronometrada"));
    EscribirColumna(l, QStringLiteral("CodigoOperario"), Variant(qint64(Numero(Operacion, "CodigoOperario"))));
    EscribirTexto(l, QStringLiteral("Observaciones"), Texto(Operacion, "Observaciones"));
    // The value column is written only on request and stays null otherwise, so an unvalued listing
    // can be told from one with a value of 0.
    if (ListarOrdenesValoradas->isChecked()) {
        double valor = 0;
        if (!interna) {
            // Work that is not internal is charged by piece: the main operation's quantity times
            // the rate of the row itself, so an alternative is valued at its own rate. Preparation
            // time does not count.
            valor = RedondearImporte(q * Numero(Operacion, "Tarifa"));
        } else {
            const double tarifa = produccion::NumeroDe(produccion::PrimerDato(
                QStringLiteral("SELECT TarifaCTS FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso), QStringLiteral("Open,Silencio")));
            // Internal work is charged by the hour, preparation included: 0.5 hours of preparation
            // plus 4 of execution at a rate of 30 give 135. Rounding is applied once, to the final
            // amount.
            if (!porHora) valor = RedondearImporte((preparacion + q * t) * tarifa);
            else if (t != 0) valor = RedondearImporte((preparacion + q / t) * tarifa);
        }
        EscribirColumna(l, QStringLiteral("Valoracion"), Variant(valor));
    }
    EscribirTexto(l, QStringLiteral("TextoAviso"), Texto(Operacion, "TextoAviso"));
    // Purchase lines are tied to an operation by a destination text made of order and sequence,
    // "OF:31/1520" for order 31 and sequence 1520. The comparison is exact, so any change to how
    // that text is built has to be made wherever it is stored too.
    if (!Principal && tipo == QLatin1String("Externa")) {
        auto pedidos = produccion::Consulta(QStringLiteral("SELECT NumeroPedido, Linea FROM LPEDIDOC WHERE Destino = ")
                                                + almacen::Literal(QStringLiteral("OF:") + QString::number(orden) + u'/'
                                                                   + QString::number(secuencia))
                                                + QStringLiteral(" ORDER BY NumeroPedido, Linea"),
                                            QStringLiteral("Open,Silencio"));
        QStringList lineas;
        // Each purchase line becomes "order/line" and they are joined with commas, as in
        // "812/1,812/2". The column holds 100 characters.
        for (; pedidos && !pedidos->Eof(); pedidos->Next())
            lineas << QString::number(qint64(Numero(pedidos.get(), "NumeroPedido"))) + u'/'
                          + QString::number(qint64(Numero(pedidos.get(), "Linea")));
        EscribirTexto(l, QStringLiteral("PedidosCompra"), lineas.join(u','));
    }
    l->Post();
}

// Lists the materials of one component under a heading, carrying on the caller's line numbering
// through Linea. The component is a parameter because the member only holds the key of the
// document, which is empty when components are not separated. Blank lines before and after are the
// caller's business.
void TfPRODLDOF::GenerarLineasMateriales(TfGENELIMP &Motor, int NumeroOrden, const QString &Componente, int &Linea)
{
    // The quantity to make of the component is read from one of its operations, with no particular
    // order asked for, so the calculation counts on them all carrying the same quantity.
    const double cantidadComponente = produccion::NumeroDe(produccion::PrimerDato(
        QStringLiteral("SELECT TOP 1 Cantidad FROM OORDEN WHERE NumeroOrden = ") + QString::number(NumeroOrden)
            + QStringLiteral(" AND CodigoComponente = ") + almacen::Literal(Componente),
        QStringLiteral("Open,Silencio")));
    // With no quantity there are no amounts to show, and returning here also omits the heading.
    if (cantidadComponente == 0) return;
    TKRMTable *l = Motor.LTemporal;
    // Opens a row and fills in its key, leaving it unposted so the caller can add the rest. Linea
    // is captured by reference, so each call advances the document's counter; each call needs a
    // matching Post.
    const auto inicio = [&] {
        l->Append();
        EscribirColumna(l, QStringLiteral("NumeroOrden"), Variant(NumeroOrden));
        EscribirColumna(l, QStringLiteral("CodigoComponente"), Variant(CodigoComponente));
        EscribirColumna(l, QStringLiteral("Linea"), Variant(Linea++));
        EscribirColumna(l, QStringLiteral("LineaMemo"), Variant(0));
    };
    inicio();
    EscribirColumna(l, QStringLiteral("Descripcion"), Variant(QStringLiteral("M A T E R I A L E S")));
    // Titles for the operation number and quantity that the material rows pack into this same
    // column.
    EscribirColumna(l, QStringLiteral("Observaciones"), Variant(QStringLiteral("N.Op. - Cantidad")));
    l->Post();
    const double cantidadOrden = produccion::NumeroDe(produccion::PrimerDato(
        QStringLiteral("SELECT Cantidad FROM ORDEN WHERE Numero = ") + QString::number(NumeroOrden), QStringLiteral("Open,Silencio")));
    // In this table CodigoArticulo is the component being made and CodigoComponente the material
    // it uses. The material goes into the CodigoMaterial column, while the line's own
    // CodigoComponente keeps the document key.
    auto materiales = produccion::Consulta(QStringLiteral("SELECT * FROM CORDEN WHERE NumeroOrden = ") + QString::number(NumeroOrden)
                                               + QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(Componente)
                                               + QStringLiteral(" ORDER BY NumeroSecuencia"),
                                           QStringLiteral("Open,Silencio"));
    for (; materiales && !materiales->Eof(); materiales->Next()) {
        const QString material = Texto(materiales.get(), "CodigoComponente");
        const double porUnidad = Numero(materiales.get(), "Cantidad");
        const QString operacion = QString::number(qint64(Numero(materiales.get(), "NumeroOperacion")));
        inicio();
        EscribirTexto(l, QStringLiteral("CodigoMaterial"), material);
        if (MDAlmacen) EscribirColumna(l, QStringLiteral("StockMaterial"), Variant(MDAlmacen->StockArticulo(material)));
        QString unidad;
        auto art = produccion::Consulta(QStringLiteral("SELECT Descripcion, DescripcionAmpliada, Ubicacion, UnidadMedida FROM ARTICULO "
                                                       "WHERE Codigo = ")
                                            + almacen::Literal(material),
                                        QStringLiteral("Open,Silencio"));
        // A material without an article record is still listed, with its code as the whole
        // description and no location or unit.
        if (art && !art->Eof()) {
            EscribirColumna(l, QStringLiteral("Descripcion"),
                            Variant(material + QStringLiteral("  ") + Texto(art.get(), "Descripcion") + kCRLF
                                    + Texto(art.get(), "DescripcionAmpliada")));
            EscribirTexto(l, QStringLiteral("Ubicacion"), Texto(art.get(), "Ubicacion"));
            unidad = Texto(art.get(), "UnidadMedida");
        } else {
            EscribirColumna(l, QStringLiteral("Descripcion"), Variant(material));
        }
        // The quantity in the table is per unit of the component, so 200 components with 1.5 each
        // need 300 of the material.
        EscribirColumna(l, QStringLiteral("Cantidad"), Variant(cantidadComponente * porUnidad));
        EscribirColumna(l, QStringLiteral("NumeroOperacionDescuento"), Variant(operacion));
        EscribirColumna(l, QStringLiteral("NumeroSecuenciaOperacion"), Variant(qint64(Numero(materiales.get(), "NumeroSecuencia"))));
        EscribirTexto(l, QStringLiteral("DescuentoManual"), Texto(materiales.get(), "DescuentoManual"));
        if (ListarOrdenesValoradas->isChecked() && MDAlmacen) {
            const double medio = MDAlmacen->PrecioMedio(material);
            // Material rows have no execution time, so that column carries the average price
            // instead. Anything that adds up times must leave these rows out.
            EscribirColumna(l, QStringLiteral("TiempoEjecucionPrev"), Variant(medio));
            EscribirColumna(l, QStringLiteral("Valoracion"), Variant(RedondearImporte(porUnidad * medio * cantidadOrden)));
        }
        // Packs fixed-width fields into one text: the operation in 4 characters, four spaces, the
        // quantity in 8 and the unit. Operation 20 with 1.5 KG gives "  20         1.5KG". Longer
        // values are cut to their width so the fields stay in place. The quantity here is the one
        // per unit, not the total in the Cantidad column.
        EscribirColumna(l, QStringLiteral("Observaciones"),
                        Variant(operacion.left(4).rightJustified(4) + QStringLiteral("    ")
                                + Texto(materiales.get(), "Cantidad").left(8).rightJustified(8) + unidad));
        auto compra = produccion::Consulta(QStringLiteral("SELECT TOP 1 NumeroPedido, Linea FROM LPEDIDOC WHERE Destino >= ")
                                               + almacen::Literal(QStringLiteral("OF:") + QString::number(NumeroOrden))
                                               + QStringLiteral(" AND Destino <= ")
                                               + almacen::Literal(QStringLiteral("OF:") + QString::number(NumeroOrden) + QStringLiteral("zzzzzzz"))
                                               + QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(material),
                                           QStringLiteral("Open,Silencio"));
        const bool hay = compra && !compra->Eof();
        // A material with no purchase line found gets 0 in both columns rather than null.
        EscribirColumna(l, QStringLiteral("NumeroPedidoProveedor"), Variant(hay ? qint64(Numero(compra.get(), "NumeroPedido")) : 0));
        EscribirColumna(l, QStringLiteral("NumeroLineaProveedor"), Variant(hay ? qint64(Numero(compra.get(), "Linea")) : 0));
        l->Post();
    }
}
